// The main window on the test display: its frame, its database, the tips
// counter, start at log-on, the hot key, the restore request and the ways
// out.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "planner/lists/TTForm_Hint.h"
#include "planner/mainwindow/C_MyNoteView.h"
#include "planner/mainwindow/DayPlanClipboard.h"
#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/MonthPlanPage.h"
#include "planner/mainwindow/NoteCommands.h"
#include "planner/mainwindow/PlanViews.h"
#include "planner/mainwindow/RecyclePage.h"
#include "planner/mainwindow/RunAtLogon.h"
#include "planner/mainwindow/ScreenCaptureFiles.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/mainwindow/TTForm_CloseSystem.h"
#include "planner/mainwindow/TTForm_LastScreen.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/mainwindow/TTForm_OverdueAlarm.h"
#include "planner/mainwindow/TitleBand.h"
#include "planner/mainwindow/TodayAlarmPanel.h"
#include "planner/notes/AlarmRinging.h"
#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/Power.h"
#include "platform/win/Registry.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "suite/popups/InfoBox.h"
#include "suite/popups/MsgBox.h"
#include "suite/popups/PopupRules.h"
#include "suite/popups/ShowFrame.h"

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace win = platform::win;
using namespace std::chrono_literals;

namespace planner::mainwindow {
namespace {

// The path handed to every window this fixture opens. SetUp writes it as the log-on value, so each
// test starts in the "on for this program" state unless it says otherwise.
constexpr char kProgramPath[] = "C:\\Orvana\\Dorvel\\Dorvel.exe";

// The tips counter in the suite's registry key, removed afterwards.
class TipsCounterKey {
public:
    // The whole key tree is deleted first, so each case starts with no counter. A nullopt value
    // leaves it absent; any other value is written as a DWORD under the suite's registry view.
    explicit TipsCounterKey(std::optional<uint32_t> value) {
        win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, suite::kRegToolsDorvel,
                                suite::kSuiteRegistryView);
        if (!value) return;
        auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, suite::kRegToolsDorvel,
                                            KEY_ALL_ACCESS | suite::kSuiteRegistryView);
        EXPECT_TRUE(key && key->WriteDword(suite::kValueInit, *value));
    }
    // Removes the tree again, so a later test or loop case never sees this case's counter.
    ~TipsCounterKey() {
        win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, suite::kRegToolsDorvel,
                                suite::kSuiteRegistryView);
    }
    // Reads the counter back as the window left it. The result is nullopt when either the key or
    // the value is missing, which is how "absent stays absent" is checked.
    static std::optional<uint32_t> Stored() {
        auto key = win::RegistryKey::Open(HKEY_LOCAL_MACHINE, suite::kRegToolsDorvel,
                                          KEY_READ | suite::kSuiteRegistryView);
        return key ? key->ReadDword(suite::kValueInit) : std::nullopt;
    }
};

// Reads the log-on value with no registry view flag. The result is nullopt when the key or the
// value is missing, so a first start can be told apart from an empty string.
std::optional<std::string> RunValue() {
    auto key = win::RegistryKey::Open(HKEY_LOCAL_MACHINE, kRunKeyPath, KEY_READ);
    return key ? key->ReadString(kRunValueName) : std::nullopt;
}

// nullopt deletes the value rather than writing an empty one, so tests can set up a first start.
// The ASSERTs return only from this helper, not from the calling test.
void SetRunValue(const std::optional<std::string>& value) {
    auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, kRunKeyPath, KEY_ALL_ACCESS);
    ASSERT_TRUE(key);
    if (value)
        ASSERT_TRUE(key->WriteString(kRunValueName, *value));
    else
        key->DeleteValue(kRunValueName);
}

// Reads the whole file in binary, so a test can compare a database byte for byte before and after
// an open that must not touch it.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Records what the program asks of the machine's power switch; no test
// ends the machine (or the Wine session).
class RecordingPower : public win::PowerControl {
public:
    // Counts each request and answers with the configurable privilege. A false answer lets the
    // countdown test check that no power-off follows a refused privilege.
    bool EnableShutdownPrivilege() override {
        ++privilegeAsks;
        return privilege;
    }
    // Records the action instead of performing it and reports success, so a finished countdown can
    // end the window normally.
    bool PowerOff(win::PowerAction action) override {
        exits.push_back(action);
        return true;
    }
    // Set per case before the window is opened.
    bool privilege = true;
    int privilegeAsks = 0;
    // One entry per power-off request, in order. Tests expect at most one.
    std::vector<win::PowerAction> exits;
};

// Each test gets its own program folder and a known log-on value, and finds no companion registry
// keys. Open builds the main window with its quit, power, pointer, clock and ring hooks replaced,
// so no test blocks on real time or ends the session.
class MainWindowTest : public ui::testing::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The process id and the test name keep concurrent runs and different tests out of each
        // other's folders.
        m_folder = fs::temp_directory_path() /
                   ("dorvel-main-" + std::to_string(GetCurrentProcessId()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier crashed run before the folder is made again.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // Saved before it is overwritten, so TearDown can put the machine's own value back.
        m_savedRun = RunValue();
        SetRunValue(kProgramPath);
        // No companions: the message panel starts nothing.
        for (const char* key : {suite::kRegCommonQuenta, suite::kRegCommonUpdateTools})
            win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, key, suite::kSuiteRegistryView);
    }
    // The window is destroyed first, so whatever it writes on the way out lands while the folder
    // still exists and before the saved log-on value is restored. The error_code overload keeps a
    // failed cleanup from throwing.
    void TearDown() override {
        m_main.reset();
        SetRunValue(m_savedRun);
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
        GuiTest::TearDown();
    }

    // The folder as a narrow string, the form MainWindowSetup and the registry path value take.
    std::string Folder() const { return win::Narrow(m_folder.wstring()); }

    // A program folder with only the template database in it.
    void PutTemplate() {
        // A new database is made from the template, as an install has it.
        ASSERT_TRUE(fs::exists(ORV_NOTE_TEMPLATE_FILE));
        // copy_file fails if the target exists, which the fresh folder from SetUp rules out.
        fs::copy_file(ORV_NOTE_TEMPLATE_FILE, m_folder / notestore::kTemplateFileName);
    }

    // Assigning to m_main builds the new window while an older one still exists. That is why every
    // test resets m_main before opening again.
    TTForm_Main& Open() {
        MainWindowSetup setup;
        setup.programFolder = Folder();
        setup.programPath = kProgramPath;
        // Collected instead of shown, so the recovery tests can compare the exact messages in
        // order.
        setup.notify = [this](const std::string& message) { m_messages.push_back(message); };
        m_main = std::make_unique<TTForm_Main>(std::move(setup));
        // Counted instead of quitting, so the test keeps pumping after a way out. m_quits then
        // tells how many times the program tried to end.
        m_main->QuitMessageLoop = [this] { ++m_quits; };
        m_main->Power = &m_power;
        NoteWindows& notes = m_main->Notes();
        // A fixed pointer and a fixed 10:00 make note placement and new notes' start times the
        // same on every machine.
        notes.PointerPosition = [] { return ui::Point{400, 300}; };
        notes.CurrentHourMinute = [] { return std::pair{10, 0}; };
        // Frame animations end at once: the clock jumps past their limit.
        notes.FrameAnimation().SetClock([now = std::chrono::steady_clock::now()]() mutable {
            return now += std::chrono::seconds(1);
        });
        // Rings run on a simulated clock that the pauses and tones move on;
        // unless a test says otherwise the ringing note is dismissed at its
        // first pause, as by a click on its text.
        notes.Ring.Clock = [this] { return m_ringClock; };
        // The simulated ring clock moves by the pause. m_onRingPause runs in the middle of the
        // ring, and processing messages lets a click made by that hook reach the note before the
        // ring goes on.
        notes.Ring.Pause = [this](std::chrono::milliseconds duration) {
            m_ringClock += duration.count();
            ++m_ringPauses;
            if (m_onRingPause) m_onRingPause();
            ui::ProcessMessages();
        };
        // Only the frequency is kept; the tone's duration moves the simulated clock the way a real
        // tone would take time.
        notes.Ring.Tone = [this](int hertz, std::chrono::milliseconds duration) {
            m_tones.push_back(hertz);
            m_ringClock += duration.count();
        };
        notes.Ring.NewMusic = nullptr;
        // The default hook dismisses every ring at its first pause. Tests that need a ring to run
        // on replace it or set it to nullptr.
        m_onRingPause = [this] { ClickRingingNote(); };
        return *m_main;
    }

    // Clicks the close panel of every open note whose alarm is active. This is the same click a
    // user makes on the ringing note's text.
    void ClickRingingNote() {
        m_main->Notes().Table().ForEachOccupied([](size_t, const OpenNoteSlot& slot) {
            if (slot.Window && slot.Window->AlarmActive())
                Click(Get<ui::Panel>(*slot.Window, "TPanel_CloseNote"));
        });
    }

    // Holds this test's program folder.
    fs::path m_folder;
    std::optional<std::string> m_savedRun;
    std::unique_ptr<TTForm_Main> m_main;
    // Messages the window passes to notify, in the order they were sent.
    std::vector<std::string> m_messages;
    int m_quits = 0;
    // The simulated clock in milliseconds, moved only by Pause and Tone.
    int64_t m_ringClock = 0;
    // Counts pauses since the last reset, so hooks can act at a chosen pause number.
    int m_ringPauses = 0;
    std::function<void()> m_onRingPause;
    std::vector<int> m_tones;
    RecordingPower m_power;
};

