#pragma once
// A rectangular element of a window: identified by its pane ID, placed in its super-view,
// shown or hidden, enabled or disabled. Texts and values are virtual, so that a caller can
// write into any pane it finds; a plain pane ignores them.

#include "platform/powerplant/LAttachable.h"

class LStream;
class LView;

// What a pane is built from, in this order in its stream data: pane ID (SInt32), width and
// height (SInt16 each), visible and enabled (one byte each), left and top in the super-view's
// frame (SInt32 each).
struct SPaneInfo {
    PaneIDT paneID = 0;
    SInt16 width = 0;
    SInt16 height = 0;
    bool visible = true;
    bool enabled = true;
    SInt32 left = 0;
    SInt32 top = 0;
};

class LPane : public virtual LAttachable {
public:
    LPane();
    // A pane in no view; PutInside places it.
    explicit LPane(const SPaneInfo& inPaneInfo);
    // Reads SPaneInfo and goes into the default view (the one being built).
    explicit LPane(LStream* inStream);
    // Leaves its super-view.
    ~LPane() override;

    PaneIDT GetPaneID() const { return mPaneID; }

    // This pane when it bears the ID; a view goes on with its sub-panes, depth first, in
    // their order. The first match, or nullptr.
    virtual LPane* FindPaneByID(PaneIDT inPaneID);

    virtual void SetDescriptor(ConstStringPtr inDescriptor);
    // The pane's text into outDescriptor (empty for a pane without text); returns it.
    virtual StringPtr GetDescriptor(Str255 outDescriptor) const;
    virtual void SetValue(SInt32 inValue);
    virtual SInt32 GetValue() const;

    virtual void Show();
    virtual void Hide();
    // Shown, and every super-view shown.
    bool IsVisible() const;
    virtual void Enable();
    virtual void Disable();
    // Enabled, and every super-view enabled.
    bool IsEnabled() const;
    // A pane starts active; Activate and Deactivate run ActivateSelf and DeactivateSelf
    // only when the state changes.
    virtual void Activate();
    virtual void Deactivate();
    // Active, and every super-view active.
    bool IsActive() const;

    // Marks the pane's frame for redrawing, when it is visible.
    void Refresh();
    // A rectangle of the port to redraw; passed up to the super-view. The top of the chain
    // (the window) tells the screen.
    virtual void InvalPortRect(const Rect& inRect);

    // Makes the pane the last sub-pane of inView (nullptr: of no view). Oriented, the pane
    // keeps its place relative to its super-view's frame; otherwise it keeps its place in
    // the port.
    virtual void PutInside(LView* inView, bool inOrient = true);
    // Moves the pane to this position in its super-view's frame.
    virtual void PlaceInSuperFrameAt(SInt32 inHoriz, SInt32 inVert, bool inRefresh);
    LView* GetSuperView() const { return mSuperView; }

    // The frame in port (window) coordinates: a pane without a super-view is the root of
    // its port and starts at 0,0. Coordinates beyond a port's range stop at its edge.
    void CalcPortFrameRect(Rect& outRect) const;
    void GetFrameSize(SDimension16& outSize) const { outSize = mFrameSize; }

    // Runs after the whole hierarchy of a resource has been built.
    virtual void FinishCreate();

    static void SetDefaultView(LView* inView) { sDefaultView = inView; }
    static LView* GetDefaultView() { return sDefaultView; }

protected:
    virtual void FinishCreateSelf() {}
    virtual void ActivateSelf() {}
    virtual void DeactivateSelf() {}

private:
    friend class LView;

    void InitPane(const SPaneInfo& inPaneInfo);

    PaneIDT mPaneID = 0;
    SDimension16 mFrameSize;
    SInt32 mLeftInSuper = 0;
    SInt32 mTopInSuper = 0;
    bool mVisible = true;
    bool mEnabled = true;
    bool mActive = true;
    LView* mSuperView = nullptr;

    static inline LView* sDefaultView = nullptr;
};
