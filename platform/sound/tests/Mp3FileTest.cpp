// MPEG audio through libmpg123, and the choice of decoder by a file's
// first bytes: the committed fixtures decode to their pitch and length;
// what is not audio, or is cut short, is refused or ends early.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sound/Mp3File.h"
#include "platform/sound/SoundFile.h"

namespace platform::sound {
namespace {

constexpr uint64_t kFixtureFrames = 59 * 1152;

std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(ORV_SOUND_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<int16_t> DecodeAll(PcmSource& source) {
    std::vector<int16_t> all, piece(1000);
    while (const size_t got = source.Read(piece))
        all.insert(all.end(), piece.begin(), piece.begin() + got);
    return all;
}

double MeasuredHertz(const std::vector<int16_t>& samples, int rate) {
    int rises = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++rises;
    return rises * static_cast<double>(rate) / static_cast<double>(samples.size());
}

TEST(Mp3File, TheFixtureDecodesToItsPitchAndExactLength) {
    auto source = OpenMp3(Fixture("tone-1500hz.mp3"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Format(), (PcmFormat{44100, 1}));
    // The length known before decoding is what decodes: 1.5 s of tone in
    // 59 frames of 1,152 samples (the encoder's delay and padding).
    EXPECT_EQ(source->TotalFrames(), kFixtureFrames);
    const auto samples = DecodeAll(*source);
    EXPECT_EQ(samples.size(), kFixtureFrames);
    EXPECT_NEAR(MeasuredHertz(samples, 44100), 1500, 15);

    // Played again from the start: the same samples, but for the last bit
    // of a few (the synthesis filter starts from another state).
    ASSERT_TRUE(source->Rewind());
    const auto again = DecodeAll(*source);
    ASSERT_EQ(again.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_LE(std::abs(again[i] - samples[i]), 1) << "at sample " << i;
}

TEST(Mp3File, ACutFileEndsEarlyAndNonAudioIsRefused) {
    const auto whole = Fixture("tone-1500hz.mp3");
    auto half = OpenMp3(std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2));
    ASSERT_TRUE(half);
    const size_t decoded = DecodeAll(*half).size();
    EXPECT_GT(decoded, 44100u / 4);
    EXPECT_LT(decoded, kFixtureFrames * 3 / 4);

    const std::string text = "This is a note, not a song.\r\n";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> refused = {
        {"empty", {}},
        {"text", {text.begin(), text.end()}},
        {"zeros", std::vector<uint8_t>(8192, 0)},
        {"the first 100 bytes", {whole.begin(), whole.begin() + 100}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenMp3(c.bytes), nullptr);
    }
}

TEST(SoundFile, TheDecoderIsChosenByTheFirstBytes) {
    const auto wav = Fixture("tone-1000hz.wav");
    const auto mp3 = Fixture("tone-1500hz.mp3");
    const auto mid = Fixture("note.mid");
    std::vector<uint8_t> rmid = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D'};
    EXPECT_EQ(SniffSoundKind(wav), SoundKind::Wave);
    EXPECT_EQ(SniffSoundKind(mp3), SoundKind::Mpeg);
    EXPECT_EQ(SniffSoundKind(mid), SoundKind::Midi);
    EXPECT_EQ(SniffSoundKind(rmid), SoundKind::Midi);

    auto fromWav = OpenPcmSource(wav);
    ASSERT_TRUE(fromWav);
    EXPECT_EQ(fromWav->Format(), (PcmFormat{8000, 1}));
    EXPECT_EQ(fromWav->TotalFrames(), 8000u);
    EXPECT_NEAR(MeasuredHertz(DecodeAll(*fromWav), 8000), 1000, 10);
    auto fromMp3 = OpenPcmSource(mp3);
    ASSERT_TRUE(fromMp3);
    EXPECT_EQ(fromMp3->TotalFrames(), kFixtureFrames);
    // A MIDI file has no samples; a wave file with a damaged header is not
    // tried as MPEG.
    EXPECT_EQ(OpenPcmSource(mid), nullptr);
    auto damaged = wav;
    damaged[20] = 3;  // float samples
    EXPECT_EQ(OpenPcmSource(damaged), nullptr);
}

}  // namespace
}  // namespace platform::sound
