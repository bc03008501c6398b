// The calendar's lunar texts as the program gets them: Lunavi.dll bound at
// load time, its functions imported by ordinal, the Big5 results in UTF-8.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "planner/calendar/LunarTexts.h"

namespace planner::calendar {
namespace {

// The ordinals (and names) this program imports from a module, read from its
// own import table.
struct Imports {
    // found is kept apart from the lists, so a module imported with no entries still counts as
    // imported.
    bool found = false;
    std::vector<unsigned> ordinals;
    std::vector<std::string> names;
};

// Reads the running executable's own PE headers: the DOS header's e_lfanew locates the NT headers,
// whose import directory holds one descriptor per imported module.
Imports ImportsFrom(const char* moduleName) {
    const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    Imports imports;
    // The descriptor array ends at the first descriptor whose Name is 0.
    for (auto* desc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
         desc->Name != 0; ++desc) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + desc->Name), moduleName) != 0) {
            continue;
        }
        imports.found = true;
        // The lookup table (OriginalFirstThunk) still holds ordinals and names after loading;
        // FirstThunk is read only when that table is absent.
        const DWORD lookup =
            desc->OriginalFirstThunk != 0 ? desc->OriginalFirstThunk : desc->FirstThunk;
        for (auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + lookup);
             thunk->u1.AddressOfData != 0; ++thunk) {
            // An entry with the ordinal flag set carries the ordinal in its low bits; otherwise it
            // is the address of a hint-and-name record.
            if (IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)) {
                imports.ordinals.push_back(static_cast<unsigned>(IMAGE_ORDINAL(thunk->u1.Ordinal)));
            } else {
                const auto* byName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + thunk->u1.AddressOfData);
                imports.names.emplace_back(reinterpret_cast<const char*>(byName->Name));
            }
        }
    }
    // Sorted so the comparison does not depend on the order of the import table.
    std::sort(imports.ordinals.begin(), imports.ordinals.end());
    return imports;
}

TEST(LunarTextsTest, LunaviIsBoundAtLoadTimeByOrdinal) {
    // Loaded before any code of the test ran.
    EXPECT_NE(GetModuleHandleW(L"Lunavi.dll"), nullptr);
    const Imports imports = ImportsFrom("Lunavi.dll");
    ASSERT_TRUE(imports.found);
    // Exactly ordinals 1 and 3, and no import by name.
    EXPECT_EQ(imports.ordinals, (std::vector<unsigned>{1, 3}));
    EXPECT_TRUE(imports.names.empty());
}

TEST(LunarTextsTest, TextsAndLabelsFromTheLibrary) {
    EXPECT_EQ(LunarHolidayText({2000, 2, 5}), "正月初一");
    EXPECT_EQ(LunarHolidayText({2023, 4, 5}), "清 明");
    EXPECT_EQ(LunarHolidayText({2023, 3, 22}), "二月初一");
    // The lunar year turns at the lunar new year, not on 1 January: 2000-02-04 still falls in 己卯.
    EXPECT_EQ(LunarYearText({2000, 2, 4}), "己卯 (兔)年");
    EXPECT_EQ(LunarYearText({2000, 2, 5}), "庚辰 (龍)年");
    // Dates that do not exist give empty texts.
    EXPECT_EQ(LunarHolidayText({2023, 2, 29}), "");
    EXPECT_EQ(LunarYearText({2023, 13, 1}), "");

    const LunarLabels newYear = LunarLabelsOf({2000, 2, 5});
    EXPECT_EQ(newYear.YearLabel, "庚辰 (龍) 年");
    EXPECT_EQ(newYear.MonthLabel, "正 月");
    EXPECT_EQ(newYear.DayLabel, "初一");
    const LunarLabels term = LunarLabelsOf({2023, 4, 5});
    EXPECT_EQ(term.MonthLabel, "");
    EXPECT_EQ(term.DayLabel, "清明");
    const LunarLabels eleventh = LunarLabelsOf({2023, 12, 23});
    EXPECT_EQ(eleventh.MonthLabel, "十一 月");
    EXPECT_EQ(eleventh.DayLabel, "十一");
}

}  // namespace
}  // namespace planner::calendar
