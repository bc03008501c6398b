/*
 * Pure text checks that sit between the install list and any deletion: they decode values as read
 * from the registry or the INI file, parse counts, and decide whether a listed path or name may be
 * acted on. IsRemovableListPath splits a path into the components below its drive root and refuses
 * each risky form. RemovableFinalPath applies it twice, once to the entry as written and once to
 * the final form the file system reports, so both must pass. No function here touches the file
 * system.
 */
#include "uninstaller/InstallListRules.h"

#include <algorithm>
#include <charconv>

namespace uninstaller {

namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

std::string_view WithoutTrailingSeparators(std::string_view path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
    return path;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool StartsWithDriveRoot(std::string_view path) {
    // Only "X:\" with an ASCII drive letter qualifies. "\\server\share" and "\\?\C:\" fail at
    // index 1, and this is how network and device paths are refused.
    return path.size() >= 3 && path[1] == ':' && path[2] == '\\' && AsciiLower(path[0]) >= 'a' &&
           AsciiLower(path[0]) <= 'z';
}

// "NUL", "com1.txt": names Windows takes for devices, whatever the folder.
bool IsDeviceName(std::string_view name) {
    // Only the part before the first dot counts, and blanks before that dot are dropped:
    // "com1.txt" leaves "com1", and "NUL .log" leaves "NUL".
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (EqualsIgnoringAsciiCase(name, device)) return true;
    // The name must be four characters, COM or LPT followed by 1..9: "LPT3" matches, but "COM0"
    // and "COM10" do not.
    if (name.size() == 4 && name[3] >= '1' && name[3] <= '9')
        return EqualsIgnoringAsciiCase(name.substr(0, 3), "COM") ||
               EqualsIgnoringAsciiCase(name.substr(0, 3), "LPT");
    return false;
}

// Splits "X:\a\b" into the components below its drive root. Nothing when
// the path is not rooted on a drive letter.
std::optional<std::vector<std::string_view>> ComponentsBelowRoot(std::string_view path) {
    if (!StartsWithDriveRoot(path)) return std::nullopt;
    std::string_view rest = path.substr(3);
    std::vector<std::string_view> parts;
    while (!rest.empty()) {
        const size_t slash = rest.find('\\');
        // A doubled backslash yields an empty part in the middle, which IsRemovableListPath
        // refuses. Only empty parts at the end are dropped.
        parts.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // A trailing backslash names the same folder.
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

}  // namespace

std::string ListValueText(std::string_view bytes) {
    // For example, "abc\0xyz" gives "abc". 2000 bytes with no zero give their first 1024, because
    // find returns npos and substr then keeps everything.
    bytes = bytes.substr(0, std::min(bytes.size(), kListValueLimit));
    return std::string(bytes.substr(0, bytes.find('\0')));
}

std::optional<std::string> DecodeStreamValue(std::string_view hex) {
    // Each byte takes two digits, so an odd length cannot be a whole value. "7F" gives byte 127
    // (7*16+15), while "7" and "7G" give nothing.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::string EncodeStreamValue(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // The byte is taken as unsigned so that the shifts index kDigits with 0..15 even above
        // 0x7F; byte 0xC8 becomes "C8".
        const auto byte = static_cast<unsigned char>(c);
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return hex;
}

std::optional<int> ParseListCount(std::string_view text) {
    // Nine digits at most always fit an int (999999999), so from_chars cannot overflow once each
    // character is known to be a digit. "12a", "-1" and "" are refused, and "100001" passes the
    // digit check but fails the limit.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int count = 0;
    std::from_chars(text.data(), text.data() + text.size(), count);
    if (count > kListCountLimit) return std::nullopt;
    return count;
}

bool IsUninstallerFile(std::string_view path) {
    const size_t slash = path.find_last_of("\\/");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return EqualsIgnoringAsciiCase(name, "UnInstall.exe");
}

bool SameFolder(std::string_view a, std::string_view b) {
    return EqualsIgnoringAsciiCase(WithoutTrailingSeparators(a), WithoutTrailingSeparators(b));
}

bool IsInsideFolder(std::string_view path, std::string_view folder) {
    folder = WithoutTrailingSeparators(folder);
    if (folder.empty() || path.size() < folder.size()) return false;
    if (!EqualsIgnoringAsciiCase(path.substr(0, folder.size()), folder)) return false;
    // The prefix must end at a separator. With folder "C:\Windows\", "C:\Windows\x" is inside, but
    // "C:\WindowsApps\x" is not.
    return path.size() == folder.size() || path[folder.size()] == '\\' ||
           path[folder.size()] == '/';
}

bool IsRemovableListPath(std::string_view path, const ProtectedPaths& folders) {
    // Wildcards would make the shell's file operation delete whatever matches.
    if (path.find_first_of("*?/\"<>|") != std::string_view::npos) return false;
    // Searching from index 2 allows only the drive letter's colon, so "C:\a.txt:s" is refused.
    if (path.find(':', 2) != std::string_view::npos) return false;  // alternate data streams
    const auto parts = ComponentsBelowRoot(path);
    // A path not rooted on a drive letter is refused, and so is the bare root "C:\", which has no
    // component.
    if (!parts || parts->empty()) return false;
    for (const std::string_view part : *parts) {
        if (part.empty() || part == "." || part == "..") return false;
        // Windows ignores trailing dots and blanks of a name: "a. " is "a".
        if (part.back() == '.' || part.back() == ' ') return false;
        if (IsDeviceName(part)) return false;
    }
    for (const std::string& folder : folders.exact)
        if (!folder.empty() && SameFolder(path, folder)) return false;
    for (const std::string& tree : folders.trees)
        if (IsInsideFolder(path, tree)) return false;
    return true;
}

std::optional<std::string> DrivePathOfFinalPath(std::string_view finalPath) {
    constexpr std::string_view kLocal = "\\\\?\\";
    // Only "\\?\" followed by a drive letter converts. "\\?\UNC\server\x" leaves "UNC\...", which
    // fails StartsWithDriveRoot.
    if (finalPath.substr(0, kLocal.size()) != kLocal) return std::nullopt;
    const std::string_view rest = finalPath.substr(kLocal.size());
    if (!StartsWithDriveRoot(rest)) return std::nullopt;
    return std::string(rest);
}

std::optional<std::string> RemovableFinalPath(std::string_view listed,
                                              const ResolvedListPath& resolved,
                                              const ProtectedPaths& folders) {
    // The entry as written is checked before its resolution is used. The final form is then
    // checked again, because a folder link or a short name can make it name something else.
    if (!IsRemovableListPath(listed, folders)) return std::nullopt;
    if (!resolved.exists || resolved.isLink) return std::nullopt;
    std::optional<std::string> final = DrivePathOfFinalPath(resolved.finalPath);
    if (!final || !IsRemovableListPath(*final, folders)) return std::nullopt;
    return final;
}

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.back() == '.' || name.back() == ' ') return false;
    for (const char c : name) {
        // The cast to unsigned keeps UTF-8 bytes above 0x7F from being taken for control
        // characters.
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
    }
    return true;
}

bool IsGroupPath(std::string_view group) {
    if (group.empty()) return false;
    while (true) {
        const size_t slash = group.find('\\');
        // Each backslash-separated part must be a plain name, so "A\\B", "A\" and "\A" fail on
        // their empty part.
        if (!IsPlainName(group.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        group.remove_prefix(slash + 1);
    }
}

}  // namespace uninstaller
