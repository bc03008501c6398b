// The sticky notes as one on real windows: the show items open the pinned
// live notes of their period once each, "結束已存在" answered "NO" and
// "OK", "隱藏已存的" keeping every pin, and a note stored off every monitor
// opening on the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "planner/notes/DesktopNotes.h"
#include "planner/notes/tests/NoteFixture.h"
#include "planner/notestore/Statements.h"
#include "platform/ui/RichEdit.h"

namespace planner::testing {
namespace {

namespace ui = platform::ui;
using notes::PinnedPeriod;

// Builds on NoteTest's real note windows and scratch database. The helpers store pinned notes,
// list which note keys have open windows, and close every window between cases.
class DesktopNotesTest : public NoteTest {
protected:
    std::string Pinned(int year, int month, int day, int noteMin = 0, int toolbarMin = 1) {
        return StoreNote(year, month, day, "釘", [=](notestore::NoteRecord& n) {
            n.Note_Flag = 1;
            n.NoteMin_Flag = noteMin;
            n.ToolbarMin_Flag = toolbarMin;
        });
    }
    // Keys go into a set, so the comparison ignores the order of the table's slots and would
    // expose any key shown twice only through WindowCount.
    std::set<std::string> OpenKeys() {
        std::set<std::string> keys;
        windows->Table().ForEachOccupied(
            [&](size_t, const OpenNoteSlot& slot) { keys.insert(slot.Window->State().NoteKey); });
        return keys;
    }
    // All window pointers are gathered before any is closed, so the walk over the table ends
    // before the closes change it. Settle then runs before the next case starts.
    void CloseAll() {
        std::vector<TTForm_Note*> open;
        windows->Table().ForEachOccupied(
            [&](size_t, const OpenNoteSlot& slot) { open.push_back(slot.Window); });
        for (TTForm_Note* note : open) note->ReleaseAndClose();
        Settle();
    }
};

// 2006/3/2 is a Thursday, so its week runs from Monday 2/27 to Sunday 3/5, and its month is March
// alone. The unpinned note and the pinned note moved to the bin must never open.
TEST_F(DesktopNotesTest, EachShowItemOpensThePinnedNotesOfItsPeriodOnce) {
    const calendar::Date today{2006, 3, 2};
    const std::string onToday = Pinned(2006, 3, 2);
    const std::string monday = Pinned(2006, 2, 27, 1, 0);  // the week's first day, February
    const std::string sunday = Pinned(2006, 3, 5);
    const std::string later = Pinned(2006, 3, 20);
    const std::string lastYear = Pinned(2005, 12, 30);
    StoreNote(2006, 3, 2, "未釘");  // not pinned
    const std::string binned = Pinned(2006, 3, 2);
    // The note is binned directly through SQL, so its Note_Flag is still 1. Only being in the bin
    // keeps it out of every period.
    db.RunCommand(notestore::sql::MoveToBin(*notestore::ParseNoteKey(binned)));

    struct Case {
        PinnedPeriod period;
        std::set<std::string> keys;
    };
    const Case cases[] = {
        {PinnedPeriod::Today, {onToday}},
        {PinnedPeriod::Week, {onToday, monday, sunday}},
        {PinnedPeriod::Month, {onToday, sunday, later}},
        {PinnedPeriod::All, {onToday, monday, sunday, later, lastYear}},
    };
    // Each period starts with no windows open, so a key left over from an earlier case cannot
    // satisfy the check.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.period));
        ShowPinnedNotes(*windows, c.period, today);
        EXPECT_EQ(OpenKeys(), c.keys);
        CloseAll();
    }

