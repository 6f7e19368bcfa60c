# Link-info values, no-modem display, hiding display items: list(APPEND KOLVEXAPP_SOURCES ...), tests.
