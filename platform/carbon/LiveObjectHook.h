#pragma once
// What a library tells a hook about the objects it hands out (worlds, images, instances), so
// that its test support (a testing/ target) can count them and refuse one. No program sets a
// hook; without one, nothing is refused.

#include <functional>

enum class LiveObjectEvent { kMaking, kMade, kFreed };

class LiveObjectHook {
public:
    // Called with kMaking before an object is made (false: the call fails as when memory is
    // short), then with kMade once it is, and with kFreed when it goes.
    using Function = std::function<bool(LiveObjectEvent)>;
    void Set(Function inFunction) { mFunction = std::move(inFunction); }

    bool Allows() const { return !mFunction || mFunction(LiveObjectEvent::kMaking); }
    void Made() const {
        if (mFunction) mFunction(LiveObjectEvent::kMade);
    }
    void Freed() const {
        if (mFunction) mFunction(LiveObjectEvent::kFreed);
    }

private:
    Function mFunction;
};
