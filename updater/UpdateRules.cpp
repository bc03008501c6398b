/*
 * Holds the updater's rules that need no window: splitting the command line into program groups,
 * deriving and checking the names used in "OVTUPTMP\", and writing and strictly reading the marker
 * text of a refused installer. DownloadName and InstallerFileName make the names that
 * PendingInstallerKind later recognizes.
 */
#include "updater/UpdateRules.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace updater {

namespace {

// Arguments 0 and 1 are the caller's names, and the groups of five start at 2.
constexpr size_t kGroupSize = 5;
constexpr size_t kFirstGroup = 2;

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Upper(x) == Upper(y); });
}

// Names Windows keeps for devices, whatever follows them after a dot.
bool IsDeviceName(std::string_view name) {
    // Matches whole names only, in any case. COM and LPT count only with a digit 1 to 9, so "com3"
    // is a device name and "COM0" is not.
    static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
    for (std::string_view device : kDevices)
        if (EqualsIgnoringCase(name, device)) return true;
    if (name.size() == 4 && name[3] >= '1' && name[3] <= '9')
        return EqualsIgnoringCase(name.substr(0, 3), "COM") ||
               EqualsIgnoringCase(name.substr(0, 3), "LPT");
    return false;
}

}  // namespace

const suite::SYSTEM_VERSION_INFO& UpdaterVersion() {
    // Filled on the first call only; every later call returns the same record.
    static const suite::SYSTEM_VERSION_INFO version = [] {
        suite::SYSTEM_VERSION_INFO info;
        suite::FillVersionInfo(info, suite::kUpdaterIdentity);
        return info;
    }();
    return version;
}

std::string WithFinalBackslash(std::string_view folder) {
    std::string result(folder);
    // A final forward slash also counts, so "C:/x/" stays as it is.
    if (!result.empty() && result.back() != '\\' && result.back() != '/') result += '\\';
    return result;
}

UpdaterArguments ParseUpdaterArguments(const std::vector<std::string>& arguments) {
    UpdaterArguments parsed;
    parsed.Count = arguments.size();
    if (arguments.size() > 0) parsed.CallerDisplayName = arguments[0];
    if (arguments.size() > 1) parsed.CallerProgramName = arguments[1];
    // Only complete groups are taken. With 9 arguments the one group is 2..6 and arguments 7 and 8
    // are dropped; with 12 arguments there are two groups.
    for (size_t at = kFirstGroup; at + kGroupSize <= arguments.size(); at += kGroupSize) {
        ProgramGroup group;
        group.Version = {arguments[at], arguments[at + 1], arguments[at + 2], arguments[at + 3]};
        group.Folder = WithFinalBackslash(arguments[at + 4]);
        parsed.Groups.push_back(std::move(group));
    }
    return parsed;
}

std::optional<std::string> DownloadName(const VersionFields& offered, int installerKind) {
    const std::string name = offered.Joined();
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsAsciiAlnum)) return std::nullopt;
    if (installerKind < 0 || installerKind > 9) return std::nullopt;
    // The kind digit is checked too because the installer's name is the download name plus that
    // digit: joined fields "COM" with kind 1 would make "COM1".
    if (IsDeviceName(name) || IsDeviceName(name + static_cast<char>('0' + installerKind)))
        return std::nullopt;
    return name;
}

std::string InstallerFileName(std::string_view downloadName, int installerKind) {
    std::string name(downloadName);
    // '0' + kind is a single digit only for kinds 0 to 9, the range DownloadName accepts.
    name += static_cast<char>('0' + installerKind);
    name += kInstallerExtension;
    return name;
}

std::optional<int> PendingInstallerKind(std::string_view fileName) {
    constexpr std::string_view kExtension = kInstallerExtension;
    // At least one letter or digit must come before the kind digit: "A1.exe" gives 1, while
    // "1.exe" is too short.
    if (fileName.size() < kExtension.size() + 2) return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - kExtension.size());
    if (!EqualsIgnoringCase(fileName.substr(stem.size()), kExtension)) return std::nullopt;
    if (!std::all_of(stem.begin(), stem.end(), IsAsciiAlnum)) return std::nullopt;
    const char digit = stem.back();
    // Only kinds 0 to 2 are pending installers, so "A7.exe" is left alone.
    if (digit < '0' || digit > '2') return std::nullopt;
    return digit - '0';
}

std::string UntrustedInstallerPath(std::string_view installerPath, int attempt) {
    std::string path = std::string(installerPath) + ".untrusted";
    // Attempt 1 gives "<path>.untrusted" and attempt 3 gives "<path>.untrusted3".
    if (attempt > 1) path += std::to_string(attempt);
    return path;
}

std::string RefusedMarkerPath(std::string_view installerPath) {
    return std::string(installerPath) + ".refused";
}

std::string MarkerText(const InstallerIdentity& identity) {
    // Size 1024 and write time 5 give "1024 5\n".
    return std::to_string(identity.Size) + ' ' + std::to_string(identity.WriteTime) + '\n';
}

std::optional<InstallerIdentity> ParseMarkerText(std::string_view text) {
    if (!text.ends_with('\n')) return std::nullopt;
    text.remove_suffix(1);
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const auto number = [](std::string_view digits) -> std::optional<uint64_t> {
        if (digits.empty() || digits.size() > 20) return std::nullopt;
        uint64_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        // Leading zeros, signs and overflow are refused, so "012 34\n" names no file. A second
        // space after the first stops from_chars before the end, so that text is refused too.
        if (digits != std::to_string(value)) return std::nullopt;  // its written form only
        return value;
    };
    const auto size = number(text.substr(0, space));
    const auto time = number(text.substr(space + 1));
    if (!size || !time) return std::nullopt;
    return InstallerIdentity{*size, *time};
}

std::string PendingInstallerMessage(std::string_view programName, int installerKind) {
    std::string message = "[ ";
    message += programName;
    // Kind 0 gets the text that asks; every other kind gets the text that urges.
    message += installerKind == 0 ? " ] 程式已下載但尚未更新，是否立即更新？"
                                  : " ] 程式已下載但尚未更新，請立即進行更新！";
    return message;
}

}  // namespace updater
