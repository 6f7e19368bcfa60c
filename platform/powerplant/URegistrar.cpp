/*
 * Keeps one process-wide table from class ID to creator function, which resource loading uses to
 * build objects by the ID a stream names. Registration fills the table, and CreateObject looks the
 * ID up and calls the creator on the stream.
 */
#include "platform/powerplant/URegistrar.h"

#include "platform/powerplant/LException.h"

#include <map>

namespace {

std::map<ClassIDT, URegistrar::ClassCreatorFunc>& ClassTable() {
    // A function-local static is built on the first call, so a registration made early at start-up
    // still finds the table ready.
    static std::map<ClassIDT, URegistrar::ClassCreatorFunc> table;
    return table;
}

} // namespace

void URegistrar::RegisterClass(ClassIDT inClassID, ClassCreatorFunc inCreatorFunc) {
    // operator[] inserts a new entry or overwrites an existing one, so the last registration for
    // an ID wins.
    ClassTable()[inClassID] = inCreatorFunc;
}

LAttachable* URegistrar::CreateObject(ClassIDT inClassID, LStream* inStream) {
    auto found = ClassTable().find(inClassID);
    // A null creator counts the same as an absent one.
    if (found == ClassTable().end() || found->second == nullptr) {
        LException::Throw(err_ClassNotRegistered,
                          "class ID '" + FourCCToString(inClassID) + "' is not registered");
    }
    LAttachable* object = found->second(inStream);
    if (object == nullptr) {
        LException::Throw(err_NilPointer,
                          "class ID '" + FourCCToString(inClassID) + "' built nothing");
    }
    return object;
}