// On a 1920×1080 screen the frame expects left (1920 - 1012) / 2 = 454 and top (1080 - (718 + 30))
// / 2 = 166.
TEST_F(MainWindowTest, FrameIsCentredBorderlessAndDraggedByItsTitle) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.Show();
    Pump();

    RECT window{};
    GetWindowRect(main.Handle(), &window);
    const ui::Size screen = ui::ScreenSize();
    EXPECT_EQ(window.right - window.left, 1012);
    EXPECT_EQ(window.bottom - window.top, 718);
    EXPECT_EQ(window.left, (screen.width - 1012) / 2);
    EXPECT_EQ(window.top, (screen.height - (718 + 30)) / 2);
    // No caption and no sizing border: the window is moved only through its title band, which the
    // drag below checks.
    EXPECT_EQ(GetWindowLongW(main.Handle(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    wchar_t title[32]{};
    GetWindowTextW(main.Handle(), title, 32);
    EXPECT_STREQ(title, L"Dorvel");

    auto* band = main.Find<TitleBand>("TImage_Title");
    ASSERT_NE(band, nullptr);
    // A drag of 40 by 25 on the band must move the window by exactly that offset.
    Drag(*band, 40, 25);
    RECT moved{};
    GetWindowRect(main.Handle(), &moved);
    EXPECT_EQ(moved.left - window.left, 40);
    EXPECT_EQ(moved.top - window.top, 25);

    // The tabs: the plan tab is current; pages that do not exist cannot be
    // chosen.
    EXPECT_EQ(main.CurrentPage(), MainPage::Plan);
    auto* recycle = main.Find<ui::SpeedButton>("TSpeedButton_RecyclePlan");
    ASSERT_NE(recycle, nullptr);
    EXPECT_TRUE(recycle->Visible());
    // Making a page unavailable hides its tab button.
    main.Tabs().SetPageAvailable(MainPage::Recycle, false);
    EXPECT_FALSE(recycle->Visible());
    EXPECT_EQ(main.Find<ui::Label>("TLabel_Today")->Caption(), "整日的");
    EXPECT_EQ(main.Find<ui::SpeedButton>("TSpeedButton_Hide")->Hint(), "縮小常駐系統工具列");
}

// A WM_CLOSE neither hides the window nor quits; the close-dialog test shows it opens the dialog
// instead.
TEST_F(MainWindowTest, ClosingTheWindowNeverClosesIt) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.Show();
    SendMessageW(main.Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(m_quits, 0);
}

// The first run marks a row and ends, which writes the backup copy. With the database deleted, the
// next open reports the loss, then the restore, and the marker row proves the data came from that
// copy.
TEST_F(MainWindowTest, MissingDatabaseIsRecoveredFromTheBackupCopy) {
    PutTemplate();
    {
        // A first run makes the database; ending it leaves the backup copy.
        TTForm_Main& first = Open();
        ASSERT_TRUE(first.DatabaseReady());
        // The marker that must survive through the backup copy.
        first.Query().RunCommand("UPDATE system SET Today = 'kept' WHERE ID = 1");
        m_main.reset();
    }
    ASSERT_TRUE(fs::exists(m_folder / notestore::kBackupCopyFileName));
    fs::remove(m_folder / notestore::kDatabaseFileName);
    m_messages.clear();

    TTForm_Main& main = Open();
    ASSERT_TRUE(main.DatabaseReady());
    EXPECT_EQ(m_messages, (std::vector<std::string>{notestore::kMsgDatabaseLost,
                                                    notestore::kMsgBackupRestored}));
    main.Query().RunQuery("SELECT Today FROM system WHERE ID = 1");
    EXPECT_EQ(main.Query().FieldByName("Today").AsString(), "kept");
}

// Share mode 0 makes every other open of the file fail while the handle lives. The window must
// report the file in use by name, and must not treat the file as lost, set it aside as ".bad" or
// write a backup from it.
TEST_F(MainWindowTest, ADatabaseHeldWithoutSharingEndsWithItsNameNotARecovery) {
    PutTemplate();
    fs::copy_file(m_folder / notestore::kTemplateFileName, m_folder / notestore::kDatabaseFileName);
    const std::string before = ReadBytes(m_folder / notestore::kDatabaseFileName);
    {
        // Another program holds the file open and shares it with nobody.
        const win::UniqueFile held(CreateFileW((m_folder / notestore::kDatabaseFileName).c_str(),
                                               GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        TTForm_Main& main = Open();
        EXPECT_FALSE(main.DatabaseReady());
        EXPECT_EQ(main.DatabaseUnavailable(),
                  "資料庫 Pick.mdb 正被其他程式使用！\n請關閉該程式後再啟動 Dorvel。");
        // front() is evaluated only when the message is streamed, which happens only on failure,
        // when the vector is not empty.
        EXPECT_TRUE(m_messages.empty()) << "treated as a lost database: " << m_messages.front();
        m_main.reset();
    }
    // The held file is byte for byte unchanged after the failed open.
    EXPECT_EQ(ReadBytes(m_folder / notestore::kDatabaseFileName), before);
    EXPECT_FALSE(fs::exists(m_folder / "Pick.mdb.bad"));
    EXPECT_FALSE(fs::exists(m_folder / notestore::kBackupCopyFileName))
        << "no backup copy is written from a database that was never opened";

    // With the handle closed the same file opens, and the unavailable text is empty again.
    TTForm_Main& main = Open();
    EXPECT_TRUE(main.DatabaseReady());
    EXPECT_TRUE(main.DatabaseUnavailable().empty());
}

// A counter above zero drops by one at the end (3 → 2, 1 → 0). Zero stays zero, and an absent
// counter is reported as -32767 and stays absent.
TEST_F(MainWindowTest, TipsCounterCountsDownAtEachEnd) {
    PutTemplate();
    const struct {
        std::optional<uint32_t> stored;
        std::optional<uint32_t> after;
    } cases[] = {
        {3, 2},
        {1, 0},
        {0, 0},                        // not above zero: never decremented
        {std::nullopt, std::nullopt},  // absent stays absent
    };
    for (const auto& c : cases) {
        TipsCounterKey key(c.stored);
        TTForm_Main& main = Open();
        EXPECT_EQ(main.TipsCounter(), c.stored ? static_cast<int>(*c.stored) : -32767);
        main.EndProgramNow();
        // Decrementing twice would turn 3 into 1, and m_quits would reach 2.
        main.EndProgramNow();  // a second way out does not count twice
        EXPECT_EQ(TipsCounterKey::Stored(), c.after);
        EXPECT_EQ(m_quits, 1);
        m_quits = 0;
        // Resetting before the next loop case means the next window is never built beside this
        // one.
        m_main.reset();
    }
}

// The one open note window of the main window.
TTForm_Note* OnlyNote(TTForm_Main& main) {
    TTForm_Note* found = nullptr;
    int count = 0;
    main.Notes().Table().ForEachOccupied([&](size_t, const OpenNoteSlot& slot) {
        found = slot.Window;
        ++count;
    });
    return count == 1 ? found : nullptr;
}

// A note of 2024/3/`day` with an armed alarm at `date` `time`, its text
// "鬧鈴 " + time; `change` sets what a test needs besides.
std::string StoreArmedNote(TTForm_Main& main, int day, const std::string& date,
                           const std::string& time,
                           const std::function<void(notestore::NoteRecord&)>& change = {}) {
    notestore::NoteRecord note;
    note.Build_year = 2024;
    note.Build_month = 3;
    note.Build_day = day;
    note.Alarm_Flag = note.AlarmRun_Flag = 1;
    note.Alarm_Date = date;
    note.Alarm_Time = time;
    note.Content = "鬧鈴 " + time;
    if (change) change(note);
    return notestore::MakeNoteKey(notestore::InsertNewNote(main.Query(), note));
}

// A note stored on 2026/12/1 with that text, at a place of its own.
notestore::NoteKey StoreNote(TTForm_Main& main, const std::string& text, int left) {
    notestore::NoteRecord note;
    note.Build_year = 2026;
    note.Build_month = 12;
    note.Build_day = 1;
    note.Content = text;
    note.Form_Left = left;
    note.Form_Top = 150;
    note.Form_Width = 260;
    note.Form_Height = 220;
    note.Form_Color = std::to_string(ui::clWhite);
    return notestore::InsertNewNote(main.Query(), note);
}

// Deleted or absent rows read as "(not live)", which no expected text equals.
std::string RowText(TTForm_Main& main, const notestore::NoteKey& key) {
    const auto row = notestore::ReadLiveNote(main.Query(), key);
    return row ? row->Content : "(not live)";
}

// The open note window whose editor holds `text`.
TTForm_Note* NoteWithText(TTForm_Main& main, const std::string& text) {
    TTForm_Note* found = nullptr;
    main.Notes().Table().ForEachOccupied([&](size_t, const OpenNoteSlot& slot) {
        if (slot.Window && slot.Window->Editor().Text() == text) found = slot.Window;
    });
    return found;
}

// The draft files of the program folder, and the files set aside there.
std::vector<fs::path> FilesEndingWith(const fs::path& folder, std::string_view suffix) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder / "profile" / "drafts", error))
        if (entry.path().filename().string().ends_with(suffix)) files.push_back(entry.path());
    return files;
}

// Ending the session is a way out that neither asks about unsaved notes nor waits for them. The
// tips counter still drops 3 → 2. Each modified window leaves a draft, the unchanged one leaves
// none, and the database stays as it was.
TEST_F(MainWindowTest, LogOffEndsWithoutAskingAndKeepsUnsavedNotesAsDrafts) {
    PutTemplate();
    TipsCounterKey key(3);
    TTForm_Main& main = Open();
    main.FormCreate();
    main.Show();
    // Unsaved notes neither ask nor hold the program (the ordinary exit
    // would do both): a new one, a stored one changed, and one unchanged.
    main.NewNote(true);
    TTForm_Note* fresh = OnlyNote(main);
    ASSERT_NE(fresh, nullptr);
    fresh->Editor().SetText("登出前沒存檔的記事");
    const notestore::NoteKey stored = StoreNote(main, "存好的記事", 500);
    const notestore::NoteKey untouched = StoreNote(main, "沒改過的記事", 600);
    TTForm_Note* changed = main.Notes().OpenNote(notestore::MakeNoteKey(stored), false);
    ASSERT_NE(changed, nullptr);
    changed->Editor().SetText("改過沒存的內容");
    ASSERT_NE(main.Notes().OpenNote(notestore::MakeNoteKey(untouched), false), nullptr);
    Pump();
    ASSERT_TRUE(fresh->Modified());
    ASSERT_TRUE(changed->Modified());
    // The window answers TRUE, so the session may end, and it has already quit once and written
    // the two drafts.
    EXPECT_TRUE(SendMessageW(main.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    EXPECT_TRUE(main.Ended());
    EXPECT_EQ(m_quits, 1);
    EXPECT_EQ(TipsCounterKey::Stored(), 2u);
    EXPECT_FALSE(fresh->SaveQuestionShowing());
    EXPECT_FALSE(main.InfoBox().Visible());
    // One draft for each window with changes, before the answer.
    EXPECT_EQ(FilesEndingWith(m_folder, ".draft").size(), 2u);

    // The session really ends: the backup copy is written before the
    // process may be stopped.
    fs::remove(m_folder / notestore::kBackupCopyFileName);
    // Sent only after the backup copy has been removed, so the copy found afterwards must have
    // been written by this message. The hot key must be released too, with no second quit and no
    // second set of drafts.
    SendMessageW(main.Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(fs::exists(m_folder / notestore::kBackupCopyFileName));
    EXPECT_FALSE(main.HotKeyRegistered());
    EXPECT_EQ(m_quits, 1);
    EXPECT_FALSE(fresh->SaveQuestionShowing());
    EXPECT_EQ(FilesEndingWith(m_folder, ".draft").size(), 2u);  // not written twice
    // Nothing of the changes is stored: the new note has no row, the
    // stored one keeps its text.
    main.Query().RunQuery("SELECT COUNT(*) FROM notes");
    EXPECT_EQ(main.Query().FieldAt(0).AsInteger(), 2);
    EXPECT_EQ(RowText(main, stored), "存好的記事");
    EXPECT_TRUE(changed->Modified());
}

// Drafts left by a log-off come back at the next start as modified windows, without touching the
// rows. A note deleted between the runs comes back as a new note, and a damaged draft is set aside
// while the start goes on.
TEST_F(MainWindowTest, TheNextStartReopensDraftsAsModifiedNotes) {
    PutTemplate();
    notestore::NoteKey stored, deleted;
    {
        TTForm_Main& first = Open();
        first.FormCreate();
        first.Show();
        stored = StoreNote(first, "存好的記事", 500);
        deleted = StoreNote(first, "之後被刪除的記事", 600);
        first.NewNote(true);
        OnlyNote(first)->Editor().SetText("新記事的草稿");
        TTForm_Note* changed = first.Notes().OpenNote(notestore::MakeNoteKey(stored), false);
        changed->Editor().SetText("改過沒存的內容\r\n第二行");
        changed->ApplyFormColor(ui::clAqua);
        first.Notes()
            .OpenNote(notestore::MakeNoteKey(deleted), false)
            ->Editor()
            .SetText("刪除前的草稿");
        Pump();
        // The same log-off pair as the test above, giving three drafts: the new note, the changed
        // note and the note deleted later.
        SendMessageW(first.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        SendMessageW(first.Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        // Between the runs, one note goes to the recycle bin, and a draft
        // file is damaged.
        first.Query().RunCommand("UPDATE notes SET Delete_Flag = 1 WHERE Build_ID = " +
                                 std::to_string(deleted.Id));
        m_main.reset();
    }
    ASSERT_EQ(FilesEndingWith(m_folder, ".draft").size(), 3u);
    // A file with only a header and a key line. The next start must keep it as ".draft.bad" rather
    // than reopen it or stop.
    const fs::path damaged = m_folder / "profile" / "drafts" / "2026_12_1_9-1.draft";
    std::ofstream(damaged, std::ios::binary) << "Dorvel note draft 1\nKey=2026_12_1_9\n";

    TTForm_Main& main = Open();
    main.FormCreate();
    main.Show();
    Pump();
    // Damaged is not recovered: three of four, and the start goes on.
    EXPECT_TRUE(main.InfoBox().Visible());
    EXPECT_EQ(Get<ui::Label>(main.InfoBox(), "TRzLabel_Msg1").Caption(),
              "已復原 3 則尚未儲存的記事。");
    EXPECT_EQ(main.Notes().Table().OccupiedCount(), 3u);
    // Reopened drafts stay until their windows are saved or closed.
    EXPECT_EQ(FilesEndingWith(m_folder, ".draft").size(), 3u);
    EXPECT_EQ(FilesEndingWith(m_folder, ".draft.bad").size(), 1u);  // the damaged one is kept

    TTForm_Note* fresh = NoteWithText(main, "新記事的草稿");
    TTForm_Note* changed = NoteWithText(main, "改過沒存的內容\r\n第二行");
    TTForm_Note* recreated = NoteWithText(main, "刪除前的草稿");
    ASSERT_TRUE(fresh && changed && recreated);
    for (TTForm_Note* note : {fresh, changed, recreated}) {
        EXPECT_TRUE(note->Visible());
        EXPECT_TRUE(note->Modified()) << note->Editor().Text();
    }
    EXPECT_TRUE(fresh->State().IsNewNote);
    EXPECT_FALSE(changed->State().IsNewNote);
    // A stored note's draft keeps its key, and the colour and left position are restored with it.
    EXPECT_EQ(changed->State().Key(), stored);
    EXPECT_EQ(changed->NoteColor(), ui::clAqua);
    EXPECT_EQ(changed->Bounds().left, 500);
    // A note deleted since comes back as a new note of its day.
    EXPECT_TRUE(recreated->State().IsNewNote);
    // Day 1 of 2026/12 keeps its date, but the id is 0 because its old row is no longer live.
    EXPECT_EQ(recreated->State().Key(), (notestore::NoteKey{2026, 12, 1, 0}));
    // The rows are as they were until the user saves.
    EXPECT_EQ(RowText(main, stored), "存好的記事");
    main.Query().RunQuery("SELECT COUNT(*) FROM notes");
    // Still only the two rows stored in the first run.
    EXPECT_EQ(main.Query().FieldAt(0).AsInteger(), 2);

    // Closing asks, as for any change; saving stores the draft's text.
    changed->CloseCommand();
    EXPECT_TRUE(changed->SaveQuestionShowing());
    changed->TSpeedButton_SaveExitClick();
    EXPECT_EQ(RowText(main, stored), "改過沒存的內容\r\n第二行");
    EXPECT_EQ(FilesEndingWith(m_folder, ".draft").size(), 2u);
    // Saving the recreated note inserts a row under a new key, and its draft goes: 2 become 1.
    ASSERT_TRUE(recreated->SaveNote());
    EXPECT_EQ(RowText(main, recreated->State().Key()), "刪除前的草稿");
    EXPECT_EQ(FilesEndingWith(m_folder, ".draft").size(), 1u);
    // "否" lets the new note's text go, and its draft with it.
    fresh->CloseCommand();
    ASSERT_TRUE(fresh->SaveQuestionShowing());
    fresh->TSpeedButton_CancelExitClick();
    EXPECT_TRUE(FilesEndingWith(m_folder, ".draft").empty());
}

// FormCreate registers Alt+A, and destroying the window gives it back. RegisterHotKey from another
// window fails while the combination is still held, which makes the second registration the check.
TEST_F(MainWindowTest, HotKeyIsHeldWhileTheWindowLives) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.FormCreate();
    ASSERT_TRUE(main.HotKeyRegistered());
    m_main.reset();
    // Given back: another window can take Alt+A now.
    ui::Form other("Other", {10, 10});
    EXPECT_TRUE(RegisterHotKey(other.Handle(), HOTKEY_NEW_NOTE, MOD_ALT, 'A'));
    UnregisterHotKey(other.Handle(), HOTKEY_NEW_NOTE);
    // ...and the backup copy was refreshed when the window went.
    EXPECT_TRUE(fs::exists(m_folder / notestore::kBackupCopyFileName));
}

// A zero-parameter request is ignored for 100 ms of pumping. Only the message whose two parameters
// both equal its own id restores the hidden window.
TEST_F(MainWindowTest, RestoreRequestBringsTheWindowBack) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.Show();
    main.MinimiseToTray();
    Pump();
    ASSERT_FALSE(IsWindowVisible(main.Handle()));

    // Only the request with both parameters set counts.
    PostMessageW(main.Handle(), WM_RESTORE_DORVEL, 0, 0);
    PumpFor(100ms);
    EXPECT_FALSE(IsWindowVisible(main.Handle()));
    PostMessageW(main.Handle(), WM_RESTORE_DORVEL, WM_RESTORE_DORVEL, WM_RESTORE_DORVEL);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(main.Handle()) != FALSE; }));
}

// The start rewrites the log-on value from what it finds: absent, empty or a foreign path becomes
// this program's path and ticked. This path stays ticked, and "*" stays unticked and unwritten.
// After that, SetRunAtLogon writes "*" for off and the path for on.
TEST_F(MainWindowTest, RunAtLogonCheckFollowsTheStoredValue) {
    PutTemplate();
    const struct {
        std::optional<std::string> stored;
        bool ticked;
        std::string after;
    } cases[] = {
        {std::nullopt, true, kProgramPath},           // a new install switches it on
        {"", true, kProgramPath},                     // empty counts as absent
        {kProgramPath, true, kProgramPath},           // on
        {"*", false, "*"},                            // switched off by the user
        {"D:\\Old\\Dorvel.exe", true, kProgramPath},  // another copy's path
    };
    for (const auto& c : cases) {
        // Each case writes its value before the window opens, because the decision is made while
        // the window is built.
        SetRunValue(c.stored);
        TTForm_Main& main = Open();
        EXPECT_EQ(main.RunAtLogonTicked(), c.ticked) << c.stored.value_or("(absent)");
        EXPECT_EQ(RunValue(), c.after) << c.stored.value_or("(absent)");
        m_main.reset();
    }

    TTForm_Main& main = Open();
    main.SetRunAtLogon(false);
    EXPECT_EQ(RunValue(), "*");
    EXPECT_FALSE(main.RunAtLogonTicked());
    main.SetRunAtLogon(true);
    EXPECT_EQ(RunValue(), kProgramPath);
    EXPECT_TRUE(main.RunAtLogonTicked());
}

// The tray icon appears only at a set tick of the alarm timer. Its menu has a fixed order, a left
// click on the icon brings the hidden window back, and the log-on item asks only before switching
// off.
TEST_F(MainWindowTest, TrayIconRestoresTheWindowAndOffersItsMenu) {
    PutTemplate();
    TTForm_Main& main = Open();
    std::vector<std::string> opened;
    // Links are captured rather than opened, so the two link items can be compared with the
    // suite's link helpers.
    main.OpenLink = [&](const std::string& link) { opened.push_back(link); };
    main.Show();
    Pump();
    ui::TrayIcon& tray = main.TrayIcon();
    // The alarm timer's ninth tick shows the icon, once the window has
    // painted itself.
    EXPECT_FALSE(tray.Visible());
    // alarms::kTrayIconTick fires of the timer; the icon must still be hidden before the loop.
    for (int tick = 0; tick < alarms::kTrayIconTick; ++tick) main.AlarmTimer().Fire();
    EXPECT_TRUE(tray.Visible());
    EXPECT_EQ(tray.Tip(), "Dorvel Dorvel");

    std::vector<std::string> captions;
    for (const auto& item : main.TrayMenu().Items()) captions.push_back(item->Caption);
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "常駐 Dorvel", "啟動時顯示今日記事清單", "啟動時顯示近日記事清單", "-",
                            "  Velkor網站", "  建議事項", "  關於系統", "-", "開啟主畫面", "-",
                            "管理便利貼", "-", "新增今日記事", "-", "  結束系統"}));

    // Into the tray and back with a left click on the icon.
    main.Find<ui::SpeedButton>("TSpeedButton_Hide")->Click();
    Pump();
    ASSERT_FALSE(IsWindowVisible(main.Handle()));
    // The callback message the tray would send for a left button release over this icon's id.
    SendMessageW(tray.Window(), ui::TrayIcon::CallbackMessage(), tray.Id(), WM_LBUTTONUP);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(main.Handle()) != FALSE; }));

    main.TrayMenu().FindItem("TMenuItem_Velkor")->Click();
    main.TrayMenu().FindItem("TMenuItem_Suggestion")->Click();
    EXPECT_EQ(opened, (std::vector<std::string>{suite::MakerSiteLink("DV"),
                                                suite::SuggestionMailLink("Dorvel")}));

    // "常駐 Dorvel" asks before switching starting at log-on off: "NO"
    // keeps it, "OK" switches it off; on again without a question.
    ASSERT_TRUE(main.RunAtLogonTicked());
    suite::TTForm_MsgBox& box = main.Notes().MessageBox();
    std::string asked;
    // The answer is queued with WhenIdle before the click that opens the box. It then runs inside
    // the box's modal loop, records the question and presses the button; set it up later and the
    // click would block.
    const auto answer = [&](const char* button) {
        WhenIdle([&, button] {
            asked = Get<ui::Label>(box, "TLabel_Msg").Caption();
            Click(Get<ui::SpeedButton>(box, button));
        });
    };
    answer("TSpeedButton_NO");
    main.TrayMenu().FindItem("TMenuItem_SetRegister")->Click();
    EXPECT_EQ(asked, "確定移除常駐？開機後將不自動執行 Dorvel");
    EXPECT_EQ(RunValue(), kProgramPath);
    EXPECT_TRUE(main.RunAtLogonTicked());
    answer("TSpeedButton_OK");
    main.TrayMenu().FindItem("TMenuItem_SetRegister")->Click();
    EXPECT_EQ(RunValue(), "*");
    EXPECT_FALSE(main.RunAtLogonTicked());
    asked.clear();
    // Switching back on asks nothing, so asked stays empty and the path is written again.
    main.TrayMenu().FindItem("TMenuItem_SetRegister")->Click();
    EXPECT_EQ(RunValue(), kProgramPath);
    EXPECT_TRUE(asked.empty());

    // The icon leaves the notification area with the window.
    m_main.reset();
}

