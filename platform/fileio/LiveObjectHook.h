#pragma once
// What a library tells a hook about the objects it hands out (worlds, images, instances), so
// that its test support (a testing/ target) can count them and refuse one. No program sets a
// hook; without one, nothing is refused, and each report costs one test of a pointer.

enum class LiveObjectEvent { kMaking, kMade, kFreed };

class LiveObjectHook {
public:
    // Called with kMaking before an object is made (false: the call fails as when memory is
    // short), then with kMade once it is, and with kFreed when it goes; with the context given
    // to Set.
    using Function = bool (*)(void* inContext, LiveObjectEvent inEvent);

    // Nothing to make at run time or to destroy: a hook defined constinit is there for the
    // objects made before main and freed at exit.
    constexpr LiveObjectHook() = default;
    void Set(Function inFunction, void* inContext) {
        mFunction = inFunction;
        mContext = inContext;
    }

    bool Allows() const { return !mFunction || mFunction(mContext, LiveObjectEvent::kMaking); }
    void Made() const {
        if (mFunction) mFunction(mContext, LiveObjectEvent::kMade);
    }
    void Freed() const {
        if (mFunction) mFunction(mContext, LiveObjectEvent::kFreed);
    }

private:
    Function mFunction = nullptr;
    void* mContext = nullptr;
};
