/*
 * Checks the exact bytes of a top object with one nested object, and that each misuse the writer
 * guards against throws logic_error.
 */
#include "tools/resourcebuilder/PPobWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

TEST(PPobWriterTest, WritesObjectsMarksAndTheEnd) {
    PPobWriter writer;
    const std::vector<UInt8> data = {0xAB};
    writer.AddObject(FourCC("view"), data);
    writer.BeginSubObjects();
    writer.AddObject(FourCC("stxt"), {});
    writer.EndSubObjects();

    // Each object is the objd tag, its class ID, a 32-bit length and its data; begs and ends
    // bracket the nested object and end. closes the stream.
    const std::vector<UInt8> expected = {
        0,   1,                                                   // version
        'o', 'b', 'j', 'd', 'v', 'i', 'e', 'w', 0, 0, 0, 1, 0xAB, // object with one byte
        'b', 'e', 'g', 's',                                       //
        'o', 'b', 'j', 'd', 's', 't', 'x', 't', 0, 0, 0, 0,       // object without data
        'e', 'n', 'd', 's', 'e', 'n', 'd', '.'};
    EXPECT_EQ(writer.GetStream(), expected);
}

TEST(PPobWriterTest, MisuseIsAnError) {
    PPobWriter empty;
    EXPECT_THROW(empty.GetStream(), std::logic_error);
    EXPECT_THROW(empty.BeginSubObjects(), std::logic_error);
    EXPECT_THROW(empty.EndSubObjects(), std::logic_error);

    PPobWriter open;
    open.AddObject(FourCC("view"), {});
    EXPECT_THROW(open.AddObject(FourCC("view"), {}), std::logic_error); // a second top object
    open.BeginSubObjects();
    EXPECT_THROW(open.BeginSubObjects(), std::logic_error); // nothing at this level yet
    // The level opened above is still open, so the stream is not complete.
    EXPECT_THROW(open.GetStream(), std::logic_error);
}
