# Application classes: their sources in powerplant, and their tests.
target_sources(powerplant PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LApplication.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LCommander.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LEventDispatcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LGrowZone.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LMenuBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LModelDirector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LModelObject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LPeriodical.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UMenuResources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UModalAlerts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UQDGlobals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UScreenState.cpp
)

# Resources, a status window and an application for the tests below.
add_library(powerplant_apptest STATIC ${CMAKE_CURRENT_LIST_DIR}/testing/TestApplication.cpp)
target_link_libraries(powerplant_apptest PUBLIC powerplant resourcebuilder)

kolvex_test(powerplant_commander_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/LCommander_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LPeriodical_test.cpp
    LIBS powerplant
)
kolvex_test(powerplant_menu_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/LGrowZone_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UMenuResources_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UModalAlerts_test.cpp
    LIBS powerplant carbon_testing
)
kolvex_test(powerplant_application_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/LApplication_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LWindow_test.cpp
    LIBS powerplant_apptest
)
kolvex_test(powerplant_screens_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LApplicationScreens_test.cpp
    LIBS powerplant_apptest windowserver_testsupport
)
