/*
 * Tests the class table. Together they show that an ID builds its registered class, that
 * registering again replaces the entry, and that an unknown ID throws with the ID in its message.
 * They also check that an object whose constructor throws leaves no memory behind, and that the
 * control registry re-registers its classes over earlier entries. The table is static and shared,
 * so entries from one test remain for the next.
 */
#include "platform/powerplant/URegistrar.h"

#include "platform/powerplant/LBevelButton.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"
#include "platform/powerplant/LTabsControl.h"
#include "platform/powerplant/TRegistrar.h"
#include "platform/powerplant/UControlRegistry.h"
#include "tools/resourcebuilder/PaneData.h"
#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

// Counts its memory and throws from its stream constructor when the stream is empty.
class Fragile : public LAttachable {
public:
    static constexpr ClassIDT class_ID = FourCC("frag");
    explicit Fragile(LStream* inStream) : mMember(100, 'x') {
        if (inStream->AtEnd()) LException::Throw(err_AssertFailed);
    }
    // The class-specific new and delete keep sAllocated as the number of live Fragile blocks.
    static void* operator new(std::size_t inSize) {
        ++sAllocated;
        return ::operator new(inSize);
    }
    static void operator delete(void* inMemory) {
        --sAllocated;
        ::operator delete(inMemory);
    }
    static inline int sAllocated = 0;

private:
    std::string mMember;
};

class Other : public LAttachable {
public:
    explicit Other(LStream*) {}
};

LAttachable* CreateOther(LStream* inStream) {
    return new Other(inStream);
}

} // namespace

TEST(URegistrarTest, CreatesByClassIDAndRegisteringAgainReplaces) {
    TRegistrar<Fragile>::Register();
    const std::vector<UInt8> someData = {1};
    // The stream from MakeStream lives until the end of the full expression, so it stays valid
    // throughout CreateObject.
    LAttachable* object = URegistrar::CreateObject(Fragile::class_ID, MakeStream(someData).get());
    EXPECT_NE(dynamic_cast<Fragile*>(object), nullptr);
    delete object;

    // This overwrites Fragile's own entry, so the same ID must now build an Other.
    URegistrar::RegisterClass(Fragile::class_ID, &CreateOther);
    object = URegistrar::CreateObject(Fragile::class_ID, MakeStream(someData).get());
    EXPECT_NE(dynamic_cast<Other*>(object), nullptr);
    delete object;

    try {
        URegistrar::CreateObject(FourCC("none"), MakeStream(someData).get());
        ADD_FAILURE() << "built an unknown class";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_ClassNotRegistered);
        // The message is built with FourCCToString, so the ID appears as the text "none".
        EXPECT_NE(std::string(e.what()).find("none"), std::string::npos);
    }
}

TEST(URegistrarTest, CreateFromStreamFreesTheMemoryWhenTheConstructorThrows) {
    const std::vector<UInt8> empty;
    try {
        // An empty stream makes the constructor throw. The language then calls Fragile's matching
        // operator delete, which brings the count back down.
        TRegistrar<Fragile>::CreateFromStream(MakeStream(empty).get());
        ADD_FAILURE() << "the constructor did not throw";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_AssertFailed);
    }
    EXPECT_EQ(Fragile::sAllocated, 0);
}

TEST(URegistrarTest, ControlRegistryRegistersTheControlClassesAgain) {
    const ClassIDT controls[] = {LStaticText::class_ID, LProgressBar::class_ID,
                                 LBevelButton::class_ID, LTabsControl::class_ID};
    UControlRegistry::RegisterClasses();
    for (ClassIDT id : controls)
        URegistrar::RegisterClass(id, &CreateOther);
    // The creators are replaced with CreateOther first, so a StaticText coming back shows that
    // RegisterClasses overwrites the entries rather than skipping IDs it has seen.
    UControlRegistry::RegisterClasses();

    const auto data = StaticTextData(SPaneInfo{}, "text");
    LAttachable* text = URegistrar::CreateObject(LStaticText::class_ID, MakeStream(data).get());
    EXPECT_NE(dynamic_cast<LStaticText*>(text), nullptr);
    delete text;
}
