// Wave files: the formats that decode and the values they decode to, and
// every damaged header refused before a sample is read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sound/WavFile.h"

namespace platform::sound {
namespace {

// Little-endian, low byte first, as RIFF stores every number: 0x1234 is written as 0x34, 0x12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// The stated size is passed apart from the body, so a test can make a chunk claim more or less
// than it holds.
void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body,
              uint32_t statedSize) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
    Put32(out, statedSize);
    out.insert(out.end(), body.begin(), body.end());
    // An odd body is padded to an even length, and the pad is not counted in the stated size.
    if (body.size() % 2 != 0) out.push_back(0);
}

// The fields of a format chunk, each one a test may spoil.
struct Fmt {
    // The defaults make a valid 16-byte format chunk for 16-bit mono PCM at 8000 Hz.
    uint32_t Tag = 1, Channels = 1, Rate = 8000, Bits = 16;
    int BlockAlign = -1, ByteRate = -1;  // -1: the right value
    uint32_t SubFormat = 1;              // for the extensible header
    uint32_t Size = 16;

    std::vector<uint8_t> Body() const {
        // With the defaults, align is 1 * 16 / 8 = 2 and the byte rate is 8000 * 2 = 16000.
        const uint32_t align = BlockAlign >= 0 ? BlockAlign : Channels * Bits / 8;
        std::vector<uint8_t> b;
        Put16(b, Tag);
        Put16(b, Channels);
        Put32(b, Rate);
        Put32(b, ByteRate >= 0 ? static_cast<uint32_t>(ByteRate) : Rate * align);
        Put16(b, align);
        Put16(b, Bits);
        // The extensible fields are written only for a size of 40 or more; a smaller Size with tag
        // 0xFFFE leaves zeros where they would be.
        if (Size >= 40) {
            Put16(b, 22);    // cbSize
            Put16(b, Bits);  // valid bits
            Put32(b, 0);     // channel mask
            Put16(b, SubFormat);
            b.resize(40, 0);  // the rest of the GUID
        }
        // Pads with zeros or cuts the body short, as in the 14-byte "too short" case.
        b.resize(Size, 0);
        return b;
    }
};

