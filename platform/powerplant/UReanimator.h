#pragma once
// Builds objects from an object stream ('PPob' resource, layout in PPobFormat.h) through the
// registered class IDs. Every pane goes into the view that encloses it in the stream; an
// attachment is added to the object that encloses it. After the whole hierarchy is built,
// the top object's FinishCreate runs (the sub-panes' finishing first, the top object's
// FinishCreateSelf last). When anything fails, everything built so far is deleted and the
// exception passes on: err_NilPointer when nothing is built, err_ClassNotRegistered for an
// unknown class ID, eofErr for a stream that ends early, err_DamagedObjectStream for broken
// marks or lengths.

#include "platform/powerplant/LAttachable.h"
#include "platform/powerplant/PP_Types.h"

class LCommander;
class LStream;
class LView;

class UReanimator {
public:
    // The top object of the resource, in no view, finished. Commanders among the objects
    // get the current default commander (LCommander::SetDefaultCommander) as their super.
    static LAttachable* ReadObjects(ResType inResType, ResIDT inResID);

    // The view of the 'PPob' resource inViewID, built inside inSuperView with
    // inSuperCommander as default commander, finished. Throws err_NilPointer when the
    // resource is missing or its top object is not a view.
    static LView* CreateView(ResIDT inViewID, LView* inSuperView, LCommander* inSuperCommander);

    // The same as ReadObjects, from a stream that holds the object stream.
    static LAttachable* ObjectsFromStream(LStream* inStream);
};
