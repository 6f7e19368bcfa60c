#pragma once
// Clears the application's pointer to its main window when the window goes, whoever deletes
// it (a scripted close request deletes the window without telling the application). It sits
// on the window as an attachment, which the window deletes last of all.

#include "platform/powerplant/LAttachment.h"

class LWindow;

class MainWindowWatch : public LAttachment {
public:
    // Watches inWindow, which owns the watch from now on, and clears *ioPointer with it.
    static void Watch(LWindow* inWindow, LWindow** ioPointer);
    // Takes the watch off inWindow again: *ioPointer is no longer cleared.
    static void Unwatch(LWindow* inWindow);

    ~MainWindowWatch() override;

private:
    // It only watches: it adds nothing to what the window does for any message.
    explicit MainWindowWatch(LWindow** ioPointer) : LAttachment(msg_Nothing), mPointer(ioPointer) {}

    LWindow** mPointer;
};
