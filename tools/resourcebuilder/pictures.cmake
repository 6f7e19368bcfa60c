# Pictures in the version-2 picture format, made from PNG images: their sources in
# resourcebuilder, and their tests.
find_package(PNG REQUIRED)
target_link_libraries(resourcebuilder PRIVATE PNG::PNG)
target_sources(resourcebuilder PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PictureData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngImage.cpp
)

kolvex_test(resourcebuilder_pictures_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureData_test.cpp
    LIBS resourcebuilder carbon_testing PNG::PNG
)