// Both start-up list ticks come from the database and, at start, only the ticked list is shown.
// Clearing a tick asks first and hides that list, while ticking stores and shows at once. Every
// show and hide goes through the one ShowDesktopList hook.
TEST_F(MainWindowTest, TheListTicksAreStoredAskedForAndShownThroughOneSeam) {
    PutTemplate();
    TTForm_Main& main = Open();
    // Written before FormCreate, since the start reads the ticks from these rows.
    main.Query().RunCommand(notestore::sql::UpdateShowMinNoteList(1));
    main.Query().RunCommand(notestore::sql::UpdateShowRecentNoteList(0));
    std::vector<std::pair<DesktopList, bool>> shown;
    main.ShowDesktopList = [&](DesktopList list, bool show) { shown.push_back({list, show}); };
    main.FormCreate();
    main.Show();
    Pump();
    ui::MenuItem& today = *main.TrayMenu().FindItem("TMenuItem_SetMinNotelist");
    ui::MenuItem& recent = *main.TrayMenu().FindItem("TMenuItem_SetRecentNotelist");
    // At start: the stored ticks, the ticked list shown.
    EXPECT_TRUE(today.Checked);
    EXPECT_FALSE(recent.Checked);
    EXPECT_EQ(shown, (std::vector<std::pair<DesktopList, bool>>{{DesktopList::Today, true}}));
    shown.clear();

    // Reads the tick as it is stored, to check the database as well as the menu.
    const auto stored = [&](DesktopList list) { return ReadStartupList(main.Query(), list); };
    suite::TTForm_MsgBox& box = main.Notes().MessageBox();
    std::string asked;
    const auto answer = [&](const char* button) {
        WhenIdle([&, button] {
            asked = Get<ui::Label>(box, "TLabel_Msg").Caption();
            Click(Get<ui::SpeedButton>(box, button));
        });
    };
    // Clearing asks: "NO" keeps everything, "OK" stores 0 and closes it.
    answer("TSpeedButton_NO");
    today.Click();
    EXPECT_EQ(asked, "取消記事清單？啟動後今日清單將不顯示於桌面");
    EXPECT_TRUE(today.Checked);
    EXPECT_TRUE(stored(DesktopList::Today));
    // "NO" leaves the tick, the stored value and the desktop lists untouched.
    EXPECT_TRUE(shown.empty());
    answer("TSpeedButton_OK");
    today.Click();
    EXPECT_FALSE(today.Checked);
    EXPECT_FALSE(stored(DesktopList::Today));
    // Ticking asks nothing: stored and shown at once.
    asked.clear();
    recent.Click();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(recent.Checked);
    EXPECT_TRUE(stored(DesktopList::Recent));
    // The hide of the today list comes from the earlier "OK", and the show of the recent list from
    // ticking it.
    EXPECT_EQ(shown, (std::vector<std::pair<DesktopList, bool>>{{DesktopList::Today, false},
                                                                {DesktopList::Recent, true}}));
}

