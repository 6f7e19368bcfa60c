# Writers for windows, menus and alerts: their sources in resourcebuilder, and their tests.
target_sources(resourcebuilder PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AlertData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowData.cpp
)

kolvex_test(resourcebuilder_application_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AlertData_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MenuData_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WindowData_test.cpp
    LIBS resourcebuilder powerplant
)
