// Lunavi.dll: the lunar calendar library for Windows programs, 32 and 64 bit.
// Exports (names and ordinals in Lunavi.def), standard Windows calling
// convention; 16-bit arguments travel in 32-bit slots. Results are Big5
// strings owned by the library (see lunar/LunarText.h): constant, so any
// thread may call, and the caller never frees them.
#include "lunar/Lunavi.h"

#include <cstdint>

#include "lunar/LunarText.h"

extern "C" {

// 1: the solar-term name on a solar-term day, otherwise the lunar month and
// day. `date`: days since 1899-12-30, the fraction (time of day) ignored.
const char* __stdcall GetLunarHolDay(double date) noexcept {
    return lunar::HolidayTextOfDateValue(date);
}

// 2: the sexagenary year text of a lunar year number.
const char* __stdcall FormatLunarYear2(std::uint16_t year) noexcept {
    return lunar::LunarYearText(year);
}

// 3: the sexagenary year text of the lunar year in which a Gregorian date
// falls.
const char* __stdcall FormatLunarYear(std::uint16_t year, std::uint16_t month,
                                      std::uint16_t day) noexcept {
    return lunar::LunarYearTextOfDate(year, month, day);
}

}  // extern "C"
