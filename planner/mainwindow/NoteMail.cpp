#include "planner/mainwindow/NoteMail.h"

#include <shellapi.h>

#include <exception>
#include <optional>
#include <utility>

#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/text/MailText.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowMessages.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

void SendKeyToWindow(HWND window, wchar_t character, WORD virtualKey) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = character;
    input.ki.time = 0;
    input.ki.dwExtraInfo = static_cast<ULONG_PTR>(GetMessageExtraInfo());
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    SetForegroundWindow(window);
    SendInput(1, &input, sizeof(input));
    input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SetForegroundWindow(window);
    SendInput(1, &input, sizeof(input));
}

NoteMailer::NoteMailer(platform::db::Database& db, std::string programFolder)
    : m_db(db), m_programFolder(std::move(programFolder)) {
    ShellOpen = [](const std::string& address) {
        const std::wstring wide = platform::win::Widen(address);
        return reinterpret_cast<std::intptr_t>(
            ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    };
}

bool NoteMailer::MailNote(const std::string& noteKey) {
    const std::optional<notestore::NoteKey> key = notestore::ParseNoteKey(noteKey);
    if (!key) return false;
    const std::optional<notestore::MailNoteRow> note = notestore::ReadMailNote(m_db, *key);
    if (!note) return false;
    const std::string subject = MailSubject(key->Year, key->Month, key->Day, key->Id);
    const std::string address = MailAddress(subject, note->Content, SentAt ? SentAt() : "");
    if (!ShellOpen || ShellOpen(address) <= 32) return false;
    if (note->Photo_Flag == 1) {
        const std::optional<std::string> photo =
            notestore::NoteFilePath(m_programFolder, *key, note->Photo_Name);
        if (photo) AttachPhoto(subject, *photo);
    }
    return true;
}

void NoteMailer::AttachPhoto(const std::string& subject, const std::string& path) const {
    try {
        const std::wstring title = platform::win::Widen(subject);
        HWND compose = nullptr;
        ui::ProcessMessagesUntil(
            [&] {
                compose = FindWindowW(nullptr, title.c_str());
                return compose != nullptr;
            },
            ComposeWait);
        if (!compose) return;
        // The menu bar, as by a lone Alt press; then insert, attachment.
        ui::PostMessageTo(compose, {WM_SYSCOMMAND, SC_KEYMENU, 0});
        SendKeyToWindow(compose, L'i', 0);
        SendKeyToWindow(compose, L'a', 0);
        for (const wchar_t c : platform::win::Widen(path)) SendKeyToWindow(compose, c, 0);
        SendKeyToWindow(compose, 0, VK_RETURN);
    } catch (const std::exception&) {
        // The message goes without the photo.
    }
}

}  // namespace planner::mainwindow
