// The status window application: prepares the framework, builds the main window inside the
// application object's constructor, and runs the event loop until the user quits.

#include "app/KolvexApp.h"
#include "platform/carbon/MacMemory.h"
#include "platform/powerplant/LGrowZone.h"
#include "platform/powerplant/UQDGlobals.h"

#include <clocale>
#include <exception>
#include <iostream>

int main(int /*argc*/, char** /*argv*/) {
    // The terminal's character set, so that the screen can draw block characters in UTF-8.
    std::setlocale(LC_CTYPE, "");
    InitializeHeap(3);
    try {
        UQDGlobals::InitializeToolbox();
        // The reserve lives as long as the process.
        new LGrowZone(20000);
        KolvexApp app;
        app.Run();
    } catch (const std::exception& error) {
        // Only start-up gets here: the event loop drops the exceptions of its events.
        std::cerr << "Kolvex_Modem UTL: cannot start: " << error.what() << "\n";
        return 1;
    } catch (...) {
        std::cerr << "Kolvex_Modem UTL: cannot start\n";
        return 1;
    }
    return 0;
}
