/*
 * Wraps the common date-and-time picker: it creates either a time field with up-down arrows or a
 * short-date field, sets the display format, and converts between DateTime and SYSTEMTIME to read
 * or write the value. OnChange runs from the control's DTN_DATETIMECHANGE notification reflected
 * back to it, and from ChangeByUser when the control accepts the value. The text helpers format
 * the value read back from the control, not the text it displays.
 */
#include "platform/ui/DateTimePicker.h"

#include <commctrl.h>

#include <cstdio>

#include "platform/ui/Host.h"
#include "platform/win/WideText.h"

namespace platform::ui {

namespace {

SYSTEMTIME ToSystemTime(const DateTime& value) {
    // The value-initialised struct leaves wDayOfWeek and wMilliseconds at zero.
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(value.year);
    time.wMonth = static_cast<WORD>(value.month);
    time.wDay = static_cast<WORD>(value.day);
    time.wHour = static_cast<WORD>(value.hour);
    time.wMinute = static_cast<WORD>(value.minute);
    time.wSecond = static_cast<WORD>(value.second);
    return time;
}

}  // namespace

DateTimePicker::DateTimePicker(Host& host, Control* parent, std::string name, PickerKind kind)
    : NativeControl(host, parent, std::move(name)),
      m_kind(kind),
      m_format(kind == PickerKind::Time ? "HH:mm" : "yyyy/MM/dd") {
    CreateHandle(
        DATETIMEPICK_CLASSW,
        WS_TABSTOP | (kind == PickerKind::Time ? DTS_TIMEFORMAT | DTS_UPDOWN : DTS_SHORTDATEFORMAT),
        0);
    // The by-value parameter takes a copy of m_format, which is moved back into m_format and then
    // sent to the control.
    SetFormat(m_format);
}

void DateTimePicker::SetFormat(std::string format) {
    m_format = std::move(format);
    const std::wstring wide = win::Widen(m_format);
    SendMessageW(Handle(), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void DateTimePicker::SetFont(const Font& font) {
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(HostWindow().Fonts().Get(font)),
                 TRUE);
}

DateTime DateTimePicker::Value() const {
    // If the control leaves the struct unfilled, every field reads as zero.
    SYSTEMTIME time{};
    SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

bool DateTimePicker::SetValue(const DateTime& value) {
    SYSTEMTIME time = ToSystemTime(value);
    // GDT_VALID sets a real value; the control returns nonzero only when it accepts it, so a
    // refused value gives false.
    return SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time)) !=
           0;
}

std::string DateTimePicker::TimeText() const {
    const DateTime value = Value();
    char text[8];
    // The % 100 keeps each field to two digits, so "hh:nn" and its terminator fit the eight bytes:
    // 9 hours 5 minutes gives "09:05".
    std::snprintf(text, sizeof text, "%02d:%02d", value.hour % 100, value.minute % 100);
    return text;
}

std::string DateTimePicker::DateText() const {
    const DateTime value = Value();
    // std::to_string adds no padding, so month 3 and day 7 end the text as "/3/7".
    return std::to_string(value.year) + "/" + std::to_string(value.month) + "/" +
           std::to_string(value.day);
}

void DateTimePicker::SetCalendarColor(TColor background, TColor text) {
    // ColorToRGB resolves system colours before they reach the control.
    SendMessageW(Handle(), DTM_SETMCCOLOR, MCSC_MONTHBK,
                 static_cast<LPARAM>(ColorToRGB(background)));
    SendMessageW(Handle(), DTM_SETMCCOLOR, MCSC_TEXT, static_cast<LPARAM>(ColorToRGB(text)));
}

void DateTimePicker::ChangeByUser(const DateTime& value) {
    // OnChange runs only when SetValue succeeds, as a user change the control accepted would be
    // reported.
    if (SetValue(value) && OnChange) OnChange();
}

std::optional<LRESULT> DateTimePicker::HandleReflected(UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_NOTIFY &&
        reinterpret_cast<const NMHDR*>(lParam)->code == DTN_DATETIMECHANGE) {
        if (OnChange) OnChange();
        return 0;
    }
    return std::nullopt;
}

}  // namespace platform::ui
