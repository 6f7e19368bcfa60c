#pragma once
// Start-up of the drawing and window services, once per process before any window exists.

#include "platform/carbon/Resources.h"

class UQDGlobals {
public:
    // Also opens the application's own resource file, read only, at the bottom of the resource
    // chain, and leaves it current, as the system does for an application at launch: the file
    // KOLVEX_APPLICATION_RESOURCES names when that variable is set (tests use it), else
    // "<executable name>.rsrc" beside the executable (/proc/self/exe). When the file is missing
    // or cannot be opened, the program runs without it.
    static void InitializeToolbox();

    // The application's resource file, or -1 when none was opened.
    static ResFileRefNum GetApplicationResFile() { return sApplicationResFile; }

private:
    static inline bool sInitialized = false;
    static inline ResFileRefNum sApplicationResFile = -1;
};
