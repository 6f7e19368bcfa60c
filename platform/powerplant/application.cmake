# Application classes: list(APPEND POWERPLANT_SOURCES ...), and their kolvex_test()s.
