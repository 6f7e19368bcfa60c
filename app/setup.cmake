# Panel selector and setup panel, menu commands, preferences file, About panel: list(APPEND KOLVEXAPP_SOURCES ...), tests.
