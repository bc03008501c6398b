#pragma once
// A date-time picker, a real child window: a time ("HH:mm" with up-down
// arrows) or a date (with a drop-down calendar), shown in a format of the
// class library's kind ("HH:mm", "yyyy/MM/dd"). Its value is a plain
// date and time; OnChange runs when the user changes it (setting it from
// the program does not run OnChange).
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/NativeControl.h"

namespace platform::ui {

struct DateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

enum class PickerKind { Time, Date };

class DateTimePicker : public NativeControl {
public:
    DateTimePicker(Host& host, Control* parent, std::string name, PickerKind kind);

    PickerKind Kind() const noexcept { return m_kind; }

    // "HH:mm", "yyyy/MM/dd", ...: the format characters of the common
    // control.
    const std::string& Format() const noexcept { return m_format; }
    void SetFormat(std::string format);

    void SetFont(const Font& font);

    DateTime Value() const;
    // False (and no change) for a value the control refuses.
    bool SetValue(const DateTime& value);
    // The hour and minute as "hh:nn" (two digits each, 24-hour clock).
    std::string TimeText() const;
    // The date as "yyyy/m/d" (no leading zeros).
    std::string DateText() const;

    // The colours of the drop-down calendar (a date picker).
    void SetCalendarColor(TColor background, TColor text);

    // What the user's change does: tests call this as the control would
    // after an arrow or a typed digit.
    void ChangeByUser(const DateTime& value);

    std::function<void()> OnChange;

protected:
    std::optional<LRESULT> HandleReflected(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    PickerKind m_kind;
    std::string m_format;
};

}  // namespace platform::ui
