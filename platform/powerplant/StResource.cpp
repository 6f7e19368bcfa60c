#include "platform/powerplant/StResource.h"

#include "platform/powerplant/LException.h"

StResource::StResource(ResType inType, ResIDType inID, bool inThrowFail, bool inGet1)
    : mResourceH(inGet1 ? Get1Resource(inType, inID) : GetResource(inType, inID)) {
    if (mResourceH != nullptr || !inThrowFail) return;
    const OSErr error = ResError();
    LException::Throw(error != noErr ? error : OSErr(resNotFound));
}

StResource::~StResource() {
    // A resource whose file has closed was freed with the file; ReleaseResource knows it no more.
    if (mResourceH != nullptr) ReleaseResource(mResourceH);
}
