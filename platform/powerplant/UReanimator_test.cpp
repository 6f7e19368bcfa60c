/*
 * Exercises UReanimator end to end. Streams are built with PPobWriter, then either written as
 * 'PPob' resources to a temporary file or wrapped directly in a stream, and read back. The fixture
 * registers every class the streams use and records the live handle count. TearDown checks that no
 * RecordingView and no handle outlived the test, which is how leaks after failures are caught.
 * RecordingView logs the order in which panes finish and can be told to throw from one pane's
 * FinishCreateSelf.
 */
#include "platform/powerplant/UReanimator.h"

#include "platform/carbon/ByteOrder.h"
#include "platform/carbon/testing/HandleCount.h"
#include "platform/powerplant/LBevelButton.h"
#include "platform/powerplant/LCommander.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LPicture.h"
#include "platform/powerplant/LPlaceHolder.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"
#include "platform/powerplant/LTabGroup.h"
#include "platform/powerplant/LTabsControl.h"
#include "platform/powerplant/LUndoer.h"
#include "platform/powerplant/PPobFormat.h"
#include "platform/powerplant/TRegistrar.h"
#include "platform/powerplant/UControlRegistry.h"
#include "tools/resourcebuilder/ControlData.h"
#include "tools/resourcebuilder/PPobWriter.h"
#include "tools/resourcebuilder/PaneData.h"
#include "tools/resourcebuilder/ResourceFileWriter.h"
#include "tools/resourcebuilder/testing/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view that counts its instances and logs its finishing, to show order and cleanup.
class RecordingView : public LView {
public:
    // A test-only class ID, registered in SetUp alongside the framework classes.
    static constexpr ClassIDT class_ID = FourCC("tRec");
    explicit RecordingView(LStream* inStream) : LView(inStream) { ++sLive; }
    ~RecordingView() override { --sLive; }

    // sLive counts the instances alive, sFinished collects pane IDs in finishing order, and
    // sThrowWhenFinishing names the pane whose finishing throws, with 0 meaning none, since every
    // test pane ID is a nonzero four-character code.
    static inline int sLive = 0;
    static inline std::vector<std::string> sFinished;
    static inline PaneIDT sThrowWhenFinishing = 0;

protected:
    void FinishCreateSelf() override {
        // The pane ID is a four-character code, so it is logged as its four characters, for
        // example "A1  ".
        sFinished.push_back(FourCCToString(FourCharCode(GetPaneID())));
        if (GetPaneID() == sThrowWhenFinishing) LException::Throw(err_AssertFailed);
    }
};

// Every test pane is 100 by 20; only its ID and its offsets vary.
SPaneInfo Pane(const char (&inID)[5], SInt32 inLeft = 0, SInt32 inTop = 0) {
    SPaneInfo info;
    info.paneID = PaneIDT(FourCC(inID));
    info.width = 100;
    info.height = 20;
    info.left = inLeft;
    info.top = inTop;
    return info;
}

PaneIDT ID(const char (&inID)[5]) {
    return PaneIDT(FourCC(inID));
}

class UReanimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test, so the classes are registered again each time.
        UControlRegistry::RegisterClasses();
        TRegistrar<LView>::Register();
        TRegistrar<LPlaceHolder>::Register();
        TRegistrar<LPicture>::Register();
        TRegistrar<LUndoer>::Register();
        TRegistrar<LTabGroup>::Register();
        TRegistrar<RecordingView>::Register();
        RecordingView::sFinished.clear();
        RecordingView::sThrowWhenFinishing = 0;
        // Taken last, so that TearDown compares only the handles made during the test body.
        mHandlesBefore = LiveHandleCount();
    }
    void TearDown() override {
        EXPECT_EQ(RecordingView::sLive, 0);
        // The file is released before the count, so that the comparison is made without it.
        mFile.reset();
        EXPECT_EQ(LiveHandleCount(), mHandlesBefore);
    }

    // Writes the streams as 'PPob' resources and opens the file for reading.
    void UseResources(const std::vector<std::pair<ResIDT, std::vector<UInt8>>>& inStreams) {
        // Each call replaces the previous file. The writer must be closed before the file is
        // opened again for reading.
        mFile = std::make_unique<TempResourceFile>();
        ResourceFileWriter writer(mFile->Path());
        for (const auto& [id, stream] : inStreams)
            writer.AddPPob(id, stream);
        writer.Close();
        mFile->OpenForReading();
    }

    std::unique_ptr<TempResourceFile> mFile;
    long mHandlesBefore = 0;
};

