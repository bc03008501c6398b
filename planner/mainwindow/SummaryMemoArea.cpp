/*
 * Builds the summary memo area on its panel. There are four chooser tabs (year, month, week,
 * other), a coloured title, a rich-text editor, and a save button that stays hidden until a key is
 * pressed. ShowMemo records the kind in m_mode, reads the memo stored under the key MemoKeyFor
 * builds from the kind and the date given by the m_shownDate callback, and recolours the labels,
 * title and editor. StoreMemo writes the editor text under the key for the current mode and date.
 * Errors from the store go to OnMessage and leave the editor as it is.
 */
#include "planner/mainwindow/SummaryMemoArea.h"

#include <windows.h>

#include <exception>
#include <string>
#include <utility>

#include "planner/calendar/WeekNumbers.h"
#include "planner/notestore/HexText.h"
#include "platform/db/Database.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Shape.h"

namespace planner::mainwindow {

namespace ui = platform::ui;
using notestore::sql::MemoKind;

namespace {

// Geometry in the day page's pixels; the controls sit on TPanel_MemoArea,
// whose top left is at kAreaOrigin.
constexpr ui::Point kAreaOrigin{4, 312};
// Page coordinates; InArea turns each one into panel coordinates.
constexpr int kChooserLefts[4] = {16, 101, 184, 268};
constexpr int kChooserTop = 337;
constexpr ui::Size kChooserSize{78, 30};
constexpr int kChooserLabelLefts[4] = {20, 105, 188, 272};
constexpr int kChooserLabelTop = 344;
constexpr ui::Size kChooserLabelSize{73, 17};
constexpr ui::Rect kTitle{16, 372, 330, 18};
constexpr ui::Rect kEditor{16, 391, 329, 218};
constexpr ui::Rect kSave{283, 610, 61, 18};

// TColor keeps red in the low byte, so 11599871 is 0xB0FFFF.
constexpr ui::TColor kTitleBackground = 11599871;  // RGB 255, 255, 176
constexpr ui::TColor kSaveBackground = 15987699;
// 13-pixel text at the layout's 96 dots per inch.
constexpr int kMemoFontPoints = 10;

struct KindLook {
    const char* picture;
    const char* label;
    const char* hint;
    const char* caption;
};
// Row i serves the MemoKindChoice with value i, so the rows must follow the enum's order.
constexpr KindLook kKinds[4] = {
    {"TImage_YearImport", "TLabel_YearImport", "今年摘要記事", "今年記事"},
    {"TImage_MonthImport", "TLabel_MonthImport", "本月摘要記事", "本月記事"},
    {"TImage_WeekImport", "TLabel_WeekImport", "本週摘要記事", "本週記事"},
    {"TImage_OthersImport", "TLabel_OthersImport", "其他摘要記事", "其他記事"},
};

// Moves a page rectangle into panel coordinates: kTitle at 16, 372 becomes 12, 60.
ui::Rect InArea(const ui::Rect& onPage) {
    return {onPage.left - kAreaOrigin.x, onPage.top - kAreaOrigin.y, onPage.width, onPage.height};
}

// Blends each channel separately, with truncating integer division. A channel of 200 mixed with
// black at 25 percent gives 200 × 75 / 100 = 150.
ui::TColor Mix(ui::TColor color, ui::TColor other, int otherPercent) {
    const auto part = [&](int shift) {
        const int a = static_cast<int>((color >> shift) & 0xFF);
        const int b = static_cast<int>((other >> shift) & 0xFF);
        return (a * (100 - otherPercent) + b * otherPercent) / 100;
    };
    return ui::RGBColor(part(0), part(8), part(16));
}

// A chooser's picture: a tab in the kind's colour, lighter at the top.
ui::Picture ChooserPicture(ui::TColor color) {
    return ui::PaintPicture(kChooserSize, ui::clWhite, [color](ui::Canvas& canvas) {
        const ui::Rect all{0, 0, kChooserSize.width, kChooserSize.height};
        // The border is 25 percent darker than the fill, and a strip 9 pixels high near the top is
        // 30 percent lighter.
        canvas.DrawShape(ui::ShapeType::RoundRect, all, {Mix(color, ui::clBlack, 25), 1},
                         {color, ui::BrushStyle::Solid});
        canvas.FillRect({3, 2, kChooserSize.width - 6, 9}, Mix(color, ui::clWhite, 30));
    });
}

std::string MemoTitle(MemoKindChoice kind, const calendar::Date& d) {
    const std::string y = std::to_string(d.Year), m = std::to_string(d.Month);
    switch (kind) {
        case MemoKindChoice::Year:
            return y + " 年 摘要記事";
        case MemoKindChoice::Month:
            return y + " 年 " + m + " 月 摘要記事";
        // The title takes its week number from WeekOfMonth, while the stored key comes from
        // WeekMemoKey.
        case MemoKindChoice::Week:
            return y + " 年 " + m + " 月 第 " + std::to_string(calendar::WeekOfMonth(d)) +
                   " 週 摘要記事";
        case MemoKindChoice::Others:
            break;
    }
    return "其他 摘要記事";
}

}  // namespace

ui::TColor MemoKindColor(MemoKindChoice kind) {
    switch (kind) {
        case MemoKindChoice::Year:
            return 16744448;  // RGB 0, 128, 255
        case MemoKindChoice::Month:
            return ui::clTeal;
        case MemoKindChoice::Week:
            return 28123;  // RGB 219, 109, 0
        case MemoKindChoice::Others:
            break;
    }
    return 7237230;  // RGB 110, 110, 110
}

// The year kind keys on the year with 0 as the second part, and the month kind on year and month.
// The other kind is always {Others, 0, 0}, so a single memo is shared by every date.
notestore::MemoKey MemoKeyFor(MemoKindChoice kind, const calendar::Date& date) {
    switch (kind) {
        case MemoKindChoice::Year:
            return {MemoKind::Year, date.Year, 0};
        case MemoKindChoice::Month:
            return {MemoKind::Month, date.Year, date.Month};
        case MemoKindChoice::Week: {
            const calendar::WeekMemoKeyOf week = calendar::WeekMemoKey(date);
            return {MemoKind::Week, week.Year, week.Week};
        }
        case MemoKindChoice::Others:
            break;
    }
    return {MemoKind::Others, 0, 0};
}

SummaryMemoArea::SummaryMemoArea(ui::Form& form, ui::Panel& area, platform::db::Database& db,
                                 std::function<calendar::Date()> shownDate)
    : m_db(db), m_shownDate(std::move(shownDate)) {
    // The cast relies on the values 0 to 3 being Year, Month, Week and Others. Both the picture
    // and its label open the same kind.
    for (int i = 0; i < 4; ++i) {
        const auto kind = static_cast<MemoKindChoice>(i);
        const KindLook& look = kKinds[i];
        ui::Image& picture = form.Add<ui::Image>(
            &area, look.picture,
            InArea({kChooserLefts[i], kChooserTop, kChooserSize.width, kChooserSize.height}));
        picture.SetPicture(ChooserPicture(MemoKindColor(kind)));
        picture.SetHint(look.hint);
        picture.SetCursor(ui::Cursor::HandPoint);
        picture.OnClick = [this, kind] { ShowMemo(kind); };
        ui::Label& label =
            form.Add<ui::Label>(&area, look.label,
                                InArea({kChooserLabelLefts[i], kChooserLabelTop,
                                        kChooserLabelSize.width, kChooserLabelSize.height}),
                                look.caption);
        label.SetTransparent(true);
        label.SetAlignment(ui::Alignment::Centre);
        label.SetLayout(ui::Layout::Centre);
        label.SetFont({"新細明體", kMemoFontPoints, 0, ui::clWhite});
        label.SetCursor(ui::Cursor::HandPoint);
        label.SetHint(look.hint);
        label.OnClick = [this, kind] { ShowMemo(kind); };
        m_choosers[i] = &picture;
        m_chooserLabels[i] = &label;
    }

    m_title = &form.Add<ui::Label>(&area, "TLabel_MemoTitle", InArea(kTitle));
    m_title->SetTransparent(false);
    m_title->SetColor(kTitleBackground);
    m_title->SetAlignment(ui::Alignment::Centre);
    m_title->SetLayout(ui::Layout::Centre);
    // The title and editor start in the colour of the initial m_mode.
    m_title->SetFont({"新細明體", 9, 0, MemoKindColor(m_mode)});

    m_editor = &form.Add<ui::RichEdit>(&area, "TRichEdit_Import_T", InArea(kEditor));
    m_editor->SetFont({"新細明體", kMemoFontPoints, 0, MemoKindColor(m_mode)});
    m_editor->SetColor(ui::clWhite);
    m_editor->SetDetectLinks(true);
    m_editor->OnLink = [this](const std::string& link) {
        if (OnOpenLink) OnOpenLink(link);
    };
    m_editor->OnKeyDown = [this](ui::KeyEvent& e) {
        EditorKeyDown(e.key, e.shift.ctrl, e.handled);
    };

    m_saveFrame =
        &form.Add<ui::Shape>(&area, "TShape_SaveMemo", InArea(kSave), ui::ShapeType::RoundRect);
    m_saveFrame->SetPen({ui::clSilver, 1});
    m_saveFrame->SetBrushColor(kSaveBackground);
    // Sits inside the frame, inset 2 pixels on each side, so 61 × 18 becomes 57 × 14.
    m_save = &form.Add<ui::Label>(m_saveFrame, "TRzLabel_SaveMemo",
                                  {2, 2, kSave.width - 4, kSave.height - 4}, "儲存記事");
    m_save->SetFont({"Arial", 9, 0, ui::clRed});
    m_save->SetAlignment(ui::Alignment::Centre);
    m_save->SetLayout(ui::Layout::Centre);
    m_save->SetHint("儲存本篇記事 ( Ctrl+S )");
    m_save->SetCursor(ui::Cursor::HandPoint);
    m_save->OnClick = [this] { StoreMemo(); };
    m_saveFrame->OnClick = [this] { StoreMemo(); };
    // The save button stays hidden until the first keystroke.
    SetSaveShown(false);
}

void SummaryMemoArea::SetSaveShown(bool shown) {
    m_saveFrame->SetVisible(shown);
    m_save->SetVisible(shown);
}

void SummaryMemoArea::ShowMemo(MemoKindChoice kind) {
    m_mode = kind;
    SetSaveShown(false);
    for (int i = 0; i < 4; ++i) {
        const bool current = i == static_cast<int>(kind);
        m_chooserLabels[i]->SetFont({"新細明體", kMemoFontPoints, current ? ui::fsBold : 0u,
                                     current ? ui::clYellow : ui::clWhite});
    }
    const calendar::Date date = m_shownDate();
    const ui::TColor color = MemoKindColor(kind);
    m_editor->SetFontColor(color);
    m_title->SetFontColor(color);
    m_title->SetCaption(MemoTitle(kind, date));

    std::string text;
    try {
        // When the read fails, the text stays empty and the editor is cleared.
        text = notestore::ReadMemo(m_db, MemoKeyFor(kind, date));
    } catch (const std::exception& error) {
        if (OnMessage) OnMessage(error.what());
    }
    m_editor->SetText(text);
    SetSaveShown(false);  // setting the text is no edit
    // Focus moves only when the callback is set and allows it.
    if (MayFocusEditor && MayFocusEditor()) m_editor->Focus();
}

void SummaryMemoArea::RefreshMemoArea() {
    // Only the date-bound kinds are read again. The read replaces the editor text, so unsaved
    // edits in those kinds are lost.
    if (m_mode != MemoKindChoice::Others) ShowMemo(m_mode);
}

void SummaryMemoArea::StoreMemo() {
    try {
        // The key is built from the date shown at the moment of saving.
        notestore::WriteMemo(m_db, MemoKeyFor(m_mode, m_shownDate()), m_editor->Text());
    } catch (const std::exception& error) {
        // Refused (too long, characters Big5 lacks) or a database error: the
        // text stays in the editor, still unsaved.
        if (OnMessage) OnMessage(error.what());
        return;
    }
    SetSaveShown(false);
}

void SummaryMemoArea::EditorKeyDown(unsigned key, bool ctrl, bool& handled) {
    if (ctrl && key == 'S') {
        // Marked handled so the editor does not also act on Ctrl+S.
        handled = true;
        StoreMemo();
        return;
    }
    // Any other key, even one that changes nothing, shows the save button.
    SetSaveShown(true);
}

}  // namespace planner::mainwindow
