// The real Dorvel.exe, started from a copy of the staged install in a
// process of its own: what a user sees when starting it, starting it twice,
// without its companions or its database, and when Windows logs off.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "planner/mainwindow/RunAtLogon.h"
#include "planner/mainwindow/StartProgram.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/notes/NoteWindowLayout.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteRecord.h"
#include "platform/db/Database.h"
#include "platform/ui/testing/Wait.h"
#include "platform/win/Process.h"
#include "platform/win/Registry.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"

namespace fs = std::filesystem;
namespace win = platform::win;
using platform::ui::testing::WaitFor;
using namespace std::chrono_literals;

namespace planner {
namespace {

using namespace mainwindow;  // the program's names: run value, messages, hot key

struct FoundWindows {
    DWORD process = 0;
    std::wstring title;
    std::wstring className;
    bool visibleOnly = true;
    std::vector<HWND> windows;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
    auto& found = *reinterpret_cast<FoundWindows*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (found.process && process != found.process) return TRUE;
    if (found.visibleOnly && !IsWindowVisible(window)) return TRUE;
    wchar_t text[256]{};
    GetWindowTextW(window, text, 256);
    if (!found.title.empty() && found.title != text) return TRUE;
    wchar_t className[64]{};
    GetClassNameW(window, className, 64);
    if (!found.className.empty() && found.className != className) return TRUE;
    found.windows.push_back(window);
    return TRUE;
}

std::vector<HWND> TopLevelWindows(DWORD process, std::wstring title, std::wstring className = {},
                                  bool visibleOnly = true) {
    FoundWindows found{process, std::move(title), std::move(className), visibleOnly, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

std::wstring DialogText(HWND dialog) {
    wchar_t text[512]{};
    // The message of a system message box is its static control 0xFFFF.
    GetDlgItemTextW(dialog, 0xFFFF, text, 512);
    return text;
}

// The process's visible window of that client size, other than `except`.
HWND WaitForWindowOfSize(DWORD process, SIZE size) {
    HWND found = nullptr;
    WaitFor([&] {
        for (HWND w : TopLevelWindows(process, {})) {
            RECT client{};
            GetClientRect(w, &client);
            if (client.right == size.cx && client.bottom == size.cy) found = w;
        }
        return found != nullptr;
    });
    return found;
}

void ClickAt(HWND window, int x, int y) {
    PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The process's visible windows other than `main`.
size_t OtherWindows(DWORD process, HWND main) {
    size_t count = 0;
    for (HWND w : TopLevelWindows(process, {}))
        if (w != main) ++count;
    return count;
}

std::wstring WindowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 1000, &copied);
    text.resize(std::min<size_t>(copied, length));
    return text;
}

struct FoundChild {
    std::wstring className;
    std::wstring text;
    HWND window = nullptr;
};

BOOL CALLBACK MatchChild(HWND window, LPARAM data) {
    auto& found = *reinterpret_cast<FoundChild*>(data);
    wchar_t className[64]{};
    GetClassNameW(window, className, 64);
    if (_wcsicmp(className, found.className.c_str()) == 0 && WindowText(window) == found.text) {
        found.window = window;
        return FALSE;
    }
    return TRUE;
}

// A descendant window of that class and text.
HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text) {
    FoundChild found{className, text};
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// The editor of the process's visible note window that holds `text`.
HWND NoteEditor(DWORD process, const std::wstring& text) {
    for (HWND w : TopLevelWindows(process, {}))
        if (HWND editor = FindChild(w, L"RICHEDIT50W", text)) return editor;
    return nullptr;
}

// The probe's record of its command line, as UTF-8.
std::string ProbeText(const std::string& bytes) {
    std::wstring wide(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(wchar_t));
    return win::Narrow(wide);
}

// Local time `minutes` on from `from`, at the start of that minute.
SYSTEMTIME MinuteStart(SYSTEMTIME from, int minutes) {
    from.wSecond = 0;
    from.wMilliseconds = 0;
    FILETIME file{};
    SystemTimeToFileTime(&from, &file);
    ULARGE_INTEGER value{{file.dwLowDateTime, file.dwHighDateTime}};
    value.QuadPart += uint64_t(minutes) * 60 * 10'000'000;
    file = {value.LowPart, value.HighPart};
    SYSTEMTIME result{};
    FileTimeToSystemTime(&file, &result);
    return result;
}

// Milliseconds from `from` to `to` (both local times).
int64_t MillisecondsBetween(const SYSTEMTIME& from, const SYSTEMTIME& to) {
    FILETIME a{}, b{};
    SystemTimeToFileTime(&from, &a);
    SystemTimeToFileTime(&to, &b);
    const ULARGE_INTEGER x{{a.dwLowDateTime, a.dwHighDateTime}};
    const ULARGE_INTEGER y{{b.dwLowDateTime, b.dwHighDateTime}};
    return (int64_t(y.QuadPart) - int64_t(x.QuadPart)) / 10'000;
}

class DorvelProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_install = fs::temp_directory_path() /
                    ("dorvel-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_install);
        fs::create_directories(m_install);
        const fs::path staged = ORV_STAGED_INSTALL_DIR;
        for (const char* file : {"Dorvel.exe", "Lunavi.dll", "mirtal.obenso", "Pick.mdb"})
            fs::copy_file(staged / file, m_install / file);
        // Stand-ins that note their command line in "<their path>.ran" and
        // end keep the message viewer and the updater out of these tests.
        fs::copy_file(PROGRAM_PROBE_PATH, m_install / "Quenta.exe");
        fs::copy_file(PROGRAM_PROBE_PATH, m_install / "OVTupdate.exe");
        SetCompanionPaths(true);
        ClearTipsCounter();
        // Switched off, so that no start leaves a test folder's program to
        // be started at the next log-on of this prefix.
        m_savedRun = ReadRunValue();
        SetRunValue("*");
    }

    void TearDown() override {
        for (auto& started : m_started) {
            if (started.process && WaitForSingleObject(started.process.Get(), 0) == WAIT_TIMEOUT) {
                TerminateProcess(started.process.Get(), 1);
                WaitForSingleObject(started.process.Get(), 5000);
            }
        }
        SetCompanionPaths(false);
        ClearTipsCounter();
        RestoreRunValue();
        std::error_code ignored;
        fs::remove_all(m_install, ignored);
    }

    std::string Install(const char* file = nullptr) const {
        return win::Narrow((file ? m_install / file : m_install).wstring());
    }

    void SetCompanionPaths(bool present) {
        const struct {
            const char* key;
            const char* file;
        } companions[] = {{suite::kRegCommonQuenta, "Quenta.exe"},
                          {suite::kRegCommonUpdateTools, "OVTupdate.exe"}};
        for (const auto& c : companions) {
            if (!present) {
                win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, c.key, suite::kSuiteRegistryView);
                continue;
            }
            auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, c.key,
                                                KEY_ALL_ACCESS | suite::kSuiteRegistryView);
            ASSERT_TRUE(key && key->WriteString(suite::kValuePath, Install(c.file)));
        }
    }

