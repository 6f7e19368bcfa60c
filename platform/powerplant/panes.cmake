# Pane classes: list(APPEND POWERPLANT_SOURCES ...), and their kolvex_test()s.
list(APPEND POWERPLANT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../carbon/CarbonTypes.h)
