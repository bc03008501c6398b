// The note window's look through its style menu, on real windows: the size
// presets, full screen and back, the save question's colours on a blue
// background, text colour, transparency steps and a stored alpha, and
// keep-on-top stored with the note.
#include <windows.h>

#include <gtest/gtest.h>

#include "planner/notes/tests/NoteFixture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/win/Gdi.h"

namespace planner::testing {
namespace {

namespace ui = platform::ui;

class NoteStyleTest : public NoteTest {
protected:
    // Each test starts from a new note dated 2024-5-1, opened through the note windows.
    void SetUp() override {
        NoteTest::SetUp();
        note = windows->NewNote(2024, 5, 1);
        ASSERT_NE(note, nullptr);
    }
    void Choose(const char* item) { note->StyleMenu().FindItem(item)->Click(); }
    // A window without WS_EX_LAYERED reads as 255, so "not layered" and "layered at 255" look the
    // same to the tests. If the query fails, the initial 255 is returned.
    uint8_t LayeredAlpha() const {
        BYTE alpha = 255;
        DWORD flags = 0;
        if (!(GetWindowLongW(note->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED)) return 255;
        GetLayeredWindowAttributes(note->Handle(), nullptr, &alpha, &flags);
        return alpha;
    }

    TTForm_Note* note = nullptr;
};

// The cases repeat the preset arithmetic on a real window, and each result keeps the close
// button's right edge 5 pixels inside the new width.
TEST_F(NoteStyleTest, SizePresetsReshapeTheWindowAndMarkItModified) {
    struct Case {
        ui::Size from;
        const char* item;
        ui::Size to;
    };
    const Case cases[] = {
        {{300, 200}, "TPopupMenu_FourThree", {300, 281}},
        {{300, 200}, "TPopupMenu_ThreeFour", {300, 455}},
        {{224, 400}, "TPopupMenu_ThreeFour", {258, 400}},
        {{224, 250}, "TPopupMenu_ThreeFour", {224, 373}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        note->SetNoteSize(c.from.width, c.from.height);
        Choose(c.item);
        EXPECT_EQ(note->ClientSize(), c.to);
        // The close button keeps to the right edge.
        EXPECT_EQ(Get<ui::SpeedButton>(*note, "TSpeedButton_Close").Bounds().Right(),
                  c.to.width - 5);
    }
    // NoteState 2 shows the reshape marked the note modified.
    EXPECT_EQ(note->State().NoteState, 2);
    // The reshaped window shows on the screen, its new part too.
    const ui::Rect bounds = note->Bounds();
    const ui::Point title{bounds.left + 146, bounds.top + 8};
    // The corner lies in the area the last case added (height 250 to 373). Repainting is
    // asynchronous, so the test pumps messages for up to 2 s until that pixel shows the note
    // colour.
    const ui::Point corner{bounds.Right() - 3, bounds.Bottom() - 3};
    PumpUntil([&] { return ScreenPixel(corner) == notes::kDefaultNoteColour; },
              std::chrono::milliseconds(2000));
    EXPECT_EQ(ScreenPixel(title), notes::kDefaultNoteColour);
    EXPECT_EQ(ScreenPixel(corner), notes::kDefaultNoteColour);
}

TEST_F(NoteStyleTest, FullScreenKeepsTheFirstBoundsAndRestoresThem) {
    note->SetNoteSize(300, 200);
    const ui::Rect before = note->Bounds();
    // Restore only acts on a full-screen window; here the bounds stay as they were.
    Choose("TPopupMenu_Restore");  // not full screen: nothing
    EXPECT_EQ(note->Bounds(), before);
    Choose("TPopupMenu_FullScreen");
    const ui::Size screen = ui::ScreenSize();
    EXPECT_EQ(note->Bounds(), (ui::Rect{0, 0, screen.width, screen.height - 30}));
    // A second full-screen command and a preset both leave a full-screen window at the screen size
    // less 30 pixels of height. Restore then returns to the bounds from before the first full
    // screen and resets MaxRestoreWidth to 0.
    Choose("TPopupMenu_FullScreen");
    Choose("TPopupMenu_FourThree");  // a full-screen window keeps its size
    EXPECT_EQ(note->Bounds(), (ui::Rect{0, 0, screen.width, screen.height - 30}));
    Choose("TPopupMenu_Restore");
    EXPECT_EQ(note->Bounds(), before);
    EXPECT_EQ(note->State().MaxRestoreWidth, 0);
}

TEST_F(NoteStyleTest, BackgroundColourReachesTheWindowAndTheQuestionStaysReadable) {
    // On blue, "是" changes to RGB 255, 255, 127, "否" stays red, and the editor takes the
    // background too.
    note->ApplyFormColor(16711680);  // blue
    EXPECT_EQ(Get<ui::SpeedButton>(*note, "TSpeedButton_SaveExit").GetFont().color,
              ui::RGBColor(255, 255, 127));
    EXPECT_EQ(Get<ui::SpeedButton>(*note, "TSpeedButton_CancelExit").GetFont().color,
              ui::RGBColor(255, 0, 0));
    EXPECT_EQ(note->Editor().Color(), 16711680);
    // Another colour gives "是" its blue back.
    Choose("TPopupMenu_Color3");
    EXPECT_EQ(note->NoteColor(), 14811105);
    EXPECT_EQ(Get<ui::SpeedButton>(*note, "TSpeedButton_SaveExit").GetFont().color, 16711680);
    EXPECT_EQ(PaintedPixel(*note, {142, 8}), 14811105);  // the title in the new colour
    Choose("TPopupMenu_FontColor4");
    EXPECT_EQ(note->FontColor(), 255);
    EXPECT_EQ(note->Editor().GetFont().color, 255);
    note->Editor().Type("色");
    // Ctrl+S stores the note, and both colours are written as decimal strings.
    CtrlKey(*note, 'S');
    const auto row = LiveRow(note->State().NoteKey);
    EXPECT_EQ(row->Form_Color, "14811105");
    EXPECT_EQ(row->Font_Color, "255");
}

TEST_F(NoteStyleTest, ColourItemsDrawTheirSwatchOrCaption) {
    ui::PopupMenu& menu = note->StyleMenu();
    // The lambda measures an owner-drawn item, which needs at least 54 × 16, and draws it into a
    // white 60 × 16 picture through a memory DC.
    auto draw = [&](const char* name) {
        ui::MenuItem& item = *menu.FindItem(name);
        EXPECT_TRUE(item.OwnerDraw);
        ui::Size size;
        menu.MeasureItem(item, size);
        EXPECT_GE(size.width, 54);
        EXPECT_GE(size.height, 16);
        ui::Picture picture = ui::Picture::Create({60, 16}, ui::clWhite);
        platform::win::UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
        platform::win::ObjectSelection selection(dc.Get(), picture.Handle());
        ui::FontCache fonts;
        ui::Canvas canvas(dc.Get(), fonts);
        menu.DrawItem(item, canvas, {0, 0, 60, 16}, {});
        return picture;
    };
    const ui::Picture swatch = draw("TPopupMenu_Color6");
    EXPECT_EQ(swatch.PixelAt({10, 8}), 5592575);  // RGB 255, 85, 85 inside L + 2 .. L + 52
    EXPECT_EQ(swatch.PixelAt({50, 12}), 5592575);
    EXPECT_NE(swatch.PixelAt({56, 8}), 5592575);   // right of the swatch
    EXPECT_NE(swatch.PixelAt({10, 15}), 5592575);  // below it
    EXPECT_EQ(draw("TPopupMenu_FontColor3").PixelAt({10, 8}), 16711680);
    // "其它顏色" writes its caption instead of a swatch.
    EXPECT_EQ(menu.FindItem("TPopupMenu_Color13")->Caption, "其它顏色");
    EXPECT_EQ(menu.FindItem("TPopupMenu_FontColor11")->Caption, "其它顏色");
    // A missing next index shows there are exactly 13 background items and 11 text items.
    EXPECT_EQ(menu.FindItem("TPopupMenu_Color14"), nullptr);      // 13 background items
    EXPECT_EQ(menu.FindItem("TPopupMenu_FontColor12"), nullptr);  // 11 text items
}

TEST_F(NoteStyleTest, OtherColourComesFromTheDialogWithTheWindowOffTheTop) {
    std::vector<std::pair<ui::TColor, bool>> asked;  // initial colour, on top meanwhile
    std::optional<ui::TColor> answer = ui::RGBColor(1, 2, 3);
    // The hook records the colour the dialog starts from and whether the window stayed on top
    // while it showed. The window is taken off the top during the dialog and put back afterwards.
    note->PickColour = [&](ui::TColor initial) {
        asked.emplace_back(initial, note->StayOnTop());
        return answer;
    };
    note->StyleMenu().FindItem("TPopupMenu_Color13")->Click();
    EXPECT_EQ(note->NoteColor(), ui::RGBColor(1, 2, 3));
    EXPECT_TRUE(note->StayOnTop());  // back on top afterwards
    // A dialog that returns nothing leaves the text colour at 0.
    answer = std::nullopt;           // cancelled: nothing changes
    note->StyleMenu().FindItem("TPopupMenu_FontColor11")->Click();
    EXPECT_EQ(note->FontColor(), 0);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], (std::pair<ui::TColor, bool>{11337727, false}));
    EXPECT_EQ(asked[1], (std::pair<ui::TColor, bool>{0, false}));  // from the text colour
}

TEST_F(NoteStyleTest, TransparencyStepsSwitchLayeringAndAreStored) {
    // A new note opens layered at alpha 200, with item 1 checked. Step 1 removes the layered style
    // altogether.
    EXPECT_EQ(LayeredAlpha(), 200);
    EXPECT_EQ(note->CheckedTransparencyItem(), 1);
    Choose("TPopupMenu_SetTransparent4");
    EXPECT_EQ(LayeredAlpha(), 100);
    Choose("TPopupMenu_SetTransparent1");
    EXPECT_EQ(GetWindowLongW(note->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(note->CheckedTransparencyItem(), 0);
    Choose("TPopupMenu_SetTransparent3");
    CtrlKey(*note, 'S');
    EXPECT_EQ(LiveRow(note->State().NoteKey)->Form_Transparent, 150);
}

// A stored alpha of 120 is applied as it is and kept in the state, and item 3 is checked because
// 120 is not one of the steps.
TEST_F(NoteStyleTest, StoredAlphaOutsideTheStepsOpensAsItIsWithFiftyPercentChecked) {
    const std::string key =
        StoreNote(2024, 5, 2, "透明", [](auto& n) { n.Form_Transparent = 120; });
    TTForm_Note* stored = windows->OpenNote(key, false);
    ASSERT_NE(stored, nullptr);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(stored->Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 120);
    EXPECT_EQ(stored->CheckedTransparencyItem(), 3);
    EXPECT_EQ(stored->State().AlphaValue, 120);
}

// A new note stays on top. Unchecking keep-on-top is stored as Form_TopShow 0, and the reopened
// window reads it back unchecked and off the top.
TEST_F(NoteStyleTest, KeepOnTopTogglesAndIsStoredAsTheWindowIs) {
    EXPECT_TRUE(note->StayOnTop());
    Choose("TPopupMenu_TopShow");
    EXPECT_FALSE(note->KeepOnTopChecked());
    EXPECT_FALSE(note->StayOnTop());
    CtrlKey(*note, 'S');
    const std::string key = note->State().NoteKey;
    EXPECT_EQ(LiveRow(key)->Form_TopShow, 0);
    note->CloseCommand();
    Settle();
    TTForm_Note* reopened = windows->OpenNote(key, false);
    EXPECT_FALSE(reopened->KeepOnTopChecked());
    EXPECT_FALSE(reopened->StayOnTop());
}

}  // namespace
}  // namespace planner::testing
