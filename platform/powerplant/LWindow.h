#pragma once
// A window: a view whose sub-panes are its content, a commander that is the target while
// the window is active, and a model object. Windows are kept front to back; the front
// visible window is the active one.
//
// Stream data, in this order: title (length byte + bytes), frame in global coordinates
// (Rect: top, left, bottom, right, SInt16 each), attributes (UInt32, windAttr_ flags).

#include "platform/powerplant/LCommander.h"
#include "platform/powerplant/LModelObject.h"
#include "platform/powerplant/LView.h"

#include <string>
#include <vector>

enum : UInt32 {
    windAttr_CloseBox = 0x00000001,
    windAttr_ShowNew = 0x00000002, // shown as soon as it is built
};

struct SWindowInfo {
    std::string title;
    Rect frame;
    UInt32 attributes = 0;
};

class LWindow : public LView, public LCommander, public LModelObject {
public:
    static constexpr ClassIDT class_ID = FourCC("wind");

    explicit LWindow(const SWindowInfo& inWindowInfo);
    explicit LWindow(LStream* inStream);
    ~LWindow() override;

    // Builds the window of 'PPob' inWindowID with inSuperCommander as its super-commander,
    // and shows it when its resource asks for that. Throws err_NilPointer when the resource
    // builds nothing or no window.
    static LWindow* CreateWindow(ResIDT inWindowID, LCommander* inSuperCommander);

    UInt32 GetWindowID() const { return mWindowID; }
    const std::string& GetTitle() const { return mTitle; }
    const Rect& GetGlobalFrame() const { return mGlobalFrame; }
    bool HasAttribute(UInt32 inAttribute) const { return (mAttributes & inAttribute) != 0; }

    // A hidden window comes to the front and is activated; a shown one stays as it is.
    void Show() override;
    // Deactivates the window; the next visible window, or else the application, takes over.
    void Hide() override;

    // A click in the close box: sends Close to the window.
    virtual void ClickInGoAway();

    // Close deletes the window; any other command goes up the chain.
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    // Close is enabled exactly when the window has a close box.
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark, Str255 outName) override;

    // Marks the window for drawing on the screen.
    void InvalPortRect(const Rect& inRect) override;

    // All windows, front first, hidden ones included.
    static const std::vector<LWindow*>& GetWindowList() { return sWindowList; }
    // The front visible window, or nullptr.
    static LWindow* FrontWindow();
    static LWindow* FindWindowByID(UInt32 inWindowID);

protected:
    // Makes the window the target.
    void ActivateSelf() override;
    // Passes the target up when it lies inside this window.
    void DeactivateSelf() override;

private:
    static SWindowInfo ReadWindowInfo(LStream* inStream);
    static SPaneInfo PaneInfoFor(const SWindowInfo& inWindowInfo);
    void MoveToFront();

    UInt32 mWindowID;
    std::string mTitle;
    Rect mGlobalFrame;
    UInt32 mAttributes;

    static inline std::vector<LWindow*> sWindowList;
    static inline UInt32 sNextWindowID = 1;
};
