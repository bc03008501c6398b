#include "planner/mainwindow/DayPlanPage.h"

#include <windows.h>

#include <algorithm>
#include <exception>

#include "planner/mainwindow/DayPlanIcons.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/NoteRecord.h"
#include "planner/text/DayPlanText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"

namespace planner::mainwindow {

namespace {

// Geometry of the page, in TPanel_DayPlan's client pixels (1012 x 664).
constexpr ui::Rect kCalendar{4, 11, 348, 293};
// The title strip covers the calendar's row of year and month controls
// until it collapses.
constexpr ui::Rect kTitleStrip{0, 0, 356, 44};
constexpr int kTitleExpanded = 44;
constexpr int kTitleCollapsed = 13;
constexpr ui::Rect kDayLabel{10, 3, 340, 21};
constexpr ui::Rect kLunarLabel{10, 24, 340, 17};
// Kept free for the summary memos.
constexpr ui::Rect kMemoArea{4, 312, 348, 346};
constexpr ui::Rect kAddNote{376, 8, 32, 32};
constexpr ui::Rect kPreMonth{428, 12, 64, 24};
constexpr ui::Rect kPreDay{496, 12, 64, 24};
constexpr ui::Rect kShowToday{564, 12, 128, 24};
constexpr ui::Rect kNextDay{696, 12, 64, 24};
constexpr ui::Rect kNextMonth{764, 12, 64, 24};
constexpr ui::Rect kTodayAlarms{840, 12, 28, 24};
constexpr ui::Rect kOverdueAlarms{872, 12, 28, 24};
// 587-wide strips at x 7, their margin, the box's edge and scroll bar.
constexpr ui::Rect kNoteList{376, 46, 622, 612};
// Strips this close to the view are placed; the others wait hidden.
constexpr int kReachMargin = kStripPitch;
constexpr ui::Rect kNoNote{7, 24, 587, 24};

constexpr ui::TColor kPageColor = ui::RGBColor(236, 241, 248);
constexpr ui::TColor kTitleColor = ui::RGBColor(252, 248, 232);
constexpr ui::TColor kTitleBorder = ui::RGBColor(196, 180, 140);
constexpr ui::TColor kDayTextColor = 4194304;  // RGB 0, 0, 64
constexpr ui::TColor kLunarTextColor = ui::RGBColor(128, 64, 0);
constexpr ui::TColor kListColor = ui::RGBColor(246, 248, 252);

constexpr char kNoNoteText[] = "本日尚無記事, 請選擇上方「＋」或 隨時 按下 Alt+A 新增";

// Runs `restore` at the end of the scope.
template <typename F>
class AtScopeEnd {
public:
    explicit AtScopeEnd(F restore) : m_restore(std::move(restore)) {}
    ~AtScopeEnd() { m_restore(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    F m_restore;
};

}  // namespace

std::optional<bool> LoadPictureInto(ui::Image& image, std::string_view path) {
    // The file's own first bytes decide whether it is a JPEG or a bitmap,
    // so a photo under another extension still shows.
    // Drawn into the image's place only: decoded no larger than covers it.
    const ui::Rect client = image.ClientRect();
    ui::Size size;
    const std::optional<ui::Picture> source =
        ui::Picture::LoadFromFile(path, client.GetSize(), &size);
    if (!source || source->Empty()) return std::nullopt;
    ui::Picture scaled = ui::PaintPicture(client.GetSize(), ui::clWhite, [&](ui::Canvas& canvas) {
        canvas.DrawPicture(*source, client);
    });
    if (scaled.Empty()) return std::nullopt;
    image.SetStretch(true);
    image.SetPicture(std::move(scaled));
    return size.width > size.height;
}

DayPlanPage::DayPlanPage(ui::Form& form, ui::Panel& page, platform::db::Database& db,
                         std::string programFolder)
    : m_form(form), m_page(page), m_db(db), m_programFolder(std::move(programFolder)) {
    m_page.SetColor(kPageColor);
    // Over the page and the calendar the strip expands only outside its
    // expanded rectangle: the calendar's input boxes and the gaps around
    // them lie inside it, where the collapsed strip uncovered them.
    m_page.OnMouseMove = [this](const ui::MouseEvent& e) { ExpandTitleStripOutside(e.position); };

    m_calendar = &form.Add<TCNCalendar>(&page, "TCNCalendar_All", kCalendar);
    m_calendar->OnMouseMove = [this](const ui::MouseEvent& e) {
        ExpandTitleStripOutside({e.position.x + kCalendar.left, e.position.y + kCalendar.top});
    };
    auto dayChanged = [this](ui::Control&) { TCNCalendar_AllDayClick(); };
    m_calendar->OnYearChange = dayChanged;
    m_calendar->OnMonthChange = dayChanged;
    m_calendar->OnListDayChange = dayChanged;
    m_calendar->OnDayClick = dayChanged;

    m_memoArea = &form.Add<ui::Panel>(&page, "TPanel_MemoArea", kMemoArea);
    m_memoArea->SetTransparent(true);

    m_titleStrip = &form.Add<ui::Panel>(&page, "TPanel_DayTitle", kTitleStrip);
    m_titleStrip->SetColor(kTitleColor);
    m_titleStrip->SetBorderColor(kTitleBorder);
    m_dayLabel = &form.Add<ui::Label>(m_titleStrip, "TLabel_Day", kDayLabel);
    m_dayLabel->SetFont({"新細明體", 12, ui::fsBold, kDayTextColor});
    m_dayLabel->SetLayout(ui::Layout::Centre);
    m_lunarLabel = &form.Add<ui::Label>(m_titleStrip, "TLabel_CDay", kLunarLabel);
    m_lunarLabel->SetFont({"新細明體", 9, 0, kLunarTextColor});
    m_lunarLabel->SetLayout(ui::Layout::Centre);
    auto collapse = [this](const ui::MouseEvent&) { CollapseTitleStrip(); };
    m_titleStrip->OnMouseMove = collapse;
    m_dayLabel->OnMouseMove = collapse;
    m_lunarLabel->OnMouseMove = collapse;

    m_addNote = &form.Add<ui::SpeedButton>(&page, "TSpeedButton_AddNote", kAddNote, "＋");
    m_addNote->SetFont({"新細明體", 16, ui::fsBold, ui::RGBColor(0, 96, 0)});
    m_addNote->SetHint("新增一筆記事(Alt+A)");
    m_addNote->SetCursor(ui::Cursor::HandPoint);
    m_addNote->OnClick = [this] {
        if (OnHideTodayAlarms) OnHideTodayAlarms();
        if (OnAddNote) OnAddNote();
    };

    // The alarm lists: today's alarms (the panel over the page) and the
    // alarms overdue since the previous check.
    struct AlarmButton {
        const char* name;
        const char* hint;
        ui::Rect bounds;
        NoteIconKind picture;
        std::function<void()> DayPlanPage::*handler;
    };
    const AlarmButton alarmButtons[] = {
        {"TSpeedButton_ShowTodayAlarm", "顯示今日鬧鈴清單", kTodayAlarms,
         NoteIconKind::AlarmSpeaker, &DayPlanPage::OnShowTodayAlarms},
        {"TSpeedButton_ShowOverdueAlarm", "顯示系統關閉後, 過期鬧鈴清單", kOverdueAlarms,
         NoteIconKind::AlarmSilent, &DayPlanPage::OnShowOverdueAlarms},
    };
    for (const AlarmButton& b : alarmButtons) {
        ui::SpeedButton& button = form.Add<ui::SpeedButton>(&page, b.name, b.bounds, "");
        button.SetFlat(false);
        button.SetGlyph(NoteIconPicture(b.picture));
        button.SetHint(b.hint);
        button.SetCursor(ui::Cursor::HandPoint);
        button.OnClick = [this, handler = b.handler] {
            if (this->*handler) (this->*handler)();
        };
    }

    struct NavButton {
        const char* name;
        const char* caption;
        ui::Rect bounds;
        void (DayPlanPage::*handler)();
    };
    const NavButton buttons[] = {
        {"TSpeedButton_PreMonth", "前一月", kPreMonth, &DayPlanPage::TSpeedButton_PreMonthClick},
        {"TSpeedButton_PreDay", "上一日", kPreDay, &DayPlanPage::TSpeedButton_PreDayClick},
        {"TSpeedButton_ShowTodayNoteList", "顯示今日行事曆", kShowToday,
         &DayPlanPage::TSpeedButton_ShowTodayNoteListClick},
        {"TSpeedButton_NextDay", "下一日", kNextDay, &DayPlanPage::TSpeedButton_NextDayClick},
        {"TSpeedButton_NextMonth", "後一月", kNextMonth, &DayPlanPage::TSpeedButton_NextMonthClick},
    };
    for (const NavButton& b : buttons) {
        ui::SpeedButton& button = form.Add<ui::SpeedButton>(&page, b.name, b.bounds, b.caption);
        button.SetFlat(false);
        button.SetFont({"新細明體", 9, 0, kDayTextColor});
        button.SetCursor(ui::Cursor::HandPoint);
        button.OnClick = [this, handler = b.handler] { (this->*handler)(); };
        m_navigation.push_back(&button);
    }

    m_list = &form.Add<ui::ScrollBox>(&page, "TScrollBox_NoteList", kNoteList);
    m_list->SetColor(kListColor);
    m_list->OnMouseDown = [this](const ui::MouseEvent&) { m_popup->Tag = 0; };
    m_list->OnMouseMove = [this](const ui::MouseEvent&) { ExpandTitleStrip(); };
    // The page places the strips: a scroll moves only those near the view.
    m_list->SetOwnerPlacement(true);
    m_list->OnScroll = [this] { PlaceStrips(); };
    m_noNote = &m_list->Add<ui::Label>(nullptr, "TRzLabel_ShowNoNote", kNoNote, kNoNoteText);
    m_noNote->SetFont({"新細明體", 10, 0, ui::RGBColor(128, 128, 128)});
    m_noNote->SetAlignment(ui::Alignment::Centre);
    m_noNote->SetLayout(ui::Layout::Centre);
    m_noNote->SetVisible(false);

    // Its items come with the commands on notes; Tag 1 while it refers to a strip.
    m_popup = &form.AddPopupMenu("TPopupMenu_NoteList");

    m_events.Select = [this](C_MyNoteView& view) { SelectNoteView(view); };
    m_events.Open = [this](C_MyNoteView& view) {
        if (!OnOpenNote) return;
        try {
            OnOpenNote(view.NoteKey);
        } catch (const std::exception&) {
            // A note that cannot be opened is left alone.
        }
    };
    m_events.ContextMenu = [this](C_MyNoteView&, ui::Point screen) {
        // After the click is handled: a command of the menu may rebuild the
        // strips, the one clicked with them.
        ui::PostUiTask([alive = std::weak_ptr<bool>(m_alive), this, screen] {
            if (!alive.expired() && !m_popup->Items().empty()) m_popup->Popup(screen);
        });
    };
    m_events.PointerMoved = [this] { ExpandTitleStrip(); };

    m_calendar->Show(true, true);
    SetCalendarInputsShown(false);
}

DayPlanPage::~DayPlanPage() {
    ++m_loadGeneration;
    ClearStrips();
}

void DayPlanPage::TCNCalendar_AllDayClick() {
    if (SuppressCalendarEvents) return;
    RefreshDayPage();
    if (OnRefreshMemoArea) OnRefreshMemoArea();
}

void DayPlanPage::RefreshDayPage() {
    SuppressCalendarEvents = false;
    const TCNCalendar& cal = *m_calendar;
    m_dayLabel->SetCaption(DayTitleText(cal.OutYear, cal.OutMonth, cal.OutDay));
    m_lunarLabel->SetCaption(LunarTitleText(cal.CYearInfo, cal.CMonthInfo, cal.CDayInfo));
    m_shown = calendar::Date{cal.OutYear, cal.OutMonth, cal.OutDay};
    LoadDayNotes(cal.OutYear, cal.OutMonth, cal.OutDay);
}

void DayPlanPage::LoadDayNotes(int year, int month, int day) {
    const unsigned generation = ++m_loadGeneration;
    // The rows are read whole first (the store closes the result): the
    // message loop runs between strips, and whatever it runs may use the
    // one query object.
    std::vector<notestore::NoteRecord> rows;
    try {
        rows = notestore::ReadDayNotes(m_db, year, month, day);
    } catch (const std::exception&) {
        // the page shows an empty day rather than half of one
    }
    ClearStrips();
    m_list->ScrollTo(0);
    m_noNote->SetVisible(false);
    SetBusy(true);
    m_noteViews.reserve(rows.size());
    for (const notestore::NoteRecord& note : rows) {
        AddStrip(note);
        const std::weak_ptr<bool> alive = m_alive;
        ui::ProcessMessages();
        // The page is gone, or a load started meanwhile has replaced this one.
        if (alive.expired() || generation != m_loadGeneration) return;
    }
    UpdateListHeight();
    if (rows.empty()) m_noNote->SetVisible(true);
    SetBusy(false);
    if (OnDayListed) OnDayListed();
}

C_MyNoteView& DayPlanPage::AddStrip(const notestore::NoteRecord& note) {
    auto view = std::make_unique<C_MyNoteView>(*m_list, NoteViewCount() + 1, m_events);
    view->Fill(note, m_programFolder);
    m_noteViews.push_back(std::move(view));
    PlaceStrip(*m_noteViews.back());
    return *m_noteViews.back();
}

void DayPlanPage::UpdateListHeight() {
    m_list->SetContentHeight(m_noteViews.empty() ? 0
                                                 : m_noteViews.back()->FrameInContent().Bottom());
}

bool DayPlanPage::NearView(const C_MyNoteView& view) const {
    // By the strip's place in the content: the bounds of a strip out of
    // reach are those it had when it left.
    const ui::Rect frame = view.FrameInContent();
    const int top = frame.top - m_list->ScrollPos();
    return top + frame.height > -kReachMargin && top < m_list->ClientSize().height + kReachMargin;
}

NoteMemo& DayPlanPage::SpareTextWindow() {
    if (!m_spareTextWindows.empty()) {
        NoteMemo* memo = m_spareTextWindows.back();
        m_spareTextWindows.pop_back();
        return *memo;
    }
    NoteMemo& memo = m_list->Add<NoteMemo>(nullptr, {}, ui::Rect{}, m_events);
    memo.SetVisible(false);
    m_textWindows.push_back(&memo);
    return memo;
}

void DayPlanPage::PlaceStrip(C_MyNoteView& view) {
    if (view.Placed() || !NearView(view)) return;
    view.ShowAtPlace(SpareTextWindow());
    m_placed.push_back(&view);
}

void DayPlanPage::PlaceStrips() {
    // Those that left the reach first, so the ones coming in get their windows.
    std::erase_if(m_placed, [this](C_MyNoteView* view) {
        if (NearView(*view)) return false;
        m_spareTextWindows.push_back(view->Park());
        return true;
    });
    const int pos = m_list->ScrollPos();
    // Each text window moves onto ground the one before it has just left,
    // never over one not moved yet, which would have to be drawn again:
    // top first when the strips go up, bottom first when they go down.
    std::sort(m_placed.begin(), m_placed.end(),
              [](const C_MyNoteView* a, const C_MyNoteView* b) { return a->Index < b->Index; });
    const bool up = !m_placed.empty() && m_placed.front()->FrameInContent().top - pos <
                                             m_placed.front()->Frame->Bounds().top;
    if (up) {
        for (C_MyNoteView* view : m_placed) view->ShowAtPlace(*view->Content);
    } else {
        for (auto it = m_placed.rbegin(); it != m_placed.rend(); ++it) {
            (*it)->ShowAtPlace(*(*it)->Content);
        }
    }
    if (m_noteViews.empty()) return;
    // Strips lie kStripPitch apart from the top of the content.
    const int height = m_list->ClientSize().height;
    const int first = std::max(0, (pos - kReachMargin) / kStripPitch - 1);
    const int last = std::min(NoteViewCount() - 1, (pos + height + kReachMargin) / kStripPitch + 1);
    for (int i = first; i <= last; ++i) PlaceStrip(*m_noteViews[size_t(i)]);
}

void DayPlanPage::ClearStrips() {
    m_selected = nullptr;
    m_placed.clear();
    m_popup->Tag = 0;
    // A strip lets go of its text window as it goes; the windows follow.
    m_noteViews.clear();
    for (NoteMemo* memo : m_textWindows) m_list->Remove(*memo);
    m_textWindows.clear();
    m_spareTextWindows.clear();
    UpdateListHeight();
}

void DayPlanPage::SetBusy(bool busy) {
    m_list->SetEnabled(!busy);
    m_calendar->SetEnabled(!busy);
    for (ui::Control* input : {static_cast<ui::Control*>(m_calendar->YearEdit),
                               static_cast<ui::Control*>(m_calendar->CYearEdit),
                               static_cast<ui::Control*>(m_calendar->MonthBox),
                               static_cast<ui::Control*>(m_calendar->DayBox)}) {
        if (input) input->SetEnabled(!busy);
    }
    m_titleStrip->SetEnabled(!busy);
    // The buttons that would start another load wait for this one.
    for (ui::SpeedButton* button : m_navigation) button->SetEnabled(!busy);
    if (OnBusyChanged) OnBusyChanged(busy);
}

C_MyNoteView* DayPlanPage::FindNoteView(const std::string& noteKey) const {
    for (const auto& view : m_noteViews) {
        if (view->NoteKey == noteKey) return view.get();
    }
    return nullptr;
}

std::optional<notestore::NoteRecord> DayPlanPage::ReadLiveNote(const notestore::NoteKey& key) {
    try {
        return notestore::ReadLiveNote(m_db, key);
    } catch (const std::exception&) {
        // Read as a note no longer there: its strip stays as it is.
        return std::nullopt;
    }
}

void DayPlanPage::RefreshNoteView(int year, int month, int buildId, int day) {
    const notestore::NoteKey key{year, month, day, buildId};
    C_MyNoteView* view = FindNoteView(notestore::MakeNoteKey(key));
    if (!view) return;
    const std::optional<notestore::NoteRecord> note = ReadLiveNote(key);
    if (!note) return;
    view->Fill(*note, m_programFolder);
    if (view == m_selected) {
        // Still the selected strip: it keeps its selection frame, and gets
        // its new colour back when another is selected.
        m_selectedFrameColor = view->FrameColor();
        view->SetFramePen(kSelectedFrameColor, 3);
    }
}

void DayPlanPage::AppendNoteView(int year, int month, int buildId, int day) {
    const notestore::NoteKey key{year, month, day, buildId};
    if (FindNoteView(notestore::MakeNoteKey(key))) {
        RefreshNoteView(year, month, buildId, day);
        return;
    }
    if (!ShowsDate(year, month, day)) return;
    const std::optional<notestore::NoteRecord> note = ReadLiveNote(key);
    if (!note) return;
    m_noNote->SetVisible(false);
    AddStrip(*note);
    UpdateListHeight();
}

void DayPlanPage::MarkStripAlarmDone(int year, int month, int buildId, int day) {
    if (C_MyNoteView* view = FindNoteView(notestore::MakeNoteKey(year, month, day, buildId))) {
        view->MarkAlarmDone();
    }
}

std::pair<std::string, std::string> DayPlanPage::LastNoteTimes() const {
    if (m_noteViews.empty()) return {"0:0", "0:0"};
    const C_MyNoteView& last = *m_noteViews.back();
    return {last.BeginTime->Caption(), last.EndTime->Caption()};
}

bool DayPlanPage::ShowsDate(int year, int month, int day) const {
    const calendar::Date shown = m_shown.value_or(
        calendar::Date{m_calendar->OutYear, m_calendar->OutMonth, m_calendar->OutDay});
    return shown == calendar::Date{year, month, day};
}

void DayPlanPage::SelectNoteView(C_MyNoteView& view) {
    m_popup->Tag = 1;
    // Selecting the selected strip again changes nothing: its remembered
    // colour must stay the note's own.
    if (m_selected == &view) return;
    if (m_selected) m_selected->SetFramePen(m_selectedFrameColor, 1);
    m_selectedFrameColor = view.FrameColor();
    view.SetFramePen(kSelectedFrameColor, 3);
    m_selected = &view;
}

void DayPlanPage::ClearSelection() {
    if (m_selected) m_selected->SetFramePen(m_selectedFrameColor, 1);
    m_selected = nullptr;
    m_popup->Tag = 0;
}

void DayPlanPage::Navigate(void (TCNCalendar::*step)(int)) {
    SuppressCalendarEvents = true;
    AtScopeEnd release([this] { SuppressCalendarEvents = false; });
    (m_calendar->*step)(m_calendar->OutDay);
    RefreshAfterMove();
}

void DayPlanPage::MoveToDay(int year, int month, int day) {
    SuppressCalendarEvents = true;
    AtScopeEnd release([this] { SuppressCalendarEvents = false; });
    m_calendar->SetDate({year, month, day});
    RefreshAfterMove();
}

void DayPlanPage::RefreshAfterMove() {
    RefreshDayPage();
    if (OnRefreshMemoArea) OnRefreshMemoArea();
}

void DayPlanPage::TSpeedButton_PreMonthClick() {
    Navigate(&TCNCalendar::GetPreMonth);
}

void DayPlanPage::TSpeedButton_NextMonthClick() {
    Navigate(&TCNCalendar::GetNextMonth);
}

void DayPlanPage::TSpeedButton_PreDayClick() {
    Navigate(&TCNCalendar::GetPreDay);
}

void DayPlanPage::TSpeedButton_NextDayClick() {
    Navigate(&TCNCalendar::GetNextDay);
}

void DayPlanPage::TSpeedButton_ShowTodayNoteListClick() {
    if (OnHideTodayAlarms) OnHideTodayAlarms();
    {
        // One refresh for the new date, not one per part of it.
        SuppressCalendarEvents = true;
        AtScopeEnd release([this] { SuppressCalendarEvents = false; });
        m_calendar->SetDate(m_calendar->Today());
    }
    RefreshAfterMove();
}

void DayPlanPage::SetTitleStripArmed() {
    m_titleStrip->Tag = 1;
}

bool DayPlanPage::TitleStripCollapsed() const {
    return m_titleStrip->Bounds().height == kTitleCollapsed;
}

void DayPlanPage::CollapseTitleStrip() {
    if (m_titleStrip->Tag != 1 || TitleStripCollapsed()) return;
    m_titleStrip->SetSize({kTitleStrip.width, kTitleCollapsed});
    SetCalendarInputsShown(true);
}

void DayPlanPage::ExpandTitleStripOutside(ui::Point onPage) {
    if (!kTitleStrip.Contains(onPage)) ExpandTitleStrip();
}

void DayPlanPage::ExpandTitleStrip() {
    if (!TitleStripCollapsed()) return;
    m_titleStrip->SetSize({kTitleStrip.width, kTitleExpanded});
    SetCalendarInputsShown(false);
}

void DayPlanPage::SetCalendarInputsShown(bool shown) {
    // The spin boxes and drop-downs are windows, which no windowless strip
    // can cover: under the expanded strip they hide.
    for (ui::Control* input : {static_cast<ui::Control*>(m_calendar->YearEdit),
                               static_cast<ui::Control*>(m_calendar->CYearEdit),
                               static_cast<ui::Control*>(m_calendar->MonthBox),
                               static_cast<ui::Control*>(m_calendar->DayBox)}) {
        if (input) input->SetVisible(shown);
    }
}

}  // namespace planner::mainwindow
