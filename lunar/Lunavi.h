#pragma once
// The exports of Lunavi.dll (ordinals 1, 2, 3; see Lunavi.def). Results are
// NUL-terminated Big5 strings owned by the library; callers never free them.
#include <cstdint>

extern "C" {

const char* __stdcall GetLunarHolDay(double date) noexcept;
const char* __stdcall FormatLunarYear2(std::uint16_t year) noexcept;
const char* __stdcall FormatLunarYear(std::uint16_t year, std::uint16_t month,
                                      std::uint16_t day) noexcept;

}  // extern "C"
