// Sticky notes on real windows: the right button's menu ("取消便利貼",
// "隱藏便利貼") of a strip and of a short sticky note, moving a sticky note
// stores where it was let go, a short sticky note moved by its button does
// not open, and the hint of a resting sticky note with its 30 bytes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "planner/notes/tests/NoteFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"

namespace planner::testing {
namespace {

namespace ui = platform::ui;

class NoteStickyTest : public NoteTest {
protected:
    // A stored sticky note of 2024-4-2, 300 × 260 when expanded, opened.
    TTForm_Note* OpenSticky(bool shortSticky, const std::string& text = "便利貼") {
        key = StoreNote(2024, 4, 2, text, [shortSticky](notestore::NoteRecord& n) {
            n.Note_Flag = 1;
            n.Form_Width = 300;
            n.Form_Height = 260;
            (shortSticky ? n.NoteMin_Flag : n.ToolbarMin_Flag) = 1;
        });
        return windows->OpenNote(key, false);
    }
    static void Choose(TTForm_Note& note, const char* item) {
        Get<ui::PopupMenu>(note, "TPopupMenu_NoteOver").FindItem(item)->Click();
    }
    std::string key;
};

TEST_F(NoteStickyTest, TheMenuCancelsOrHidesEitherStickyForm) {
    struct Case {
        bool shortSticky;
        const char* item;
        int noteFlag, noteMinFlag, toolbarMinFlag;
    };
    const Case cases[] = {
        // cancelled: stored unpinned as the window, at its expanded size
        {false, "TMenuItem_CancelNote", 0, 0, 0},
        {true, "TMenuItem_CancelNote", 0, 0, 0},
        // hidden: stored still pinned in its form, back with the pinned notes
        {false, "TMenuItem_HideNote", 1, 0, 1},
        {true, "TMenuItem_HideNote", 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.shortSticky ? " short" : " strip"));
        TTForm_Note* note = OpenSticky(c.shortSticky);
        ASSERT_NE(note, nullptr);
        Choose(*note, c.item);
        Settle();
        EXPECT_EQ(windows->FindOpenNote(key), nullptr);  // closed
        const auto row = LiveRow(key);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Note_Flag, c.noteFlag);
        EXPECT_EQ(row->NoteMin_Flag, c.noteMinFlag);
        EXPECT_EQ(row->ToolbarMin_Flag, c.toolbarMinFlag);
        EXPECT_EQ(row->Form_Width, 300);
        EXPECT_EQ(row->Form_Height, 260);
    }
}

TEST_F(NoteStickyTest, AnExpandedWindowHasNoStickyMenuCommands) {
    const std::string stored = StoreNote(2024, 4, 3, "視窗");
    TTForm_Note* note = windows->OpenNote(stored, false);
    ASSERT_NE(note, nullptr);
    Choose(*note, "TMenuItem_CancelNote");
    Choose(*note, "TMenuItem_HideNote");
    EXPECT_EQ(windows->FindOpenNote(stored), note);
    EXPECT_EQ(host.saved.size(), 0u);
}

TEST_F(NoteStickyTest, AMovedStickyNoteIsStoredWhereItWasLetGo) {
    // The short sticky note by its own button: moved, stored, not opened.
    TTForm_Note* shortNote = OpenSticky(true);
    ASSERT_NE(shortNote, nullptr);
    const std::string shortKey = key;
    ui::Rect before = shortNote->Bounds();
    Drag(Get<ui::SpeedButton>(*shortNote, "TSpeedButton_Resume"), 60, 40);
    EXPECT_EQ(shortNote->Bounds().TopLeft(), (ui::Point{before.left + 60, before.top + 40}));
    EXPECT_TRUE(shortNote->IsShortSticky());
    EXPECT_FALSE(shortNote->Modified());
    EXPECT_EQ(LiveRow(shortKey)->Form_Left, before.left + 60);
    EXPECT_EQ(LiveRow(shortKey)->Form_Top, before.top + 40);
    // A click that does not move it still opens it.
    Click(Get<ui::SpeedButton>(*shortNote, "TSpeedButton_Resume"));
    EXPECT_FALSE(shortNote->IsShortSticky());

    // The strip by its title.
    TTForm_Note* strip = OpenSticky(false);
    ASSERT_NE(strip, nullptr);
    before = strip->Bounds();
    Drag(Get<ui::Label>(*strip, "TRzLabel_Title"), -30, 25);
    EXPECT_FALSE(strip->Modified());
    EXPECT_EQ(LiveRow(key)->Form_Left, before.left - 30);
    EXPECT_EQ(LiveRow(key)->Form_Top, before.top + 25);
    EXPECT_EQ(LiveRow(key)->ToolbarMin_Flag, 1);
}

TEST_F(NoteStickyTest, ARestingPointerShowsTheHintOfThirtyBytes) {
    const std::string thirty = "一二三四五六七八九十abcdefghij";  // 30 Big5 bytes
    struct Case {
        bool shortSticky;
        std::string text, hint;
    };
    const Case cases[] = {
        {true, thirty, thirty},
        {false, thirty + "k", thirty + " ..."},
        {true, "", "　　"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TTForm_Note* note = OpenSticky(c.shortSticky, c.text);
        ASSERT_NE(note, nullptr);
        host.hints.clear();
        ui::Control& rest =
            c.shortSticky
                ? static_cast<ui::Control&>(Get<ui::SpeedButton>(*note, "TSpeedButton_Resume"))
                : Get<ui::Label>(*note, "TRzLabel_Title");
        MoveTo(*note, CentreInHost(rest));
        ASSERT_FALSE(host.hints.empty());
        const ui::Rect bounds = note->Bounds();
        EXPECT_EQ(host.hints.back().text, c.hint);
        EXPECT_EQ(host.hints.back().colour, ui::RGBColor(148, 99, 7));
        EXPECT_EQ(host.hints.back().closeAfterMs, 500u);
        EXPECT_EQ(host.hints.back().top, bounds.top);
        EXPECT_EQ(host.hints.back().left, bounds.Right());
    }
    // An expanded window shows none.
    const std::string stored = StoreNote(2024, 4, 4, "視窗");
    TTForm_Note* window = windows->OpenNote(stored, false);
    host.hints.clear();
    MoveTo(*window, CentreInHost(Get<ui::Label>(*window, "TRzLabel_Title")));
    EXPECT_TRUE(host.hints.empty());
}

}  // namespace
}  // namespace planner::testing
