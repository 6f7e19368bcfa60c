# Pane classes: their sources in powerplant, and their tests.
target_sources(powerplant PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LAttachable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LAttachment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LBevelButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LBroadcaster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LControlPane.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LControlView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LException.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LListener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LPageController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LPane.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LPicture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LPlaceHolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LProgressBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LStaticText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LString.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LTabGroup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LTabsControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LUndoer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UControlRegistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UReanimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/URegistrar.cpp
)

kolvex_test(powerplant_panes_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/LAttachable_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LBroadcaster_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LControl_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LPane_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LStream_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LString_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UReanimator_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/URegistrar_test.cpp
    LIBS powerplant carbon_testing resourcebuilder_testing
)
