# Link-info values, no-modem display, hiding display items: their sources in kolvexapp, tests.
target_sources(kolvexapp PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_HideItems.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_LinkInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_NoModem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LinkInfoText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaneWriter.cpp
)

# The pure texts and the pane writer need no window.
kolvex_test(kolvexapp_display_text_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/LinkInfoText_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PaneWriter_test.cpp
    LIBS kolvexapp resourcebuilder_testing
)

# The operations on a window built from the resources, over a fake driver.
kolvex_test(kolvexapp_display_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_HideItems_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_LinkInfo_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_NoModem_test.cpp
    LIBS kolvexapp_testsupport
)