    static void SetTipsCounter(uint32_t value) {
        auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, suite::kRegToolsDorvel,
                                            KEY_ALL_ACCESS | suite::kSuiteRegistryView);
        ASSERT_TRUE(key && key->WriteDword(suite::kValueInit, value));
    }
    static std::optional<uint32_t> TipsCounter() {
        auto key = win::RegistryKey::Open(HKEY_LOCAL_MACHINE, suite::kRegToolsDorvel,
                                          KEY_READ | suite::kSuiteRegistryView);
        return key ? key->ReadDword(suite::kValueInit) : std::nullopt;
    }
    static void ClearTipsCounter() {
        win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, suite::kRegToolsDorvel,
                                suite::kSuiteRegistryView);
    }

    static std::optional<std::string> ReadRunValue() {
        auto key = win::RegistryKey::Open(HKEY_LOCAL_MACHINE, kRunKeyPath, KEY_READ);
        return key ? key->ReadString(kRunValueName) : std::nullopt;
    }
    static void SetRunValue(const std::string& value) {
        auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, kRunKeyPath, KEY_ALL_ACCESS);
        ASSERT_TRUE(key && key->WriteString(kRunValueName, value));
    }
    void RestoreRunValue() {
        auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, kRunKeyPath, KEY_ALL_ACCESS);
        if (!key) return;
        if (m_savedRun)
            key->WriteString(kRunValueName, *m_savedRun);
        else
            key->DeleteValue(kRunValueName);
    }

    win::StartedProcess& StartDorvel() {
        m_started.push_back(
            win::StartProcess(win::Widen(Install("Dorvel.exe")), L"", m_install.wstring()));
        EXPECT_TRUE(m_started.back().process) << "Dorvel.exe did not start";
        return m_started.back();
    }

    // The visible main window of that process.
    static HWND WaitForMainWindow(const win::StartedProcess& started) {
        HWND found = nullptr;
        WaitFor([&] {
            auto windows = TopLevelWindows(started.id, L"Dorvel", {});
            for (HWND w : windows) {
                wchar_t className[64]{};
                GetClassNameW(w, className, 64);
                if (std::wstring(className) != L"#32770") found = w;
            }
            return found != nullptr;
        });
        return found;
    }

    // The system message box the process shows.
    static HWND WaitForMessageBox(const win::StartedProcess& started) {
        HWND found = nullptr;
        WaitFor([&] {
            auto boxes = TopLevelWindows(started.id, {}, L"#32770");
            found = boxes.empty() ? nullptr : boxes.front();
            return found != nullptr;
        });
        return found;
    }

    static bool WaitForExit(const win::StartedProcess& started,
                            std::chrono::milliseconds limit = 20s) {
        return WaitForSingleObject(started.process.Get(), static_cast<DWORD>(limit.count())) ==
               WAIT_OBJECT_0;
    }

    // Answers a message box with OK and waits until it is gone.
    static void Acknowledge(HWND box) {
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        WaitFor([&] { return !IsWindow(box); }, 5s);
    }

    // Every row of table notes, every column, as text.
    std::string NotesTable() const {
        platform::db::Database db;
        db.Open(Install("Pick.mdb"), platform::db::OpenMode::ReadOnly);
        db.RunQuery("SELECT * FROM notes ORDER BY ID");
        std::string rows;
        for (; !db.Eof(); db.Next()) {
            for (int i = 0; i < db.FieldCount(); ++i) rows += db.FieldAt(i).AsString() + "|";
            rows += "\n";
        }
        return rows;
    }

    std::vector<fs::path> DraftFiles() const {
        std::vector<fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(m_install / "profile" / "drafts", error))
            if (entry.path().extension() == ".draft") files.push_back(entry.path());
        return files;
    }

    fs::path m_install;
    std::optional<std::string> m_savedRun;
    std::vector<win::StartedProcess> m_started;
};

