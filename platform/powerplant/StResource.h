#pragma once
// A resource held for a scope: taken at construction, released when the object ends.

#include "platform/carbon/Resources.h"
#include "platform/powerplant/PP_Types.h"

class StResource {
public:
    // With inGet1 (the default) the resource of the current resource file alone
    // (Get1Resource), else of the current file or any below it (GetResource). When there is
    // none, the object holds nullptr, or with inThrowFail it throws LException carrying
    // ResError() (resNotFound when the Resource Manager gives no code).
    StResource(ResType inType, ResIDType inID, bool inThrowFail = false, bool inGet1 = true);
    // ReleaseResource on the resource when one is held (and its file is still open).
    ~StResource();
    StResource(const StResource&) = delete;
    StResource& operator=(const StResource&) = delete;

    Handle Get() const { return mResourceH; }
    operator Handle() const { return mResourceH; }

private:
    Handle mResourceH = nullptr;
};