std::vector<uint8_t> MakeWav(const Fmt& fmt, const std::vector<uint8_t>& data,
                             const std::vector<uint8_t>& before = {}) {
    // Chunks given in `before` come ahead of the format chunk.
    std::vector<uint8_t> chunks = before;
    PutChunk(chunks, "fmt ", fmt.Body(), static_cast<uint32_t>(fmt.Body().size()));
    PutChunk(chunks, "data", data, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
    // The RIFF size counts "WAVE" and the chunks, not the eight bytes of "RIFF" and the size
    // itself.
    Put32(file, static_cast<uint32_t>(4 + chunks.size()));
    for (const char c : {'W', 'A', 'V', 'E'}) file.push_back(static_cast<uint8_t>(c));
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

// Pieces of five samples, an odd count, so that a stereo read has to stop at a whole frame.
std::vector<int16_t> DecodeAll(std::vector<uint8_t> file) {
    auto source = OpenWav(std::move(file));
    // A refused file decodes to no samples.
    if (!source) return {};
    std::vector<int16_t> all, piece(5);
    while (const size_t got = source->Read(piece))
        all.insert(all.end(), piece.begin(), piece.begin() + got);
    return all;
}

TEST(WavFile, EachSampleWidthDecodesToItsTopSixteenBits) {
    struct Case {
        const char* name;
        Fmt fmt;
        std::vector<uint8_t> data;
        std::vector<int16_t> samples;
    };
    Fmt eight;
    eight.Bits = 8;
    Fmt stereo;
    stereo.Channels = 2;
    Fmt wide24;
    wide24.Bits = 24;
    Fmt wide32;
    wide32.Bits = 32;
    Fmt extensible;
    extensible.Tag = 0xFFFE;
    extensible.Size = 40;
    // 8-bit is unsigned around 0x80: 0xFF gives (0xFF - 0x80) << 8 = 32512. Wider samples keep
    // their top two bytes: 24-bit AA 34 12 gives 0x1234, and 55 00 80 gives 0x8000, which is
    // -32768.
    const std::vector<Case> cases = {
        {"8-bit unsigned", eight, {0x00, 0x80, 0xFF}, {-32768, 0, 32512}},
        {"16-bit stereo",
         stereo,
         {0x34, 0x12, 0xCC, 0xED, 0xFF, 0x7F, 0x00, 0x80},
         {0x1234, -0x1234, 32767, -32768}},
        {"24-bit", wide24, {0xAA, 0x34, 0x12, 0x55, 0x00, 0x80}, {0x1234, -32768}},
        {"32-bit", wide32, {0xAA, 0xBB, 0x34, 0x12}, {0x1234}},
        {"extensible PCM", extensible, {0x01, 0x00, 0xFF, 0xFF}, {1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeAll(MakeWav(c.fmt, c.data)), c.samples);
    }
}

TEST(WavFile, ChunksBeforeTheDataAreSkippedWithTheirPadding) {
    std::vector<uint8_t> list;
    // Stated as 3 with one pad byte, so the parser has to step over four body bytes to reach "fmt
    // ".
    PutChunk(list, "LIST", {'a', 'b', 'c'}, 3);  // odd: one pad byte follows
    const auto file = MakeWav(Fmt{}, {0x01, 0x00, 0x02, 0x00}, list);
    const auto layout = ParseWav(file);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Format, (PcmFormat{8000, 1}));
    // Four data bytes at a block align of 2 make two frames.
    EXPECT_EQ(layout->Frames, 2u);
    EXPECT_EQ(DecodeAll(file), (std::vector<int16_t>{1, 2}));
}

TEST(WavFile, ReadsWholeFramesAndRewindsToTheFirst) {
    Fmt stereo;
    stereo.Channels = 2;
    // Three frames, and a stray byte that is no whole frame.
    auto source = OpenWav(MakeWav(stereo, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7}));
    ASSERT_TRUE(source);
    // Thirteen bytes of 4-byte frames: three whole frames, and the last byte is never read.
    EXPECT_EQ(source->TotalFrames(), 3u);
    std::vector<int16_t> three(3);
    EXPECT_EQ(source->Read(three), 2u);  // a frame and a half asked: one frame given
    EXPECT_EQ(three[0], 1);
    EXPECT_EQ(three[1], 2);
    std::vector<int16_t> rest(10);
    // Only the two frames that are left, 4 samples, although 10 were asked.
    EXPECT_EQ(source->Read(rest), 4u);
    EXPECT_EQ(source->Read(rest), 0u);
    ASSERT_TRUE(source->Rewind());
    // After the rewind, all three frames come again from the first.
    EXPECT_EQ(source->Read(rest), 6u);
    EXPECT_EQ(rest[0], 1);
}

TEST(WavFile, DamagedOrUnplayableHeadersAreRefused) {
    const std::vector<uint8_t> twoSamples = {1, 0, 2, 0};
    // Builds the default file with one format field spoiled by the given lambda.
    const auto with = [&](auto spoil) {
        Fmt fmt;
        spoil(fmt);
        return MakeWav(fmt, twoSamples);
    };
    auto good = MakeWav(Fmt{}, twoSamples);
    // The unspoiled file parses, so each refusal below comes from its own spoil.
    ASSERT_TRUE(ParseWav(good));

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // The cases given {} or `good` are filled in below by their index (14 to 18), so the list's
    // order has to stay in step with those indices.
    std::vector<Case> cases = {
        {"empty", {}},
        {"shorter than the RIFF header", std::vector<uint8_t>(good.begin(), good.begin() + 11)},
        {"float samples", with([](Fmt& f) { f.Tag = 3; })},
        {"extensible, not PCM", with([](Fmt& f) {
             // The tag says extensible, but the sub-format is not the PCM value 1 that the
             // extensible case above decodes.
             f.Tag = 0xFFFE;
             f.Size = 40;
             f.SubFormat = 3;
         })},
        {"extensible header cut short", with([](Fmt& f) {
             // The tag says extensible, but the chunk is 24 bytes, short of the 40 that the
             // extensible fields take.
             f.Tag = 0xFFFE;
             f.Size = 24;
         })},
        {"format chunk too short", with([](Fmt& f) { f.Size = 14; })},
        {"no channels", with([](Fmt& f) { f.Channels = 0; })},
        {"three channels", with([](Fmt& f) { f.Channels = 3; })},
        {"rate below 8000", with([](Fmt& f) { f.Rate = 7999; })},
        {"rate above 192000", with([](Fmt& f) { f.Rate = 192001; })},
        {"absurd rate", with([](Fmt& f) { f.Rate = 0xFFFFFFFF; })},
        {"12-bit samples", with([](Fmt& f) { f.Bits = 12; })},
        {"block size not channels x width", with([](Fmt& f) { f.BlockAlign = 4; })},
        {"byte rate not rate x block", with([](Fmt& f) { f.ByteRate = 1000; })},
        {"no data chunk", {}},
        {"data before the format", {}},
        {"two format chunks", {}},
        {"data runs past the end", good},
        {"format chunk runs past the end", good},
        {"nothing in the data chunk", MakeWav(Fmt{}, {})},
        {"half a frame of data", MakeWav(Fmt{}, {1})},
    };
    auto& noData = cases[14].file;
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format body: the file ends just after
    // the format chunk.
    noData.assign(good.begin(), good.begin() + 12 + 8 + 16);
    auto& dataFirst = cases[15].file;
    {
        std::vector<uint8_t> chunks;
        PutChunk(chunks, "data", twoSamples, 4);
        PutChunk(chunks, "fmt ", Fmt{}.Body(), 16);
        // Keeps the good file's RIFF header, whose size still fits, because the same two chunks
        // only swap places.
        dataFirst.assign(good.begin(), good.begin() + 12);
        dataFirst.insert(dataFirst.end(), chunks.begin(), chunks.end());
    }
    {
        std::vector<uint8_t> fmt;
        PutChunk(fmt, "fmt ", Fmt{}.Body(), 16);
        // A second format chunk comes before the one MakeWav writes itself.
        cases[16].file = MakeWav(Fmt{}, twoSamples, fmt);
    }
    // The data chunk's size (the last four header bytes before the
    // samples) says one byte more than the file holds.
    auto& pastEnd = cases[17].file;
    // The data size, 4, sits in its low byte, so setting that byte to 5 claims one byte more.
    pastEnd[pastEnd.size() - twoSamples.size() - 4] = 5;
    // The format chunk's size says more than the whole file.
    cases[18].file[16] = 0xFF;

    // Each case must be refused by ParseWav and by OpenWav alike.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ParseWav(c.file));
        EXPECT_EQ(OpenWav(c.file), nullptr);
    }
}

}  // namespace
}  // namespace platform::sound
