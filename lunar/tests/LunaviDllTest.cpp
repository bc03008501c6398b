// Lunavi.dll as a Windows program meets it: loaded with LoadLibrary, its
// functions found by ordinal and called with the standard calling convention,
// the Big5 bytes compared.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "lunar/LunarCalendar.h"
#include "lunar/LunarText.h"
#include "lunar/tests/EdgeCases.h"

namespace lunar {
namespace {

using testing::Big5;
using testing::DateValueOf;
using testing::HexBytes;

using GetLunarHolDayFn = const char*(__stdcall*)(double);
// The year as the caller pushes it: a 32-bit slot of which only the low 16
// bits count.
using FormatLunarYear2Fn = const char*(__stdcall*)(std::uint32_t);
using FormatLunarYearFn = const char*(__stdcall*)(std::uint32_t, std::uint32_t, std::uint32_t);

// ModuleDeleter lets the unique_ptr call FreeLibrary when the fixture is destroyed, so each test
// unloads the module it loaded.
struct ModuleDeleter {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleDeleter>;

// GetProcAddress gives every export one generic type; the real one is the
// caller's to state.
template <typename Function>
Function As(FARPROC procedure) {
    // The cast goes through void* to convert between unrelated function pointer types.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(procedure));
}

class LunaviDll : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty wide literal placed before LUNAVI_FILE_NAME turns that narrow string literal
        // macro into a wide one by concatenation. SetUp loads the DLL afresh for every test.
        m_module.reset(LoadLibraryW(L"" LUNAVI_FILE_NAME));
        ASSERT_TRUE(m_module) << "LoadLibrary failed: " << GetLastError();
        m_getLunarHolDay = As<GetLunarHolDayFn>(ByOrdinal(1));
        m_formatLunarYear2 = As<FormatLunarYear2Fn>(ByOrdinal(2));
        m_formatLunarYear = As<FormatLunarYearFn>(ByOrdinal(3));
        // ASSERT stops the test before any call through a null pointer when an ordinal is missing.
        ASSERT_TRUE(m_getLunarHolDay && m_formatLunarYear2 && m_formatLunarYear);
    }

    FARPROC ByOrdinal(WORD ordinal) const {
        // MAKEINTRESOURCEA puts the ordinal into the low word of the name pointer, so
        // GetProcAddress looks the export up by ordinal instead of by name.
        return GetProcAddress(m_module.get(), MAKEINTRESOURCEA(ordinal));
    }

    UniqueModule m_module;
    GetLunarHolDayFn m_getLunarHolDay = nullptr;
    FormatLunarYear2Fn m_formatLunarYear2 = nullptr;
    FormatLunarYearFn m_formatLunarYear = nullptr;
};

// The export directory of the loaded image: ordinal -> name.
std::map<DWORD, std::string> ExportsOf(HMODULE module) {
    // The PE headers are read in place. Every address in them is an RVA, which becomes a pointer
    // once it is added to the module base.
    const auto base = reinterpret_cast<const BYTE*>(module);
    const auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto directory =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    const auto names = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    const auto ordinals = reinterpret_cast<const WORD*>(base + directory->AddressOfNameOrdinals);
    std::map<DWORD, std::string> exports;
    // Every ordinal from Base to Base + NumberOfFunctions − 1 first gets an empty name, so an
    // export without a name still shows up in the map.
    for (DWORD i = 0; i < directory->NumberOfFunctions; ++i) exports[directory->Base + i] = "";
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
        // AddressOfNameOrdinals holds indexes relative to Base. For example, Base 1 and an index
        // of 2 give ordinal 3.
        exports[directory->Base + ordinals[i]] = reinterpret_cast<const char*>(base + names[i]);
    }
    return exports;
}

TEST_F(LunaviDll, ExportsTheThreeFunctionsByNameAndOrdinal) {
    const std::map<DWORD, std::string> expected = {
        {1, "GetLunarHolDay"}, {2, "FormatLunarYear2"}, {3, "FormatLunarYear"}};
    // Map equality means exactly ordinals 1 to 3 with these names, and nothing more.
    EXPECT_EQ(ExportsOf(m_module.get()), expected);
    for (const auto& [ordinal, name] : expected) {
        EXPECT_EQ(GetProcAddress(m_module.get(), name.c_str()),
                  ByOrdinal(static_cast<WORD>(ordinal)))
            << name;
    }
}

#if defined(__i386__)
// Calls `function` with `count` 32-bit argument slots and returns how many
// bytes of them it took off the stack itself: all of them for __stdcall.
std::uint32_t BytesRemovedByCallee(const void* function, const std::uint32_t* slots,
                                   std::uint32_t count) {
    std::uint32_t removed;
    // The saved stack pointer goes into edi, and the slots are pushed last to first so that slot 0
    // ends up at the lowest address. The stack pointer is noted in esi before the call and
    // subtracted from it afterwards. Restoring esp from edi balances the stack whichever
    // convention the callee used, so a callee that leaves its arguments would report 0.
    asm volatile(
        "movl %%esp, %%edi\n\t"
        "1:\n\t"
        "testl %%ecx, %%ecx\n\t"
        "jz 2f\n\t"
        "pushl -4(%%edx,%%ecx,4)\n\t"
        "decl %%ecx\n\t"
        "jmp 1b\n"
        "2:\n\t"
        "movl %%esp, %%esi\n\t"
        "call *%%ebx\n\t"
        "movl %%esp, %%eax\n\t"
        "subl %%esi, %%eax\n\t"
        "movl %%edi, %%esp\n\t"
        : "=a"(removed), "+b"(function), "+c"(count), "+d"(slots)
        :
        : "esi", "edi", "memory", "cc");
    return removed;
}

