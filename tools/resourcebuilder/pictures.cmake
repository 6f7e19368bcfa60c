# Pictures in our 'PICT' format: list(APPEND RESOURCEBUILDER_SOURCES ...), and their tests.
list(APPEND RESOURCEBUILDER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PictureData.cpp
)
