#pragma once
// The identity a program states to the message panel, the message viewer
// and the updater. Filled once at start-up, read-only afterwards.
#include <string>
#include <string_view>

namespace suite {

struct SYSTEM_VERSION_INFO {
    std::string DisplayName;  // also the program's window and application title
    std::string ProgramName;  // English name
    std::string ProductCode;  // two or three letters
    char ServiceId[6] = {};   // 5 characters: name towards the maker's services
    char BuildDate[7] = {};   // yymmdd
    char BuildNumber[3] = {};
    char BuildTag[2] = {};
};

// Stores the three names and copies the four fixed texts, each cut to its
// field's width (never inside a UTF-8 sequence) and zero-terminated.
void FillVersionInfo(SYSTEM_VERSION_INFO& record, std::string_view displayName,
                     std::string_view programName, std::string_view buildTag,
                     std::string_view buildNumber, std::string_view buildDate,
                     std::string_view serviceId, std::string_view productCode);

// The identities of the programs that carry one.
struct ProgramIdentity {
    const char* displayName;
    const char* programName;
    const char* productCode;
    const char* serviceId;
    const char* buildDate;
    const char* buildNumber;
    const char* buildTag;
};

inline constexpr ProgramIdentity kDorvelIdentity{"Dorvel", "Dorvel", "DV", "OVTDV",
                                                 "090723", "01",     "b"};
inline constexpr ProgramIdentity kQuentaIdentity{"Tradora", "Quenta", "QU", "OVSQU",
                                                 "090723",  "01",     "b"};
inline constexpr ProgramIdentity kUpdaterIdentity{
    "Orvana tools 更新程式", "OVTupdate", "TUP", "OVTUP", "090723", "01", "b"};

void FillVersionInfo(SYSTEM_VERSION_INFO& record, const ProgramIdentity& identity);

// The uninstaller fills no version record; its version is this one text:
// build date (yymmdd), build number and build tag joined by "-".
inline constexpr std::string_view kUninstallerVersionText = "090630-01-b";

}  // namespace suite