// WM_CLOSE and the tray's close item both open the close dialog. Cancel hides it and leaves the
// window, while Exit quits once and marks the window ended.
TEST_F(MainWindowTest, CloseDialogCancelsOrEndsTheProgram) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.Show();
    SendMessageW(main.Handle(), WM_CLOSE, 0, 0);
    Pump();
    TTForm_CloseSystem& dialog = main.CloseDialog();
    ASSERT_TRUE(dialog.Visible());

    Click(*dialog.Find<ui::SpeedButton>("TSpeedButton_Cancel"));
    Pump();
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(m_quits, 0);
    EXPECT_TRUE(main.Visible());

    main.TrayMenu().FindItem("TMenuItem_Close")->Click();
    Pump();
    ASSERT_TRUE(dialog.Visible());
    Click(*dialog.Find<ui::SpeedButton>("TSpeedButton_Exit"));
    Pump();
    EXPECT_EQ(m_quits, 1);
    EXPECT_TRUE(main.Ended());
}

// A stored 3 shows the tips at start with "2 left" and moves the pointer onto the close mark. The
// help button shows the tips again without the count and does not touch the counter. A stored 0 or
// an absent counter shows nothing within half a second.
TEST_F(MainWindowTest, FeatureTipsShowWhileTheirCounterLasts) {
    PutTemplate();
    {
        TipsCounterKey key(3);
        TTForm_Main& main = Open();
        main.Show();
        TTForm_Hint& hint = main.Hint();
        ASSERT_TRUE(PumpUntil([&] { return hint.Visible(); }));
        EXPECT_EQ(hint.Text().rfind("「Dorvel 重點功能提示」... 剩 2 次\n", 0), 0u) << hint.Text();
        EXPECT_NE(hint.Text().find("Ctrl+Q 關閉、Ctrl+S 存檔、Alt+A 新增"), std::string::npos);
        // The pointer waits on the "X".
        const ui::Point close = hint.CloseMarkCentre();
        // The pointer was moved to the close mark's centre, so one click closes the tips.
        EXPECT_EQ(ui::CursorPosition(), close);
        hint.Hide();

        // "？" shows them again without the count, and counts nothing.
        main.Find<ui::SpeedButton>("TSpeedButton_Help")->Click();
        ASSERT_TRUE(hint.Visible());
        EXPECT_EQ(hint.Text().rfind("「Dorvel 重點功能提示」\n\n桌面：\n", 0), 0u) << hint.Text();
        // Still 3: only the end of the program counts down.
        EXPECT_EQ(main.TipsCounter(), 3);
        m_main.reset();
    }
    // Zero and absent both mean no tips at start.
    for (std::optional<uint32_t> stored : {std::optional<uint32_t>{0}, std::optional<uint32_t>{}}) {
        TipsCounterKey key(stored);
        TTForm_Main& main = Open();
        main.Show();
        PumpFor(500ms);
        EXPECT_FALSE(main.Hint().Visible());
        m_main.reset();
    }
}

// Hiding into the tray shows the icon at once, even before the alarm timer's tick would have shown
// it.
TEST_F(MainWindowTest, HidingIntoTheTrayBeforeTheIconShowsShowsIt) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.Show();
    Pump();
    ASSERT_FALSE(main.TrayIcon().Visible());
    main.Find<ui::SpeedButton>("TSpeedButton_Hide")->Click();
    Pump();
    EXPECT_FALSE(IsWindowVisible(main.Handle()));
    EXPECT_TRUE(main.TrayIcon().Visible());
}

// The clock starts at 10:00:58 with an alarm at 10:01. A tick at :58 opens nothing, and the tick
// at 10:01:00 opens the note. Saves then arm and disarm alarms, and a tick just after midnight
// moves the day page, empties today's table and rewrites the backup copy.
TEST_F(MainWindowTest, TheAlarmTimerOpensDueNotesTakesSavedAlarmsAndFollowsTheDate) {
    PutTemplate();
    TTForm_Main& main = Open();
    alarms::WallClock now{2024, 3, 8, 10, 0, 58};
    main.Now = [&] { return now; };
    const auto store = [&](const std::string& time) {
        return StoreArmedNote(main, 8, "2024/3/8", time);
    };
    const std::string stored = store("10:01");
    main.FormCreate();
    main.Show();
    ASSERT_EQ(main.Alarms().Table().Count(), 1u);
    EXPECT_TRUE(main.AlarmTimer().Enabled());

    main.AlarmTimer().Fire();
    EXPECT_EQ(OnlyNote(main), nullptr);
    now.Minute = 1;
    now.Second = 0;
    main.AlarmTimer().Fire();
    TTForm_Note* rung = OnlyNote(main);
    ASSERT_NE(rung, nullptr);
    EXPECT_EQ(rung->State().NoteKey, stored);
    rung->ReleaseAndClose();
    Pump();

    // A save arms its note's alarm of today and a later save disarms it.
    const std::string saved = store("10:03");
    // A save with a setting for 10:02 today arms it, and the save with nullopt right after disarms
    // it, so the 10:02 tick below opens nothing.
    main.AlarmSaved(saved, alarms::AlarmSetting{5, "0", "10:02", "2024/3/8", 20});
    main.AlarmSaved(saved, std::nullopt);
    now.Minute = 2;
    main.AlarmTimer().Fire();
    EXPECT_EQ(OnlyNote(main), nullptr);
    // The date is written "2024/03/08" with zero padding and still counts as today. Arming also
    // switches the timer to the fast interval.
    main.AlarmSaved(saved, alarms::AlarmSetting{5, "0", "10:03", "2024/03/08", 20});
    EXPECT_EQ(main.AlarmTimer().Interval(), alarms::kFastInterval);
    now.Minute = 3;
    main.AlarmTimer().Fire();
    ASSERT_NE(OnlyNote(main), nullptr);
    EXPECT_EQ(OnlyNote(main)->State().NoteKey, saved);

    // Midnight: the calendar moves to the new day and the backup copy is
    // written again.
    fs::remove(m_folder / notestore::kBackupCopyFileName);
    now = {2024, 3, 9, 0, 0, 1};
    // The first tick on the new date does all three things at once.
    main.AlarmTimer().Fire();
    EXPECT_TRUE(main.DayPage().ShowsDate(2024, 3, 9));
    EXPECT_EQ(main.Alarms().Table().Count(), 0u);
    EXPECT_TRUE(fs::exists(m_folder / notestore::kBackupCopyFileName));
}

