# Writers for windows, menus and alerts: list(APPEND RESOURCEBUILDER_SOURCES ...), and their tests.
