#pragma once
// The updater's rules that need no window: its command line of program
// groups, the names of downloads and installers in "OVTUPTMP\", and the
// text offering an installer that an earlier run downloaded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/VersionInfo.h"
#include "suite/net/RecordFields.h"

namespace updater {

using suite::net::VersionFields;

// The updater's own version record, filled once: "Orvana tools 更新程式",
// "OVTupdate", "TUP", "OVTUP", "090723", "01", "b".
const suite::SYSTEM_VERSION_INFO& UpdaterVersion();

// The folder under each program's folder that holds its downloads.
inline constexpr char kDownloadFolder[] = "OVTUPTMP\\";
inline constexpr char kInstallerExtension[] = ".exe";

// A program of the suite as its caller describes it: the four version
// fields and the program's folder (ending with a backslash).
struct ProgramGroup {
    VersionFields Version;
    std::string Folder;
    bool operator==(const ProgramGroup&) const = default;
};

// The updater's command line, its own path left out:
//   "<DisplayName>" <ProgramName> { <ServiceId> <BuildDate> <BuildNumber> <BuildTag> "<folder>\" }
struct UpdaterArguments {
    size_t Count = 0;               // arguments given
    std::string CallerDisplayName;  // argument 1: also the title of the caller's window
    std::string CallerProgramName;  // argument 2: shown in the update notice
    std::vector<ProgramGroup> Groups;
};

// Complete groups of five only; a folder gets its missing final backslash.
UpdaterArguments ParseUpdaterArguments(const std::vector<std::string>& arguments);

// `folder` ending with one backslash ("" stays "").
std::string WithFinalBackslash(std::string_view folder);

// The download file's name: the offered build's four fields joined
// ("OVSQU09072301b"). The fields come from the service, so the name is
// accepted only when it is made of ASCII letters and digits and is no
// device name of Windows ("CON", "COM1", ...), also once the kind digit is
// added: nothing else can be written outside "OVTUPTMP\".
std::optional<std::string> DownloadName(const VersionFields& offered, int installerKind);

// The complete download: the name, the kind digit and ".exe".
std::string InstallerFileName(std::string_view downloadName, int installerKind);

// The kind of a file found in "OVTUPTMP\": the digit before ".exe" (any
// case) of a name made as InstallerFileName makes them; nothing for any
// other file, which is left alone.
std::optional<int> PendingInstallerKind(std::string_view fileName);

// Where an installer whose signature does not hold is set aside: its path
// and ".untrusted", a name the pending-installer search passes over, so the
// next check downloads the installer again. When that name cannot be taken
// (a folder or a read-only file stands there), the next ones are
// ".untrusted2" .. ".untrusted<kMostSetAsideNames>" (`attempt` 2..).
inline constexpr int kMostSetAsideNames = 9;
std::string UntrustedInstallerPath(std::string_view installerPath, int attempt = 1);

// A refused installer that cannot be renamed at all (another program holds
// it, or its folder refuses renames) is marked instead: a file
// "<installer>.refused" beside it names the refused file by its size and
// last write time. The pending-installer search passes over a file its
// marker names, so it is never started and the user is told once; a file
// that differs from its marker (a new download under that name) is
// checked again.
std::string RefusedMarkerPath(std::string_view installerPath);
struct InstallerIdentity {
    uint64_t Size = 0;
    uint64_t WriteTime = 0;  // the system's file time
    bool operator==(const InstallerIdentity&) const = default;
};
// "<size> <write time>\n"; reading is strict: anything else names no file.
std::string MarkerText(const InstallerIdentity& identity);
std::optional<InstallerIdentity> ParseMarkerText(std::string_view text);

// What the user is told when an installer is set aside instead of started.
inline constexpr char kUntrustedInstallerMessage[] =
    "下載的更新程式沒有有效的數位簽章，已停止安裝。";

// "[ <programName> ] 程式已下載但尚未更新，是否立即更新？" for kind 0,
// "[ <programName> ] 程式已下載但尚未更新，請立即進行更新！" otherwise.
std::string PendingInstallerMessage(std::string_view programName, int installerKind);

}  // namespace updater
