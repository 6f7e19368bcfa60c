#pragma once
// Registers class T under T::class_ID with a creator that runs T's stream constructor.

#include "platform/powerplant/URegistrar.h"

template <class T> class TRegistrar {
public:
    static void Register() { URegistrar::RegisterClass(T::class_ID, &CreateFromStream); }

    // When T's constructor throws, the new-expression frees the memory and the exception
    // passes on to the caller.
    static LAttachable* CreateFromStream(LStream* inStream) { return new T(inStream); }
};