// Three levels of views with every pane class of a panel.
std::vector<UInt8> ThreeLevelPanel() {
    // TOPV holds TXT1, MIDV, SMPT, an LUndoer attachment and PHST. MIDV holds BAR1, LOWV and TXT2.
    // LOWV holds ONB1 and PIC1.
    PPobWriter w;
    w.AddObject(LView::class_ID, ViewData(Pane("TOPV")));
    w.BeginSubObjects();
    w.AddObject(LStaticText::class_ID, StaticTextData(Pane("TXT1"), "Terminal ID"));
    w.AddObject(LView::class_ID, ViewData(Pane("MIDV", 10, 30)));
    w.BeginSubObjects();
    // This control data gives the bar the value 40 and the maximum 100, which the first test reads
    // back.
    w.AddObject(LProgressBar::class_ID,
                ControlPaneData(Pane("BAR1"), {msg_Nothing, 40, 0, 100}, ""));
    w.AddObject(LView::class_ID, ViewData(Pane("LOWV", 5, 6)));
    w.BeginSubObjects();
    w.AddObject(LBevelButton::class_ID, BevelButtonData(Pane("ONB1", 1, 2), {ID("ONB1"), 0, 0, 1},
                                                        "ON", kControlBehaviorSticky));
    w.AddObject(LPicture::class_ID, PictureData(Pane("PIC1"), 129));
    w.EndSubObjects();
    w.AddObject(LStaticText::class_ID, StaticTextData(Pane("TXT2"), "Connect"));
    w.EndSubObjects();
    w.AddObject(LTabsControl::class_ID,
                TabsControlData(Pane("SMPT"), ID("SMPT"), 1, {"Link", "Setup", "About"}));
    // An attachment among panes: Adopt gives it to TOPV, the innermost enclosing object, not to
    // any pane.
    w.AddObject(LUndoer::class_ID, AttachmentData(msg_AnyMessage, true));
    w.AddObject(LPlaceHolder::class_ID, ViewData(Pane("PHST")));
    w.EndSubObjects();
    return w.GetStream();
}

// A raw stream made of the version and then each word big-endian, for streams that break rules
// PPobWriter keeps.
std::vector<UInt8> Bytes(std::initializer_list<UInt32> inWords) {
    std::vector<UInt8> bytes;
    AppendBigEndian16(bytes, UInt16(kPPobVersion));
    for (UInt32 word : inWords)
        AppendBigEndian32(bytes, word);
    return bytes;
}

} // namespace

