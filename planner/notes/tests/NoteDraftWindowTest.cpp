// Drafts on real note windows: a reopened draft stays on the disk until its
// window is saved or closed by the user, so windows that end any other way
// (a crash, a kill) are reopened again at the next start; a session that
// ends again rewrites the window's own draft; a failed save keeps it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "planner/notes/NoteDraftRecovery.h"
#include "planner/notes/NoteDrafts.h"
#include "planner/notes/tests/NoteFixture.h"
#include "platform/db/FileOps.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"

namespace planner::testing {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using platform::db::testing::TempFolder;

class NoteDraftWindowTest : public NoteTest {
protected:
    // The draft files of the program folder, in name order.
    std::vector<std::string> DraftFiles() const {
        std::vector<std::string> files;
        for (const notes::StoredDraft& draft :
             notes::ReadNoteDrafts(notes::DraftsFolder(folder.Path())).Drafts)
            files.push_back(draft.Path);
        return files;
    }
    // The open note window whose editor holds `text`.
    TTForm_Note* WindowWithText(const std::string& text) {
        TTForm_Note* found = nullptr;
        windows->Table().ForEachOccupied([&](size_t, const OpenNoteSlot& slot) {
            if (slot.Window && slot.Window->Editor().Text() == text) found = slot.Window;
        });
        return found;
    }
    static std::string DraftText(const std::string& path) {
        const auto draft = notes::DecodeNoteDraft(TempFolder::ReadFile(path));
        return draft ? draft->Note.Content : "(no draft)";
    }
    static ui::SpeedButton& Button(TTForm_Note& note, const char* name) {
        return Get<ui::SpeedButton>(note, name);
    }
};

TEST_F(NoteDraftWindowTest, AReopenedDraftStaysUntilItsWindowIsSavedOrClosed) {
    const std::string closedWithYes = StoreNote(2024, 5, 1, "原文一");
    const std::string savedInPlace = StoreNote(2024, 5, 1, "原文二");
    {
        TTForm_Note* a = windows->OpenNote(closedWithYes, false);
        TTForm_Note* b = windows->OpenNote(savedInPlace, false);
        TTForm_Note* c = windows->NewNote(2024, 5, 1);
        ASSERT_TRUE(a && b && c);
        a->Editor().SetText("草稿一");
        b->Editor().SetText("草稿二");
        c->Editor().SetText("新記事的草稿");
        Pump();
        ASSERT_EQ(WriteNoteDrafts(*windows), 3u);
    }
    const std::vector<std::string> drafts = DraftFiles();
    ASSERT_EQ(drafts.size(), 3u);

    // Each start reopens them; a start that ends without the windows'
    // close path loses none, however often it happens.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        RestartWindows();
        EXPECT_EQ(ReopenNoteDrafts(*windows), 3u);
        for (const char* text : {"草稿一", "草稿二", "新記事的草稿"}) {
            TTForm_Note* window = WindowWithText(text);
            ASSERT_NE(window, nullptr) << text;
            EXPECT_TRUE(window->Modified()) << text;
            EXPECT_FALSE(window->DraftPath().empty()) << text;
        }
        EXPECT_EQ(DraftFiles(), drafts);
    }
    EXPECT_EQ(LiveRow(closedWithYes)->Content, "原文一");
    EXPECT_EQ(Count("SELECT * FROM notes"), 2);

    // A session that ends again with a reopened window changed rewrites
    // that window's draft: never a second one beside the older text.
    TTForm_Note* a = WindowWithText("草稿一");
    ASSERT_NE(a, nullptr);
    const std::string draftOfA = a->DraftPath();
    a->Editor().SetText("草稿一改");
    Pump();
    EXPECT_EQ(WriteNoteDrafts(*windows), 3u);
    EXPECT_EQ(DraftFiles(), drafts);
    EXPECT_EQ(DraftText(draftOfA), "草稿一改");
    RestartWindows();
    ASSERT_EQ(ReopenNoteDrafts(*windows), 3u);
    a = WindowWithText("草稿一改");
    TTForm_Note* b = WindowWithText("草稿二");
    TTForm_Note* c = WindowWithText("新記事的草稿");
    ASSERT_TRUE(a && b && c);
    const std::string draftOfB = b->DraftPath(), draftOfC = c->DraftPath();

    // "是" whose save fails keeps the draft with the window; once the save
    // succeeds, the window and its draft go.
    a->Editor().SetText("表情😀");
    CtrlKey(*a, 'Q');
    ASSERT_TRUE(a->SaveQuestionShowing());
    EXPECT_FALSE(AnswerMessage([&] { Click(Button(*a, "TSpeedButton_SaveExit")); }).empty());
    EXPECT_TRUE(platform::db::FileExists(draftOfA));
    EXPECT_EQ(a->DraftPath(), draftOfA);
    a->Editor().SetText("存好了");
    CtrlKey(*a, 'Q');
    ASSERT_TRUE(a->SaveQuestionShowing());
    Click(Button(*a, "TSpeedButton_SaveExit"));
    EXPECT_EQ(LiveRow(closedWithYes)->Content, "存好了");
    EXPECT_FALSE(platform::db::FileExists(draftOfA));

    // "存檔" keeps the window open; the draft has done its work.
    CtrlKey(*b, 'S');
    EXPECT_EQ(LiveRow(savedInPlace)->Content, "草稿二");
    EXPECT_TRUE(b->Visible());
    EXPECT_TRUE(b->DraftPath().empty());
    EXPECT_FALSE(platform::db::FileExists(draftOfB));
    EXPECT_TRUE(platform::db::FileExists(draftOfC));

    // "否": the user let the text go, and the draft with it.
    CtrlKey(*c, 'Q');
    ASSERT_TRUE(c->SaveQuestionShowing());
    Click(Button(*c, "TSpeedButton_CancelExit"));
    EXPECT_FALSE(platform::db::FileExists(draftOfC));
    EXPECT_EQ(Count("SELECT * FROM notes"), 2);  // the new note was never stored
    Settle();

    // A window saved before the session ends is no longer modified: the
    // next start has nothing to reopen.
    EXPECT_EQ(WriteNoteDrafts(*windows), 0u);
    RestartWindows();
    EXPECT_EQ(ReopenNoteDrafts(*windows), 0u);
    EXPECT_TRUE(DraftFiles().empty());
}

}  // namespace
}  // namespace planner::testing
