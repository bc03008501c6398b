#include "platform/sound/AlarmSound.h"

#include <windows.h>

namespace platform::sound {

void PlayTone(int hertz, std::chrono::milliseconds duration) {
    Beep(static_cast<DWORD>(hertz), static_cast<DWORD>(duration.count()));
}

struct MusicPlayer::Impl {};

MusicPlayer::MusicPlayer() : m_impl(std::make_unique<Impl>()) {}
MusicPlayer::~MusicPlayer() = default;

bool MusicPlayer::Open(const std::wstring&) {
    return false;
}
bool MusicPlayer::Play() {
    return false;
}
bool MusicPlayer::AtEnd() const {
    return true;
}
void MusicPlayer::Stop() {}
std::chrono::milliseconds MusicPlayer::Length() const {
    return {};
}
std::chrono::milliseconds MusicPlayer::Position() const {
    return {};
}

}  // namespace platform::sound
