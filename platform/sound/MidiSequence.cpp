/*
 * Drives the MCI sequencer through text commands sent by mciSendStringW, one named device per
 * sequence. Open builds an alias unique in the process, opens the file under it and sets its time
 * format to milliseconds, so that the length and position read back as status strings are in
 * milliseconds. The destructor closes the alias.
 */
#include "platform/sound/MidiSequence.h"

#include <windows.h>

#include <mmsystem.h>

#include <atomic>
#include <cwchar>
#include <optional>

namespace platform::sound {
namespace {

bool Command(const std::wstring& command) {
    return mciSendStringW(command.c_str(), nullptr, 0, nullptr) == 0;
}

// The answer buffer holds 128 wide characters; MCI writes a terminated string into it, and the
// resize cuts the string at that terminator.
std::optional<std::wstring> Status(const std::wstring& alias, const wchar_t* item) {
    std::wstring answer(128, L'\0');
    const std::wstring command = L"status " + alias + L" " + item;
    if (mciSendStringW(command.c_str(), answer.data(), static_cast<UINT>(answer.size()), nullptr) !=
        0)
        return std::nullopt;
    answer.resize(std::wcslen(answer.c_str()));
    return answer;
}

std::chrono::milliseconds StatusMilliseconds(const std::wstring& alias, const wchar_t* item) {
    const auto answer = Status(alias, item);
    if (!answer) return {};
    return std::chrono::milliseconds(std::wcstoll(answer->c_str(), nullptr, 10));
}

}  // namespace

std::unique_ptr<MidiSequence> MidiSequence::Open(const std::wstring& path) {
    // A path with a double quote would end the quoted file name in the open command early, so it
    // is refused.
    if (midiOutGetNumDevs() == 0 || path.find(L'"') != std::wstring::npos) return nullptr;
    static std::atomic<unsigned> counter{0};
    const std::wstring alias = L"orvana_midi_" + std::to_wstring(++counter);
    if (!Command(L"open \"" + path + L"\" type sequencer alias " + alias)) return nullptr;
    std::unique_ptr<MidiSequence> sequence(new MidiSequence(alias));
    if (!Command(L"set " + alias + L" time format milliseconds")) return nullptr;
    return sequence;
}

MidiSequence::~MidiSequence() {
    Command(L"close " + m_alias);
}

bool MidiSequence::Play() {
    return Command(L"play " + m_alias + L" from 0");
}

bool MidiSequence::Playing() const {
    const auto mode = Status(m_alias, L"mode");
    return mode && *mode == L"playing";
}

void MidiSequence::Stop() {
    Command(L"stop " + m_alias);
}

std::chrono::milliseconds MidiSequence::Length() const {
    return StatusMilliseconds(m_alias, L"length");
}

std::chrono::milliseconds MidiSequence::Position() const {
    return StatusMilliseconds(m_alias, L"position");
}

}  // namespace platform::sound
