#pragma once
// The channel and draft files on disk: an IniStore over the suite's INI file
// class, which flushes the system's cached copy before a file is deleted
// (the files are deleted and written afresh).
#include <string>

#include "messages/ChannelFiles.h"
#include "platform/win/IniFile.h"

namespace messages {

class WinIniStore final : public IniStore {
public:
    explicit WinIniStore(std::string path) : m_file(std::move(path)) {}
    const std::string& Path() const { return m_file.Path(); }

    bool Exists() const override { return m_file.Exists(); }
    void Remove() override { m_file.Remove(); }
    std::string Read(std::string_view section, std::string_view key) const override {
        return m_file.ReadString(section, key, "");
    }
    void Write(std::string_view section, std::string_view key, std::string_view value) override {
        m_file.Write(section, key, value);
    }

private:
    platform::win::IniFile m_file;
};

}  // namespace messages
