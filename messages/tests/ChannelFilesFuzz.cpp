// Arbitrary bytes as the viewer's channel files and draft: INI text whose
// values the entry encrypts as the viewer stores them (a value starting
// with "!" is stored as it stands, to reach the decoding too). The same
// entries fill the data file, the title file and the draft.
// The contract: a table loads only with 1..70 channels of bounded fields
// and, written back, loads the same; a refused table leaves the one held
// unchanged; a title file reads 1..70 entries; a draft's day is 0..6 and a
// draft reads back as written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "messages/ChannelFiles.h"
#include "messages/tests/TestSupport.h"
#include "platform/fuzz/FuzzCheck.h"
#include "platform/fuzz/IniText.h"
#include "platform/text/Big5.h"

namespace {

using namespace messages;
using messages::testing::MemoryIni;

constexpr char kVersionKey[] = "OVSQU09072301b";
// A value decodes from at most 1,024 stored bytes; its text is at most
// three bytes of UTF-8 for each Big5 byte.
constexpr size_t kMostTextBytes = 3 * 1024;

const platform::crypto::Key128& ChannelKey() {
    static const auto key = platform::crypto::GenerateLMDKey(kChannelFilePassPhrase);
    return key;
}
const platform::crypto::Key128& DraftKey() {
    static const auto key = platform::crypto::GenerateLMDKey(kDraftFilePassPhrase);
    return key;
}

void Fill(MemoryIni& file, const std::vector<platform::fuzz::IniEntry>& entries,
          const platform::crypto::Key128& key) {
    for (const auto& entry : entries) {
        const bool raw = !entry.Value.empty() && entry.Value[0] == '!';
        file.Put(entry.Section, entry.Key,
                 raw ? entry.Value.substr(1) : EncodeFileValue(entry.Value, key));
    }
}

bool Representable(const std::string& utf8) {
    return platform::text::ToBig5(utf8).Complete();
}

bool SameChannel(const Channel& a, const Channel& b) {
    return a.Highlight == b.Highlight && a.Stamp == b.Stamp && a.Revision == b.Revision &&
           a.Title == b.Title && a.Heading == b.Heading && a.Content == b.Content &&
           a.Link == b.Link && a.Icon == b.Icon;
}

void CheckTable(const std::vector<platform::fuzz::IniEntry>& entries) {
    MemoryIni title;
    MemoryIni data;
    Fill(data, entries, ChannelKey());
    ChannelFiles files(title, data);
    ChannelTable table;
    table.Slots[0].Title = "before";
    if (!files.LoadTable(table, kVersionKey)) {
        ORV_FUZZ_CHECK(table.ChannelCount == 0 && table.Slots[0].Title == "before");
        return;
    }
    ORV_FUZZ_CHECK(table.ChannelCount >= 1 && table.ChannelCount <= kMaxChannels);
    bool representable = true;
    for (int i = 0; i < table.ChannelCount; ++i) {
        const Channel& c = table.Slots[static_cast<size_t>(i)];
        ORV_FUZZ_CHECK(c.Stamp.size() <= 6 && c.Revision.size() <= 2);
        for (const std::string* text : {&c.Title, &c.Heading, &c.Content, &c.Link}) {
            ORV_FUZZ_CHECK(text->size() <= kMostTextBytes);
            representable = representable && Representable(*text);
        }
    }
    if (!representable) return;  // U+FFFD of undefined bytes writes back as "?"
    // Written as the viewer writes a table, it loads the same.
    MemoryIni title2;
    MemoryIni data2;
    ChannelFiles again(title2, data2);
    again.WriteDefaultTable(table, kVersionKey);
    for (int i = 0; i < table.ChannelCount; ++i)
        again.WriteChannel(i, table.Slots[static_cast<size_t>(i)], 0);
    ChannelTable reloaded;
    ORV_FUZZ_CHECK(again.LoadTable(reloaded, kVersionKey));
    ORV_FUZZ_CHECK(reloaded.ChannelCount == table.ChannelCount);
    for (int i = 0; i < table.ChannelCount; ++i)
        ORV_FUZZ_CHECK(SameChannel(reloaded.Slots[static_cast<size_t>(i)],
                                   table.Slots[static_cast<size_t>(i)]));
    const auto titles = ReadTitleFile(title2);
    ORV_FUZZ_CHECK(titles && static_cast<int>(titles->Entries.size()) == table.ChannelCount);
}

void CheckTitleFile(const std::vector<platform::fuzz::IniEntry>& entries) {
    MemoryIni title;
    Fill(title, entries, ChannelKey());
    if (const auto content = ReadTitleFile(title)) {
        ORV_FUZZ_CHECK(!content->Entries.empty() &&
                       content->Entries.size() <= static_cast<size_t>(kMaxChannels));
        for (const TitleEntry& entry : content->Entries)
            ORV_FUZZ_CHECK(entry.Title.size() <= kMostTextBytes);
    }
}

void CheckDraft(const std::vector<platform::fuzz::IniEntry>& entries) {
    MemoryIni file;
    Fill(file, entries, DraftKey());
    const auto draft = ReadDraft(file);
    if (!draft) return;
    ORV_FUZZ_CHECK(draft->DayIndex >= 0 && draft->DayIndex <= 6);
    if (!Representable(draft->Nickname) || !Representable(draft->Title) ||
        !Representable(draft->Content))
        return;
    MemoryIni written;
    WriteDraft(written, *draft);
    const auto back = ReadDraft(written);
    ORV_FUZZ_CHECK(back && back->Nickname == draft->Nickname && back->Title == draft->Title &&
                   back->Content == draft->Content && back->DayIndex == draft->DayIndex);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto entries = platform::fuzz::ParseIniText({reinterpret_cast<const char*>(data), size});
    CheckTable(entries);
    CheckTitleFile(entries);
    CheckDraft(entries);
    return 0;
}
