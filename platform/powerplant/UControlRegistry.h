#pragma once
// Registers the framework's control classes.

class UControlRegistry {
public:
    // LStaticText, LProgressBar, LBevelButton and LTabsControl; calling it again registers
    // them again.
    static void RegisterClasses();
};
