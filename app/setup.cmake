# Panel selector and setup panel, menu commands, preferences file, About panel: their sources
# in kolvexapp, tests.
target_sources(kolvexapp PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AboutText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisplayFlagsFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisplayItemTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_About.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_Menus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_Preferences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_Setup.cpp
)
# Help opens its page through Internet Config.
target_link_libraries(kolvexapp PUBLIC internetconfig)

# The About texts and the preferences file need no window.
kolvex_test(kolvexapp_setup_file_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AboutText_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/DisplayFlagsFile_test.cpp
    LIBS kolvexapp_testsupport carbon_testing corefoundation_testing fileio_testing
)

# The window: setup panel, menu commands, About panel.
kolvex_test(kolvexapp_setup_window_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_About_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_Menus_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_Setup_test.cpp
    LIBS kolvexapp_testsupport internetconfig_testing
)

# The application in a window of an X server of the test's own.
kolvex_test(kolvexapp_x11_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/KolvexApp_X11_test.cpp
    LIBS kolvexapp_testsupport windowserver_x11_testsupport
)
