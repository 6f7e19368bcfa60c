# The preferences file and resources held in scope: their sources in powerplant, and their
# tests.
target_sources(powerplant PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LPreferencesFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StResource.cpp
)

kolvex_test(powerplant_prefs_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/LPreferencesFile_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UQDGlobals_test.cpp
    LIBS powerplant carbon_testing fileio_testing
)
