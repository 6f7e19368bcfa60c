# Pictures in our 'PICT' format: list(APPEND RESOURCEBUILDER_SOURCES ...), and their tests.
list(APPEND RESOURCEBUILDER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PictureData.cpp
)

kolvex_test(resourcebuilder_pictures_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureData_test.cpp
    LIBS resourcebuilder
)
