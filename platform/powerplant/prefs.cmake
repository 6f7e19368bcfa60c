# The preferences file and resources held in scope: list(APPEND POWERPLANT_SOURCES ...), and
# their kolvex_test()s.
list(APPEND POWERPLANT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LPreferencesFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StResource.cpp
)