// The centre of a box of the note window's client area, as a message's
// position.
LPARAM CentreOf(const notes::Box& box, int top = 0) {
    return MAKELPARAM(box.left + box.width / 2, top + box.top + box.height / 2);
}

void ClickNoteWindow(HWND window, LPARAM at) {
    PostMessageW(window, WM_MOUSEMOVE, 0, at);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

TEST_F(DorvelProgramTest, AnAlarmSetInItsWindowOpensTheNoteWithinASecondOfItsMinute) {
    // A note of today whose alarm was cancelled earlier: the alarm panel
    // shows the stored date and time again, here a minute that leaves the
    // program time to start and the test time to set the alarm, and the
    // timer its every-second pace before it.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const SYSTEMTIME due = MinuteStart(now, now.wSecond < 30 ? 2 : 3);
    ASSERT_EQ(due.wDay, now.wDay) << "too near midnight for a note of today";
    char begin[8]{};
    std::snprintf(begin, sizeof begin, "%02d:%02d", due.wHour, due.wMinute);
    constexpr SIZE kNoteSize{262, 231};  // no other window of the program has it
    {
        platform::db::Database db;
        notestore::OpenDatabase(db, Install("Pick.mdb"));
        notestore::NoteRecord note;
        note.Build_year = now.wYear;
        note.Build_month = now.wMonth;
        note.Build_day = now.wDay;
        note.BeginTime = begin;
        note.EndTime = "23:59";
        note.Alarm_Flag = note.AlarmRun_Flag = 0;
        note.Alarm_Date = std::to_string(due.wYear) + "/" + std::to_string(due.wMonth) + "/" +
                          std::to_string(due.wDay);
        note.Alarm_Time = begin;
        note.Content = "到點開啟的記事";
        note.Form_Top = note.Form_Left = 100;
        note.Form_Width = kNoteSize.cx;
        note.Form_Height = kNoteSize.cy;
        notestore::InsertNewNote(db, note);
    }
    SetTipsCounter(0);
    auto& started = StartDorvel();
    const HWND main = WaitForMainWindow(started);
    ASSERT_NE(main, nullptr);

    // Opened from its strip on the day page.
    HWND strip = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (strip = FindChild(main, L"Edit", L"到點開啟的記事")); }));
    PostMessageW(strip, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(strip, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND editor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (editor = NoteEditor(started.id, L"到點開啟的記事")); }));
    const HWND window = GetAncestor(editor, GA_ROOT);

    // "▼" shows the tool bar; its second button opens the alarm panel with
    // the note's day and first minute; "確定" sets the alarm; the tool
    // bar's first button saves; the window closes without a question.
    const notes::layout::TitleRow title = notes::layout::LayoutTitleRow(kNoteSize.cx);
    const notes::Box firstTool = notes::layout::kFirstToolButton;
    const notes::Box alarmTool{firstTool.left + firstTool.width, firstTool.top, firstTool.width,
                               firstTool.height};
    const LPARAM showToolBar = CentreOf(title.showToolBar);
    ClickNoteWindow(window, showToolBar);
    ClickNoteWindow(window, CentreOf(alarmTool, notes::layout::kToolBarTop));
    // "確定" of the alarm panel (7, 21 in the window; the button at 96, 150).
    ClickNoteWindow(window, MAKELPARAM(7 + 96 + 26, 21 + 150 + 9));
    ClickNoteWindow(window, showToolBar);
    ClickNoteWindow(window, CentreOf(firstTool, notes::layout::kToolBarTop));
    const auto stored = [&]() -> std::string {
        try {
            platform::db::Database db;
            db.Open(Install("Pick.mdb"), platform::db::OpenMode::ReadOnly);
            db.RunQuery(
                "SELECT Alarm_Flag || ' ' || AlarmRun_Flag || ' ' || Alarm_Time "
                "FROM notes WHERE Content <> ''");
            return db.Eof() ? "" : db.FieldAt(0).AsString();
        } catch (const platform::db::DbError&) {
            return "";  // busy while the program writes
        }
    };
    ASSERT_TRUE(WaitFor([&] { return stored() == "1 1 " + std::string(begin); }))
        << "stored: " << stored();
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); }));
    SYSTEMTIME closed{};
    GetLocalTime(&closed);
    ASSERT_GT(MillisecondsBetween(closed, due), 0) << "the alarm was set too late to be seen";

    const auto noteWindowShows = [&] {
        for (HWND w : TopLevelWindows(started.id, {})) {
            RECT client{};
            GetClientRect(w, &client);
            if (client.right == kNoteSize.cx && client.bottom == kNoteSize.cy) return true;
        }
        return false;
    };
    ASSERT_TRUE(WaitFor(noteWindowShows, 200s)) << "the note's window never came up";
    SYSTEMTIME seen{};
    GetLocalTime(&seen);
    const int64_t late = MillisecondsBetween(due, seen);
    EXPECT_GE(late, 0) << "came up before its minute";
    // The timer ticks within a second of the minute's start; the window
    // then takes its time to open and this test up to 50 ms to see it (more
    // on a machine running other tests).
    EXPECT_LE(late, 1000 + 500) << "came up " << late << " ms into its minute";
}

