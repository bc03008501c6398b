/*
 * Builds the search tab's memo lookup on the given parent and answers its clicks. The constructor
 * lays out the frame, title, four kind radios, three date pickers, the "搜尋" button and a read-only
 * result box. It ends in ChooseKind(Year), so the controls match m_kind's default. ChooseKind only
 * resets the view; SearchMemo turns the chosen kind and its picker's date into a MemoKey and reads
 * it through the memo store. ResetPickers is called from outside to set the pickers' starting
 * dates.
 */
#include "planner/mainwindow/SummaryMemoLookup.h"

#include <exception>
#include <string>

#include "planner/calendar/WeekNumbers.h"
#include "planner/notestore/MemoStore.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"

namespace planner::mainwindow {

namespace ui = platform::ui;
using notestore::sql::MemoKind;

namespace {

// Geometry in the search panel's pixels.
constexpr ui::Rect kBackground{9, 386, 320, 244};
constexpr ui::Rect kTitle{16, 374, 306, 24};
// Indexed by MemoKindChoice: year and month in the left column, week and others in the right. Each
// rectangle also places the radio's backing panel.
constexpr ui::Rect kRadios[4] = {
    {28, 404, 57, 20}, {28, 427, 57, 20}, {148, 404, 57, 20}, {148, 427, 44, 20}};
// Only three pickers, for year, month and week in that order. The others kind has none, so no code
// may index these arrays with Others.
constexpr ui::Rect kPickers[3] = {{65, 403, 72, 22}, {65, 426, 72, 22}, {192, 403, 78, 22}};
constexpr ui::Rect kSearch{274, 429, 43, 19};
constexpr ui::Rect kResult{16, 453, 305, 170};

constexpr ui::TColor kBackgroundBrush = 12635902;
constexpr ui::TColor kBackgroundPen = 6588157;
constexpr ui::TColor kRadioBackgrounds[4] = {16758639, 14540032, 6467839, 11842740};

struct KindLook {
    const char* radio;
    const char* caption;
    const char* hint;
    const char* title;
};
constexpr KindLook kKinds[4] = {
    {"TRadioButton_YearImport", "年", "年的紀事", "年 摘 要 記 事 搜 尋"},
    {"TRadioButton_MonthImport", "月", "月的紀事", "月 摘 要 記 事 搜 尋"},
    {"TRadioButton_WeekImport", "週", "週的紀事", "週 摘 要 記 事 搜 尋"},
    {"TRadioButton_OthersImport", "其他", "其他紀事", "其 他 摘 要 記 事 搜 尋"},
};
constexpr const char* kPickerNames[3] = {
    "TDateTimePicker_YearImport", "TDateTimePicker_MonthImport", "TDateTimePicker_WeekImport"};
// Each picker holds a full date but shows only the part its kind needs.
constexpr const char* kPickerFormats[3] = {"yyyy", "yyyy/MM", "yyyy/MM/dd"};

ui::DateTime AsDateTime(const calendar::Date& d) {
    return {d.Year, d.Month, d.Day, 0, 0, 0};
}

}  // namespace

SummaryMemoLookup::SummaryMemoLookup(ui::Form& form, ui::Control& parent,
                                     platform::db::Database& db)
    : m_db(db) {
    ui::Shape& background =
        form.Add<ui::Shape>(&parent, "TShape_SearchImport", kBackground, ui::ShapeType::Rectangle);
    background.SetBrushColor(kBackgroundBrush);
    background.SetPen({kBackgroundPen, 1});
    m_title = &form.Add<ui::Label>(&parent, "TRzLabel_SearchImportTitle", kTitle, kKinds[0].title);
    m_title->SetTransparent(false);
    m_title->SetColor(ui::clWhite);
    m_title->SetFont({"新細明體", 10, ui::fsBold, ui::clMaroon});
    m_title->SetAlignment(ui::Alignment::Centre);
    m_title->SetLayout(ui::Layout::Centre);

    // The backing panel is added before its radio on the same rectangle, so the radio lies over
    // the kind's colour. The lambda captures the kind by value, so each radio reports its own
    // kind.
    for (int i = 0; i < 4; ++i) {
        const auto kind = static_cast<MemoKindChoice>(i);
        ui::Panel& back =
            form.Add<ui::Panel>(&parent, std::string(kKinds[i].radio) + "Back", kRadios[i]);
        back.SetColor(kRadioBackgrounds[i]);
        back.SetBevel(ui::Bevel::None);
        ui::RadioButton& radio =
            form.Add<ui::RadioButton>(&parent, kKinds[i].radio, kRadios[i], kKinds[i].caption);
        radio.SetFont({"新細明體", 9, 0, ui::clWhite});
        radio.SetHint(kKinds[i].hint);
        radio.OnClick = [this, kind] { ChooseKind(kind); };
        m_radios[i] = &radio;
    }
    for (int i = 0; i < 3; ++i) {
        ui::DateTimePicker& picker = form.Add<ui::DateTimePicker>(
            &parent, kPickerNames[i], kPickers[i], ui::PickerKind::Date);
        picker.SetFormat(kPickerFormats[i]);
        m_pickers[i] = &picker;
    }
    ui::SpeedButton& search =
        form.Add<ui::SpeedButton>(&parent, "TSpeedButton_StartSearchImport", kSearch, "搜尋");
    search.SetHint("搜尋摘要記事");
    search.SetCursor(ui::Cursor::HandPoint);
    search.OnClick = [this] { SearchMemo(); };

    m_result = &form.Add<ui::RichEdit>(&parent, "TRichEdit_Import_S", kResult);
    m_result->SetFont({"新細明體", 10, 0, MemoKindColor(MemoKindChoice::Year)});
    m_result->SetColor(ui::clWhite);
    m_result->SetReadOnly(true);
    m_result->SetDetectLinks(true);
    // The click is passed on only when a handler is set.
    m_result->OnLink = [this](const std::string& link) {
        if (OnOpenLink) OnOpenLink(link);
    };

    ChooseKind(MemoKindChoice::Year);
}

ui::DateTimePicker& SummaryMemoLookup::Picker(MemoKindChoice kind) const {
    return *m_pickers[static_cast<int>(kind)];
}

void SummaryMemoLookup::ChooseKind(MemoKindChoice kind) {
    m_kind = kind;
    m_radios[static_cast<int>(kind)]->SetChecked(true);
    m_result->SetText("");
    m_title->SetCaption(kKinds[static_cast<int>(kind)].title);
    // Only the picker whose index equals the kind is enabled. For Others (3) no index matches, so
    // all three are disabled.
    for (int i = 0; i < 3; ++i) m_pickers[i]->SetEnabled(i == static_cast<int>(kind));
    for (int i = 0; i < 4; ++i)
        m_radios[i]->SetFontColor(i == static_cast<int>(kind) ? ui::clYellow : ui::clWhite);
}

void SummaryMemoLookup::SearchMemo() {
    // A failure while moving the focus is ignored, so the lookup itself still runs.
    if (FocusKeywordBox) {
        try {
            FocusKeywordBox();
        } catch (const std::exception&) {
        }
    }
    m_result->SetText("");
    // The others memo is one row keyed with zero year and number. The other kinds replace this key
    // below.
    notestore::MemoKey key{MemoKind::Others, 0, 0};
    if (m_kind != MemoKindChoice::Others) {
        const ui::DateTime picked = Picker(m_kind).Value();
        const calendar::Date date{picked.year, picked.month, picked.day};
        const std::string y = std::to_string(date.Year), m = std::to_string(date.Month);
        switch (m_kind) {
            case MemoKindChoice::Year:
                m_title->SetCaption(y + " 年 摘 要 記 事 搜 尋");
                key = {MemoKind::Year, date.Year, 0};
                break;
            case MemoKindChoice::Month:
                m_title->SetCaption(y + " 年 " + m + " 月 摘 要 記 事 搜 尋");
                key = {MemoKind::Month, date.Year, date.Month};
                break;
            default:
                // The title counts the week through WeekOfMonth, while the key below uses
                // IsoWeekNumber. The number shown and the number looked up come from different
                // counts.
                m_title->SetCaption(y + " 年 " + m + " 月 第 " +
                                    std::to_string(calendar::WeekOfMonth(date)) +
                                    " 週 摘 要 記 事 搜 尋");
                // The picked date's calendar year as it stands.
                key = {MemoKind::Week, date.Year, calendar::IsoWeekNumber(date)};
                break;
        }
    }
    std::string memo;
    try {
        memo = notestore::ReadMemo(m_db, key);
    } catch (const std::exception& error) {
        // A store error is reported and ends the lookup, leaving the box as cleared above.
        if (OnMessage) OnMessage(error.what());
        return;
    }
    // An empty result leaves the box cleared, with its font colour unchanged.
    if (memo.empty()) return;
    m_result->SetFontColor(MemoKindColor(m_kind));
    m_result->SetText(memo);
}

void SummaryMemoLookup::ResetPickers(const calendar::Date& today,
                                     const calendar::Date& searchBegin) {
    // With today in year Y and month M, the year picker gets Y/1/1 and the month picker Y/M/1. The
    // week picker takes the search's begin date unchanged.
    m_pickers[0]->SetValue(AsDateTime({today.Year, 1, 1}));
    m_pickers[1]->SetValue(AsDateTime({today.Year, today.Month, 1}));
    m_pickers[2]->SetValue(AsDateTime(searchBegin));
}

}  // namespace planner::mainwindow
