#pragma once
// Start-up of the drawing and window services, once per process before any window exists.

class UQDGlobals {
public:
    static void InitializeToolbox();

private:
    static inline bool sInitialized = false;
};
