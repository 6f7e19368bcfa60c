# Writers for pane classes, string lists and pictures: list(APPEND RESOURCEBUILDER_SOURCES ...), and their tests.
list(APPEND RESOURCEBUILDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../../platform/carbon/CarbonTypes.h)
