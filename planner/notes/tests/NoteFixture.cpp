/*
 * Builds each note test on a real test display over a scratch copy of the template database: SetUp
 * copies the template into the temporary folder, opens it, then creates the note windows. The
 * windows get a fixed pointer position, a fixed 09:00 time and a clock that leaps ahead on every
 * read. The helpers store notes and read rows back through the same open database, pairing each
 * query with its close. CtrlKey and AnswerMessage drive the editor and the modal message box from
 * the test thread. Settle pumps messages until closed windows are freed.
 */
#include "planner/notes/tests/NoteFixture.h"

#include <windows.h>

#include <chrono>
#include <filesystem>

#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/Statements.h"
#include "planner/notestore/tests/NoteStoreFixture.h"
#include "platform/db/FileOps.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "suite/popups/MsgBox.h"
#include "suite/popups/ShowFrame.h"

namespace planner::testing {

void NoteTest::SetUp() {
    GuiTest::SetUp();
    // (Database::CopyFile meets the Win32 macro of that name here.)
    std::filesystem::copy_file(
        platform::db::PathFromUtf8(ORV_NOTE_TEMPLATE_FILE),
        platform::db::PathFromUtf8(folder.File(notestore::kDatabaseFileName)));
    // The database must be open before RestartWindows, because the new NoteWindows takes `db`.
    notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
    RestartWindows();
}

void NoteTest::RestartWindows() {
    // Resetting first destroys the old windows before the new ones are built over the same
    // database and host; assigning alone would construct the new object while the old still lived.
    windows.reset();
    windows = std::make_unique<NoteWindows>(db, folder.Path(), host);
    windows->PointerPosition = [] { return platform::ui::Point{500, 300}; };
    windows->CurrentHourMinute = [] { return std::pair{9, 0}; };
    // Frame animations end at once: the clock jumps past their limit.
    windows->FrameAnimation().SetClock([now = std::chrono::steady_clock::now()]() mutable {
        // `now` is captured once, so each read is one second past the last: start+1 s, then
        // start+2 s, and so on.
        return now += std::chrono::seconds(1);
    });
    // Counts each frame animation shown, so tests can check how many ran.
    windows->FrameAnimation().OnShow = [this] { ++frames; };
}

void NoteTest::TearDown() {
    windows.reset();
    GuiTest::TearDown();
}

std::string NoteTest::StoreNote(int year, int month, int day, const std::string& text,
                                const std::function<void(notestore::NoteRecord&)>& change) {
    // The record is adjusted before the insert, so the stored row already carries the change; the
    // returned key is made from InsertNewNote's result.
    notestore::NoteRecord note = notestore::testing::MakeNote(year, month, day, text);
    if (change) change(note);
    return notestore::MakeNoteKey(notestore::InsertNewNote(db, note));
}

std::optional<notestore::NoteRecord> NoteTest::LiveRow(const std::string& key) {
    // The key is dereferenced after parsing, so it must be one ParseNoteKey accepts.
    db.RunQuery(notestore::sql::SelectLiveNote(*notestore::ParseNoteKey(key)));
    std::optional<notestore::NoteRecord> row;
    // Eof straight after the query means no live row, and the result stays empty.
    if (!db.Eof()) row = notestore::ReadNoteRecord(db);
    db.CloseQuery();
    return row;
}

int64_t NoteTest::Count(const std::string& sql) {
    db.RunQuery(sql);
    const int64_t count = db.RecordCount();
    db.CloseQuery();
    return count;
}

void NoteTest::CtrlKey(TTForm_Note& note, char key) {
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE before = keys[VK_CONTROL];
    // Setting the high bit marks Ctrl as down in this thread's key state, so the editor sees Ctrl
    // held while handling the two messages.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(note.Editor().Handle(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    // The character is the control code of the letter: 'S' gives 'S' - 'A' + 1 = 19; `key` is
    // expected as an upper-case letter, which is also its virtual-key code.
    SendMessageW(note.Editor().Handle(), WM_CHAR, static_cast<WPARAM>(key - 'A' + 1), 0);
    // The earlier Ctrl state is put back, so later input is not seen with Ctrl held.
    keys[VK_CONTROL] = before;
    SetKeyboardState(keys);
}

namespace {

// What the answering timer does while the message box may show.
std::function<void()> g_answer;

void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_answer) g_answer();
}

}  // namespace

std::string NoteTest::AnswerMessage(const std::function<void()>& act, const char* button) {
    // A timer of the thread checks for the box from inside whatever loop
    // handles messages, the box's own modal loop included; a posted task
    // could run too early, in a loop before the box shows.
    std::string message;
    suite::TTForm_MsgBox& box = windows->MessageBox();
    g_answer = [&] {
        // Once a non-empty message is taken, later ticks do nothing, so a single box is answered
        // per call.
        if (!box.InModalLoop() || !message.empty()) return;
        message = Get<platform::ui::Label>(box, "TLabel_Msg").Caption();
        Get<platform::ui::SpeedButton>(box, button).Click();
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerTimer);
    act();
    // The timer is killed and the callback cleared before returning, because the lambda refers to
    // this call's locals.
    KillTimer(nullptr, timer);
    g_answer = nullptr;
    return message;
}

void NoteTest::Settle() {
    Pump();
    // Waits at most 1000 ms until no window is left, or the table's occupied slots match the
    // window count.
    PumpUntil(
        [this] {
            return windows->WindowCount() == 0 ||
                   windows->Table().OccupiedCount() == windows->WindowCount();
        },
        std::chrono::milliseconds(1000));
}

}  // namespace planner::testing
