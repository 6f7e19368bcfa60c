#include "platform/powerplant/LBroadcaster.h"

#include "platform/powerplant/LListener.h"

#include <algorithm>

// One per running BroadcastMessage of a broadcaster, innermost first, so that a
// broadcaster destroyed by one of its listeners can tell every running broadcast to stop.
// Leaving the broadcast, also by an exception, unlinks the frame while the broadcaster lives.
struct LBroadcaster::BroadcastFrame {
    explicit BroadcastFrame(LBroadcaster* inOwner)
        : owner(inOwner), outer(inOwner->mInnermostBroadcast) {
        owner->mInnermostBroadcast = this;
    }
    ~BroadcastFrame() {
        if (!broadcasterDied) owner->mInnermostBroadcast = outer;
    }
    BroadcastFrame(const BroadcastFrame&) = delete;
    BroadcastFrame& operator=(const BroadcastFrame&) = delete;

    LBroadcaster* owner;
    BroadcastFrame* outer;
    bool broadcasterDied = false;
};

LBroadcaster::~LBroadcaster() {
    for (BroadcastFrame* frame = mInnermostBroadcast; frame != nullptr; frame = frame->outer) {
        frame->broadcasterDied = true;
    }
    mInnermostBroadcast = nullptr;
    mIsBroadcasting = true;
    BroadcastMessage(msg_BroadcasterDied, this);
    while (!mListeners.empty())
        RemoveListener(mListeners.back());
}

void LBroadcaster::AddListener(LListener* inListener) {
    if (inListener == nullptr || HasListener(inListener)) return;
    mListeners.push_back(inListener);
    inListener->mBroadcasters.push_back(this);
}

void LBroadcaster::RemoveListener(LListener* inListener) {
    auto found = std::find(mListeners.begin(), mListeners.end(), inListener);
    if (found == mListeners.end()) return;
    mListeners.erase(found);
    std::erase(inListener->mBroadcasters, this);
}

bool LBroadcaster::HasListener(const LListener* inListener) const {
    return std::find(mListeners.begin(), mListeners.end(), inListener) != mListeners.end();
}

void LBroadcaster::BroadcastMessage(MessageT inMessage, void* ioParam) {
    if (!mIsBroadcasting) return;
    BroadcastFrame frame(this);
    const std::vector<LListener*> snapshot = mListeners;
    for (LListener* listener : snapshot) {
        if (!HasListener(listener)) continue;
        listener->ListenToMessage(inMessage, ioParam);
        // Nothing of this broadcaster may be touched once a listener has destroyed it.
        if (frame.broadcasterDied) return;
    }
}