TEST_F(UReanimatorTest, BuildsAThreeLevelHierarchyAndFindsEveryPane) {
    UseResources({{2101, ThreeLevelPanel()}});
    LView host;

    LView* panel = UReanimator::CreateView(2101, &host, nullptr);

    ASSERT_NE(panel, nullptr);
    // The top pane lands in host because BuildObjects made host the default view while the objects
    // were constructed.
    EXPECT_EQ(panel->GetSuperView(), &host);
    EXPECT_EQ(panel->GetPaneID(), ID("TOPV"));
    struct Row {
        PaneIDT id;
        PaneIDT superID;
    } rows[] = {{ID("TXT1"), ID("TOPV")}, {ID("MIDV"), ID("TOPV")}, {ID("BAR1"), ID("MIDV")},
                {ID("LOWV"), ID("MIDV")}, {ID("ONB1"), ID("LOWV")}, {ID("PIC1"), ID("LOWV")},
                {ID("TXT2"), ID("MIDV")}, {ID("SMPT"), ID("TOPV")}, {ID("PHST"), ID("TOPV")}};
    for (const Row& row : rows) {
        const std::string name = FourCCToString(FourCharCode(row.id));
        LPane* pane = panel->FindPaneByID(row.id);
        ASSERT_NE(pane, nullptr) << name;
        EXPECT_EQ(pane->GetSuperView()->GetPaneID(), row.superID) << name;
    }

    Str255 text;
    EXPECT_EQ(PascalStringView(panel->FindPaneByID(ID("TXT1"))->GetDescriptor(text)),
              "Terminal ID");
    auto* bar = dynamic_cast<LProgressBar*>(panel->FindPaneByID(ID("BAR1")));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetValue(), 40);
    EXPECT_EQ(bar->GetMaxValue(), 100);
    auto* button = dynamic_cast<LBevelButton*>(panel->FindPaneByID(ID("ONB1")));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetBehavior(), kControlBehaviorSticky);
    EXPECT_EQ(dynamic_cast<LPicture*>(panel->FindPaneByID(ID("PIC1")))->GetPictureID(), 129);
    EXPECT_NE(dynamic_cast<LTabsControl*>(panel->FindPaneByID(ID("SMPT"))), nullptr);
    EXPECT_NE(dynamic_cast<LPlaceHolder*>(panel->FindPaneByID(ID("PHST"))), nullptr);
    ASSERT_EQ(panel->GetAttachments().size(), 1u);
    EXPECT_NE(dynamic_cast<LUndoer*>(panel->GetAttachments()[0]), nullptr);

    Rect frame;
    button->CalcPortFrameRect(frame); // 10+5+1, 30+6+2 inside the host
    EXPECT_EQ(frame.left, 16);
    EXPECT_EQ(frame.top, 38);
    // The default view is restored after the build, here to nullptr because the test had set none.
    EXPECT_EQ(LPane::GetDefaultView(), nullptr);
}

TEST_F(UReanimatorTest, FinishesSubPanesFirstAndTheTopObjectLast) {
    PPobWriter w;
    w.AddObject(RecordingView::class_ID, ViewData(Pane("TOP ")));
    w.BeginSubObjects();
    w.AddObject(RecordingView::class_ID, ViewData(Pane("A   ")));
    w.BeginSubObjects();
    w.AddObject(RecordingView::class_ID, ViewData(Pane("A1  ")));
    w.EndSubObjects();
    w.AddObject(RecordingView::class_ID, ViewData(Pane("B   ")));
    w.EndSubObjects();
    UseResources({{1500, w.GetStream()}});

    // ReadObjects returns an owned top object in no view; unique_ptr deletes it, so TearDown sees
    // no live views.
    std::unique_ptr<LAttachable> top(UReanimator::ReadObjects(kPPobResType, 1500));

    // Sub-panes finish depth first, each before its own view, so A1 precedes A and TOP comes last.
    EXPECT_EQ(RecordingView::sFinished, (std::vector<std::string>{"A1  ", "A   ", "B   ", "TOP "}));
    EXPECT_EQ(dynamic_cast<LPane*>(top.get())->GetSuperView(), nullptr);
}

TEST_F(UReanimatorTest, CommandersInsideGetTheGivenSuperCommander) {
    PPobWriter w;
    w.AddObject(LView::class_ID, ViewData(Pane("VIEW")));
    w.BeginSubObjects();
    w.AddObject(LTabGroup::class_ID, {});
    w.EndSubObjects();
    UseResources({{2102, w.GetStream()}});
    // A commander with no super-commander stands in for a window; CreateView makes it the default
    // commander for the build.
    LCommander window(nullptr);
    LView host;

    UReanimator::CreateView(2102, &host, &window);

    ASSERT_EQ(window.GetSubCommanders().size(), 1u);
    // The tab group is not a pane, so Adopt keeps it only because its constructor took window as
    // its super-commander.
    EXPECT_NE(dynamic_cast<LTabGroup*>(window.GetSubCommanders()[0]), nullptr);
    // The guard in CreateView put the earlier default commander back.
    EXPECT_EQ(LCommander::GetDefaultCommander(), nullptr);
}

