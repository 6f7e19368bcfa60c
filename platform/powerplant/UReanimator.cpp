/*
 * Turns an object stream into a live hierarchy in two passes. BuildObjects reads the tags, creates
 * each object through URegistrar from a private copy of its data, and hands each nested object to
 * its owner while tracking the chain of enclosing objects. FinishObjects then runs the top pane's
 * FinishCreate. The default view and default commander are shared static state that new panes and
 * commanders pick up, so both are set for a build and restored by scope guards. On any failure the
 * top object is deleted and the exception is rethrown.
 */
#include "platform/powerplant/UReanimator.h"

#include "platform/carbon/Resources.h"
#include "platform/powerplant/LAttachment.h"
#include "platform/powerplant/LCommander.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LStream.h"
#include "platform/powerplant/LView.h"
#include "platform/powerplant/PPobFormat.h"
#include "platform/powerplant/URegistrar.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Puts the default view back when a build ends, also by an exception: builds nest (a
// finishing step may build a panel).
class StDefaultView {
public:
    // Saves only the current default view; the caller sets the new one itself, as BuildObjects
    // does right after constructing this guard.
    StDefaultView() : mSaved(LPane::GetDefaultView()) {}
    ~StDefaultView() { LPane::SetDefaultView(mSaved); }
    StDefaultView(const StDefaultView&) = delete;
    StDefaultView& operator=(const StDefaultView&) = delete;

private:
    LView* mSaved;
};

class StDefaultCommander {
public:
    // Sets the default commander for the whole of a CreateView call, so that commanders built and
    // finished there find inSuperCommander. The previous commander is restored on every exit.
    explicit StDefaultCommander(LCommander* inCommander)
        : mSaved(LCommander::GetDefaultCommander()) {
        LCommander::SetDefaultCommander(inCommander);
    }
    ~StDefaultCommander() { LCommander::SetDefaultCommander(mSaved); }
    StDefaultCommander(const StDefaultCommander&) = delete;
    StDefaultCommander& operator=(const StDefaultCommander&) = delete;

private:
    LCommander* mSaved;
};

[[noreturn]] void ThrowDamaged(const std::string& inWhat) {
    LException::Throw(err_DamagedObjectStream, "damaged object stream: " + inWhat);
}

// Searches from the innermost enclosing object outward, so a pane inside an attachment or
// commander still lands in the closest view above it. Returns nullptr when no enclosing object is
// a view.
LView* NearestView(const std::vector<LAttachable*>& inEnclosing) {
    for (auto it = inEnclosing.rbegin(); it != inEnclosing.rend(); ++it) {
        if (auto* view = dynamic_cast<LView*>(*it)) return view;
    }
    return nullptr;
}

// A copy of the object's data, so that its constructor can read nothing beyond it.
std::unique_ptr<LHandleStream> NewObjectDataStream(LStream& inStream) {
    SInt32 length = 0;
    inStream >> length;
    // A negative length is damage, while a length past the remaining bytes reports eofErr. Both
    // are checked before NewHandle, so a huge stated length allocates nothing.
    if (length < 0) ThrowDamaged("negative data length");
    if (length > inStream.GetLength() - inStream.GetMarker()) {
        LException::Throw(eofErr, "the object stream ends inside an object's data");
    }
    Handle data = NewHandle(length);
    if (data == nullptr) LException::Throw(memFullErr);
    auto stream = std::make_unique<LHandleStream>(data);
    inStream.ReadBlock(*data, length);
    return stream;
}

// Gives a nested object to its owner: a pane to the view that encloses it, an attachment
// to the object that encloses it, a commander to its super-commander. An object that
// would have no owner is deleted and the stream is damaged.
void Adopt(LAttachable* inObject, const std::vector<LAttachable*>& inEnclosing) {
    if (auto* attachment = dynamic_cast<LAttachment*>(inObject)) {
        inEnclosing.back()->AddAttachment(attachment);
        return;
    }
    if (auto* pane = dynamic_cast<LPane*>(inObject)) {
        // A pane that its constructor already put into a view keeps it. Otherwise it goes into the
        // nearest enclosing view, and if it still has no superview it falls through to deletion.
        if (pane->GetSuperView() == nullptr) pane->PutInside(NearestView(inEnclosing));
        if (pane->GetSuperView() != nullptr) return;
    } else if (auto* commander = dynamic_cast<LCommander*>(inObject)) {
        // A commander is kept only when its constructor found a super-commander, such as the
        // default commander that CreateView sets.
        if (commander->GetSuperCommander() != nullptr) return;
    }
    delete inObject;
    ThrowDamaged("an object inside a non-view with nobody to own it");
}

