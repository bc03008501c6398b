/*
 * Keeps a table of channels, a list of titles and a message draft in INI stores. Each value passes
 * through EncodeFileValue: crypto::TripleDESEncryptString with a key made from a pass phrase, then
 * an appended NUL, then uppercase hex. EncryptedIni wraps one IniStore with its key and builds
 * text values (UTF-8 held as Big5) and decimal integers on top of those byte values. ChannelFiles
 * pairs a title file with a data file and keys each channel by a word and a 1-based number.
 * LoadOrBuildChannelTable reads the data file and rebuilds both files from the built-in channels
 * when the data file cannot be loaded.
 */
#include "messages/ChannelFiles.h"

#include <charconv>
#include <cstring>

#include "platform/text/Big5.h"

namespace messages {

namespace crypto = platform::crypto;

namespace {

// Sections and keys of the files.
constexpr char kCount[] = "QUENTA_C";      // title file: the count; data file: contents
constexpr char kSeconds[] = "QUENTA_S";    // title file
constexpr char kHighlight[] = "QUENTA_P";  // both files
constexpr char kTitles[] = "QUENTA_A";     // title file: titles; data file: the count
// The keys from here down to kLink are written and read only in the data file.
constexpr char kVersionKey[] = "QUENTA_K";
constexpr char kPushFlag[] = "QUENTA_F";
constexpr char kStamp[] = "QUENTA_D";
constexpr char kRevision[] = "QUENTA_N";
constexpr char kTitle[] = "QUENTA_T";
constexpr char kHeading[] = "QUENTA_H";
constexpr char kContent[] = "QUENTA_C";
constexpr char kLink[] = "QUENTA_U";
// The draft file.
constexpr char kDraftNickname[] = "QUENTA_H";
// The draft uses the same words in a file of its own, with a separate pass phrase, and each entry
// uses the same word as both its section and its key.
constexpr char kDraftTitle[] = "QUENTA_T";
constexpr char kDraftContent[] = "QUENTA_C";
constexpr char kDraftDays[] = "QUENTA_D";

// This is the most bytes DecodeFileValue takes from one stored value. Hex digits beyond that are
// not examined.
constexpr size_t kMostValueBytes = 1024;
constexpr int kDefaultHighlightSeconds = 15;

// Gives the value of a hex digit in either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The whole text must be a decimal integer that fits in int. An empty text, trailing characters
// such as "12x", or a value out of range give nothing.
std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Highlight is passed separately from the channel so that WriteDefaultTable can write 0 whatever
// the slot holds.
void WriteChannelData(EncryptedIni& data, int n, const Channel& channel, int pushFlag,
                      int highlight) {
    data.WriteInteger(kPushFlag, ChannelKey(kPushFlag, n), pushFlag);
    data.WriteInteger(kHighlight, ChannelKey(kHighlight, n), highlight);
    data.WriteBytes(kStamp, ChannelKey(kStamp, n), channel.Stamp);
    data.WriteBytes(kRevision, ChannelKey(kRevision, n), channel.Revision);
    data.WriteText(kTitle, ChannelKey(kTitle, n), channel.Title);
    data.WriteText(kHeading, ChannelKey(kHeading, n), channel.Heading);
    data.WriteText(kContent, ChannelKey(kContent, n), channel.Content);
    data.WriteText(kLink, ChannelKey(kLink, n), channel.Link);
}

}  // namespace

// For example, encrypted bytes 0x3A 0x07 are stored as "3A0700". A stored value is always of even
// length and ends in "00".
std::string EncodeFileValue(std::string_view plain, const crypto::Key128& key) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string bytes = crypto::TripleDESEncryptString(plain, key);
    bytes += '\0';
    std::string stored;
    stored.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        stored += kDigits[b >> 4];
        stored += kDigits[b & 15];
    }
    return stored;
}

