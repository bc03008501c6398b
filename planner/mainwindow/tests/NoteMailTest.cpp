// Mail-to on real windows: the address the shell is asked to open (caught
// here instead of starting a mail program), the photo attached by
// keystrokes to a compose window the test makes with the subject as its
// title, and the bounded wait when no compose window comes.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "planner/mainwindow/NoteMail.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteKey.h"
#include "planner/text/MailText.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {
namespace {

using platform::ui::testing::GuiTest;

// What the compose window received.
struct ComposeLog {
    std::vector<WPARAM> sysCommands;
    std::wstring typed;  // characters, Enter as '\r'
    bool enter = false;
};
ComposeLog g_log;

// Plain Win32 window procedure, so it records into the global g_log rather than into a test
// object; SetUp clears that log before each test.
LRESULT CALLBACK ComposeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSCOMMAND:
            // The low four bits of a WM_SYSCOMMAND code are used by the system, so each code is
            // stored masked. Returning 0 instead of passing it to DefWindowProcW keeps Alt from
            // starting a menu loop, so the keys that follow arrive here as WM_CHAR.
            g_log.sysCommands.push_back(wParam & 0xFFF0);
            return 0;  // no menu loop: the keys come here
        case WM_CHAR:
            // A carriage return only sets enter and is never added to typed. Zero characters are
            // dropped.
            if (wParam == L'\r')
                g_log.enter = true;
            else if (wParam != 0)
                g_log.typed += static_cast<wchar_t>(wParam);
            return 0;
        case WM_KEYDOWN:
            // Enter counts whether it arrives as a key press or as a character, so either one ends
            // the first test's wait.
            if (wParam == VK_RETURN) g_log.enter = true;
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// A top-level window titled like a mail program's compose window.
class ComposeWindow {
public:
    // Creates a visible top-level window whose title is the given text widened to UTF-16. The
    // tests pass the mail subject as that text.
    explicit ComposeWindow(const std::string& title) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ComposeProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrvanaTestCompose";
        // A second registration in the same process fails, but the class from the first one stays
        // registered, so CreateWindowExW below still finds it. This is what happens for compose2
        // in the second test.
        RegisterClassW(&wc);
        m_window = CreateWindowExW(0, wc.lpszClassName, platform::win::Widen(title).c_str(),
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                   nullptr, wc.hInstance, nullptr);
    }
    // Destroying the window when the object goes out of scope means no later test can find a
    // compose window left over from an earlier one.
    ~ComposeWindow() { DestroyWindow(m_window); }
    // Copying is deleted because two copies would destroy the same handle.
    ComposeWindow(const ComposeWindow&) = delete;
    ComposeWindow& operator=(const ComposeWindow&) = delete;
    HWND Handle() const { return m_window; }

private:
    HWND m_window = nullptr;
};

class NoteMailTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        g_log = {};
        // Each test works on a fresh copy of the template database inside its own temporary
        // folder.
        std::filesystem::copy_file(ORV_NOTE_TEMPLATE_FILE,
                                   platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        // A fixed sending time makes the expected address fully predictable.
        mailer.SentAt = [] { return std::string("2024/3/5 上午 9 點 30 分"); };
        // The shell is replaced: every address the mailer opens is recorded, and shellResult is
        // handed back. By default 42 makes MailNote report success; the second test sets 2, and
        // MailNote then returns false.
        mailer.ShellOpen = [this](const std::string& address) {
            addresses.push_back(address);
            return shellResult;
        };
    }
    // All notes are dated 2024/3/5. A photoFlag of 1 together with a photo name marks a note that
    // has a photo.
    notestore::NoteKey Add(const std::string& text, int photoFlag, const std::string& photo) {
        notestore::NoteRecord note;
        note.Build_year = 2024;
        note.Build_month = 3;
        note.Build_day = 5;
        note.Content = text;
        note.Alarm_Date = "2024/3/5";
        note.Photo_Flag = photoFlag;
        note.Photo_Name = photo;
        return notestore::InsertNewNote(db, note);
    }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    NoteMailer mailer{db, folder.Path()};
    std::vector<std::string> addresses;
    std::intptr_t shellResult = 42;
};

