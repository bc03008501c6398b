#include "platform/ui/testing/GuiObjects.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <winternl.h>

namespace platform::ui::testing {

namespace {

// One entry of the GDI handle table (GDI_HANDLE_ENTRY): 24 bytes on x64,
// 16 on x86. An entry in use has a non-zero type.
struct GdiHandleEntry {
    void* object;
    uint16_t processId;
    uint16_t count;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    void* userPointer;
};
constexpr size_t kGdiHandleTableEntries = 0x10000;

const GdiHandleEntry* GdiHandleTable() {
    PROCESS_BASIC_INFORMATION process{};
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                                  sizeof(process), nullptr) != 0 ||
        !process.PebBaseAddress) {
        return nullptr;
    }
    // PEB.GdiSharedHandleTable: not named by the SDK's PEB declaration.
    constexpr size_t kOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    const auto* peb = reinterpret_cast<const unsigned char*>(process.PebBaseAddress);
    const GdiHandleEntry* table = nullptr;
    std::memcpy(&table, peb + kOffset, sizeof(table));
    return table;
}

uint32_t CountGdiTableEntries() {
    const GdiHandleEntry* table = GdiHandleTable();
    if (!table) return 0;
    // Windows shares the table among the processes of a session and marks
    // each entry with its owner; Wine's table is the process's own and
    // leaves the owner 0.
    const auto self = static_cast<uint16_t>(GetCurrentProcessId());
    uint32_t count = 0;
    for (size_t i = 0; i < kGdiHandleTableEntries; ++i) {
        const GdiHandleEntry& entry = table[i];
        if (entry.type != 0 && (entry.processId == self || entry.processId == 0)) ++count;
    }
    return count;
}

BOOL CALLBACK CountChild(HWND, LPARAM counter) {
    ++*reinterpret_cast<uint32_t*>(counter);
    return TRUE;
}

void CountWindowAndDescendants(HWND window, uint32_t& count) {
    ++count;
    EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&count));
}

bool IsOurs(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId == GetCurrentProcessId();
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM counter) {
    if (IsOurs(window)) CountWindowAndDescendants(window, *reinterpret_cast<uint32_t*>(counter));
    return TRUE;
}

uint32_t CountProcessWindows() {
    uint32_t count = 0;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    // EnumWindows leaves out message-only windows.
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
        if (IsOurs(window)) CountWindowAndDescendants(window, count);
    }
    return count;
}

}  // namespace

uint32_t CountGdiObjects() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    return reported != 0 ? reported : CountGdiTableEntries();
}

uint32_t CountUserObjects() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    return reported != 0 ? reported : CountProcessWindows();
}

GuiObjectCounts CountGuiObjects() {
    return {CountGdiObjects(), CountUserObjects()};
}

}  // namespace platform::ui::testing
