#pragma once
// Mail-to: a note handed to the user's mail program as a new message
// ("mailto:" with the note's text as the body, planner/text/MailText.h).
// For a note with a photo the program then waits for the compose window
// (its title is the subject) and attaches the photo by keystrokes: the
// menu bar (a lone Alt), "i" and "a" (insert, attachment), the photo's
// path and Enter.
//
// The wait is bounded: kComposeWindowWait (20 seconds), during which the
// message loop runs (timers, the alarm clock, input go on). Without a
// compose window by then, or on any failure while attaching, the message
// stays without the photo.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::db {
class Database;
}

namespace planner::mainwindow {

inline constexpr std::chrono::milliseconds kComposeWindowWait{20'000};

// One key into `window`: brought to the front, then the key's press and
// release by SendInput as a Unicode key (`character` with virtual key 0,
// or virtual key `virtualKey` with character 0, as for Enter).
void SendKeyToWindow(HWND window, wchar_t character, WORD virtualKey);

class NoteMailer {
public:
    NoteMailer(platform::db::Database& db, std::string programFolder);

    // MailNote: false when the note is not live or the shell could not open
    // the address (nothing more happens then).
    bool MailNote(const std::string& noteKey);

    // "2024/3/5 上午 9 點 30 分": today's date and the clock, for the footer.
    std::function<std::string()> SentAt;
    // Opens the address with the shell's "open" verb (ShellExecuteW, shown
    // normally); the result is the shell's (above 32 for success). Tests
    // catch the address here.
    std::function<std::intptr_t(const std::string& address)> ShellOpen;
    std::chrono::milliseconds ComposeWait = kComposeWindowWait;

private:
    void AttachPhoto(const std::string& subject, const std::string& path) const;

    platform::db::Database& m_db;
    std::string m_programFolder;
};

}  // namespace planner::mainwindow
