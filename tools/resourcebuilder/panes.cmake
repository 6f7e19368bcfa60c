# Writers for pane classes, string lists and pictures: list(APPEND RESOURCEBUILDER_SOURCES ...), and their tests.
list(APPEND RESOURCEBUILDER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ControlData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaneData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PPobWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourceFileWriter.cpp
)

kolvex_test(resourcebuilder_panes_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/PPobWriter_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PaneData_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ResourceFileWriter_test.cpp
    LIBS resourcebuilder_testing
)
