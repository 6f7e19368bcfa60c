/*
 * Attaches to a window a watch that nulls a caller's window pointer when the watch is destroyed;
 * Unwatch removes and deletes the first such watch found.
 */
#include "app/MainWindowWatch.h"

#include "platform/powerplant/LWindow.h"

void MainWindowWatch::Watch(LWindow* inWindow, LWindow** ioPointer) {
    inWindow->AddAttachment(new MainWindowWatch(ioPointer));
}

void MainWindowWatch::Unwatch(LWindow* inWindow) {
    for (LAttachment* attachment : inWindow->GetAttachments()) {
        if (auto* watch = dynamic_cast<MainWindowWatch*>(attachment)) {
            inWindow->RemoveAttachment(watch);
            delete watch;
            return;
        }
    }
}

MainWindowWatch::~MainWindowWatch() {
    *mPointer = nullptr;
}
