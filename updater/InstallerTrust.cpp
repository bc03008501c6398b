#include "updater/InstallerTrust.h"

#include <cstdint>
#include <optional>

#include "platform/win/Signature.h"
#include "platform/win/WideText.h"
#include "suite/SuiteSettings.h"
#include "updater/UpdateRules.h"

namespace updater {

namespace win = platform::win;

win::UniqueFile HoldInstaller(const std::string& path) {
    return win::UniqueFile(CreateFileW(win::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool IsTrustedInstaller(const std::string& path, const win::UniqueFile& held) {
    if (!held) return false;
    const win::FileSignature signature = win::VerifySignedFile(path, held.Get());
    // The signer's name is compared exactly: it is the name the maker's
    // certificate authority checked.
    return signature.Trusted && signature.SignerName == suite::ReadInstallerPublisher();
}

namespace {

std::optional<InstallerIdentity> IdentityOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(win::Widen(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    return InstallerIdentity{
        (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
        (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime};
}

bool WriteMarker(const std::string& path, const std::string& text) {
    const win::UniqueFile file(CreateFileW(win::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size() && FlushFileBuffers(file.Get());
}

std::optional<std::string> ReadMarker(const std::string& path) {
    const win::UniqueFile file(CreateFileW(win::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    // A marker is a line of two numbers: anything longer names no file.
    std::string text(64, '\0');
    DWORD read = 0;
    if (!ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr))
        return std::nullopt;
    text.resize(read);
    return text;
}

}  // namespace

SetAside SetAsideInstaller(const std::string& path) {
    const std::wstring from = win::Widen(path);
    // A name that is taken by a folder or a read-only file is passed over
    // for the next one.
    for (int attempt = 1; attempt <= kMostSetAsideNames; ++attempt) {
        const std::wstring to = win::Widen(UntrustedInstallerPath(path, attempt));
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            DeleteFileW(win::Widen(RefusedMarkerPath(path)).c_str());
            return SetAside::Renamed;
        }
        // The installer itself cannot move (held by another program, or
        // gone): another name would not help.
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_FILE_NOT_FOUND ||
            error == ERROR_PATH_NOT_FOUND)
            break;
    }
    const std::optional<InstallerIdentity> identity = IdentityOf(path);
    if (identity && WriteMarker(RefusedMarkerPath(path), MarkerText(*identity)))
        return SetAside::Marked;
    return SetAside::Failed;
}

bool IsMarkedRefused(const std::string& path) {
    const std::string marker = RefusedMarkerPath(path);
    const std::optional<std::string> text = ReadMarker(marker);
    if (!text) return false;
    const std::optional<InstallerIdentity> named = ParseMarkerText(*text);
    if (named && named == IdentityOf(path)) return true;
    // Another file under the name (a new download): checked again.
    DeleteFileW(win::Widen(marker).c_str());
    return false;
}

}  // namespace updater
