#pragma once
// The viewer's channel files "Quenta.tit" (titles, also read by the main
// program's message panel) and "Quenta.dat" (the whole table), and the
// user-message draft "Quenta.ud". All three are INI files whose every value
// is stored encrypted in the stream form:
//
//   value = upper-case hex of ( TripleDESEncryptString(plain, key) + one zero byte )
//
// with the key from the pass phrase "OVSQU" (channel files) or "TobrelXQ"
// (draft). Plain texts are their code page 950 bytes; numbers are decimal.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/ChannelTable.h"
#include "platform/crypto/TripleDes.h"

namespace messages {

inline constexpr char kChannelFilePassPhrase[] = "OVSQU";
inline constexpr char kDraftFilePassPhrase[] = "TobrelXQ";
inline constexpr char kTitleFileName[] = "Quenta.tit";
inline constexpr char kDataFileName[] = "Quenta.dat";
inline constexpr char kDraftFileName[] = "Quenta.ud";

// One INI file. Windows keeps it with the profile functions; tests in memory.
class IniStore {
public:
    virtual ~IniStore() = default;
    virtual bool Exists() const = 0;
    virtual void Remove() = 0;
    // "" when the file, section or key is missing.
    virtual std::string Read(std::string_view section, std::string_view key) const = 0;
    // Creates the file as needed. Failures are not reported: the files are
    // a cache of the service's channels, written in the background.
    virtual void Write(std::string_view section, std::string_view key, std::string_view value) = 0;
};

std::string EncodeFileValue(std::string_view plain, const platform::crypto::Key128& key);
// Nothing for a value that is not hex, holds no text, or does not decrypt.
// Only the first 1024 bytes up to the first zero are considered.
std::optional<std::string> DecodeFileValue(std::string_view stored,
                                           const platform::crypto::Key128& key);

// An INI file whose values are all encrypted.
class EncryptedIni {
public:
    EncryptedIni(IniStore& store, std::string_view passPhrase);

    IniStore& Store() const { return m_store; }
    void WriteBytes(std::string_view section, std::string_view key, std::string_view bytes);
    void WriteText(std::string_view section, std::string_view key, std::string_view utf8);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    std::optional<std::string> ReadBytes(std::string_view section, std::string_view key) const;
    std::optional<std::string> ReadText(std::string_view section, std::string_view key) const;
    // A decimal integer, or nothing.
    std::optional<int> ReadInteger(std::string_view section, std::string_view key) const;

private:
    IniStore& m_store;
    platform::crypto::Key128 m_key;
};

// "QUENTA_P" + 3 -> "QUENTA_P3": a key of channel n (1-based).
std::string ChannelKey(std::string_view word, int number);

// The two channel files as the viewer writes them.
class ChannelFiles {
public:
    ChannelFiles(IniStore& titleFile, IniStore& dataFile);

    // "QUENTA_S" of the title file.
    void WriteHighlightSeconds(int seconds);
    // A channel as a reply brought it: highlight and title into the title
    // file; push flag, highlight, stamp, revision, title, heading, content
    // and link into the data file, in this order.
    void WriteChannel(int index, const Channel& channel, int pushFlag);
    // The count: "QUENTA_C"/"QUENTA_C" of the title file, and
    // "QUENTA_A"/"QUENTA_C" of the data file.
    void WriteChannelCount(int count);
    // "QUENTA_P" of channel index + 1 in both files.
    void WriteHighlight(int index, int8_t highlight);

    // Both files deleted and written afresh from the built-in table: every
    // channel unread, "QUENTA_S" 15.
    void WriteDefaultTable(const ChannelTable& table, std::string_view versionKey);

    // Reads the table from the data file into `table` when the file holds
    // `versionKey` and 1..70 channels that all read back; true then. On
    // false `table`'s channels are as before.
    bool LoadTable(ChannelTable& table, std::string_view versionKey) const;

private:
    EncryptedIni m_title;
    EncryptedIni m_data;
};

// Start-up: clears every slot, loads the table from the data file, and when
// that fails fills the built-in channels and writes both files afresh.
// True when the data file was used.
bool LoadOrBuildChannelTable(ChannelTable& table, ChannelFiles& files, std::string_view versionKey);

// The title file as the main program's message panel reads it.
struct TitleEntry {
    bool Read = false;  // "QUENTA_P" not zero: read or already highlighted
    std::string Title;
};
struct TitleFileContent {
    int HighlightSeconds = 0;
    std::vector<TitleEntry> Entries;  // 1..70
};
// Nothing when the file is missing, any value fails, or the count is not
// 1..70.
std::optional<TitleFileContent> ReadTitleFile(IniStore& titleFile);
// The title of entry `index` (0-based), as a highlight message asks for it.
std::optional<std::string> ReadTitleOf(IniStore& titleFile, int index);

// The user-message draft of the viewer's send panel.
struct UserMessageDraft {
    std::string Nickname;
    std::string Title;
    std::string Content;
    int DayIndex = 2;  // 0..6: "一天" .. "七天"
};
// Nothing when the file is missing or any value is unreadable.
std::optional<UserMessageDraft> ReadDraft(IniStore& draftFile);
void WriteDraft(IniStore& draftFile, const UserMessageDraft& draft);

}  // namespace messages
