#pragma once
// An INI file kept with the system's profile functions.
#include <string>

#include "messages/ChannelFiles.h"

namespace messages {

class WinIniStore final : public IniStore {
public:
    explicit WinIniStore(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

    bool Exists() const override;
    void Remove() override;
    std::string Read(std::string_view section, std::string_view key) const override;
    void Write(std::string_view section, std::string_view key, std::string_view value) override;

private:
    std::string m_path;
};

}  // namespace messages