// The previous start was 2024/3/7 09:00. An alarm at 3/7 20:00 fell between that start and now, so
// it is overdue, while 3/8 10:00 is still ahead and belongs only to today's list.
TEST_F(MainWindowTest, TheFirstShowListsOverdueAlarmsAndThePageButtonsReachBothLists) {
    PutTemplate();
    TTForm_Main& main = Open();
    alarms::WallClock now{2024, 3, 8, 8, 0, 0};
    main.Now = [&] { return now; };
    const auto store = [&](const std::string& date, const std::string& time) {
        return StoreArmedNote(main, 7, date, time);
    };
    notestore::WritePreviousStart(main.Query(), "2024/3/7", "09:00");
    const std::string missed = store("2024/3/7", "20:00");
    const std::string later = store("2024/3/8", "10:00");
    main.FormCreate();
    main.Show();
    Pump();
    TTForm_OverdueAlarm& overdue = main.OverdueAlarm();
    ASSERT_TRUE(overdue.Visible());
    ASSERT_EQ(overdue.List().Count(), 1);
    EXPECT_EQ(overdue.List().Text(0, 0), missed);

    // The first tick of the alarm timer puts it over what covered it.
    ui::Form cover{"TTForm_Cover", {400, 400}, {.stayOnTop = true}};
    const ui::Size screen = ui::ScreenSize();
    cover.SetPosition({screen.width - 400, screen.height - 420});
    cover.ShowNoActivate();
    Pump();
    main.AlarmTimer().Fire();
    Pump();
    bool coverBelow = false;
    // GW_HWNDNEXT walks down the z-order from the overdue list. Finding the cover there means the
    // list now sits above it.
    for (HWND w = GetWindow(overdue.Handle(), GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        coverBelow = coverBelow || w == cover.Handle();
    EXPECT_TRUE(coverBelow);
    cover.Hide();

    // The day page's buttons: the overdue list again, and today's alarms.
    auto& overdueButton = Get<ui::SpeedButton>(main, "TSpeedButton_ShowOverdueAlarm");
    auto& todayButton = Get<ui::SpeedButton>(main, "TSpeedButton_ShowTodayAlarm");
    EXPECT_EQ(overdueButton.Hint(), "顯示系統關閉後, 過期鬧鈴清單");
    EXPECT_EQ(todayButton.Hint(), "顯示今日鬧鈴清單");
    overdue.Hide();
    Click(overdueButton);
    Pump();
    EXPECT_TRUE(overdue.Visible());
    EXPECT_EQ(overdue.List().Count(), 1);
    overdue.Hide();

    // Today's panel lists only the alarm still ahead today. Another day-page command hides it, and
    // clicking its row opens that note and hides the panel.
    TodayAlarmPanel& panel = main.TodayAlarms();
    Click(todayButton);
    Pump();
    ASSERT_TRUE(panel.Showing());
    ASSERT_EQ(panel.List().Count(), 1);
    EXPECT_EQ(panel.List().Text(0, 0), later);
    // The page's commands hide it.
    Click(Get<ui::SpeedButton>(main, "TSpeedButton_ShowTodayNoteList"));
    Pump();
    EXPECT_FALSE(panel.Showing());

    Click(todayButton);
    Pump();
    ClickListItem(panel.List(), 0);
    Pump();
    EXPECT_FALSE(panel.Showing());
    TTForm_Note* opened = OnlyNote(main);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->State().NoteKey, later);
    opened->ReleaseAndClose();
    Pump();
}

// Alarm_Hertz 12 is checked below as 1200 Hz tones for the whole ring. An unanswered ring moves
// the entry to the next minute and stays pending. A click ends the alarm for good: run flag 0, the
// strip marked, and no further rings.
TEST_F(MainWindowTest, AnAlarmNobodyDismissesRingsAgainAMinuteLaterUntilAClickEndsIt) {
    PutTemplate();
    TTForm_Main& main = Open();
    alarms::WallClock now{2024, 3, 8, 10, 0, 58};
    main.Now = [&] { return now; };
    const auto store = [&](const std::string& time) {
        return StoreArmedNote(main, 8, "2024/3/8", time, [](notestore::NoteRecord& note) {
            note.Alarm_Type = "0";
            note.Alarm_Hertz = 12;
            note.Alarm_LiLiSec = 5;
        });
    };
    const std::string late = store("10:01");
    const std::string early = store("10:05");
    main.FormCreate();
    main.Show();
    // The day page shows the notes' day, whose strips the dismissals mark.
    main.DayPage().MoveToDay(2024, 3, 8);
    ASSERT_NE(main.DayPage().FindNoteView(late), nullptr);
    // Dereferences Find directly; the keys used are always in the table by then.
    const auto entry = [&](const std::string& key) {
        return main.Alarms().Table()[*main.Alarms().Table().Find(key)];
    };
    // Reads AlarmRun_Flag from the live row, so the test sees what a dismissal stored.
    const auto runFlag = [&](const std::string& key) {
        return notestore::ReadLiveNote(main.Query(), *notestore::ParseNoteKey(key))->AlarmRun_Flag;
    };
    // A strip counts as marked when its alarm time's hint carries the ended text.
    const auto struckOut = [&](const std::string& key) {
        C_MyNoteView* view = main.DayPage().FindNoteView(key);
        return view && view->AlarmTime && view->AlarmTime->Hint() == "鬧鈴提示已結束";
    };

    // The first ring runs its five seconds: the entry moves on a minute.
    m_onRingPause = nullptr;
    now = {2024, 3, 8, 10, 1, 0};
    main.AlarmTimer().Fire();
    ASSERT_FALSE(m_tones.empty());
    for (int hertz : m_tones) EXPECT_EQ(hertz, 1200);
    EXPECT_EQ(entry(late).Time, "10:02");
    EXPECT_TRUE(entry(late).Pending);
    EXPECT_EQ(runFlag(late), 1);
    EXPECT_FALSE(struckOut(late));

    // The second ring is clicked: no sound after it, and no third ring.
    m_ringPauses = 0;
    size_t tonesAtClick = 0;
    // Clicks at the twentieth pause of whichever ring is running, and notes how many tones had
    // sounded by then. Any tone after that count means the ring went on after the click.
    m_onRingPause = [&] {
        if (m_ringPauses != 20) return;
        tonesAtClick = m_tones.size();
        ClickRingingNote();
    };
    now.Minute = 2;
    main.AlarmTimer().Fire();
    EXPECT_EQ(m_tones.size(), tonesAtClick);
    EXPECT_FALSE(entry(late).Pending);
    EXPECT_EQ(runFlag(late), 0);
    EXPECT_TRUE(struckOut(late));
    now.Minute = 3;
    main.AlarmTimer().Fire();
    EXPECT_EQ(m_tones.size(), tonesAtClick);
    EXPECT_FALSE(entry(late).Pending);

    // An alarm clicked during its first ring never rings again.
    m_ringPauses = 0;
    const size_t before = m_tones.size();
    now.Minute = 5;
    main.AlarmTimer().Fire();
    // The hook clicks this ring at its twentieth pause too, after only one tone. tonesAtClick is
    // updated by this ring, which is why it equals before + 1 as well.
    EXPECT_EQ(m_tones.size(), before + 1);  // one shake and its tone before the click
    EXPECT_EQ(m_tones.size(), tonesAtClick);
    EXPECT_FALSE(entry(early).Pending);
    // Clicked during its first ring, so the entry keeps 10:05 instead of moving on a minute.
    EXPECT_EQ(entry(early).Time, "10:05");
    EXPECT_EQ(runFlag(early), 0);
    EXPECT_TRUE(struckOut(early));
    now.Minute = 6;
    main.AlarmTimer().Fire();
    EXPECT_EQ(m_tones.size(), before + 1);
}

// A note of 2024/3/8 with an alarm of that kind at `time`, stored in the
// main window's database; `beginTime` orders it in today's table.
std::string StoreAlarmNote(TTForm_Main& main, const std::string& type, const std::string& time,
                           const std::string& beginTime) {
    notestore::NoteRecord note;
    note.Build_year = 2024;
    note.Build_month = 3;
    note.Build_day = 8;
    note.BeginTime = beginTime;
    note.Alarm_Flag = note.AlarmRun_Flag = 1;
    note.Alarm_Date = "2024/3/8";
    note.Alarm_Time = time;
    note.Alarm_Type = type;
    note.Content = "鬧鈴 " + type;
    return notestore::MakeNoteKey(notestore::InsertNewNote(main.Query(), note));
}

// Each case starts from a fresh folder, power recorder and window. A click while the 30-second
// countdown runs stops it with nothing further done. A countdown that runs out marks the note
// finished, saves a screen capture with its caption, asks for the privilege once and, only if
// granted, powers off the chosen way and ends the program.
TEST_F(MainWindowTest, ACountdownStoppedByAClickOrRunOutEndsAsTheUserChose) {
    struct Case {
        const char* type;
        int clickAt;  // the number shown when the text is clicked; -1: never
        bool privilege;
        const char* name;
    };
    const Case cases[] = {
        {"4", 12, true, "restart stopped at 12 s"},
        {"3", 0, true, "shutdown stopped at its last second"},
        {"3", -1, true, "shutdown"},
        {"4", -1, true, "restart"},
        {"3", -1, false, "shutdown without the privilege"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_main.reset();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // Clears the asks and exits left by the previous case.
        m_power = {};
        m_power.privilege = c.privilege;
        m_quits = 0;
        PutTemplate();
        TTForm_Main& main = Open();
        alarms::WallClock now{2024, 3, 8, 10, 0, 58};
        main.Now = [&] { return now; };
        // The other alarm comes first in the table: a click on the countdown
        // must clear the countdown's own entry, not entry 0.
        const std::string other = StoreAlarmNote(main, "0", "10:30", "08:00");
        const std::string power = StoreAlarmNote(main, c.type, "10:01", "09:00");
        main.FormCreate();
        main.Show();
        // Type "3" is a shutdown and any other type a restart; the cases here use only "3" and
        // "4".
        const notes::RingKind kind =
            c.type[0] == '3' ? notes::RingKind::Shutdown : notes::RingKind::Restart;
        std::vector<std::string> shown;
        // Each pause records the countdown's caption. When the caption equals the chosen number,
        // for example 12 for the first case, the text is clicked.
        m_onRingPause = [&] {
            TTForm_Note* note = main.Notes().FindOpenNote(power);
            if (!note) return;
            auto& text = Get<ui::Panel>(*note, "TPanel_CloseNote");
            shown.push_back(text.Caption());
            if (c.clickAt >= 0 && text.Caption() == notes::CountdownText(kind, c.clickAt))
                Click(text);
        };
        now = {2024, 3, 8, 10, 1, 0};
        main.AlarmTimer().Fire();

        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), notes::CountdownText(kind, 30));
        const auto row = notestore::ReadLiveNote(main.Query(), *notestore::ParseNoteKey(power));
        const auto& table = main.Alarms().Table();
        // Whether clicked or run out, the countdown's own entry is done while the other alarm
        // still waits.
        EXPECT_FALSE(table[*table.Find(power)].Pending);
        EXPECT_TRUE(table[*table.Find(other)].Pending);
        EXPECT_EQ(row->AlarmRun_Flag, 0);
        const fs::path profile = m_folder / "profile";
        if (c.clickAt >= 0) {
            EXPECT_EQ(shown.back(), notes::CountdownText(kind, c.clickAt));
            EXPECT_EQ(m_power.privilegeAsks, 0);
            EXPECT_TRUE(m_power.exits.empty());
            EXPECT_FALSE(fs::exists(profile / "screen.jpg"));
            EXPECT_FALSE(fs::exists(profile / "_screen.inf"));
            EXPECT_EQ(row->IsFinish_Flag, 0);
            EXPECT_FALSE(main.Ended());
            continue;
        }
        // From 30 down to 0 inclusive gives 31 captions.
        EXPECT_EQ(shown.size(), 31u);  // 30 down to 0, a second each
        EXPECT_EQ(shown.back(), notes::CountdownText(kind, 0));
        EXPECT_EQ(row->IsFinish_Flag, 1);
        EXPECT_EQ(m_power.privilegeAsks, 1);
        // The capture: the whole screen, and its caption in both files.
        const auto picture =
            ui::Picture::LoadFromFile(win::Narrow((profile / "screen.jpg").wstring()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetSize(), ui::ScreenSize());
        const std::string caption = notes::ScreenCaptionLine(kind, 2024, 3, 8, 10, 1);
        // The capture notice and its underscore-prefixed copy carry the same caption line.
        for (const char* name : {"screen.inf", "_screen.inf"})
            EXPECT_EQ(ReadCaptionLine(win::Narrow((profile / name).wstring())), caption) << name;
        if (c.privilege) {
            ASSERT_EQ(m_power.exits.size(), 1u);
            EXPECT_EQ(m_power.exits[0], kind == notes::RingKind::Shutdown
                                            ? win::PowerAction::Shutdown
                                            : win::PowerAction::Restart);
            EXPECT_TRUE(main.Ended());
            EXPECT_EQ(m_quits, 1);
        } else {
            EXPECT_TRUE(m_power.exits.empty());
            EXPECT_FALSE(main.Ended());
            EXPECT_EQ(m_quits, 0);
        }
    }
}

// At the fifth pause the note window is closed and every row deleted. The countdown still runs all
// 31 pauses and shuts down, so it does not depend on the window or the row.
TEST_F(MainWindowTest, ACountdownWhoseWindowIsClosedStillShutsDown) {
    PutTemplate();
    TTForm_Main& main = Open();
    alarms::WallClock now{2024, 3, 8, 10, 0, 58};
    main.Now = [&] { return now; };
    const std::string power = StoreAlarmNote(main, "3", "10:01", "09:00");
    main.FormCreate();
    main.Show();
    m_onRingPause = [&] {
        if (m_ringPauses != 5) return;
        // The note is closed and freed, and its row deleted meanwhile.
        main.Notes().FindOpenNote(power)->CloseCommand();
        main.Query().RunCommand("DELETE FROM notes");
    };
    now = {2024, 3, 8, 10, 1, 0};
    main.AlarmTimer().Fire();
    EXPECT_EQ(m_ringPauses, 31);
    ASSERT_EQ(m_power.exits.size(), 1u);
    EXPECT_EQ(m_power.exits[0], win::PowerAction::Shutdown);
    EXPECT_TRUE(main.Ended());
}

// A run that shuts down leaves "_screen.inf". The next start offers the capture once through the
// info box and removes that file, keeping "screen.inf". The start after that offers nothing.
TEST_F(MainWindowTest, AfterAShutdownTheNextStartOffersTheCaptureOnce) {
    PutTemplate();
    {
        TTForm_Main& first = Open();
        alarms::WallClock now{2024, 3, 8, 10, 1, 0};
        first.Now = [&] { return now; };
        StoreAlarmNote(first, "3", "10:01", "09:00");
        first.FormCreate();
        first.Show();
        // No hook, so the first countdown runs out and ends the window.
        m_onRingPause = nullptr;
        first.AlarmTimer().Fire();
        ASSERT_TRUE(first.Ended());
        m_main.reset();
    }
    // The minute is written without padding: 10:01 appears as "10:1".
    const std::string caption = "2024/3/8 - 10:1  關機前的桌面影像";
    const fs::path notice = m_folder / "profile" / "_screen.inf";
    ASSERT_TRUE(fs::exists(notice));

    TTForm_Main& second = Open();
    second.FormCreate();
    second.Show();
    Pump();
    suite::TTForm_InfoBox& box = second.InfoBox();
    ASSERT_TRUE(box.Visible());
    EXPECT_EQ(Get<ui::Label>(box, "TRzLabel_Msg1").Caption(), "按此開啟");
    EXPECT_EQ(Get<ui::Label>(box, "TRzLabel_Msg2").Caption(), caption);
    EXPECT_FALSE(fs::exists(notice));
    EXPECT_TRUE(fs::exists(m_folder / "profile" / "screen.inf"));
    // A click on the box opens the picture.
    Click(Get<ui::SpeedButton>(box, "TSpeedButton_Open"));
    TTForm_LastScreen& screen = second.LastScreen();
    ASSERT_TRUE(screen.Visible());
    EXPECT_EQ(screen.Caption(), caption + kLastScreenCaptionTail);
    // The capture window takes the bounds LastScreenBounds gives for this screen size.
    EXPECT_EQ(screen.Bounds(), LastScreenBounds(ui::ScreenSize()));
    m_main.reset();

    TTForm_Main& third = Open();
    third.FormCreate();
    third.Show();
    Pump();
    EXPECT_FALSE(third.InfoBox().Visible());
    EXPECT_FALSE(third.LastScreen().Visible());
}

// With no capture the button shows kMsgNoLastScreen and opens nothing. With a capture it shows the
// picture stretched over the whole client area, and a click on the picture offers one item that
// saves a copy where the user chose.
TEST_F(MainWindowTest, TheLastScreenButtonShowsTheCaptureOrSaysThereIsNone) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.FormCreate();
    main.Show();
    auto& button = Get<ui::SpeedButton>(main, "TSpeedButton_LastScreen");
    EXPECT_EQ(button.Hint(), "顯示最近一次 預約關機/重開機 前的桌面影像");

    // No capture yet: the message, and no window.
    suite::TTForm_MsgBox& box = main.Notes().MessageBox();
    std::string message;
    // Queued before the click so it runs inside the message box's modal loop and presses "OK".
    WhenIdle([&] {
        message = Get<ui::Label>(box, "TLabel_Msg").Caption();
        Click(Get<ui::SpeedButton>(box, "TSpeedButton_OK"));
    });
    Click(button);
    EXPECT_EQ(message, kMsgNoLastScreen);
    EXPECT_FALSE(main.LastScreen().Visible());

    // A capture: shown stretched over the window; a click on it offers
    // "另存檔案", which saves the picture where the user chose.
    ASSERT_TRUE(CaptureScreen(Folder(), "2024/3/8 - 9:5  重開機前的桌面影像"));
    Click(button);
    TTForm_LastScreen& screen = main.LastScreen();
    ASSERT_TRUE(screen.Visible());
    EXPECT_EQ(screen.Caption(),
              std::string("2024/3/8 - 9:5  重開機前的桌面影像") + kLastScreenCaptionTail);
    auto& picture = Get<ui::Image>(screen, "TImage_Screen");
    EXPECT_TRUE(picture.Stretch());
    EXPECT_EQ(picture.Bounds().width, screen.ClientSize().width);
    EXPECT_EQ(picture.Bounds().height, screen.ClientSize().height);
    const fs::path saved = m_folder / "saved.jpg";
    std::vector<std::string> menus;
    // Replacing the popup keeps a real menu from blocking; the hook records the offered item and
    // clicks it itself.
    screen.PopupAt = [&](ui::PopupMenu& menu, ui::Point) {
        const ui::MenuItem* item = menu.FindItem("TMenuItem_SaveAs");
        ASSERT_NE(item, nullptr);
        menus.push_back(item->Caption);
        menu.FindItem("TMenuItem_SaveAs")->Click();
    };
    screen.PickSaveFile = [&] { return std::optional(win::Narrow(saved.wstring())); };
    Click(picture);
    ASSERT_EQ(menus, std::vector<std::string>{"另存檔案"});
    const auto copy = ui::Picture::LoadFromFile(win::Narrow(saved.wstring()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSize(), ui::ScreenSize());
}

// While the window is shown, Alt+A opens a new note for the calendar's chosen day, here 2024/2/29.
// From the tray the hot key and the tray's own item both use today's date, taken from the local
// clock.
TEST_F(MainWindowTest, AltAOpensANoteForTheChosenDayOrForToday) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.FormCreate();
    main.Show();
    SYSTEMTIME today{};
    GetLocalTime(&today);
    // A day other than today chosen in the calendar.
    main.DayPage().Calendar().SetDate({2024, 2, 29});

    // The message the system would post for the registered Alt+A.
    SendMessageW(main.Handle(), WM_HOTKEY, HOTKEY_NEW_NOTE, MAKELPARAM(MOD_ALT, 'A'));
    TTForm_Note* note = OnlyNote(main);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->State().NoteYear, 2024);
    EXPECT_EQ(note->State().NoteMonth, 2);
    EXPECT_EQ(note->State().NoteDay, 29);
    EXPECT_TRUE(note->State().IsNewNote);
    note->ReleaseAndClose();
    Pump();

    // In the tray, Alt+A means today; so does the tray's own item.
    main.MinimiseToTray();
    SendMessageW(main.Handle(), WM_HOTKEY, HOTKEY_NEW_NOTE, MAKELPARAM(MOD_ALT, 'A'));
    note = OnlyNote(main);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->State().NoteDay, today.wDay);
    EXPECT_EQ(note->State().NoteMonth, today.wMonth);
    note->ReleaseAndClose();
    Pump();
    main.TrayMenu().FindItem("TMenuItem_AddNote")->Click();
    note = OnlyNote(main);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->State().NoteDay, today.wDay);
}

