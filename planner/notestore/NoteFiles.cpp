/*
 * Turns a note's key and a file name read from stored data into a path, or refuses the name.
 * NoteFilePath builds the note's folder through NoteFolder, ProfileFolder and JoinPath, then
 * passes it to FileInFolder. FileInFolder joins only names that IsPlainFileName accepts.
 * IsPlainFileName refuses unsafe characters and trailing dots or spaces, then asks IsDeviceName,
 * which compares ASCII letters without regard to case.
 */
#include "planner/notestore/NoteFiles.h"

#include <array>
#include <filesystem>

namespace notestore {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Only a to z are changed, so the bytes of a UTF-8 letter compare exactly.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

// A digit of a COM or LPT device: 0-9, or ¹ ² ³ in UTF-8.
bool IsPortDigit(std::string_view rest) {
    if (rest.size() == 1) return rest[0] >= '0' && rest[0] <= '9';
    return rest == "\xC2\xB9" || rest == "\xC2\xB2" || rest == "\xC2\xB3";
}

bool IsDeviceName(std::string_view name) {
    // The device is the part before the first dot, spaces at its end
    // dropped: "nul.txt" and "CON .jpg" open devices too.
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    static constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN",    "AUX",
                                                                 "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view device : kDevices)
        if (EqualsIgnoringCase(base, device)) return true;
    // A base under four bytes cannot be a three-letter prefix plus a port digit. "COM10" passes
    // this test but fails IsPortDigit, because its rest "10" is two bytes that match no
    // superscript.
    if (base.size() < 4) return false;
    const std::string_view prefix = base.substr(0, 3);
    return (EqualsIgnoringCase(prefix, "COM") || EqualsIgnoringCase(prefix, "LPT")) &&
           IsPortDigit(base.substr(3));
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    // With no folder, the name comes back unchanged and no separator is added.
    if (folder.empty()) return std::string(name);
    while (!folder.empty() && IsSeparator(folder.back())) folder.remove_suffix(1);
    while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
    std::string path(folder);
    path += static_cast<char>(std::filesystem::path::preferred_separator);
    path += name;
    return path;
}

std::string ProfileFolder(std::string_view programFolder) {
    return JoinPath(programFolder, kProfileFolderName);
}

std::string NoteFolder(std::string_view programFolder, const NoteKey& key) {
    // The key text holds digits and "_" only: it cannot lead elsewhere.
    return JoinPath(ProfileFolder(programFolder), MakeNoteKey(key));
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // The cast lets UTF-8 bytes of 0x80 and above pass, while control characters below 0x20
        // are refused.
        if (static_cast<unsigned char>(c) < 0x20) return false;
        switch (c) {
            case '\\':
            case '/':
            case ':':
            case '<':
            case '>':
            case '"':
            case '|':
            case '?':
            case '*':
                return false;
            default:
                break;
        }
    }
    // "." and ".." pass the character loop and are refused only here.
    if (name.back() == '.' || name.back() == ' ') return false;
    return !IsDeviceName(name);
}

bool NoteFileNamesArePlain(std::string_view photoName, std::string_view alarmType) {
    const auto emptyOrPlain = [](std::string_view name) {
        return name.empty() || IsPlainFileName(name);
    };
    // A music alarm's Alarm_Type begins with '1' and the rest is the music name. For example,
    // "1song.mp3" has "song.mp3" checked. Any other alarm type's text is not checked at all.
    const bool music = !alarmType.empty() && alarmType.front() == '1';
    return emptyOrPlain(photoName) && (!music || emptyOrPlain(alarmType.substr(1)));
}

std::optional<std::string> FileInFolder(std::string_view folder, std::string_view storedName) {
    // On refusal no path is formed at all, so a caller cannot act on the raw name.
    if (!IsPlainFileName(storedName)) return std::nullopt;
    return JoinPath(folder, storedName);
}

std::optional<std::string> NoteFilePath(std::string_view programFolder, const NoteKey& key,
                                        std::string_view storedName) {
    return FileInFolder(NoteFolder(programFolder, key), storedName);
}

}  // namespace notestore
