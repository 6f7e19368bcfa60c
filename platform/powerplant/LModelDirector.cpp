/*
 * Keeps one process-wide queue of core event IDs. SendAppleEvent appends to it, and
 * DispatchNextEvent takes the oldest, maps it to the framework's number and calls the default
 * model's handler.
 */
#include "platform/powerplant/LModelDirector.h"

#include "platform/powerplant/LException.h"

LModelDirector::LModelDirector(LModelObject* inDefaultModel) : mDefaultModel(inDefaultModel) {
    sModelDirector = this;
}

LModelDirector::~LModelDirector() {
    if (sModelDirector != this) return;
    sModelDirector = nullptr;
    // Nobody is left to handle what still waits.
    sPending.clear();
}

void LModelDirector::SendAppleEvent(AEEventID inEventID) {
    sPending.push_back(inEventID);
}

SInt32 LModelDirector::EventNumberFor(AEEventID inEventID) {
    switch (inEventID) {
    case kAEOpenApplication:
        return ae_OpenApp;
    case kAEQuitApplication:
        return ae_Quit;
    case kAEReopenApplication:
        return ae_ReopenApp;
    case kAEShowPreferences:
        return ae_Preferences;
    default:
        return 0;
    }
}

bool LModelDirector::DispatchNextEvent() {
    if (sPending.empty()) return false;
    const AEEventID eventID = sPending.front();
    // The event is popped before it is handled, so one whose handler throws is not dispatched
    // again.
    sPending.pop_front();
    const SInt32 number = EventNumberFor(eventID);
    // Any ID outside the four mapped ones throws here, after it has already left the queue.
    if (number == 0) throw LException(errAEEventNotHandled);
    // Only the type and the number reach the handler; reply and result are not read afterwards.
    AppleEvent event{typeAppleEvent, nullptr};
    AppleEvent reply;
    AEDesc result;
    mDefaultModel->HandleAppleEvent(event, reply, result, number);
    return true;
}
