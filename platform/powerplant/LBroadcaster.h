#pragma once
// Sends messages to the listeners that have been added to it, at once and in the order in
// which they were added.

#include "platform/powerplant/PP_Types.h"

#include <vector>

class LListener;

class LBroadcaster {
public:
    LBroadcaster() = default;
    // Sends msg_BroadcasterDied (parameter: this) and leaves its listeners.
    virtual ~LBroadcaster();

    LBroadcaster(const LBroadcaster&) = delete;
    LBroadcaster& operator=(const LBroadcaster&) = delete;

    // A listener that is already there is not added again.
    void AddListener(LListener* inListener);
    void RemoveListener(LListener* inListener);
    bool HasListener(const LListener* inListener) const;

    // A broadcaster starts broadcasting; a stopped one sends nothing.
    void StartBroadcasting() { mIsBroadcasting = true; }
    void StopBroadcasting() { mIsBroadcasting = false; }

    // Calls ListenToMessage of each listener. Listeners added meanwhile wait for the next
    // message; removed or destroyed ones are skipped; a listener may destroy the broadcaster.
    virtual void BroadcastMessage(MessageT inMessage, void* ioParam);

private:
    friend class LListener;
    struct BroadcastFrame;

    std::vector<LListener*> mListeners;
    bool mIsBroadcasting = true;
    BroadcastFrame* mInnermostBroadcast = nullptr;
};