    // Shown again, the open notes are flashed, not opened twice.
    ShowPinnedNotes(*windows, PinnedPeriod::All, today);
    const size_t count = windows->WindowCount();
    // Frames are zeroed after the first show, so only the second show is counted: 4 × 3 + 6 × 3 =
    // 30 frames and no new window.
    frames = 0;
    ShowPinnedNotes(*windows, PinnedPeriod::All, today);
    EXPECT_EQ(windows->WindowCount(), count);
    EXPECT_EQ(frames, 4 * 3 + 6 * 3);  // four strips once, the short sticky note six times
}

// Only open sticky notes are unpinned. A pinned note with no window, and a plain open window, are
// left as they were.
TEST_F(DesktopNotesTest, TakingOffAsksAndOkUnpinsEveryOpenStickyNote) {
    const std::string strip = Pinned(2024, 6, 1);
    const std::string shortNote = Pinned(2024, 6, 1, 1, 0);
    const std::string notOpen = Pinned(2024, 6, 2);
    const std::string plain = StoreNote(2024, 6, 1, "視窗");
    ASSERT_TRUE(windows->OpenNote(strip, false) && windows->OpenNote(shortNote, false));
    TTForm_Note* window = windows->OpenNote(plain, false);

    bool off = true;
    // Answering "NO" returns false and changes nothing: all three windows stay open and the strip
    // is still pinned.
    EXPECT_EQ(AnswerMessage([&] { off = TakeStickyNotesOff(*windows); }, "TSpeedButton_NO"),
              "結束桌面上便利貼？記事將不在黏於桌面");
    EXPECT_FALSE(off);
    EXPECT_EQ(OpenKeys(), (std::set<std::string>{strip, shortNote, plain}));
    EXPECT_EQ(LiveRow(strip)->Note_Flag, 1);

    // Without a button name the message is answered with "OK". The pinned windows close, and the
    // plain note keeps the same window object.
    AnswerMessage([&] { off = TakeStickyNotesOff(*windows); });
    Settle();
    EXPECT_TRUE(off);
    EXPECT_EQ(OpenKeys(), (std::set<std::string>{plain}));
    EXPECT_EQ(windows->FindOpenNote(plain), window);
    for (const std::string& key : {strip, shortNote}) {
        SCOPED_TRACE(key);
        const auto row = LiveRow(key);
        EXPECT_EQ(row->Note_Flag, 0);
        EXPECT_EQ(row->NoteMin_Flag, 0);
        // The unpinned rows are also reset to the expanded form, with the short note's
        // NoteMin_Flag cleared.
        EXPECT_EQ(row->Form_Height, 250);  // the expanded size
    }
    EXPECT_EQ(LiveRow(notOpen)->Note_Flag, 1);
}

// Hiding closes the sticky notes' windows but writes nothing to their rows. A modified note stays
// open behind its save question.
TEST_F(DesktopNotesTest, HidingClosesStickyNotesAndKeepsTheirPins) {
    const std::string strip = Pinned(2024, 6, 3);
    const std::string shortNote = Pinned(2024, 6, 3, 1, 0);
    const std::string changed = Pinned(2024, 6, 3);
    ASSERT_TRUE(windows->OpenNote(strip, false) && windows->OpenNote(shortNote, false));
    TTForm_Note* edited = windows->OpenNote(changed, false);
    ASSERT_NE(edited, nullptr);
    edited->MarkModified();

    HideStickyNotes(*windows);
    Settle();
    EXPECT_EQ(OpenKeys(), (std::set<std::string>{changed}));
    EXPECT_TRUE(edited->SaveQuestionShowing());  // asks, stays until answered
    for (const std::string& key : {strip, shortNote, changed})
        EXPECT_EQ(LiveRow(key)->Note_Flag, 1);
    EXPECT_EQ(LiveRow(shortNote)->NoteMin_Flag, 1);
}

// A stored position far outside every monitor is moved onto the work area, against its left and
// bottom edges. The row keeps its old numbers until a save writes the moved bounds.
TEST_F(DesktopNotesTest, ANoteStoredOffEveryMonitorOpensOnTheScreen) {
    const std::string lost = StoreNote(2024, 6, 4, "遠方", [](notestore::NoteRecord& n) {
        n.Form_Left = -6000;
        n.Form_Top = 5000;
        n.Note_Flag = 1;
        n.ToolbarMin_Flag = 1;
    });
    TTForm_Note* note = windows->OpenNote(lost, false);
    ASSERT_NE(note, nullptr);
    RECT work{};
    // SPI_GETWORKAREA gives the primary monitor's work area, excluding the taskbar, which is where
    // the note is expected to land.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const ui::Rect bounds = note->Bounds();
    EXPECT_EQ(bounds.left, work.left);
    EXPECT_EQ(bounds.Bottom(), work.bottom);
    EXPECT_EQ(LiveRow(lost)->Form_Left, -6000);  // changed only by a save
    note->SaveCommand();
    EXPECT_EQ(LiveRow(lost)->Form_Left, work.left);
    EXPECT_EQ(LiveRow(lost)->Form_Top, bounds.top);
}

}  // namespace
}  // namespace planner::testing