// The top object, unfinished; on failure everything built is deleted.
LAttachable* BuildObjects(LStream& inStream, LView* inTopSuperView) {
    StDefaultView restoreDefaultView;
    LPane::SetDefaultView(inTopSuperView);
    LAttachable* top = nullptr;
    try {
        SInt16 version = 0;
        inStream >> version;
        if (version != kPPobVersion) ThrowDamaged("version " + std::to_string(version));
        std::vector<LAttachable*> enclosing; // the objects whose sub-objects are being read
        LAttachable* last = nullptr;
        for (;;) {
            FourCharCode tag = 0;
            inStream >> tag;
            if (tag == kPPobTagObject) {
                // Once the top object exists, another object is allowed only between begin and end
                // marks.
                if (top != nullptr && enclosing.empty()) ThrowDamaged("a second top object");
                ClassIDT classID = 0;
                inStream >> classID;
                LAttachable* object =
                    URegistrar::CreateObject(classID, NewObjectDataStream(inStream).get());
                // The first object becomes the top and is not adopted: it stays wherever its
                // constructor put it, which is inTopSuperView by way of the default view.
                if (top == nullptr) {
                    top = object;
                } else {
                    Adopt(object, enclosing);
                }
                last = object;
            } else if (tag == kPPobTagBeginSubs) {
                if (last == nullptr) ThrowDamaged("sub-objects before any object");
                enclosing.push_back(last);
                LPane::SetDefaultView(NearestView(enclosing));
            } else if (tag == kPPobTagEndSubs) {
                if (enclosing.empty()) ThrowDamaged("an end mark without a begin mark");
                // After an end mark the closed object becomes last again, so a begin mark straight
                // after it reopens that object rather than its last sub-object.
                last = enclosing.back();
                enclosing.pop_back();
                LPane::SetDefaultView(enclosing.empty() ? inTopSuperView : NearestView(enclosing));
            } else if (tag == kPPobTagEndOfStream) {
                if (!enclosing.empty()) ThrowDamaged("a begin mark without an end mark");
                break;
            } else {
                ThrowDamaged("unknown tag '" + FourCCToString(tag) + "'");
            }
        }
    } catch (...) {
        // Only the top object is deleted here: every other object was either adopted under it or
        // deleted in Adopt before the throw.
        delete top;
        throw;
    }
    if (top == nullptr) LException::Throw(err_NilPointer, "the object stream holds no object");
    return top;
}

void FinishObjects(LAttachable* inTop) {
    auto* pane = dynamic_cast<LPane*>(inTop);
    if (pane == nullptr) return;
    try {
        // Only the top pane is finished here. A top object that is not a pane is returned
        // unfinished.
        pane->FinishCreate();
    } catch (...) {
        delete inTop;
        throw;
    }
}

std::unique_ptr<LHandleStream> NewResourceStream(ResType inResType, ResIDT inResID) {
    Handle resource = GetResource(inResType, inResID);
    if (resource == nullptr) {
        LException::Throw(err_NilPointer, "no '" + FourCCToString(inResType) + "' resource " +
                                              std::to_string(inResID));
    }
    // A copy: building may load other resources, and the resource stays the file's.
    const Size size = GetHandleSize(resource);
    Handle copy = NewHandle(size);
    if (copy == nullptr) LException::Throw(memFullErr);
    if (size > 0) std::memcpy(*copy, *resource, std::size_t(size));
    return std::make_unique<LHandleStream>(copy);
}

} // namespace

LAttachable* UReanimator::ObjectsFromStream(LStream* inStream) {
    // With no top super view the default view is nullptr during the build, so the top pane ends up
    // in no view.
    LAttachable* top = BuildObjects(*inStream, nullptr);
    FinishObjects(top);
    return top;
}

LAttachable* UReanimator::ReadObjects(ResType inResType, ResIDT inResID) {
    return ObjectsFromStream(NewResourceStream(inResType, inResID).get());
}

LView* UReanimator::CreateView(ResIDT inViewID, LView* inSuperView, LCommander* inSuperCommander) {
    StDefaultCommander restoreDefaultCommander(inSuperCommander);
    LAttachable* top = BuildObjects(*NewResourceStream(kPPobResType, inViewID), inSuperView);
    auto* view = dynamic_cast<LView*>(top);
    if (view == nullptr) {
        // BuildObjects hands back the top object unfinished and owned by the caller, so a top
        // object that is not a view must be deleted here.
        delete top;
        LException::Throw(err_NilPointer,
                          "'PPob' resource " + std::to_string(inViewID) + " holds no view");
    }
    FinishObjects(view);
    return view;
}
