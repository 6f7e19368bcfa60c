// The display flags persist from one run to the next in the preferences file.

#include "app/DisplayFlagsFile.h"
#include "app/KolvexAppWindow.h"

void KolvexAppWindow::Adjust() {
    ReadDisplayFlagsFile();
}

void KolvexAppWindow::Write() {
    WriteDisplayFlagsFile();
}