TEST_F(UReanimatorTest, MissingResourceOrNoViewRaisesNilP) {
    PPobWriter attachmentOnly;
    attachmentOnly.AddObject(LUndoer::class_ID, AttachmentData(msg_AnyMessage, true));
    UseResources({{128, attachmentOnly.GetStream()}});
    LView host;

    // 999 is absent from the file; 128 exists, but its top object is an attachment, not a view.
    for (ResIDT id : {ResIDT(999), ResIDT(128)}) {
        try {
            UReanimator::CreateView(id, &host, nullptr);
            ADD_FAILURE() << id << " built a view";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), err_NilPointer) << id;
        }
    }
    // Neither failure left a pane inside host.
    EXPECT_TRUE(host.GetSubPanes().empty());
}

TEST_F(UReanimatorTest, FailureDeletesEverythingBuiltSoFar) {
    struct Row {
        const char* rule;
        std::vector<UInt8> stream;
        ExceptionCode code;
    };
    PPobWriter unknown;
    unknown.AddObject(RecordingView::class_ID, ViewData(Pane("TOP ")));
    unknown.BeginSubObjects();
    unknown.AddObject(RecordingView::class_ID, ViewData(Pane("A   ")));
    // The unknown class throws after TOP and A already exist, so the row checks that both are
    // deleted.
    unknown.AddObject(FourCC("XXXX"), {});
    unknown.EndSubObjects();
    PPobWriter shortData; // a static text whose data stops before its text
    shortData.AddObject(RecordingView::class_ID, ViewData(Pane("TOP ")));
    shortData.BeginSubObjects();
    // View data without the text that a static text's constructor reads, so the copied object data
    // ends early.
    shortData.AddObject(LStaticText::class_ID, ViewData(Pane("TXT1")));
    shortData.EndSubObjects();
    PPobWriter paneInText; // a text has no sub-panes: the inner pane would have no owner
    paneInText.AddObject(LStaticText::class_ID, StaticTextData(Pane("TXT1"), "a"));
    paneInText.BeginSubObjects();
    paneInText.AddObject(RecordingView::class_ID, ViewData(Pane("A   ")));
    paneInText.EndSubObjects();
    // The three streams above come from PPobWriter; the rows below assemble raw tag words with
    // Bytes.
    const UInt32 object = kPPobTagObject;
    const UInt32 rec = RecordingView::class_ID;
    const UInt32 begin = kPPobTagBeginSubs;
    const UInt32 end = kPPobTagEndSubs;
    const UInt32 eos = kPPobTagEndOfStream;
    std::vector<UInt8> wrongVersion = Bytes({eos});
    // Overwrites the low byte of the big-endian version, giving version 9.
    wrongVersion[1] = 9;
    // Pane data of a RecordingView is 18 bytes; these streams use an empty pane of 20 zeros.
    const Row rows[] = {
        {"unknown class ID", unknown.GetStream(), err_ClassNotRegistered},
        {"object data shorter than its class reads", shortData.GetStream(), eofErr},
        {"a pane inside a pane that is no view", paneInText.GetStream(), err_DamagedObjectStream},
        {"nothing in the stream", Bytes({eos}), err_NilPointer},
        {"wrong version", wrongVersion, err_DamagedObjectStream},
        {"unknown tag", Bytes({FourCC("what")}), err_DamagedObjectStream},
        {"end mark without begin", Bytes({end, eos}), err_DamagedObjectStream},
        {"begin mark before any object", Bytes({begin}), err_DamagedObjectStream},
        {"negative data length", Bytes({object, rec, 0xFFFFFFFF}), err_DamagedObjectStream},
        {"data length beyond the stream", Bytes({object, rec, 1000}), eofErr},
        {"begin mark left open", Bytes({object, rec, 20, 0, 0, 0, 0, 0, begin, eos}),
         err_DamagedObjectStream},
        {"second top object",
         Bytes({object, rec, 20, 0, 0, 0, 0, 0, object, rec, 20, 0, 0, 0, 0, 0, eos}),
         err_DamagedObjectStream},
    };
    // Each row must throw its own code and leave no RecordingView alive, wherever the failure
    // happened.
    for (const Row& row : rows) {
        try {
            // The delete covers an unexpected success, so a hierarchy built by mistake still does
            // not leak.
            delete UReanimator::ObjectsFromStream(MakeStream(row.stream).get());
            ADD_FAILURE() << row.rule << ": built";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), row.code) << row.rule << ": " << e.what();
        }
        EXPECT_EQ(RecordingView::sLive, 0) << row.rule;
    }
}