TEST_F(DorvelProgramTest, SecondStartBringsTheFirstBackAndEnds) {
    auto& first = StartDorvel();
    const HWND main = WaitForMainWindow(first);
    ASSERT_NE(main, nullptr);
    // Into the tray, as the "－" button does.
    ShowWindow(main, SW_HIDE);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(main); }, 5s));

    auto& second = StartDorvel();
    ASSERT_TRUE(WaitForExit(second)) << "the second start kept running";
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; }, 10s));
    EXPECT_EQ(TopLevelWindows(0, L"Dorvel", {}, false).size(), 1u);
}

TEST_F(DorvelProgramTest, AnotherWindowTitledDorvelIsNoRunningProgram) {
    // Such as the message box of a start whose companions are missing.
    const HWND stranger = CreateWindowExW(0, L"STATIC", L"Dorvel", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                          20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(stranger, nullptr);
    auto& started = StartDorvel();
    EXPECT_NE(WaitForMainWindow(started), nullptr);
    DestroyWindow(stranger);
}

TEST_F(DorvelProgramTest, MissingCompanionEndsWithTheMessageAndCreatesNothing) {
    fs::remove(m_install / "Pick.mdb");
    fs::remove(m_install / "OVTupdate.exe");
    auto& started = StartDorvel();
    const HWND box = WaitForMessageBox(started);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(DialogText(box), win::Widen(kMsgMissingComponents));
    EXPECT_TRUE(TopLevelWindows(started.id, L"Dorvel", {}).size() == 1)
        << "only the message box shows";
    Acknowledge(box);
    ASSERT_TRUE(WaitForExit(started));
    EXPECT_FALSE(fs::exists(m_install / "Pick.mdb"));
    EXPECT_FALSE(fs::exists(m_install / "profile"));
}

TEST_F(DorvelProgramTest, MissingDatabaseIsRecoveredFromItsBackupCopy) {
    // A note only the backup copy holds (the start writes the system row's
    // check time, so the row is no witness).
    {
        platform::db::Database db;
        db.Open(Install("Pick.mdb"));
        notestore::NoteRecord note;
        note.Build_year = 2026;
        note.Build_month = 12;
        note.Build_day = 1;
        note.Content = "備份裡的記事";
        notestore::InsertNewNote(db, note);
    }
    fs::rename(m_install / "Pick.mdb", m_install / "bobo.dudu");

    auto& started = StartDorvel();
    for (const char* expected : {notestore::kMsgDatabaseLost, notestore::kMsgBackupRestored}) {
        const HWND box = WaitForMessageBox(started);
        ASSERT_NE(box, nullptr) << expected;
        EXPECT_EQ(DialogText(box), win::Widen(expected));
        Acknowledge(box);
    }
    ASSERT_NE(WaitForMainWindow(started), nullptr);
    platform::db::Database db;
    db.Open(Install("Pick.mdb"), platform::db::OpenMode::ReadOnly);
    db.RunQuery(
        "SELECT COUNT(*) AS n FROM notes WHERE Build_year = 2026 AND Build_month = 12 "
        "AND Build_day = 1");
    EXPECT_EQ(db.FieldByName("n").AsInteger(), 1);
}

TEST_F(DorvelProgramTest, ADatabaseHeldByAnotherProgramEndsWithTheSuiteMessageAndIsKept) {
    // Another program holds the database open and shares it with nobody.
    const win::UniqueFile held(CreateFileW((m_install / "Pick.mdb").c_str(), GENERIC_READ, 0,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    auto& started = StartDorvel();
    // The suite's message box (its client size), alone: no recovery
    // question of the system box, no main window.
    const HWND box = WaitForWindowOfSize(started.id, {290, 74});
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(TopLevelWindows(started.id, {}, L"#32770").empty());
    EXPECT_EQ(OtherWindows(started.id, box), 0u);
    ClickAt(box, 145, 58);  // its "OK"
    ASSERT_TRUE(WaitForExit(started));
    EXPECT_FALSE(fs::exists(m_install / "Pick.mdb.bad"));
    EXPECT_FALSE(fs::exists(m_install / "bobo.dudu"));
}

TEST_F(DorvelProgramTest, StartsTheMessageViewerHiddenWithItsIdentity) {
    auto& started = StartDorvel();
    ASSERT_NE(WaitForMainWindow(started), nullptr);
    const fs::path ran = m_install / "Quenta.exe.ran";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(ran) && fs::file_size(ran) > 0; }, 10s));
    std::ifstream in(ran, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The title, the point, the identity and the program's folder.
    const std::string tail = " Dorvel OVTDV 090723 01 b \"" + Install() + "\\\"";
    EXPECT_NE(ProbeText(bytes).find("\"Dorvel\" "), std::string::npos) << ProbeText(bytes);
    EXPECT_TRUE(ProbeText(bytes).ends_with(tail)) << ProbeText(bytes);
}

TEST_F(DorvelProgramTest, LogOffKeepsAnUnsavedNoteForTheNextStart) {
    // A note of today, listed on the day page at start.
    SYSTEMTIME today{};
    GetLocalTime(&today);
    notestore::NoteRecord note;
    note.Build_year = today.wYear;
    note.Build_month = today.wMonth;
    note.Build_day = today.wDay;
    note.Content = "存好的記事";
    note.Form_Left = 300;
    note.Form_Top = 200;
    note.Form_Width = 260;
    note.Form_Height = 220;
    {
        platform::db::Database db;
        db.Open(Install("Pick.mdb"));
        notestore::InsertNewNote(db, note);
    }
    const std::string rowBefore = NotesTable();
    SetTipsCounter(3);
    auto& started = StartDorvel();
    const HWND main = WaitForMainWindow(started);
    ASSERT_NE(main, nullptr);

    // Opened by a double click on its strip, changed by a typed letter. The
    // ordinary exit would ask about it and keep the program running.
    HWND strip = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (strip = FindChild(main, L"Edit", L"存好的記事")); }));
    PostMessageW(strip, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(strip, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    HWND editor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (editor = NoteEditor(started.id, L"存好的記事")); }));
    // Posted, the letter arrives after the note has opened; it has changed
    // the note once the editor holds it.
    PostMessageW(editor, WM_CHAR, L'x', 1);
    std::wstring typed;
    ASSERT_TRUE(WaitFor([&] {
        typed = WindowText(editor);
        return typed.size() == 6;
    }));
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                        &answer);
    EXPECT_EQ(answer, TRUE);
    // The session ends; the program may have gone already.
    SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                        &answer);
    ASSERT_TRUE(WaitForExit(started, 10s));
    EXPECT_EQ(TipsCounter(), 2u);
    EXPECT_TRUE(fs::exists(m_install / "bobo.dudu"));
    EXPECT_EQ(NotesTable(), rowBefore);  // the change is not stored
    EXPECT_EQ(DraftFiles().size(), 1u);

    // The next start brings the note back with what was typed, says so,
    // and still leaves the row alone.
    const auto toldRecovered = [](const win::StartedProcess& process) {
        return WaitFor([&] {
            for (HWND w : TopLevelWindows(process.id, {}))
                if (WindowText(w).find(L"已復原 1 則尚未儲存的記事。") != std::wstring::npos)
                    return true;
            return false;
        });
    };
    auto& again = StartDorvel();
    ASSERT_NE(WaitForMainWindow(again), nullptr);
    EXPECT_TRUE(toldRecovered(again)) << "no information box";
    HWND reopened = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (reopened = NoteEditor(again.id, typed)); }));
    // The draft stays until the window is saved or closed.
    EXPECT_EQ(DraftFiles().size(), 1u);
    EXPECT_EQ(NotesTable(), rowBefore);
    // Modified: closing asks instead of closing.
    const HWND window = GetAncestor(reopened, GA_ROOT);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(WaitFor([&] { return !IsWindowVisible(window); }, 1s));
    EXPECT_EQ(NotesTable(), rowBefore);
    EXPECT_EQ(DraftFiles().size(), 1u);

    // Killed with the reopened note still open: the start after brings it
    // back again.
    TerminateProcess(again.process.Get(), 1);
    ASSERT_TRUE(WaitForExit(again, 10s));
    auto& third = StartDorvel();
    ASSERT_NE(WaitForMainWindow(third), nullptr);
    EXPECT_TRUE(toldRecovered(third)) << "no information box after the kill";
    EXPECT_TRUE(WaitFor([&] { return NoteEditor(third.id, typed) != nullptr; }));
    EXPECT_EQ(NotesTable(), rowBefore);
}