TEST_F(LunaviDll, FunctionsRemoveTheirArgumentsFromTheStack) {
    double date = DateValueOf({2023, 3, 21});
    std::uint32_t dateSlots[2];
    // The double's two 32-bit halves are copied into slots in memory order, low half first on x86,
    // as a double argument lies on the stack.
    std::memcpy(dateSlots, &date, sizeof date);
    const std::uint32_t yearSlot[1] = {2023};
    const std::uint32_t dateParts[3] = {2023, 3, 21};
    EXPECT_EQ(BytesRemovedByCallee(reinterpret_cast<const void*>(m_getLunarHolDay), dateSlots, 2),
              8u);
    EXPECT_EQ(BytesRemovedByCallee(reinterpret_cast<const void*>(m_formatLunarYear2), yearSlot, 1),
              4u);
    EXPECT_EQ(BytesRemovedByCallee(reinterpret_cast<const void*>(m_formatLunarYear), dateParts, 3),
              12u);
}
#endif

TEST_F(LunaviDll, KnownDatesGiveTheirBig5Texts) {
    for (const testing::DateCase& c : testing::kDateCases) {
        SCOPED_TRACE(testing::Describe(c.Date) + " " + c.Holiday);
        EXPECT_EQ(HexBytes(m_getLunarHolDay(DateValueOf(c.Date, c.TimeOfDay))),
                  HexBytes(Big5(c.Holiday)));
        const auto y = static_cast<std::uint32_t>(c.Date.Year);
        const auto m = static_cast<std::uint32_t>(c.Date.Month);
        const auto d = static_cast<std::uint32_t>(c.Date.Day);
        EXPECT_EQ(HexBytes(m_formatLunarYear(y, m, d)), HexBytes(Big5(c.YearText)));
        // Only the low 16 bits of each slot count.
        EXPECT_EQ(HexBytes(m_formatLunarYear(y | 0xABCD0000u, m | 0x10000u, d | 0xFFFF0000u)),
                  HexBytes(Big5(c.YearText)));
    }
    for (const testing::YearCase& c : testing::kYearCases) {
        EXPECT_EQ(HexBytes(m_formatLunarYear2(c.Year)), HexBytes(Big5(c.Text))) << c.Year;
        // 0x7FFF0000 sets bits 16 to 30 of the year slot.
        EXPECT_EQ(HexBytes(m_formatLunarYear2(c.Year | 0x7FFF0000u)), HexBytes(Big5(c.Text)))
            << c.Year;
    }
}

TEST_F(LunaviDll, UnsupportedDatesGiveTheEmptyString) {
    for (const GregorianDate& date : testing::kUnsupportedDates) {
        EXPECT_STREQ(m_formatLunarYear(static_cast<std::uint32_t>(date.Year),
                                       static_cast<std::uint32_t>(date.Month),
                                       static_cast<std::uint32_t>(date.Day)),
                     "");
    }
    EXPECT_STREQ(m_getLunarHolDay(DateValueOf(kFirstDate) - 1.0), "");
    EXPECT_STREQ(m_getLunarHolDay(DateValueOf(kLastDate) + 1.0), "");
    EXPECT_STREQ(m_getLunarHolDay(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_STREQ(m_getLunarHolDay(-std::numeric_limits<double>::infinity()), "");
    // 1e18 lies far past the last supported day.
    EXPECT_STREQ(m_getLunarHolDay(1e18), "");
}

// Every supported day, from several threads at once: the DLL answers as the
// library does, and a result stays put while other threads call.
TEST_F(LunaviDll, EveryDayMatchesTheLibraryFromSeveralThreads) {
    const int firstDay = DayNumber(kFirstDate);
    const int lastDay = DayNumber(kLastDate);
    constexpr int kThreads = 4;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Thread t takes days firstDay + t, firstDay + t + 4 and so on, so the four threads split
        // the range without overlap. Each counts into its own slot of mismatches, so no lock is
        // needed.
        threads.emplace_back([&, t] {
            const char* held = m_getLunarHolDay(DateValueOf({2023, 1, 22}));
            const std::string heldCopy = held;
            for (int day = firstDay + t; day <= lastDay; day += kThreads) {
                const GregorianDate date = DateOfDayNumber(day);
                // The DLL gets a value at midday while the library gets the date's default value,
                // so the time within a day must not change the text.
                if (std::strcmp(m_getLunarHolDay(DateValueOf(date, 0.5)),
                                HolidayTextOfDateValue(DateValueOf(date))) != 0 ||
                    std::strcmp(m_formatLunarYear(static_cast<std::uint32_t>(date.Year),
                                                  static_cast<std::uint32_t>(date.Month),
                                                  static_cast<std::uint32_t>(date.Day)),
                                LunarYearTextOfDate(date.Year, date.Month, date.Day)) != 0) {
                    ++mismatches[t];
                }
            }
            // The text held since the thread started must be unchanged after all the calls made by
            // every thread.
            if (heldCopy != held) ++mismatches[t];
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace lunar
