# Start-up, application object, window, poll cycle, Dock tile badge: their sources in
# kolvexapp, the executable, tests.
target_sources(kolvexapp PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/KolvexApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_DockBadge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_Poll.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowWatch.cpp
)
# The badge draws through QuickDraw and Quartz.
target_link_libraries(kolvexapp PUBLIC coregraphics)

# The application; its resource file is written beside it.
add_executable(KolvexModemUTL ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
set_target_properties(KolvexModemUTL PROPERTIES OUTPUT_NAME "Kolvex_Modem UTL")
target_link_libraries(KolvexModemUTL PRIVATE kolvexapp coregraphics internetconfig)
add_dependencies(KolvexModemUTL kolvex_resource_file)

# For the application's tests: temporary preferences, resource file and driver, and the window
# built as the application builds it.
add_library(kolvexapp_testsupport STATIC ${CMAKE_CURRENT_LIST_DIR}/testing/AppTestBed.cpp)
target_link_libraries(kolvexapp_testsupport
    PUBLIC kolvexapp kolvexresources iokit_testing windowserver carbon_testing
           corefoundation_testing coregraphics_testing resourcebuilder)

kolvex_test(kolvexapp_core_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/KolvexApp_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_Poll_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_DockBadge_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/KolvexApp_AboutAlert_test.cpp
    LIBS kolvexapp_testsupport windowserver_testsupport
)

# The program itself against the simulated driver.
kolvex_test(kolvexapp_program_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_test.cpp
    LIBS kolvexresources driverlink_testing corefoundation_testing fileio_testing windowserver
)
target_compile_definitions(kolvexapp_program_test PRIVATE
    KOLVEX_APP_PATH="$<TARGET_FILE:KolvexModemUTL>")
add_dependencies(kolvexapp_program_test KolvexModemUTL)

# The program idling on each screen, beside xclock and a sleeping process.
kolvex_benchmark(kolvexapp_idle_benchmark
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/KolvexApp_Idle_benchmark.cpp
    LIBS kolvexapp coregraphics internetconfig kolvexapp_benchsupport driverlink_testing
        corefoundation_testing windowserver_x11_testsupport
)
target_compile_definitions(kolvexapp_idle_benchmark PRIVATE
    KOLVEX_APP_PATH="$<TARGET_FILE:KolvexModemUTL>")
add_dependencies(kolvexapp_idle_benchmark KolvexModemUTL)

# The application's memory over 100,000 polls.
kolvex_benchmark(kolvexapp_memory_benchmark
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/KolvexApp_Memory_benchmark.cpp
    LIBS kolvexapp_testsupport modemsim_core
)

kolvex_benchmark(kolvexapp_badge_benchmark
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/KolvexAppWindow_DockBadge_benchmark.cpp
    LIBS kolvexapp_testsupport driverlink_testing
)