TEST_F(DorvelProgramTest, FeatureTipsShowAtTheFirstThreeStartsOnly) {
    SetTipsCounter(3);
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        auto& started = StartDorvel();
        const HWND main = WaitForMainWindow(started);
        ASSERT_NE(main, nullptr);
        const bool tips = WaitFor([&] { return OtherWindows(started.id, main) > 0; }, 3s);
        EXPECT_EQ(tips, start <= 3);
        PostMessageW(main, WM_CLOSE, 0, 0);
        const HWND dialog = WaitForWindowOfSize(started.id, {256, 118});
        ASSERT_NE(dialog, nullptr);
        ClickAt(dialog, 188, 99);  // "O"
        ASSERT_TRUE(WaitForExit(started, 10s));
        EXPECT_EQ(TipsCounter(), static_cast<uint32_t>(std::max(0, 3 - start)));
    }
}

TEST_F(DorvelProgramTest, CloseDialogCancelsWithXAndEndsWithO) {
    auto& started = StartDorvel();
    const HWND main = WaitForMainWindow(started);
    ASSERT_NE(main, nullptr);
    // Closing the window only asks, with the dialog at the bottom right.
    PostMessageW(main, WM_CLOSE, 0, 0);
    const HWND dialog = WaitForWindowOfSize(started.id, {256, 118});
    ASSERT_NE(dialog, nullptr);
    RECT bounds{};
    GetWindowRect(dialog, &bounds);
    EXPECT_EQ(bounds.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(bounds.bottom, GetSystemMetrics(SM_CYSCREEN) - 30);

    ClickAt(dialog, 228, 99);  // "X"
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); }, 5s));
    EXPECT_FALSE(WaitForExit(started, 500ms));
    EXPECT_TRUE(IsWindowVisible(main));

    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(dialog) != FALSE; }, 5s));
    ClickAt(dialog, 188, 99);  // "O"
    EXPECT_TRUE(WaitForExit(started, 10s));
}

