# Writers for pane classes and string lists: their sources in resourcebuilder, and their tests.
target_sources(resourcebuilder PRIVATE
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