TEST_F(UReanimatorTest, EveryTruncationOfAStreamIsAnExceptionWithoutLeaks) {
    const std::vector<UInt8> full = ThreeLevelPanel();
    for (std::size_t length = 0; length < full.size(); ++length) {
        // Every prefix from the empty stream to all but the last byte. Since the stream must end
        // with the end-of-stream tag, every cut lacks part of it and has to throw.
        const std::vector<UInt8> cut(full.begin(), full.begin() + std::ptrdiff_t(length));
        // TearDown still checks handles and views after all these failures, so a leak on any
        // single cut fails the test.
        EXPECT_THROW(delete UReanimator::ObjectsFromStream(MakeStream(cut).get()), LException)
            << "cut at " << length;
    }
}

TEST_F(UReanimatorTest, ExceptionWhileFinishingDeletesTheHierarchy) {
    PPobWriter w;
    w.AddObject(RecordingView::class_ID, ViewData(Pane("TOP ")));
    w.BeginSubObjects();
    w.AddObject(RecordingView::class_ID, ViewData(Pane("A   ")));
    w.EndSubObjects();
    UseResources({{2104, w.GetStream()}});
    // A throws inside FinishCreate, after A and TOP are fully built and TOP sits in host.
    RecordingView::sThrowWhenFinishing = ID("A   ");
    LView host;

    EXPECT_THROW(UReanimator::CreateView(2104, &host, nullptr), LException);
    // After the throw host holds no pane, so the deleted panel did not remain inside it.
    EXPECT_TRUE(host.GetSubPanes().empty());
}

// Views nested at the far edge of what their offsets hold, as a damaged stream can have them,
// build with frames at the port's edge.
TEST_F(UReanimatorTest, PanesFarOutsideAnyPortBuildAtItsEdge) {
    PPobWriter w;
    w.AddObject(RecordingView::class_ID, ViewData(Pane("TOP ")));
    w.BeginSubObjects();
    // Each level adds INT32_MAX to left and INT32_MIN to top again, so the summed offsets go
    // beyond 32 bits by the third level.
    w.AddObject(RecordingView::class_ID, ViewData(Pane("A   ", INT32_MAX, INT32_MIN)));
    w.BeginSubObjects();
    w.AddObject(RecordingView::class_ID, ViewData(Pane("B   ", INT32_MAX, INT32_MIN)));
    w.BeginSubObjects();
    w.AddObject(LStaticText::class_ID, StaticTextData(Pane("TXT1", INT32_MAX, INT32_MIN), "x"));
    w.EndSubObjects();
    w.EndSubObjects();
    w.EndSubObjects();
    // No resource file and no super view: the stream is wrapped directly and the top pane ends in
    // no view.
    const std::unique_ptr<LAttachable> top(
        UReanimator::ObjectsFromStream(MakeStream(w.GetStream()).get()));
    auto* text = dynamic_cast<LPane*>(top.get())->FindPaneByID(ID("TXT1"));
    ASSERT_NE(text, nullptr);
    Rect frame;
    text->CalcPortFrameRect(frame);
    // The port frame is clamped to the 16-bit coordinate range, with left and right pinned at
    // 32767 and top and bottom at -32768.
    EXPECT_EQ(frame.left, 32767);
    EXPECT_EQ(frame.right, 32767);
    EXPECT_EQ(frame.top, -32768);
    EXPECT_EQ(frame.bottom, -32768);
}