std::optional<std::string> DecodeFileValue(std::string_view stored, const crypto::Key128& key) {
    // An odd length cannot be whole byte pairs, and a pair that is not two hex digits also rejects
    // the value.
    if (stored.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < stored.size() && bytes.size() < kMostValueBytes; i += 2) {
        const int high = HexDigit(stored[i]);
        const int low = HexDigit(stored[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    // The length is cut at the first NUL, which drops the terminator that EncodeFileValue
    // appended.
    bytes.resize(strnlen(bytes.data(), bytes.size()));
    // A stored value that holds only the terminator, or is empty, reads as absent and does not
    // decrypt to an empty string.
    if (bytes.empty()) return std::nullopt;
    return crypto::TripleDESDecryptString(bytes, key);
}

// The key is made once from the pass phrase, and every read and write of this object uses it.
EncryptedIni::EncryptedIni(IniStore& store, std::string_view passPhrase)
    : m_store(store), m_key(crypto::GenerateLMDKey(passPhrase)) {}

void EncryptedIni::WriteBytes(std::string_view section, std::string_view key,
                              std::string_view bytes) {
    m_store.Write(section, key, EncodeFileValue(bytes, m_key));
}

void EncryptedIni::WriteText(std::string_view section, std::string_view key,
                             std::string_view utf8) {
    // Text is converted from UTF-8 to Big5 before encoding, and ReadText converts it back with
    // FromBig5.
    WriteBytes(section, key, platform::text::ToBig5(utf8).Bytes);
}

void EncryptedIni::WriteInteger(std::string_view section, std::string_view key, int value) {
    // Integers are stored as decimal text, so ReadInteger can parse them back with ParseDecimal.
    WriteBytes(section, key, std::to_string(value));
}

std::optional<std::string> EncryptedIni::ReadBytes(std::string_view section,
                                                   std::string_view key) const {
    return DecodeFileValue(m_store.Read(section, key), m_key);
}

std::optional<std::string> EncryptedIni::ReadText(std::string_view section,
                                                  std::string_view key) const {
    const std::optional<std::string> bytes = ReadBytes(section, key);
    if (!bytes) return std::nullopt;
    return platform::text::FromBig5(*bytes);
}

std::optional<int> EncryptedIni::ReadInteger(std::string_view section, std::string_view key) const {
    const std::optional<std::string> text = ReadBytes(section, key);
    return text ? ParseDecimal(*text) : std::nullopt;
}

// The number is appended to the word with nothing between them. For example, word "W" and number 3
// give "W3".
std::string ChannelKey(std::string_view word, int number) {
    return std::string(word) + std::to_string(number);
}

ChannelFiles::ChannelFiles(IniStore& titleFile, IniStore& dataFile)
    : m_title(titleFile, kChannelFilePassPhrase), m_data(dataFile, kChannelFilePassPhrase) {}

void ChannelFiles::WriteHighlightSeconds(int seconds) {
    m_title.WriteInteger(kSeconds, kSeconds, seconds);
}

// index is 0-based and the keys are 1-based. The highlight goes into both files, so the two stay
// in step.
void ChannelFiles::WriteChannel(int index, const Channel& channel, int pushFlag) {
    const int n = index + 1;
    m_title.WriteInteger(kHighlight, ChannelKey(kHighlight, n), channel.Highlight);
    m_title.WriteText(kTitles, ChannelKey(kTitles, n), channel.Title);
    WriteChannelData(m_data, n, channel, pushFlag, channel.Highlight);
}

void ChannelFiles::WriteChannelCount(int count) {
    m_title.WriteInteger(kCount, kCount, count);
    // The data file keeps its count in section "QUENTA_A", key "QUENTA_C".
    m_data.WriteInteger(kTitles, kCount, count);
}

void ChannelFiles::WriteHighlight(int index, int8_t highlight) {
    const int n = index + 1;
    m_title.WriteInteger(kHighlight, ChannelKey(kHighlight, n), highlight);
    m_data.WriteInteger(kHighlight, ChannelKey(kHighlight, n), highlight);
}

// Both stores are removed first, so keys left by an earlier, larger table do not remain. Every
// highlight and push flag starts at 0, and the data file gets the version key that LoadTable
// checks.
void ChannelFiles::WriteDefaultTable(const ChannelTable& table, std::string_view versionKey) {
    m_title.Store().Remove();
    for (int i = 0; i < table.ChannelCount; ++i) {
        const int n = i + 1;
        m_title.WriteInteger(kHighlight, ChannelKey(kHighlight, n), 0);
        m_title.WriteText(kTitles, ChannelKey(kTitles, n),
                          table.Slots[static_cast<size_t>(i)].Title);
    }
    m_title.WriteInteger(kCount, kCount, table.ChannelCount);
    m_title.WriteInteger(kSeconds, kSeconds, kDefaultHighlightSeconds);

    m_data.Store().Remove();
    m_data.WriteBytes(kVersionKey, kVersionKey, versionKey);
    for (int i = 0; i < table.ChannelCount; ++i)
        WriteChannelData(m_data, i + 1, table.Slots[static_cast<size_t>(i)], 0, 0);
    m_data.WriteInteger(kTitles, kCount, table.ChannelCount);
}

bool ChannelFiles::LoadTable(ChannelTable& table, std::string_view versionKey) const {
    // A version key that is missing or cannot be decoded compares unequal and fails the load, as a
    // different key does.
    if (!m_data.Store().Exists() || m_data.ReadBytes(kVersionKey, kVersionKey) != versionKey)
        return false;
    const std::optional<int> count = m_data.ReadInteger(kTitles, kCount);
    if (!count || *count < 1 || *count > kMaxChannels) return false;
    // Slots are read into a local array, so the table is changed only when every channel has
    // loaded.
    std::array<Channel, kMaxChannels> slots;
    for (int i = 0; i < *count; ++i) {
        const int n = i + 1;
        Channel& slot = slots[static_cast<size_t>(i)];
        const auto pushFlag = m_data.ReadInteger(kPushFlag, ChannelKey(kPushFlag, n));
        const auto highlight = m_data.ReadInteger(kHighlight, ChannelKey(kHighlight, n));
        const auto stamp = m_data.ReadBytes(kStamp, ChannelKey(kStamp, n));
        const auto revision = m_data.ReadBytes(kRevision, ChannelKey(kRevision, n));
        const auto title = m_data.ReadText(kTitle, ChannelKey(kTitle, n));
        const auto heading = m_data.ReadText(kHeading, ChannelKey(kHeading, n));
        const auto content = m_data.ReadText(kContent, ChannelKey(kContent, n));
        const auto link = m_data.ReadText(kLink, ChannelKey(kLink, n));
        // A load fails on any missing or undecodable entry, or on a highlight outside the int8_t
        // range from -128 to 127.
        if (!pushFlag || !highlight || *highlight < INT8_MIN || *highlight > INT8_MAX || !stamp ||
            !revision || !title || !heading || !content || !link)
            return false;
        slot.Highlight = static_cast<int8_t>(*highlight);
        // Only the first 6 bytes of the stamp and the first 2 of the revision are kept.
        slot.Stamp = stamp->substr(0, 6);
        slot.Revision = revision->substr(0, 2);
        slot.Title = *title;
        slot.Heading = *heading;
        slot.Content = *content;
        slot.Link = *link;
        // The icon is not stored in the files. It is chosen again from the title and content on
        // each load.
        slot.Icon = ChooseIcon(slot.Title, slot.Content, false);
    }
    table.Slots = std::move(slots);
    table.ChannelCount = *count;
    return true;
}

bool LoadOrBuildChannelTable(ChannelTable& table, ChannelFiles& files,
                             std::string_view versionKey) {
    // The table is cleared first, so a failed load never leaves old slots behind.
    table.Slots = {};
    table.ChannelCount = 0;
    if (files.LoadTable(table, versionKey)) return true;
    FillBuiltinChannels(table);
    files.WriteDefaultTable(table, versionKey);
    // Returns true only when the files loaded. On false, the table holds the built-in channels,
    // which have just been written to both files.
    return false;
}

std::optional<TitleFileContent> ReadTitleFile(IniStore& titleFile) {
    if (!titleFile.Exists()) return std::nullopt;
    const EncryptedIni title(titleFile, kChannelFilePassPhrase);
    const std::optional<int> count = title.ReadInteger(kCount, kCount);
    const std::optional<int> seconds = title.ReadInteger(kSeconds, kSeconds);
    // Both the count and the seconds must be present, and the count must be from 1 to
    // kMaxChannels. One missing entry fails the whole read.
    if (!count || !seconds || *count < 1 || *count > kMaxChannels) return std::nullopt;
    TitleFileContent content;
    content.HighlightSeconds = *seconds;
    for (int n = 1; n <= *count; ++n) {
        const auto highlight = title.ReadInteger(kHighlight, ChannelKey(kHighlight, n));
        auto text = title.ReadText(kTitles, ChannelKey(kTitles, n));
        if (!highlight || !text) return std::nullopt;
        // Any nonzero stored highlight becomes true.
        content.Entries.push_back({*highlight != 0, std::move(*text)});
    }
    return content;
}

std::optional<std::string> ReadTitleOf(IniStore& titleFile, int index) {
    // The index is checked against kMaxChannels and not against the stored count. An index past
    // the count gives nothing, because its key is absent.
    if (index < 0 || index >= kMaxChannels || !titleFile.Exists()) return std::nullopt;
    const EncryptedIni title(titleFile, kChannelFilePassPhrase);
    return title.ReadText(kTitles, ChannelKey(kTitles, index + 1));
}

std::optional<UserMessageDraft> ReadDraft(IniStore& draftFile) {
    if (!draftFile.Exists()) return std::nullopt;
    const EncryptedIni draft(draftFile, kDraftFilePassPhrase);
    auto nickname = draft.ReadText(kDraftNickname, kDraftNickname);
    auto title = draft.ReadText(kDraftTitle, kDraftTitle);
    auto content = draft.ReadText(kDraftContent, kDraftContent);
    const auto days = draft.ReadInteger(kDraftDays, kDraftDays);
    // Only a DayIndex from 0 to 6 is accepted.
    if (!nickname || !title || !content || !days || *days < 0 || *days > 6) return std::nullopt;
    return UserMessageDraft{std::move(*nickname), std::move(*title), std::move(*content), *days};
}

void WriteDraft(IniStore& draftFile, const UserMessageDraft& draft) {
    // Values are written as given, so a DayIndex outside 0 to 6 is stored but ReadDraft will
    // reject it.
    EncryptedIni file(draftFile, kDraftFilePassPhrase);
    file.WriteText(kDraftNickname, kDraftNickname, draft.Nickname);
    file.WriteText(kDraftTitle, kDraftTitle, draft.Title);
    file.WriteText(kDraftContent, kDraftContent, draft.Content);
    file.WriteInteger(kDraftDays, kDraftDays, draft.DayIndex);
}

}  // namespace messages
