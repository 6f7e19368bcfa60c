#pragma once
// Receives the Apple Events sent to this process and hands each, with the framework's number
// for it, to the application's model object. Events wait in a queue until the event loop
// takes them, so an event that a handler sends is handled after that handler returns.

#include "platform/powerplant/LModelObject.h"

#include <deque>

class LModelDirector {
public:
    explicit LModelDirector(LModelObject* inDefaultModel);
    ~LModelDirector();

    LModelDirector(const LModelDirector&) = delete;
    LModelDirector& operator=(const LModelDirector&) = delete;

    static LModelDirector* GetModelDirector() { return sModelDirector; }

    // Queues a core event for this process.
    static void SendAppleEvent(AEEventID inEventID);
    // Handles the oldest waiting event; false when none waits. Exceptions of the handler pass.
    bool DispatchNextEvent();

    // The framework's number of a core event, 0 for one it has none for.
    static SInt32 EventNumberFor(AEEventID inEventID);

private:
    LModelObject* mDefaultModel;

    static inline LModelDirector* sModelDirector = nullptr;
    static inline std::deque<AEEventID> sPending;
};
