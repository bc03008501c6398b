// The music player on the system's wave output (the test sound server's
// null sink): which files open, the length and position it reports, the
// end the ringing loop restarts at, and Stop. That the sound is heard is
// proven by recording it (sound_heard_test.sh).
#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sound/AlarmSound.h"
#include "platform/ui/testing/Wait.h"

namespace platform::sound {
namespace {

using namespace std::chrono_literals;
using platform::ui::testing::WaitFor;

std::wstring Fixture(const wchar_t* name) {
    return std::wstring(L"" ORV_SOUND_FIXTURES) + L"\\" + name;
}

// A file of the test's own in the temporary folder, removed afterwards.
class TempFile {
public:
    TempFile(const wchar_t* name, const std::string& bytes) {
        std::wstring folder(MAX_PATH + 1, L'\0');
        folder.resize(GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()));
        m_path = folder + name;
        std::ofstream(std::filesystem::path(m_path), std::ios::binary) << bytes;
    }
    ~TempFile() { DeleteFileW(m_path.c_str()); }
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

TEST(MusicPlayer, WhatCannotBeDecodedDoesNotOpen) {
    std::ifstream wav(std::filesystem::path(Fixture(L"tone-1000hz.wav")), std::ios::binary);
    std::string damaged{std::istreambuf_iterator<char>(wav), std::istreambuf_iterator<char>()};
    ASSERT_GT(damaged.size(), 44u);
    damaged[22] = 7;  // seven channels
    const TempFile damagedWav(L"orvana-damaged.wav", damaged);
    const TempFile textMp3(L"orvana-text.mp3", "not a song, only a note\r\n");
    const TempFile empty(L"orvana-empty.wav", "");

    for (const std::wstring& path :
         {Fixture(L"no-such-song.mp3"), damagedWav.Path(), textMp3.Path(), empty.Path()}) {
        SCOPED_TRACE(::testing::Message() << path.c_str());
        MusicPlayer player;
        EXPECT_FALSE(player.Open(path));
        EXPECT_FALSE(player.Play());
        EXPECT_TRUE(player.AtEnd());
    }
}

TEST(MusicPlayer, PlaysToItsEndKnowingLengthAndPosition) {
    struct Case {
        const wchar_t* file;
        std::chrono::milliseconds length;
    };
    // The mp3 decodes to 59 frames of 1,152 samples at 44.1 kHz.
    for (const Case c : {Case{L"tone-1000hz.wav", 1000ms}, Case{L"tone-1500hz.mp3", 1541ms}}) {
        SCOPED_TRACE(::testing::Message() << c.file);
        MusicPlayer player;
        ASSERT_TRUE(player.Open(Fixture(c.file)));
        EXPECT_EQ(player.Length(), c.length);
        EXPECT_TRUE(player.AtEnd());  // not started
        ASSERT_TRUE(player.Play());
        EXPECT_FALSE(player.AtEnd());
        // Somewhere in the middle...
        EXPECT_TRUE(WaitFor([&] { return player.Position() >= 200ms; }, 5s));
        EXPECT_LT(player.Position(), c.length);
        EXPECT_FALSE(player.AtEnd());
        // ...then at the end, where the ringing starts it again.
        EXPECT_TRUE(WaitFor([&] { return player.AtEnd(); }, c.length + 5s));
        EXPECT_EQ(player.Position(), c.length);
        ASSERT_TRUE(player.Play());
        EXPECT_FALSE(player.AtEnd());
        EXPECT_LT(player.Position(), c.length);
        EXPECT_TRUE(WaitFor([&] { return player.AtEnd(); }, c.length + 5s));
    }
}

TEST(MusicPlayer, StopEndsThePlayingAtOnce) {
    MusicPlayer player;
    ASSERT_TRUE(player.Open(Fixture(L"tone-1500hz.mp3")));
    ASSERT_TRUE(player.Play());
    // Stopped well into the file, so that playing again from the start is
    // told apart from going on even when the device takes a block at once.
    ASSERT_TRUE(WaitFor([&] { return player.Position() >= 500ms; }, 5s));
    player.Stop();
    EXPECT_TRUE(player.AtEnd());
    const auto stoppedAt = player.Position();
    EXPECT_LT(stoppedAt, 1500ms);
    Sleep(300);
    EXPECT_EQ(player.Position(), stoppedAt);
    EXPECT_TRUE(player.AtEnd());
    // Played again: from the start.
    ASSERT_TRUE(player.Play());
    EXPECT_LT(player.Position(), stoppedAt);
    player.Stop();
}

// MIDI needs a synthesiser behind a MIDI output device. Under the test
// harness there is none (Wine finds no MIDI sequencer), and the file must
// then refuse to open so that the ringing falls back to the tone; with a
// device it opens and plays.
TEST(MusicPlayer, MidiOpensOnlyWhereTheSystemCanPlayIt) {
    MusicPlayer player;
    const bool opened = player.Open(Fixture(L"note.mid"));
    if (midiOutGetNumDevs() == 0) {
        EXPECT_FALSE(opened);
        EXPECT_FALSE(player.Play());
    } else {
        ASSERT_TRUE(opened);
        EXPECT_GT(player.Length(), 0ms);
        EXPECT_TRUE(player.Play());
        player.Stop();
    }
    EXPECT_TRUE(player.AtEnd());
}

}  // namespace
}  // namespace platform::sound