// New notes started at 10:00 and 08:30 are saved through the page's "＋". The 08:30 one, key
// 2024_3_8_2, is listed first even though it was saved second. Saving the first note again redraws
// it in place at index 1.
TEST_F(MainWindowTest, SavedNotesJoinTheDayPageInOrder) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.Show();
    main.DayPage().Calendar().SetDate({2024, 3, 8});
    main.DayPage().RefreshDayPage();
    ASSERT_EQ(main.DayPage().NoteViewCount(), 0);

    // Two new notes through the page's "＋"; the second begins earlier and
    // must be listed first.
    const std::pair<int, int> starts[] = {{10, 0}, {8, 30}};
    for (const auto& [hour, minute] : starts) {
        // The hour and minute are copied into the lambda, so each note gets its own start time.
        main.Notes().CurrentHourMinute = [h = hour, m = minute] { return std::pair{h, m}; };
        main.Find<ui::SpeedButton>("TSpeedButton_AddNote")->Click();
        TTForm_Note* note = OnlyNote(main);
        ASSERT_NE(note, nullptr);
        note->Editor().SetText("記事 " + std::to_string(hour));
        ASSERT_TRUE(note->SaveNote());
        note->ReleaseAndClose();
        Pump();
    }
    // A page that reloads builds its strips over several passes of the
    // message loop; a busy machine may still be building.
    const auto listed = [&](int count) {
        return PumpUntil([&] { return main.DayPage().NoteViewCount() == count; }, 20s);
    };
    ASSERT_TRUE(listed(2)) << main.DayPage().NoteViewCount() << " on "
                           << main.DayPage().Calendar().OutYear << "/"
                           << main.DayPage().Calendar().OutMonth << "/"
                           << main.DayPage().Calendar().OutDay;
    EXPECT_EQ(main.DayPage().LastNoteTimes().first, "10:00");
    EXPECT_EQ(main.DayPage().NoteView(0).NoteKey, "2024_3_8_2");

    // A stored note saved again is redrawn in its place.
    TTForm_Note* first = main.Notes().OpenNote("2024_3_8_1", false);
    ASSERT_NE(first, nullptr);
    first->Editor().SetText("改過的記事");
    ASSERT_TRUE(first->SaveNote());
    first->ReleaseAndClose();
    Pump();
    ASSERT_TRUE(listed(2)) << main.DayPage().NoteViewCount() << " on "
                           << main.DayPage().Calendar().OutYear << "/"
                           << main.DayPage().Calendar().OutMonth << "/"
                           << main.DayPage().Calendar().OutDay;
    EXPECT_EQ(main.DayPage().NoteView(1).NoteKey, "2024_3_8_1");
    EXPECT_EQ(main.DayPage().NoteView(1).ContentText(), "改過的記事");
}

