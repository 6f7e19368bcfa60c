// Each encoder's data read back by its class's stream constructor.
#include "tools/resourcebuilder/PaneData.h"

#include "platform/powerplant/LBevelButton.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LPicture.h"
#include "platform/powerplant/LPlaceHolder.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"
#include "platform/powerplant/LTabsControl.h"
#include "platform/powerplant/LUndoer.h"
#include "tools/resourcebuilder/ControlData.h"
#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Builds the object with its stream constructor and fails the test if bytes are left over, so an
// encoder that writes more than the class reads is caught.
template <class T> std::unique_ptr<T> Read(const std::vector<UInt8>& inData) {
    auto stream = MakeStream(inData);
    auto object = std::make_unique<T>(stream.get());
    EXPECT_TRUE(stream->AtEnd()) << "data left unread";
    return object;
}

// The pane's descriptor as a std::string, so titles can be compared.
std::string Text(const LPane& inPane) {
    Str255 text;
    return std::string(PascalStringView(inPane.GetDescriptor(text)));
}

// Hidden, disabled, with a negative left and a top beyond 16 bits, so each field's sign and width
// is tested.
const SPaneInfo kInfo = {PaneIDT(FourCC("STL2")), 120, 16, false, false, -5, 70000};

} // namespace

TEST(PaneDataTest, PaneInfoRoundTrips) {
    // A superview for the place holder, so that its port frame can be worked out.
    LView super;
    auto view = Read<LPlaceHolder>(ViewData(kInfo));
    EXPECT_EQ(view->GetPaneID(), kInfo.paneID);
    SDimension16 size;
    view->GetFrameSize(size);
    EXPECT_EQ(size.width, 120);
    EXPECT_EQ(size.height, 16);
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FALSE(view->IsEnabled());
    view->PutInside(&super);
    Rect frame;
    view->CalcPortFrameRect(frame);
    EXPECT_EQ(frame.left, -5);
    EXPECT_EQ(frame.top, 32767); // beyond a port coordinate: held at its limit
}

TEST(PaneDataTest, EveryClassReadsWhatItsEncoderWrites) {
    EXPECT_EQ(Text(*Read<LStaticText>(StaticTextData(kInfo, "DOWN:1536"))), "DOWN:1536");
    EXPECT_EQ(Read<LPicture>(PictureData(kInfo, 140))->GetPictureID(), 140);

    // An empty title still takes its length byte, which Read needs to find consumed.
    auto bar = Read<LProgressBar>(ControlPaneData(kInfo, {msg_Nothing, 60, 0, 100}, ""));
    EXPECT_EQ(bar->GetValue(), 60);
    EXPECT_EQ(bar->GetMinValue(), 0);
    EXPECT_EQ(bar->GetMaxValue(), 100);

    auto button = Read<LBevelButton>(
        BevelButtonData(kInfo, {MessageT(FourCC("ONB1")), 1, 0, 1}, "ON", kControlBehaviorToggles));
    EXPECT_EQ(button->GetValueMessage(), MessageT(FourCC("ONB1")));
    EXPECT_EQ(button->GetValue(), 1);
    EXPECT_EQ(button->GetBehavior(), kControlBehaviorToggles);
    EXPECT_EQ(Text(*button), "ON");

    // With two titles the reader should find a minimum of 1, a maximum of 2 and the value 2.
    auto tabs = Read<LTabsControl>(TabsControlData(kInfo, MessageT(FourCC("SMPT")), 2, {"A", "B"}));
    EXPECT_EQ(tabs->GetValue(), 2);
    EXPECT_EQ(tabs->GetControl()->GetMinValue(), 1);
    EXPECT_EQ(tabs->GetControl()->GetMaxValue(), 2);
    EXPECT_EQ(tabs->GetTabTitles(), (std::vector<std::string>{"A", "B"}));

    auto undoer = Read<LUndoer>(AttachmentData(cmd_Undo, false));
    EXPECT_EQ(undoer->GetMessage(), cmd_Undo);
    EXPECT_FALSE(undoer->GetExecuteHost());
}

TEST(PaneDataTest, BadInputIsAnError) {
    EXPECT_THROW(StaticTextData(kInfo, std::string(256, 'x')), std::length_error);
    // Behavior 7 is not one of the known kinds, so the bevel button's constructor must throw
    // LException.
    std::vector<UInt8> unknownKind = BevelButtonData(kInfo, {}, "", 7);
    EXPECT_THROW(Read<LBevelButton>(unknownKind), LException);
}