TEST_F(NoteMailTest, TheAddressCarriesTheTextAndThePhotoIsTypedIntoTheComposeWindow) {
    // The text holds CRLF, a space, an ampersand and a question mark, so escaping is exercised.
    const notestore::NoteKey key = Add("A\r\nB & C?", 1, "相片.jpg");
    const std::string subject = "Dorvel 傳送記事(2024/3/5-1)";
    ComposeWindow compose(subject);
    ASSERT_TRUE(compose.Handle());
    ASSERT_TRUE(mailer.MailNote(notestore::MakeNoteKey(key)));

    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(addresses[0], MailAddress(subject, "A\r\nB & C?", "2024/3/5 上午 9 點 30 分"));
    // Worked example: "A\r\nB & C?" becomes A%0AB%20%26%20C%3F. The CRLF pair collapses to one
    // %0A, and space, & and ? become %20, %26 and %3F. Three more %0A and --- then lead into the
    // text that follows.
    EXPECT_NE(addresses[0].find("&body=A%0AB%20%26%20C%3F%0A%0A%0A---"), std::string::npos);

    const std::wstring path =
        platform::win::Widen(*notestore::NoteFilePath(folder.Path(), key, "相片.jpg"));
    // Messages are pumped for up to ten seconds until Enter reaches the compose window.
    ASSERT_TRUE(PumpUntil([&] { return g_log.enter; }, std::chrono::seconds(10)));
    // Exactly one Alt key menu command is expected, followed by the characters "i" and "a" and
    // then the full path of the photo file.
    EXPECT_EQ(g_log.sysCommands, std::vector<WPARAM>{SC_KEYMENU});
    EXPECT_EQ(g_log.typed, L"ia" + path);
}

TEST_F(NoteMailTest, WithoutAPhotoOrAShellNothingIsTyped) {
    const notestore::NoteKey plain = Add("沒有相片", 0, "");
    ComposeWindow compose("Dorvel 傳送記事(2024/3/5-1)");
    EXPECT_TRUE(mailer.MailNote(notestore::MakeNoteKey(plain)));

    const notestore::NoteKey photo = Add("有相片", 1, "p.jpg");
    ComposeWindow compose2("Dorvel 傳送記事(2024/3/5-2)");
    shellResult = 2;  // the shell found no mail program
    EXPECT_FALSE(mailer.MailNote(notestore::MakeNoteKey(photo)));
    // Both notes opened the shell once, including the one whose shell result meant failure.
    EXPECT_EQ(addresses.size(), 2u);
    // A note that is not live is not mailed.
    EXPECT_FALSE(mailer.MailNote(notestore::MakeNoteKey(2024, 3, 5, 9)));
    EXPECT_EQ(addresses.size(), 2u);
    // Pending messages are pumped so that any keystrokes still in the queue would show up in the
    // log.
    Pump();
    EXPECT_TRUE(g_log.sysCommands.empty());
    EXPECT_TRUE(g_log.typed.empty());
    EXPECT_FALSE(g_log.enter);
}

TEST_F(NoteMailTest, TheWaitForAComposeWindowEnds) {
    const notestore::NoteKey key = Add("等不到", 1, "p.jpg");
    // No compose window is created in this test, so only this shortened wait lets MailNote return.
    mailer.ComposeWait = std::chrono::milliseconds(300);
    EXPECT_TRUE(mailer.MailNote(notestore::MakeNoteKey(key)));  // returns: no window came
    EXPECT_EQ(addresses.size(), 1u);
    Pump();
    EXPECT_TRUE(g_log.typed.empty());
}

}  // namespace
}  // namespace planner::mainwindow
