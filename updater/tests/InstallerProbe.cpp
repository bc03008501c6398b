// An installer for the tests: it writes its command line to "<its path>.ran"
// and ends.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    // A length that fills the buffer means the path was cut short, so the probe ends without a
    // marker.
    if (length == 0 || length >= std::size(path)) return 1;
    const std::wstring marker = std::wstring(path, length) + L".ran";
    // CREATE_ALWAYS replaces a marker left by an earlier run; the command line goes in as raw
    // UTF-16, without a byte order mark or an ending zero.
    const HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    const std::wstring commandLine = GetCommandLineW();
    DWORD written = 0;
    WriteFile(file, commandLine.data(), static_cast<DWORD>(commandLine.size() * sizeof(wchar_t)),
              &written, nullptr);
    CloseHandle(file);
    return 0;
}
