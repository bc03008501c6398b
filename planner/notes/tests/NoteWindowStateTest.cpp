// The note window's state model: the forms a note takes and the sizes it
// goes back to, opening a stored row, the save question, the tool bar,
// keep-on-top and what a save leaves.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "planner/notes/NoteWindowState.h"

namespace planner::notes {
namespace {

using Act = std::function<std::optional<Extent>(NoteWindowState&)>;

const Act kPinShort = [](NoteWindowState& s) { return s.PinShortSticky({300, 250}); };
const Act kPinStrip = [](NoteWindowState& s) { return s.PinLongStrip({300, 250}); };
const Act kUnstrip = [](NoteWindowState& s) { return s.Unstrip({300, 21}); };
const Act kResume = [](NoteWindowState& s) { return s.Resume(); };

// What a state looks like after a step.
struct Expect {
    NoteForm form;
    bool stripMode;
    int pinFlag;
    bool stickyCancelled;
    int noteState;
    Extent expanded;
    int heightBeforeStrip;
};

void ExpectState(const NoteWindowState& s, const Expect& e, const std::string& step) {
    EXPECT_EQ(s.Form, e.form) << step;
    EXPECT_EQ(s.StripMode(), e.stripMode) << step;
    EXPECT_EQ(s.PinFlag, e.pinFlag) << step;
    EXPECT_EQ(s.StickyCancelled, e.stickyCancelled) << step;
    EXPECT_EQ(s.NoteState, e.noteState) << step;
    EXPECT_EQ((Extent{s.ExpandedWidth, s.ExpandedHeight}), e.expanded) << step;
    EXPECT_EQ(s.HeightBeforeStrip, e.heightBeforeStrip) << step;
    // The stored flags and keep-on-top follow the form alone.
    EXPECT_EQ(s.NoteMinFlag(), e.form == NoteForm::ShortSticky ? 1 : 0) << step;
    EXPECT_EQ(s.ToolbarMinFlag(), e.form == NoteForm::LongStrip ? 1 : 0) << step;
}

// The user pins and unpins a saved 300 × 250 window through every form; a
// step that does not apply to the form (its button is hidden or disabled
// there) changes nothing. Each pin is stored at once by the window, which
// leaves NoteState 1; a save is marked as "saved" below.
TEST(NoteWindowState, FormsAndTheSizesTheyGoBackTo) {
    struct Step {
        const char* name;
        Act act;
        bool save;                   // the window stores the note after the step
        std::optional<Extent> size;  // the client size the window takes
        Expect after;
    };
    const Step steps[] = {
        {"unstrip a window",
         kUnstrip,
         false,
         std::nullopt,
         {NoteForm::Expanded, false, 0, false, 1, {224, 195}, 195}},
        {"resume a window",
         kResume,
         false,
         std::nullopt,
         {NoteForm::Expanded, false, 0, false, 1, {224, 195}, 195}},
        {"pin as strip",
         kPinStrip,
         true,
         Extent{300, 21},
         {NoteForm::LongStrip, true, 1, false, 1, {300, 250}, 250}},
        {"pin a strip as strip",
         kPinStrip,
         false,
         std::nullopt,
         {NoteForm::LongStrip, true, 1, false, 1, {300, 250}, 250}},
        {"resume a strip",
         kResume,
         false,
         std::nullopt,
         {NoteForm::LongStrip, true, 1, false, 1, {300, 250}, 250}},
        // From the strip the window's height is the one before the strip,
        // not the strip's 21 pixels.
        {"pin the strip short",
         [](NoteWindowState& s) {
             return s.PinShortSticky({300, 21});
         },
         true,
         kShortStickySize,
         {NoteForm::ShortSticky, true, 1, false, 1, {300, 250}, 250}},
        {"pin short again",
         kPinShort,
         false,
         std::nullopt,
         {NoteForm::ShortSticky, true, 1, false, 1, {300, 250}, 250}},
        {"pin a short one as strip",
         kPinStrip,
         false,
         std::nullopt,
         {NoteForm::ShortSticky, true, 1, false, 1, {300, 250}, 250}},
        {"unstrip a short one",
         kUnstrip,
         false,
         std::nullopt,
         {NoteForm::ShortSticky, true, 1, false, 1, {300, 250}, 250}},
        // Back to the strip it was pinned from, still pinned; stored at once.
        {"resume to the strip",
         kResume,
         true,
         Extent{300, 21},
         {NoteForm::LongStrip, true, 1, false, 1, {300, 250}, 250}},
        // "口": the window again, the pin cancelled and a change to store.
        {"unstrip",
         kUnstrip,
         false,
         Extent{300, 250},
         {NoteForm::Expanded, false, 0, true, 2, {300, 250}, 250}},
        {"pin short from the window",
         [](NoteWindowState& s) {
             return s.PinShortSticky({260, 200});
         },
         true,
         kShortStickySize,
         {NoteForm::ShortSticky, false, 1, false, 1, {260, 200}, 250}},
        // Back to the window at the size it had, the pin cancelled.
        {"resume to the window",
         kResume,
         false,
         Extent{260, 200},
         {NoteForm::Expanded, false, 0, true, 2, {260, 200}, 250}},
    };
    NoteWindowState s;
    s.NoteState = 1;
    for (const Step& step : steps) {
        EXPECT_EQ(step.act(s), step.size) << step.name;
        if (step.save) s.Saved(s.Key());
        ExpectState(s, step.after, step.name);
    }
}

TEST(NoteWindowState, NoFormChangesWhileTheSaveQuestionShows) {
    NoteWindowState s;
    s.NoteState = 2;
    ASSERT_TRUE(s.AskSave());
    EXPECT_FALSE(s.AskSave());
    EXPECT_EQ(kPinShort(s), std::nullopt);
    EXPECT_EQ(kPinStrip(s), std::nullopt);
    EXPECT_EQ(s.Form, NoteForm::Expanded);
    EXPECT_FALSE(s.ToggleToolBar());
    s.DismissQuestion();
    EXPECT_TRUE(kPinStrip(s).has_value());
}

TEST(NoteWindowState, AStoredRowOpensInItsFormAtLeastAtTheSmallestSize) {
    struct Case {
        Extent stored;
        int noteMin, toolbarMin;
        NoteForm form;
        Extent size;      // the client size the window opens at
        Extent expanded;  // and the one it goes back to
    };
    const Case cases[] = {
        {{300, 250}, 0, 0, NoteForm::Expanded, {300, 250}, {300, 250}},
        {{300, 250}, 0, 1, NoteForm::LongStrip, {300, 21}, {300, 250}},
        {{300, 250}, 1, 0, NoteForm::ShortSticky, {20, 21}, {300, 250}},
        // Both flags: the short note, which opens back to the window.
        {{300, 250}, 1, 1, NoteForm::ShortSticky, {20, 21}, {300, 250}},
        // A row from elsewhere, too small (or 0) to use.
        {{100, 30}, 0, 0, NoteForm::Expanded, {224, 70}, {224, 70}},
        {{0, 0}, 0, 1, NoteForm::LongStrip, {224, 21}, {224, 70}},
    };
    for (const Case& c : cases) {
        NoteWindowState s;
        s.ToolBarShown = true;
        const std::string name = std::to_string(c.stored.width) + "x" +
                                 std::to_string(c.stored.height) + " " + std::to_string(c.noteMin) +
                                 std::to_string(c.toolbarMin);
        EXPECT_EQ(s.OpenStored(c.stored, c.noteMin, c.toolbarMin), c.size) << name;
        EXPECT_EQ(s.Form, c.form) << name;
        EXPECT_EQ((Extent{s.ExpandedWidth, s.ExpandedHeight}), c.expanded) << name;
        EXPECT_EQ(s.HeightBeforeStrip, c.expanded.height) << name;
        EXPECT_FALSE(s.ToolBarShown) << name;
        if (c.form == NoteForm::ShortSticky) {
            EXPECT_EQ(s.Resume(), c.expanded) << name;
            EXPECT_EQ(s.Form, NoteForm::Expanded) << name;
        }
    }
}

TEST(NoteWindowState, SavingRemembersTheSizeTheNoteOpensInNextTime) {
    NoteWindowState s;
    s.RememberExpandedSize({400, 300});
    EXPECT_EQ((Extent{s.ExpandedWidth, s.ExpandedHeight}), (Extent{400, 300}));
    ASSERT_TRUE(s.PinLongStrip({400, 300}));
    s.RememberExpandedSize({400, 21});  // a strip keeps the height it opens back to
    EXPECT_EQ((Extent{s.ExpandedWidth, s.ExpandedHeight}), (Extent{400, 300}));
    ASSERT_TRUE(s.PinShortSticky({400, 21}));
    s.RememberExpandedSize({20, 21});  // a short note keeps both
    EXPECT_EQ((Extent{s.ExpandedWidth, s.ExpandedHeight}), (Extent{400, 300}));
}

TEST(NoteWindowState, ChangesCountOnlyWhileTheNoteIsOpenAndNotAsking) {
    NoteWindowState s;
    s.MarkModified();  // loading
    EXPECT_EQ(s.NoteState, 0);
    s.NoteState = 1;
    s.AskSave();
    s.MarkModified();
    EXPECT_EQ(s.NoteState, 1);
    s.DismissQuestion();
    // Showing the tool bar is a change, hiding it is not.
    EXPECT_TRUE(s.ToggleToolBar());
    EXPECT_EQ(s.NoteState, 2);
    s.NoteState = 1;
    EXPECT_FALSE(s.ToggleToolBar());
    EXPECT_EQ(s.NoteState, 1);
    s.ToggleKeepOnTop();
    EXPECT_EQ(s.NoteState, 2);
}

TEST(NoteWindowState, StickyNotesStayOnTopAndFlashByTheirForm) {
    struct Case {
        Act toForm;
        bool keepOnTop;
        bool staysOnTop;
        int flashRounds;
    };
    const Act none = [](NoteWindowState&) { return std::optional<Extent>(); };
    const Case cases[] = {
        {none, true, true, 0},       {none, false, false, 0},    {kPinStrip, false, true, 1},
        {kPinShort, false, true, 6}, {kPinStrip, true, true, 1},
    };
    for (const Case& c : cases) {
        NoteWindowState s;
        s.KeepOnTop = c.keepOnTop;
        c.toForm(s);
        EXPECT_EQ(s.StaysOnTop(), c.staysOnTop) << static_cast<int>(s.Form);
        EXPECT_EQ(s.FlashRounds(), c.flashRounds) << static_cast<int>(s.Form);
    }
}

TEST(NoteWindowState, TheScheduleAndTheToolBarGiveWayToEachOther) {
    NoteWindowState s;
    s.NoteState = 1;
    s.ToggleToolBar();
    s.EnterScheduleEditing();
    EXPECT_TRUE(s.ScheduleEditing);
    EXPECT_FALSE(s.ToolBarShown);
    EXPECT_TRUE(s.ConfirmSchedule());
    EXPECT_FALSE(s.ConfirmSchedule());
    s.EnterScheduleEditing();
    ASSERT_TRUE(s.AskSave());  // the question confirms the schedule
    EXPECT_FALSE(s.ScheduleEditing);
    s.CloseMarked = true;
    s.DismissQuestion();
    EXPECT_FALSE(s.QuestionShowing);
    EXPECT_FALSE(s.CloseMarked);
}

TEST(NoteWindowState, ANewNoteTakesItsKeyOnlyWhenStored) {
    NoteWindowState s;
    s.NoteYear = 2024;
    s.NoteMonth = 3;
    s.NoteDay = 8;
    s.NoteKey = "2024_3_8_0";
    s.IsNewNote = true;
    s.NoteState = 2;
    s.TimeChanged = s.AlarmChanged = s.StickyCancelled = true;
    s.Saved({2024, 3, 8, 4});
    EXPECT_FALSE(s.IsNewNote);
    EXPECT_EQ(s.NoteBuildID, 4);
    EXPECT_EQ(s.NoteKey, "2024_3_8_4");
    EXPECT_EQ(s.Key(), (notestore::NoteKey{2024, 3, 8, 4}));
    EXPECT_EQ(s.NoteState, 1);
    EXPECT_FALSE(s.TimeChanged || s.AlarmChanged || s.StickyCancelled);
    // A stored note keeps its key whatever it is told.
    s.Saved({2024, 3, 8, 9});
    EXPECT_EQ(s.NoteKey, "2024_3_8_4");
}

}  // namespace
}  // namespace planner::notes
