#pragma once
// Helpers of the portable tests: an INI file in memory, Big5 bytes of a text,
// and reply records as a service writes them.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "messages/ChannelFiles.h"
#include "messages/QuentaRecords.h"

namespace messages::testing {

// The code page 950 bytes of a UTF-8 text.
std::string Big5(std::string_view utf8);

class MemoryIni final : public IniStore {
public:
    bool Exists() const override { return m_exists; }
    void Remove() override {
        m_values.clear();
        m_exists = false;
    }
    std::string Read(std::string_view section, std::string_view key) const override {
        const auto found = m_values.find({std::string(section), std::string(key)});
        return found == m_values.end() ? std::string() : found->second;
    }
    void Write(std::string_view section, std::string_view key, std::string_view value) override {
        m_values[{std::string(section), std::string(key)}] = std::string(value);
        m_exists = true;
        ++m_writes;
    }
    // Raw access, for tests that look at or spoil what is stored.
    void Put(std::string_view section, std::string_view key, std::string_view value) {
        m_values[{std::string(section), std::string(key)}] = std::string(value);
        m_exists = true;
    }
    int Writes() const { return m_writes; }
    size_t Size() const { return m_values.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
    bool m_exists = false;
    int m_writes = 0;
};

// `text` as record bytes.
inline Record Bytes(std::string_view text) {
    return Record(text.begin(), text.end());
}

// Reply records as a service sends them.
Record HelloReplyRecord(int serverCount,
                        const std::vector<std::pair<std::string, std::string>>& entries,
                        int32_t pollSeconds, int32_t highlightSeconds);
// Texts are code page 950 bytes, written into their slots with their zero.
Record ChannelReplyRecord(int index, int pushFlag, std::string_view stamp,
                          std::string_view revision, std::string_view title,
                          std::string_view heading, std::string_view content,
                          std::string_view link);

}  // namespace messages::testing
