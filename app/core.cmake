# Start-up, application object, window, poll cycle, Dock tile badge: list(APPEND KOLVEXAPP_SOURCES ...), the executable, tests.
