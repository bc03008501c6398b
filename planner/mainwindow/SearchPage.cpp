/*
 * Builds and runs the search tab: a criteria panel of radio-button groups, date and time pickers,
 * a colour choice and a keyword, beside a live-note result list with preview. Criteria turns the
 * controls into a SearchCriteria, TSpeedButton_StartSearchClick turns that into a statement and a
 * hex keyword, and List fills the result list under a progress box. List remembers both so that
 * deleting all can run the same listing again. Delete commands exist only when NoteCommands is
 * given, and the colour is chosen through an owner-drawn popup menu whose pick ChooseColor writes
 * into the colour panel.
 */
#include "planner/mainwindow/SearchPage.h"

#include <windows.h>

#include "planner/mainwindow/NoteCommands.h"
#include "planner/notestore/HexText.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "platform/db/Database.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SpeedButton.h"
#include "suite/popups/MsgBox.h"
#include "suite/popups/ProgressBox.h"

namespace planner::mainwindow {

namespace sql = notestore::sql;

namespace {

// Geometry in TPanel_SearchPlan (1012 × 664). The summary-memo lookup takes
// 9, 386, 320 × 244 below the criteria.
constexpr ui::Rect kCriteria{8, 8, 322, 372};
constexpr ui::Rect kCount{340, 10, 200, 18};
constexpr ui::Rect kShowAll{850, 6, 110, 22};
constexpr ui::Rect kList{340, 32, 620, 420};
constexpr ui::Rect kPreview{340, 460, 330, 196};
constexpr ui::Rect kDeleteSelected{690, 470, 130, 26};
constexpr ui::Rect kDeleteAll{830, 470, 130, 26};

constexpr ui::TColor kCriteriaColour = 15133695;  // the search tab's own tint
constexpr ui::TColor kProgressColour = 12635902;
constexpr ui::TColor kProgressBarColour = 5076221;
constexpr ui::TColor kMessageColour = 15133695;
constexpr char kOtherColour[] = "其他顏色";

ui::Font CriteriaFont(unsigned style = 0) {
    return {"新細明體", 9, style, ui::clBlack};
}

}  // namespace

SearchPage::SearchPage(ui::Form& form, ui::Panel& page, platform::db::Database& db,
                       std::string programFolder, NoteCommands* commands)
    : m_form(form), m_page(page), m_db(db), m_commands(commands) {
    // Now gives the local time; EnterPage takes the pickers' starting values from it.
    Now = [] {
        SYSTEMTIME t{};
        GetLocalTime(&t);
        return ui::DateTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
    };
    // BuildDeleteCommands adds items to m_toolsMenu, which BuildResults creates, so it has to run
    // after BuildResults.
    BuildCriteria();
    BuildColorMenu();
    BuildResults();
    m_preview = std::make_unique<NotePreview>(m_form, &m_page, NotePreviewPlace{"S", kPreview},
                                              std::move(programFolder));
    // The page owns its progress and message boxes, so listing works without NoteCommands.
    m_progress = std::make_unique<suite::TTForm_ProgressBox>();
    m_msgBox = std::make_unique<suite::TTForm_MsgBox>();
    // Without NoteCommands no delete buttons or menu items are added.
    if (m_commands) BuildDeleteCommands();
}

void SearchPage::BuildDeleteCommands() {
    const struct {
        const char* button;
        const char* item;
        const char* caption;
        ui::Rect area;
        void (SearchPage::*click)();
    } commands[] = {
        {"TSpeedButton_DelNoteS", "TPopupMenu_DelNoteS", "刪除所選的記事", kDeleteSelected,
         &SearchPage::TSpeedButton_DelNoteSClick},
        {"TSpeedButton_DelAllNoteS", "TPopupMenu_DelAllNoteS", "刪除所有記事", kDeleteAll,
         &SearchPage::TSpeedButton_DelAllNoteSClick},
    };
    for (const auto& c : commands) {
        auto& button = m_form.Add<ui::SpeedButton>(&m_page, c.button, c.area, c.caption);
        button.SetFont(CriteriaFont());
        button.SetCursor(ui::Cursor::HandPoint);
        button.SetFlat(false);
        // The member pointer is copied so each lambda calls its own row's handler.
        const auto click = c.click;
        button.OnClick = [this, click] { (this->*click)(); };
        m_toolsMenu->Add(c.item, c.caption).OnClick = [this, click] { (this->*click)(); };
    }
}

void SearchPage::TSpeedButton_DelNoteSClick() {
    const std::vector<int> rows = m_results->PickedItems();
    std::vector<notestore::NoteKey> keys;
    for (int row : rows) keys.push_back(m_results->Key(row));
    // Only the keys MoveToBin reports as moved are removed, without a new query, and the count is
    // recomputed from the rows left.
    const std::vector<notestore::NoteKey> moved = m_commands->MoveToBin(keys, false);
    std::vector<int> gone;
    for (const notestore::NoteKey& key : moved) gone.push_back(m_results->RowOf(key));
    m_results->RemoveRows(gone);
    m_count->SetCaption("共 " + std::to_string(m_results->Count()) + " 筆");
    m_preview->Clear();
}

void SearchPage::TSpeedButton_DelAllNoteSClick() {
    std::vector<notestore::NoteKey> keys;
    for (int row = 0; row < m_results->Count(); ++row) keys.push_back(m_results->Key(row));
    if (m_commands->MoveToBin(keys, true).empty()) return;
    // List takes its arguments by reference and assigns them to these same members, so copies are
    // passed.
    const std::string statement = m_lastStatement, keywordHex = m_lastKeywordHex;
    // The last listing runs again so the list shows what is left after the move.
    List("搜尋的資料擷取中, 請稍候", statement, keywordHex);
}

SearchPage::~SearchPage() = default;

void SearchPage::BuildCriteria() {
    m_criteria = &m_form.Add<ui::Panel>(&m_page, "TPanel_SearchControl", kCriteria);
    m_criteria->SetColor(kCriteriaColour);
    m_criteria->SetBevel(ui::Bevel::None);
    m_criteria->SetBorderColor(8421631);
    // Each group is a panel of its own: the radio buttons of one parent
    // are one group.
    const auto group = [this](const char* name, int top, const char* title) {
        // Each group is a bold title at x 8 and a transparent 220 × 46 panel at x 96 on the same
        // row.
        auto& title_ =
            m_form.Add<ui::Label>(m_criteria, std::string(name) + "Title", {8, top, 90, 18}, title);
        title_.SetTransparent(true);
        title_.SetFont(CriteriaFont(ui::fsBold));
        auto& panel = m_form.Add<ui::Panel>(m_criteria, name, {96, top, 220, 46});
        panel.SetTransparent(true);
        panel.SetBevel(ui::Bevel::None);
        return &panel;
    };
    const auto radio = [this](ui::Panel* parent, const std::string& name, ui::Rect r,
                              const char* caption) {
        auto& button = m_form.Add<ui::RadioButton>(parent, name, r, caption);
        button.SetFont(CriteriaFont());
        return &button;
    };
    const auto picker = [this](ui::Panel* parent, const char* name, ui::Rect r, ui::PickerKind kind,
                               const char* format) {
        auto& p = m_form.Add<ui::DateTimePicker>(parent, name, r, kind);
        p.SetFormat(format);
        p.SetFont(CriteriaFont());
        // Pickers start disabled; the matching "some" button enables them and the "any" button
        // disables them again.
        p.SetEnabled(false);
        return &p;
    };

    ui::Panel* date = group("TPanel_DateGroup", 10, "日期");
    m_dateAny = radio(date, "TRadioButton_DateA", {0, 0, 100, 18}, " 不限日期");
    m_dateSome = radio(date, "TRadioButton_DateS", {0, 24, 16, 18}, "");
    m_beginDate = picker(date, "TDateTimePicker_BeginDate", {18, 22, 94, 22}, ui::PickerKind::Date,
                         "yyyy/MM/dd");
    m_endDate = picker(date, "TDateTimePicker_EndDate", {122, 22, 94, 22}, ui::PickerKind::Date,
                       "yyyy/MM/dd");
    // Each group starts on its "any" button, so a first search has no date, time or colour limit.
    m_dateAny->SetChecked(true);
    m_dateSome->OnClick = [this] { SetDatePickersEnabled(true); };
    m_dateAny->OnClick = [this] { SetDatePickersEnabled(false); };

    ui::Panel* time = group("TPanel_TimeGroup", 62, "時段");
    m_timeAny = radio(time, "TRadioButton_TimeA", {0, 0, 100, 18}, " 不限時段");
    m_timeSome = radio(time, "TRadioButton_TimeS", {0, 24, 16, 18}, "");
    m_beginTime =
        picker(time, "TDateTimePicker_BeginTime", {18, 22, 70, 22}, ui::PickerKind::Time, "HH:mm");
    m_endTime =
        picker(time, "TDateTimePicker_EndTime", {122, 22, 70, 22}, ui::PickerKind::Time, "HH:mm");
    m_timeAny->SetChecked(true);
    m_timeSome->OnClick = [this] { SetTimePickersEnabled(true); };
    m_timeAny->OnClick = [this] { SetTimePickersEnabled(false); };

    ui::Panel* color = group("TPanel_ColorGroup", 114, "分類顏色");
    m_colorAny = radio(color, "TRadioButton_FormColorA", {0, 0, 60, 18}, "不限");
    m_colorSome = radio(color, "TRadioButton_FormColorS", {70, 0, 16, 18}, "");
    m_colorPanel = &m_form.Add<ui::Panel>(color, "TPanel_FormColorS", {88, 0, 70, 18});
    // The panel starts on the first standard colour with no caption, which Criteria reads as that
    // one colour.
    m_colorPanel->SetColor(sql::kStandardNoteColors[0]);
    m_colorPanel->SetBevel(ui::Bevel::None);
    m_colorPanel->SetBorderColor(ui::clGray);
    m_colorPanel->SetFont(CriteriaFont());
    m_colorPanel->SetHint("選擇分類顏色");
    m_colorPanel->SetCursor(ui::Cursor::HandPoint);
    m_colorAny->SetChecked(true);
    // Both the empty-caption radio button and the swatch open the colour menu.
    m_colorSome->OnClick = [this] { TPanel_FormColorSClick(); };
    m_colorPanel->OnClick = [this] { TPanel_FormColorSClick(); };

    const struct {
        const char* group;
        const char* title;
        const char* prefix;
        const char* yes;
        const char* no;
        YesNo* target;
    } flags[] = {
        {"TPanel_FinishGroup", "進度", "TRadioButton_Finish", "完成", "未完成", &m_finished},
        {"TPanel_NoteGroup", "便利貼", "TRadioButton_Note", "含有", "不含", &m_sticky},
        {"TPanel_AlarmGroup", "鬧鈴", "TRadioButton_Alarm", "含有", "不含", &m_alarm},
        {"TPanel_PhotoGroup", "照片", "TRadioButton_Photo", "含有", "不含", &m_photo},
    };
    // Flag groups follow at 28-pixel steps, 144, 172, 200 and 228, ending above the keyword title
    // at 266.
    int top = 144;
    for (const auto& f : flags) {
        ui::Panel* panel = group(f.group, top, f.title);
        // The "any" button is not kept; Criteria counts neither yes nor no checked as Any.
        ui::RadioButton* any = radio(panel, std::string(f.prefix) + "A", {0, 0, 60, 18}, "不限");
        f.target->yes = radio(panel, std::string(f.prefix) + "Y", {70, 0, 60, 18}, f.yes);
        f.target->no = radio(panel, std::string(f.prefix) + "N", {140, 0, 70, 18}, f.no);
        any->SetChecked(true);
        top += 28;
    }

    auto& keywordTitle =
        m_form.Add<ui::Label>(m_criteria, "TLabel_SeekKey", {8, 266, 120, 18}, "記事關鍵字");
    keywordTitle.SetTransparent(true);
    keywordTitle.SetFont(CriteriaFont(ui::fsBold));
    m_keyword = &m_form.Add<ui::Edit>(m_criteria, "TEdit_SeekKey", {8, 288, 306, 22});
    m_keyword->SetFont(CriteriaFont());
    // Enter in the keyword box starts the search and is marked handled so it goes no further.
    m_keyword->OnKeyDown = [this](ui::KeyEvent& key) {
        if (key.key != VK_RETURN) return;
        key.handled = true;
        TSpeedButton_StartSearchClick();
    };
    m_startSearch = &m_form.Add<ui::SpeedButton>(m_criteria, "TSpeedButton_StartSearch",
                                                 {214, 330, 100, 28}, "開始搜尋");
    m_startSearch->SetFont(CriteriaFont(ui::fsBold));
    m_startSearch->SetCursor(ui::Cursor::HandPoint);
    m_startSearch->SetFlat(false);
    m_startSearch->OnClick = [this] { TSpeedButton_StartSearchClick(); };
}

void SearchPage::BuildColorMenu() {
    m_colorMenu = &m_form.AddPopupMenu("TPopupMenu_NoteColor");
    // Thirteen owner-drawn items: 1 to 12 are swatches of the standard colours, 13 is the
    // other-colour choice; Tag and the captured number both hold the item's number.
    for (int item = 1; item <= 13; ++item) {
        ui::MenuItem& entry = m_colorMenu->Add("TPopupMenu_Color" + std::to_string(item),
                                               item == 13 ? "其它顏色" : "");
        entry.OwnerDraw = true;
        entry.Tag = item;
        // Every item measures 56 × 16, room for a 50 × 12 swatch inset 2 pixels.
        entry.OnMeasureItem = [](ui::Size& size) { size = {56, 16}; };
        entry.OnDrawItem = [item](ui::Canvas& canvas, const ui::Rect& area,
                                  const ui::MenuItemDrawState& state) {
            // The selected item gets the highlight colour, the others the menu's own colour.
            canvas.FillRect(area, state.selected ? ui::RGBColor(198, 214, 236) : ui::clMenu);
            const ui::Rect swatch{area.left + 2, area.top + 2, 50, 12};
            if (item <= 12) {
                canvas.FillRect(swatch, sql::kStandardNoteColors[item - 1]);
            } else {
                canvas.TextRect("其它顏色", swatch, CriteriaFont(), {});
            }
        };
        entry.OnClick = [this, item] { ChooseColor(item); };
    }
}

void SearchPage::BuildResults() {
    m_count = &m_form.Add<ui::Label>(&m_page, "TLabel_SearchCount", kCount);
    m_count->SetTransparent(true);
    m_count->SetFont(CriteriaFont(ui::fsBold));
    m_showAll = &m_form.Add<ui::SpeedButton>(&m_page, "TSpeedButton_ShowAllNote", kShowAll,
                                             "顯示所有的記事");
    m_showAll->SetFont(CriteriaFont());
    m_showAll->SetCursor(ui::Cursor::HandPoint);
    m_showAll->SetFlat(false);
    m_showAll->OnClick = [this] { TSpeedButton_ShowAllNoteClick(); };

    // A live-note list; opening a row calls OnOpenNote with MakeNoteKey applied to the key, and
    // does nothing when no handler is set.
    m_results = std::make_unique<NoteResultList>(m_form, &m_page, "TRzListView_Search", kList, 74,
                                                 330, m_db, NoteListKind::Live);
    m_results->OnPreview = [this](const notestore::NoteKey& key) { ShowPreview(key); };
    m_results->OnNothingPicked = [this] { m_preview->Clear(); };
    m_results->OnOpen = [this](const notestore::NoteKey& key) {
        if (OnOpenNote) OnOpenNote(notestore::MakeNoteKey(key));
    };
    m_toolsMenu = &m_form.AddPopupMenu("TPopupMenu_SearchPlanTools");
    m_toolsMenu->Add("TPopupMenu_ShowAllNoteS", "顯示所有的記事").OnClick = [this] {
        TSpeedButton_ShowAllNoteClick();
    };
    m_results->OnMenu = [this](ui::Point screen) { m_toolsMenu->Popup(screen); };
}

void SearchPage::EnterPage() {
    // Entering the tab empties the count, list and preview and resets the picker values, but keeps
    // the radio choices, colour and keyword.
    m_count->SetCaption("");
    ClearNotePreview();
    const ui::DateTime now = Now();
    // Dates start at today's midnight and times at the current minute with seconds 0, so 14:05:37
    // becomes 14:05.
    const ui::DateTime today{now.year, now.month, now.day, 0, 0, 0};
    m_beginDate->SetValue(today);
    m_endDate->SetValue(today);
    const ui::DateTime minute{now.year, now.month, now.day, now.hour, now.minute, 0};
    m_beginTime->SetValue(minute);
    m_endTime->SetValue(minute);
}

void SearchPage::FocusKeyword() {
    // Focus is set only once the edit has a window handle.
    if (m_keyword->Handle()) SetFocus(m_keyword->Handle());
}

sql::SearchCriteria SearchPage::Criteria() const {
    sql::SearchCriteria c;
    // Each criterion is set only when its "some" button is checked; otherwise it keeps
    // SearchCriteria's default.
    if (m_dateSome->Checked()) {
        const ui::DateTime b = m_beginDate->Value();
        const ui::DateTime e = m_endDate->Value();
        // Both dates are passed as day ordinals, in the order picked.
        c.DayRange = {{notestore::DayOrdinal(b.year, b.month, b.day),
                       notestore::DayOrdinal(e.year, e.month, e.day)}};
    }
    // Times are passed as the pickers' text.
    if (m_timeSome->Checked()) c.TimeSpan = {{m_beginTime->TimeText(), m_endTime->TimeText()}};
    if (m_colorSome->Checked()) {
        // The caption ChooseColor sets marks the other-colour choice; any other caption means the
        // panel's colour is the one searched for.
        if (m_colorPanel->Caption() == kOtherColour) {
            c.Color = sql::ColorChoice::Other;
        } else {
            c.Color = sql::ColorChoice::One;
            c.ColorValue = m_colorPanel->Color();
        }
    }
    const auto choice = [](const YesNo& group) {
        if (group.yes->Checked()) return sql::Choice::Yes;
        if (group.no->Checked()) return sql::Choice::No;
        return sql::Choice::Any;
    };
    c.Finished = choice(m_finished);
    c.Sticky = choice(m_sticky);
    c.Alarm = choice(m_alarm);
    c.Photo = choice(m_photo);
    c.Keyword = m_keyword->Text();
    return c;
}

void SearchPage::TSpeedButton_StartSearchClick() {
    const sql::SearchCriteria criteria = Criteria();
    std::string statement;
    std::string keywordHex;
    try {
        statement = sql::SelectSearch(criteria);
        // The keyword is hex-encoded only when not empty.
        if (!criteria.Keyword.empty()) keywordHex = notestore::EncodeHexField(criteria.Keyword);
    } catch (const notestore::NoteTextError&) {
        // A keyword code page 950 cannot hold is in no stored text.
        ClearNotePreview();
        m_count->SetCaption("共 0 筆");
        return;
    }
    List("搜尋的資料擷取中, 請稍候", statement, keywordHex);
}

void SearchPage::TSpeedButton_ShowAllNoteClick() {
    // Show all uses a fixed statement and no keyword.
    List("所有的資料擷取中, 請稍候", sql::SelectAllLiveNotes(), {});
}

void SearchPage::List(const char* progressText, const std::string& statement,
                      const std::string& keywordHex) {
    // Stored before the query, so they stay even when it fails; deleting all runs them again.
    m_lastStatement = statement;
    m_lastKeywordHex = keywordHex;
    m_progress->ShowProgressBox(progressText, kProgressColour, 0, &m_form, kProgressBarColour);
    // ClearNotePreview empties the result list too, so earlier rows are gone before the fill.
    ClearNotePreview();
    bool failed = false;
    try {
        m_results->FillNoteList(*m_count, statement, keywordHex);
    } catch (const std::exception&) {
        failed = true;
    }
    // The error message is shown only after the progress box has closed.
    m_progress->CloseProgressBox();
    if (failed) m_msgBox->ShowMessageBox("記事資料讀取失敗！", 1, &m_form, kMessageColour);
}

void SearchPage::ClearNotePreview() {
    // Empties the result list as well as the preview.
    m_results->Clear();
    m_preview->Clear();
}

void SearchPage::ShowPreview(const notestore::NoteKey& key) {
    std::optional<notestore::NoteRecord> note;
    try {
        // A failed read leaves `note` empty and the preview is cleared.
        note = notestore::ReadLiveNote(m_db, key);
    } catch (const std::exception&) {
    }
    if (note)
        m_preview->Show(*note);
    else
        m_preview->Clear();
}

void SearchPage::RefreshSearchItem(int year, int month, int buildId, int day) {
    // The key's fields go in year, month, day, build order, so the last two arguments swap places.
    m_results->RefreshItem({year, month, day, buildId});
}

void SearchPage::TPanel_FormColorSClick() {
    // The radio button and the panel share this handler; a click that
    // arrives while the menu is up does nothing.
    if (m_colorPanel->Tag == 1) return;
    // Tag stays 1 while Popup runs; the check above relies on it being reset afterwards.
    m_colorPanel->Tag = 1;
    const ui::Rect panel = m_colorPanel->BoundsInHost();
    // The menu opens below the panel's bottom-left corner, turned into screen coordinates from the
    // form's client area.
    POINT corner{panel.left, panel.top + panel.height};
    ClientToScreen(m_form.Handle(), &corner);
    m_colorMenu->Popup({corner.x, corner.y});
    // The colour radio button is checked once the menu closes, whether or not an item was picked.
    m_colorSome->SetChecked(true);
    m_colorPanel->Tag = 0;
}

void SearchPage::ChooseColor(int item) {
    // Items 1 to 12 set their standard colour and clear the caption; 13 sets white with the
    // caption Criteria looks for; any other number changes nothing.
    if (item >= 1 && item <= 12) {
        m_colorPanel->SetColor(sql::kStandardNoteColors[item - 1]);
        m_colorPanel->SetCaption("");
    } else if (item == 13) {
        m_colorPanel->SetColor(ui::clWhite);
        m_colorPanel->SetCaption(kOtherColour);
    }
}

void SearchPage::SetDatePickersEnabled(bool enabled) {
    m_beginDate->SetEnabled(enabled);
    m_endDate->SetEnabled(enabled);
}

void SearchPage::SetTimePickersEnabled(bool enabled) {
    m_beginTime->SetEnabled(enabled);
    m_endTime->SetEnabled(enabled);
}

}  // namespace planner::mainwindow