// The search tab in the main window: its panel replaces the day page, and
// a note saved in its window shows anew in the result list.
TEST_F(MainWindowTest, TheSearchTabListsNotesAndFollowsTheirSaves) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.Show();
    main.DayPage().Calendar().SetDate({2024, 3, 8});
    main.DayPage().RefreshDayPage();
    main.Find<ui::SpeedButton>("TSpeedButton_AddNote")->Click();
    TTForm_Note* note = OnlyNote(main);
    ASSERT_NE(note, nullptr);
    note->Editor().SetText("找得到的記事");
    ASSERT_TRUE(note->SaveNote());
    note->ReleaseAndClose();
    Pump();

    Click(*main.Find<ui::SpeedButton>("TSpeedButton_SearchPlan"));
    EXPECT_EQ(main.CurrentPage(), MainPage::Search);
    EXPECT_TRUE(main.Find<ui::Panel>("TPanel_SearchPlan")->Visible());
    EXPECT_FALSE(main.Find<ui::Panel>("TPanel_DayPlan")->Visible());
    // The count stays empty until a search runs, and "show all" then finds the one note.
    EXPECT_EQ(main.Find<ui::Label>("TLabel_SearchCount")->Caption(), "");
    main.SearchTab().TSpeedButton_ShowAllNoteClick();
    EXPECT_EQ(main.Find<ui::Label>("TLabel_SearchCount")->Caption(), "共 1 筆");
    ui::ListView& list = main.SearchTab().Results().View();
    ASSERT_EQ(list.Count(), 1);
    // Column 6 of the result list holds the note's text.
    EXPECT_EQ(list.Text(0, 6), "找得到的記事");

    TTForm_Note* again = main.Notes().OpenNote("2024_3_8_1", false);
    ASSERT_NE(again, nullptr);
    again->Editor().SetText("改過了");
    ASSERT_TRUE(again->SaveNote());
    again->ReleaseAndClose();
    Pump();
    // Saving in the note window updates the same result row in place.
    EXPECT_EQ(list.Text(0, 6), "改過了");

    Click(*main.Find<ui::SpeedButton>("TSpeedButton_TodayPlan"));
    EXPECT_FALSE(main.Find<ui::Panel>("TPanel_SearchPlan")->Visible());
    EXPECT_TRUE(main.Find<ui::Panel>("TPanel_DayPlan")->Visible());
}

// Global, because a plain timer callback has no context pointer to carry the lambda.
std::function<void()> g_commandAnswer;
// Runs on the thread's message loop, including the message box's modal loop, which is how
// questions get answered there.
void CALLBACK CommandAnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_commandAnswer) g_commandAnswer();
}

// A note found by its keyword, deleted from the search tab (the day page
// shows its empty-day text again and the alarm no longer rings), restored
// from the recycle tab (its alarm later today rings), deleted again and
// deleted for good.
TEST_F(MainWindowTest, ANoteIsFoundDeletedRestoredAndPurgedThroughTheTabs) {
    // A note whose text holds "10:01" is found by that keyword and deleted from the search tab,
    // which also disarms its alarm. Restored from the bin, it rings at 10:01. Deleted and then
    // purged from the bin, it leaves no row at all.
    PutTemplate();
    TTForm_Main& main = Open();
    alarms::WallClock now{2024, 3, 8, 10, 0, 58};
    main.Now = [&] { return now; };
    const std::string key = StoreArmedNote(main, 8, "2024/3/8", "10:01");
    main.FormCreate();
    main.Show();
    main.DayPage().Calendar().SetDate({2024, 3, 8});
    main.DayPage().RefreshDayPage();
    ASSERT_TRUE(PumpUntil([&] { return main.DayPage().NoteViewCount() == 1; }));
    ASSERT_EQ(main.Alarms().Table().Count(), 1u);
    // Every question is answered "OK".
    suite::TTForm_MsgBox& box = main.Commands().MessageBox();
    g_commandAnswer = [&] {
        // Presses "OK" only while the box is modal, so ticks outside a question do nothing.
        if (box.InModalLoop()) Get<ui::SpeedButton>(box, "TSpeedButton_OK").Click();
    };
    // A thread timer every 20 ms; it is killed before the test ends, so no later test gets a stray
    // answer.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, CommandAnswerTimer);
    const auto search = [&] {
        Click(Get<ui::SpeedButton>(main, "TSpeedButton_SearchPlan"));
        Get<ui::Edit>(main, "TEdit_SeekKey").SetText("10:01");
        Click(Get<ui::SpeedButton>(main, "TSpeedButton_StartSearch"));
        return main.SearchTab().Results().Count();
    };
    const auto deleteFound = [&] {
        main.SearchTab().Results().View().SetSelected(0, true);
        Click(Get<ui::SpeedButton>(main, "TSpeedButton_DelNoteS"));
    };
    const auto pickInBin = [&] {
        Click(Get<ui::SpeedButton>(main, "TSpeedButton_RecyclePlan"));
        EXPECT_EQ(main.RecycleTab().Results().Count(), 1);
        main.RecycleTab().Results().View().SetSelected(0, true);
    };

    ASSERT_EQ(search(), 1);
    deleteFound();
    EXPECT_EQ(main.SearchTab().Results().Count(), 0);
    // Entry 0 is this note's, the only one in the table.
    EXPECT_FALSE(main.Alarms().Table()[0].Pending);
    Click(Get<ui::SpeedButton>(main, "TSpeedButton_TodayPlan"));
    ASSERT_TRUE(PumpUntil([&] { return main.DayPage().NoteViewCount() == 0; }));
    EXPECT_TRUE(Get<ui::Label>(main.DayPage().NoteList(), "TRzLabel_ShowNoNote").Visible());

    pickInBin();
    Click(Get<ui::SpeedButton>(main, "TSpeedButton_UndelNoteR"));
    EXPECT_EQ(main.RecycleTab().Results().Count(), 0);
    now.Minute = 1;
    now.Second = 0;
    main.AlarmTimer().Fire();
    TTForm_Note* rung = OnlyNote(main);
    ASSERT_NE(rung, nullptr);
    EXPECT_EQ(rung->State().NoteKey, key);
    rung->ReleaseAndClose();
    Pump();

    ASSERT_EQ(search(), 1);
    deleteFound();
    pickInBin();
    // The bin's last note is purged, so its count label reads zero and the notes table is empty.
    Click(Get<ui::SpeedButton>(main, "TSpeedButton_RealDelNoteR"));
    KillTimer(nullptr, timer);
    g_commandAnswer = nullptr;
    EXPECT_EQ(main.RecycleTab().Results().Count(), 0);
    EXPECT_EQ(Get<ui::Label>(main, "TLabel_RecycleCount").Caption(), "共 0 筆");
    main.Query().RunQuery("SELECT * FROM notes");
    EXPECT_TRUE(main.Query().Eof());
    main.Query().CloseQuery();
}

// The day page's strip menu finishes and deletes the selected strip;
// deleting the only note left brings the empty-day text back.
TEST_F(MainWindowTest, TheDayPagesMenuFinishesAndDeletesTheSelectedStrip) {
    // Notes beginning at 08:00 and 09:00 put id 1 at strip 0. Finishing stores IsFinish_Flag and
    // paints the strip silver. Deleting strip 0 twice leaves 1 and then 0 strips, and the
    // empty-day text comes back.
    PutTemplate();
    TTForm_Main& main = Open();
    StoreArmedNote(main, 8, "2024/3/8", "10:01",
                   [](notestore::NoteRecord& n) { n.BeginTime = "08:00"; });
    StoreArmedNote(main, 8, "2024/3/8", "11:01",
                   [](notestore::NoteRecord& n) { n.BeginTime = "09:00"; });
    main.Show();
    DayPlanPage& page = main.DayPage();
    page.Calendar().SetDate({2024, 3, 8});
    page.RefreshDayPage();
    ASSERT_TRUE(PumpUntil([&] { return page.NoteViewCount() == 2; }));
    auto& menu = Get<ui::PopupMenu>(main, "TPopupMenu_NoteList");

    page.SelectNoteView(page.NoteView(0));
    menu.FindItem("TPopupMenu_NoteListFinish")->Click();
    EXPECT_EQ(notestore::ReadLiveNote(main.Query(), {2024, 3, 8, 1})->IsFinish_Flag, 1);
    EXPECT_EQ(page.NoteView(0).Frame->GetBrush().color, ui::clSilver);

    for (int left : {1, 0}) {
        page.SelectNoteView(page.NoteView(0));
        menu.FindItem("TPopupMenu_NoteListDel")->Click();
        // Each delete rebuilds the page over several passes, so the count is polled.
        ASSERT_TRUE(PumpUntil([&] { return page.NoteViewCount() == left; }));
    }
    EXPECT_TRUE(Get<ui::Label>(page.NoteList(), "TRzLabel_ShowNoNote").Visible());
}

