#pragma once
// The install list of a suite program, as the suite's installer leaves it:
// raw-bytes values under "\SOFTWARE\Velkor\Orvana\Install\<program>\SYS",
// "\FILENAME" and "\DIR", and the same values in "UnInstall.ini" beside the
// uninstaller (sections "SYS", "FILENAME", "DIR", hexadecimal stream form).
// A value in the registry wins over the same value in the file.
#include <string>
#include <string_view>

namespace uninstaller {

inline constexpr char kInstallKeyRoot[] = "\\SOFTWARE\\Velkor\\Orvana\\Install\\";
inline constexpr char kSectionSys[] = "SYS";
inline constexpr char kSectionFiles[] = "FILENAME";
inline constexpr char kSectionDirs[] = "DIR";

struct ListValue {
    enum class State { Absent, Damaged, Present };
    State state = State::Absent;
    std::string text;  // UTF-8, decoded from code page 950; only when Present

    bool Present() const { return state == State::Present; }
    bool Damaged() const { return state == State::Damaged; }
};

class InstallList {
public:
    // `ownFolder`: the uninstaller's folder, ending with a backslash.
    explicit InstallList(std::string ownFolder);

    const std::string& OwnFolder() const { return m_ownFolder; }
    const std::string& ListPath() const { return m_listPath; }

    // True when the program's install key opens or the list file exists.
    bool Exists(std::string_view programName) const;

    // One value of one section, for the program named `programName`.
    ListValue Read(std::string_view programName, std::string_view section,
                   std::string_view valueName) const;

private:
    std::string m_ownFolder;
    std::string m_listPath;
};

// "\SOFTWARE\Velkor\Orvana\Install\<program>".
std::string InstallKeyPath(std::string_view programName);

}  // namespace uninstaller
