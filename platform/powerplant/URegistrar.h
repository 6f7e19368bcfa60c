#pragma once
// The table of classes that resources can name: class ID to the function that builds an
// object of the class from its stream data.

#include "platform/powerplant/LAttachable.h"

class LStream;

class URegistrar {
public:
    using ClassCreatorFunc = LAttachable* (*)(LStream* inStream);

    // Registering a class ID again replaces the earlier entry.
    static void RegisterClass(ClassIDT inClassID, ClassCreatorFunc inCreatorFunc);
    // The new object; throws LException(err_ClassNotRegistered) for an unknown class ID and
    // err_NilPointer when the creator builds nothing. Exceptions of the creator pass on.
    static LAttachable* CreateObject(ClassIDT inClassID, LStream* inStream);
};