// Starting from day 2005/3/15, the month view shows March 2005. A note added with the day-16 cell
// framed is saved into that cell, and the year view takes day 16 as its page day.
TEST_F(MainWindowTest, TheChooserShowsTheMonthAndYearPagesAndANewNoteReachesItsCell) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.Show();
    main.DayPage().MoveToDay(2005, 3, 15);
    main.Tabs().SwapToView(PlanView::Month);
    EXPECT_TRUE(Get<ui::Panel>(main, "TPanel_MonthPlan").Visible());
    EXPECT_FALSE(Get<ui::Panel>(main, "TPanel_DayPlan").Visible());
    MonthPlanPage& month = main.Views().Month();
    ASSERT_TRUE(month.ShowsMonth(2005, 3));
    // "＋" of the month page: a note for the framed day; saved, it joins its cell.
    month.SelectMonthCell(*month.CellOfDay(16));
    Click(Get<ui::SpeedButton>(main, "TSpeedButton_AddNoteM"));
    TTForm_Note* note = OnlyNote(main);
    ASSERT_NE(note, nullptr);
    note->Editor().SetText("月頁新增的記事");
    ASSERT_TRUE(note->SaveNote());
    note->ReleaseAndClose();
    Pump();
    ASSERT_EQ(month.CellOfDay(16)->Count(), 1);
    EXPECT_EQ(month.CellOfDay(16)->Row(0).Text, "月頁新增的記事");

    main.Tabs().SwapToView(PlanView::Year);
    EXPECT_TRUE(Get<ui::Panel>(main, "TPanel_YearPlan").Visible());
    EXPECT_FALSE(Get<ui::Panel>(main, "TPanel_MonthPlan").Visible());
    EXPECT_EQ(main.Views().Year().YearPageDay, 16);
}

// The program reads the viewer's path from the suite registry key and starts it during FormCreate.
// The copied probe writes its command line to "Quenta.exe.ran", so a non-empty file within 10 s
// proves it was started.
TEST_F(MainWindowTest, CreationStartsTheMessageViewerHidden) {
    PutTemplate();
    // A stand-in viewer that notes its command line in "Quenta.exe.ran".
    fs::copy_file(PROGRAM_PROBE_PATH, m_folder / "Quenta.exe");
    auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, suite::kRegCommonQuenta,
                                        KEY_ALL_ACCESS | suite::kSuiteRegistryView);
    ASSERT_TRUE(key && key->WriteString(suite::kValuePath, Folder() + "\\Quenta.exe"));
    TTForm_Main& main = Open();
    main.FormCreate();
    const fs::path ran = m_folder / "Quenta.exe.ran";
    EXPECT_TRUE(PumpUntil([&] { return fs::exists(ran) && fs::file_size(ran) > 0; }, 10s));
}

// The main label names the current view, and the two side buttons offer the other two. From Month,
// for example, Today1 reads the day view and Today2 the year view. With views or pages
// unavailable, choosing them changes nothing and OnChanged never fires.
TEST_F(MainWindowTest, ViewChooserOffersTheTwoViewsNotShown) {
    PutTemplate();
    TTForm_Main& main = Open();
    PageTabs& tabs = main.Tabs();
    auto caption = [&](const char* name) { return main.Find<ui::Label>(name)->Caption(); };
    std::vector<std::pair<MainPage, PlanView>> changes;
    // Only the page and the new view are recorded; the third argument is ignored.
    tabs.OnChanged = [&](MainPage page, PlanView view, PlanView) {
        changes.emplace_back(page, view);
    };

    // The program offers the month and year views.
    EXPECT_TRUE(main.Find<ui::SpeedButton>("TSpeedButton_TodayPlan1")->Enabled());
    EXPECT_TRUE(main.Find<ui::SpeedButton>("TSpeedButton_TodayPlan2")->Enabled());
    // Views and pages that are not part of the program cannot be chosen.
    tabs.SetPageAvailable(MainPage::Recycle, false);
    tabs.SetViewAvailable(PlanView::Month, false);
    tabs.SetViewAvailable(PlanView::Year, false);
    tabs.ChooseView(1);
    tabs.SelectPage(MainPage::Recycle);
    // Neither the view choice nor the recycle page went through, so OnChanged was not called.
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(main.Find<ui::SpeedButton>("TSpeedButton_TodayPlan1")->Enabled());

    tabs.SetViewAvailable(PlanView::Month, true);
    tabs.SetViewAvailable(PlanView::Year, true);
    tabs.ChooseView(1);  // "整月的"
    EXPECT_EQ(tabs.View(), PlanView::Month);
    EXPECT_EQ(caption("TLabel_Today"), "整月的");
    EXPECT_EQ(caption("TLabel_Today1"), "整日的");
    EXPECT_EQ(caption("TLabel_Today2"), "整年的");
    tabs.ChooseView(2);  // "整年的"
    EXPECT_EQ(tabs.View(), PlanView::Year);
    EXPECT_EQ(caption("TLabel_Today"), "整年的");
    // From Year the side labels offer the day and month views, Today2 now naming the month.
    EXPECT_EQ(caption("TLabel_Today2"), "整月的");
    // A click elsewhere that leads to the day view swaps the same way.
    tabs.SwapToView(PlanView::Day);
    EXPECT_EQ(tabs.View(), PlanView::Day);
    EXPECT_EQ(caption("TLabel_Today"), "整日的");
    EXPECT_EQ(caption("TLabel_Today1"), "整年的");
    EXPECT_EQ(changes,
              (std::vector<std::pair<MainPage, PlanView>>{{MainPage::Plan, PlanView::Month},
                                                          {MainPage::Plan, PlanView::Year},
                                                          {MainPage::Plan, PlanView::Day}}));
}

// A plain exit with an unsaved note does not quit. It asks that note's save question and reports
// one unsaved note in the info box. With the force box ticked, the next exit quits without saving,
// so the notes table stays empty.
TEST_F(MainWindowTest, ExitWaitsForUnsavedNotesUnlessForced) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.Show();
    main.NewNote(true);
    TTForm_Note* note = OnlyNote(main);
    ASSERT_NE(note, nullptr);
    note->Editor().SetText("還沒存檔的記事");
    Pump();
    ASSERT_TRUE(note->Modified());

    main.ShowCloseDialog();
    Click(*main.CloseDialog().Find<ui::SpeedButton>("TSpeedButton_Exit"));
    Pump();
    EXPECT_EQ(m_quits, 0) << "the program keeps running";
    EXPECT_TRUE(note->SaveQuestionShowing());
    EXPECT_TRUE(main.InfoBox().Visible());
    EXPECT_EQ(main.InfoBox().Find<ui::Label>("TRzLabel_Msg1")->Caption(), "尚有 1 筆記事未存檔");
    EXPECT_EQ(main.InfoBox().Find<ui::Label>("TRzLabel_Msg2")->Caption(),
              "若需直接關閉系統可勾選 進階>>");

    // Ticking the box ends the program without saving.
    main.CloseDialog().Find<ui::Control>("TRzCheckBox_Force")->Click();
    Click(*main.CloseDialog().Find<ui::SpeedButton>("TSpeedButton_Exit"));
    Pump();
    EXPECT_EQ(m_quits, 1);
    main.Query().RunQuery("SELECT COUNT(*) FROM notes");
    EXPECT_EQ(main.Query().FieldAt(0).AsInteger(), 0);
}

// A new note with no changes is closed without a question, and the program quits once.
TEST_F(MainWindowTest, ExitClosesUnchangedNotesAndEnds) {
    PutTemplate();
    TTForm_Main& main = Open();
    main.Show();
    main.NewNote(true);
    ASSERT_NE(OnlyNote(main), nullptr);
    main.ExitProgram();
    Pump();
    EXPECT_EQ(main.Notes().Table().OccupiedCount(), 0u);
    EXPECT_EQ(m_quits, 1);
}

// The clipboard's alarms go to today's table (a cut disarms, a paste arms
// only an alarm of today), and the memo area follows the day calendar.
TEST_F(MainWindowTest, PastedAlarmsArmOnlyOnTheirDateAndTheMemoAreaFollowsTheDay) {
    // At 2024/3/8 10:00, notes made on day 8 have alarms for the 8th at 10:30 and the 9th at
    // 10:40, so the page shows two strips but today's table holds one alarm. A cut disarms the
    // 10:30 alarm and its paste, new id 3, re-arms it. The 9th's alarm copied and pasted today
    // gets id 4 and stays out of the table.
    PutTemplate();
    TTForm_Main& main = Open();
    alarms::WallClock now{2024, 3, 8, 10, 0, 0};
    main.Now = [&] { return now; };
    const std::string today = StoreArmedNote(main, 8, "2024/3/8", "10:30");
    StoreArmedNote(main, 8, "2024/3/9", "10:40");
    main.FormCreate();
    main.Show();
    main.DayPage().MoveToDay(2024, 3, 8);
    Pump();
    // 2024/3/8 falls in the second week of March by the program's counting.
    EXPECT_EQ(Get<ui::Label>(main, "TLabel_MemoTitle").Caption(), "2024 年 3 月 第 2 週 摘要記事");
    const auto& table = main.Alarms().Table();
    ASSERT_EQ(table.Count(), 1u);
    ASSERT_EQ(main.DayPage().NoteViewCount(), 2);

    main.DayPage().SelectNoteView(main.DayPage().NoteView(0));  // 10:30 of today
    main.DayClipboard().CutClick();
    Pump();
    EXPECT_FALSE(table[*table.Find(today)].Pending);
    main.DayClipboard().PasteClick();
    Pump();
    // Ids 1 and 2 are the stored notes, so the paste is number 3.
    const std::string pasted = notestore::MakeNoteKey(2024, 3, 8, 3);
    ASSERT_TRUE(table.Find(pasted));
    EXPECT_TRUE(table[*table.Find(pasted)].Pending);
    EXPECT_EQ(table[*table.Find(pasted)].Time, "10:30");

    // The alarm of 9 March, copied and pasted today, waits for its own day.
    ASSERT_EQ(main.DayPage().NoteViewCount(), 2);
    main.DayPage().SelectNoteView(main.DayPage().NoteView(0));  // 10:40 of the 9th
    main.DayClipboard().CopyClick();
    main.DayClipboard().PasteClick();
    Pump();
    EXPECT_EQ(main.DayPage().NoteViewCount(), 3);
    EXPECT_FALSE(table.Find(notestore::MakeNoteKey(2024, 3, 8, 4)));
}

}  // namespace
}  // namespace planner::mainwindow