TEST_F(DorvelProgramTest, PinnedNotesComeBackInTheirFormsAtEveryStart) {
    // Three pinned notes stored as the program stores them (a long and a
    // short sticky note and a pinned window), each of a size no other
    // window of the program has, and a fourth stored where no monitor is.
    struct Pinned {
        const char* text;
        POINT place;
        SIZE stored;  // the expanded size in the row
        int noteMin, toolbarMin;
        SIZE shown;  // the client size it opens in
    };
    const Pinned pinned[] = {
        {"長便利貼", {300, 150}, {262, 240}, 0, 1, {262, 21}},
        {"短便利貼", {620, 160}, {250, 240}, 1, 0, {20, 21}},
        {"釘住的視窗", {700, 300}, {271, 233}, 0, 0, {271, 233}},
        {"找不到的螢幕", {-6000, 5000}, {283, 240}, 0, 1, {283, 21}},
    };
    {
        platform::db::Database db;
        notestore::OpenDatabase(db, Install("Pick.mdb"));
        for (const Pinned& p : pinned) {
            notestore::NoteRecord note;
            note.Build_year = 2024;
            note.Build_month = 7;
            note.Build_day = 1;
            note.BeginTime = "09:00";
            note.EndTime = "09:30";
            note.Alarm_Date = "2024/7/1";
            note.Alarm_Time = "09:00";
            note.Content = p.text;
            note.Form_Left = p.place.x;
            note.Form_Top = p.place.y;
            note.Form_Width = p.stored.cx;
            note.Form_Height = p.stored.cy;
            note.Form_Transparent = 255;
            note.Form_Color = "0x00ACFFFF";
            note.Form_TopShow = 1;
            note.Note_Flag = 1;
            note.NoteMin_Flag = p.noteMin;
            note.ToolbarMin_Flag = p.toolbarMin;
            notestore::InsertNewNote(db, note);
        }
    }
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        auto& started = StartDorvel();
        const HWND main = WaitForMainWindow(started);
        ASSERT_NE(main, nullptr);
        for (const Pinned& p : pinned) {
            SCOPED_TRACE(p.text);
            const HWND window = WaitForWindowOfSize(started.id, p.shown);
            ASSERT_NE(window, nullptr) << "not back on the desktop";
            EXPECT_TRUE(IsWindowVisible(window));
            RECT bounds{};
            GetWindowRect(window, &bounds);
            if (p.place.x < 0) {
                // Off every monitor: inside the nearest one's work area.
                EXPECT_GE(bounds.left, work.left);
                EXPECT_GE(bounds.top, work.top);
                EXPECT_LE(bounds.right, work.right);
                EXPECT_LE(bounds.bottom, work.bottom);
            } else {
                EXPECT_EQ(bounds.left, p.place.x);
                EXPECT_EQ(bounds.top, p.place.y);
            }
        }
        // Ended with the close dialog's "O": the short sticky note is
        // stored as it is, the others close unchanged.
        PostMessageW(main, WM_CLOSE, 0, 0);
        const HWND dialog = WaitForWindowOfSize(started.id, {256, 118});
        ASSERT_NE(dialog, nullptr);
        ClickAt(dialog, 188, 99);  // "O"
        ASSERT_TRUE(WaitForExit(started, 20s));
    }
    // The note off every monitor keeps its stored place: nothing saved it.
    platform::db::Database db;
    db.Open(Install("Pick.mdb"), platform::db::OpenMode::ReadOnly);
    db.RunQuery("SELECT Form_Left, Note_Flag FROM notes WHERE Form_Width = 283");
    ASSERT_FALSE(db.Eof());
    EXPECT_EQ(db.FieldAt(0).AsInteger(), -6000);
    EXPECT_EQ(db.FieldAt(1).AsInteger(), 1);
    db.CloseQuery();
}

}  // namespace
}  // namespace planner
