#include "planner/mainwindow/TTForm_Main.h"

#include <utility>

#include "messages/QuentaWindows.h"
#include "planner/lists/TTForm_Hint.h"
#include "planner/mainwindow/DayPlanClipboard.h"
#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/FeatureTips.h"
#include "planner/mainwindow/NoteCommands.h"
#include "planner/mainwindow/NoteClipboardCommands.h"
#include "planner/mainwindow/NoteMail.h"
#include "planner/mainwindow/SummaryMemoLookup.h"
#include "planner/mainwindow/PlanViews.h"
#include "planner/mainwindow/ProgramArt.h"
#include "planner/mainwindow/RecyclePage.h"
#include "planner/mainwindow/RunAtLogon.h"
#include "planner/mainwindow/ScreenCaptureFiles.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/mainwindow/SingleInstance.h"
#include "planner/mainwindow/SummaryMemoArea.h"
#include "planner/mainwindow/TTForm_CloseSystem.h"
#include "planner/mainwindow/TTForm_LastScreen.h"
#include "planner/mainwindow/TTForm_OverdueAlarm.h"
#include "planner/mainwindow/TitleBand.h"
#include "planner/mainwindow/TodayAlarmPanel.h"
#include "planner/mainwindow/TransferCommands.h"
#include "planner/messagepanel/TCNQuenta.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrayIcon.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "suite/popups/Edition.h"
#include "suite/popups/InfoBox.h"
#include "suite/popups/PopupRules.h"

namespace ui = platform::ui;
namespace win = platform::win;

namespace planner::mainwindow {
namespace {

constexpr ui::Size kClientSize{1012, 718};
constexpr ui::Rect kTitle{0, 0, 1012, 54};
constexpr ui::Rect kPageArea{0, 54, 1012, 664};
constexpr ui::Rect kLastScreenButton{938, 3, 22, 17};
constexpr ui::Rect kHelpButton{962, 3, 22, 17};
constexpr ui::Rect kHideButton{986, 3, 22, 17};
constexpr ui::Rect kMessagePanel{232, 22, 358, 20};
// Under the pages' alarm-list buttons, over the right of the page.
constexpr ui::Rect kTodayAlarmPanel{620, 94, 380, 300};
constexpr ui::TColor kMessagePanelColour = 16113102;
constexpr ui::TColor kPageColour = ui::RGBColor(246, 250, 255);

ui::SpeedButton& AddTitleButton(ui::Form& form, const char* name, const ui::Rect& area,
                                const char* caption, const char* hint) {
    auto& button = form.Add<ui::SpeedButton>(nullptr, name, area, caption);
    button.SetFlat(true);
    button.SetTransparent(true);
    button.SetFont({"新細明體", 10, ui::fsBold, ui::clWhite});
    button.SetHint(hint);
    button.SetCursor(ui::Cursor::HandPoint);
    return button;
}

// The last-screen button's picture, a small monitor (the start-up notice
// of a capture shows it too); fuchsia is left out when drawn.
ui::Picture MonitorGlyph() {
    return ui::PaintPicture({16, 16}, ui::clFuchsia, [](ui::Canvas& canvas) {
        canvas.FillRect({1, 2, 14, 10}, ui::clWhite);
        canvas.FillRect({2, 3, 12, 8}, ui::RGBColor(0, 96, 160));
        canvas.FillRect({6, 12, 4, 2}, ui::clWhite);
        canvas.FillRect({4, 14, 8, 1}, ui::clWhite);
    });
}

}  // namespace

TTForm_Main::TTForm_Main(MainWindowSetup setup)
    : Form("TTForm_Main", kClientSize, {.toolWindow = false}), m_setup(std::move(setup)) {
    QuitMessageLoop = [] { PostQuitMessage(0); };
    OpenLink = [](const std::string& link) { win::OpenLink(link); };
    WireSystemEvents();
    SetCaption(kDisplayName);
    SetColor(kPageColour);
    BuildTitle();
    m_tabs = std::make_unique<PageTabs>(*this);
    m_tabs->OnChanged = [this](MainPage page, PlanView view, PlanView previous) {
        ShowPage(page, view, previous);
    };
    BuildPages();
    BuildTray();
    BuildAlarms();

    suite::FillVersionInfo(m_version, suite::kDorvelIdentity);
    m_quenta->Init(&m_version, kMessagePanelColour);
    m_tipsCounter =
        suite::ReadSuiteInteger(suite::kRegToolsDorvel, suite::kIniDorvel, suite::kValueInit);

    // Centred, a little above the middle so the task bar does not cover it.
    const ui::Size screen = ui::ScreenSize();
    SetPosition(
        {(screen.width - kClientSize.width) / 2, (screen.height - (kClientSize.height + 30)) / 2});

    RunAtLogonCheck();
    OpenDatabase();
    CreateDialogs();

    OnShow = [this] { FormShow(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

TTForm_Main::~TTForm_Main() {
    ReleaseResources();
    m_notes.reset();  // note windows first: they may still tell the pages
    m_todayAlarms.reset();
    m_hint.reset();
    m_infoBox.reset();
    m_overdueAlarm.reset();
    m_lastScreen.reset();
    m_closeSystem.reset();
    m_edition.reset();
    m_tray.reset();
    m_planViews.reset();
    m_dayPage.reset();
    DestroyHandle();
}

void TTForm_Main::BuildTitle() {
    m_title = &Add<TitleBand>(nullptr, "TImage_Title", kTitle);
    m_title->OnMouseMove = [this](const ui::MouseEvent&) { TImage_TitleMouseMove(); };
    m_title->PaintEmblem = [](ui::Canvas& canvas, const ui::Rect& area) {
        DrawEmblem(canvas, area);
    };
    m_help = &AddTitleButton(*this, "TSpeedButton_Help", kHelpButton, "？", "Dorvel 重點功能提示");
    m_hide = &AddTitleButton(*this, "TSpeedButton_Hide", kHideButton, "－", "縮小常駐系統工具列");
    m_hide->OnClick = [this] { TSpeedButton_HideClick(); };
    m_lastScreenButton = &AddTitleButton(*this, "TSpeedButton_LastScreen", kLastScreenButton, "",
                                         "顯示最近一次 預約關機/重開機 前的桌面影像");
    m_lastScreenButton->SetGlyph(MonitorGlyph());
    m_lastScreenButton->OnClick = [this] { ShowLastScreen(); };
    m_help->OnClick = [this] { ShowFeatureTips(false); };
    // The start-up tips wait until the window has painted itself: a window
    // shown over it before that keeps the part under its transparent rim
    // unpainted on some systems.
    m_startTips = &AddTimer("TTimer_StartTips", 100);
    m_startTips->OnTimer = [this] {
        m_startTips->Stop();
        ShowFeatureTips(true);
    };
    m_quenta = &Add<TCNQuenta>(nullptr, "TCNQuenta_Msg", kMessagePanel);
}

void TTForm_Main::BuildPages() {
    m_dayPlan = &Add<ui::Panel>(nullptr, "TPanel_DayPlan", kPageArea);
    m_dayPlan->SetColor(kPageColour);
    m_dayPlan->SetBevel(ui::Bevel::None);
    m_dayPage = std::make_unique<DayPlanPage>(*this, *m_dayPlan, m_db, m_setup.programFolder);
    m_dayPage->OnBusyChanged = [this](bool busy) { SetLoading(busy); };
    m_dayPage->OnAddNote = [this] { NewNote(false); };
    m_dayPage->OnOpenNote = [this](const std::string& key) {
        // A note that cannot be opened is left alone.
        try {
            m_notes->OpenNote(key, true);
        } catch (...) {
        }
    };
    m_notes = std::make_unique<NoteWindows>(m_db, m_setup.programFolder, *this);
    BuildSearchPage();
    BuildPlanViews();

    m_todayAlarms = std::make_unique<TodayAlarmPanel>(*this, m_db, kTodayAlarmPanel);
    m_todayAlarms->Now = [this] { return Now(); };
    m_todayAlarms->OnOpenNote = [this](const std::string& key) {
        try {
            m_notes->OpenNote(key, true);
        } catch (...) {
        }
    };
    m_dayPage->OnShowTodayAlarms = [this] { ShowTodayAlarmList(); };
    m_dayPage->OnShowOverdueAlarms = [this] { FindOverdueAlarms(); };
    m_dayPage->OnHideTodayAlarms = [this] { m_todayAlarms->Hide(); };
    BuildMemos();
    BuildClipboard();
}

void TTForm_Main::SetLoading(bool busy) {
    // While strips are being built, nothing may start another load.
    for (const char* name : {"TSpeedButton_SearchPlan", "TSpeedButton_RecyclePlan"})
        if (auto* tab = Find<ui::SpeedButton>(name)) tab->SetEnabled(!busy);
    if (m_trayMenu)
        for (const char* name : {"TMenuItem_Open", "TMenuItem_ShowNote"})
            if (auto* item = m_trayMenu->FindItem(name)) item->Enabled = !busy;
    if (m_todayAlarms) m_todayAlarms->SetListEnabled(!busy);
    if (m_overdueAlarm) m_overdueAlarm->SetListEnabled(!busy);
}

void TTForm_Main::BuildTray() {
    m_tray = std::make_unique<ui::TrayIcon>(*this, "TTrayIcon_Hide");
    m_tray->SetTip(std::string(kDisplayName) + " " + suite::kDorvelIdentity.programName);
    m_tray->SetIcon(MakeProgramIcon(GetSystemMetrics(SM_CXSMICON)));
    m_tray->OnClick = [this] { RestoreFromTray(); };
    m_tray->OnRightClick = [this](ui::Point screen) { TTrayIcon_HideRightClick(screen); };

    // Items whose work is not part of the program yet are not offered.
    m_trayMenu = &AddPopupMenu("TPopupMenu_Hide");
    auto& reg = m_trayMenu->Add("TMenuItem_SetRegister", "常駐 Dorvel");
    reg.OnClick = [this] { TMenuItem_SetRegisterClick(); };
    BuildPreferenceItems();
    m_trayMenu->AddSeparator();
    m_trayMenu->Add("TMenuItem_Velkor", "  Velkor網站").OnClick = [this] {
        OpenLink(suite::MakerSiteLink(m_version.ProductCode));
    };
    m_trayMenu->Add("TMenuItem_Suggestion", "  建議事項").OnClick = [this] {
        OpenLink(suite::SuggestionMailLink(m_version.ProgramName));
    };
    m_trayMenu->Add("TMenuItem_About", "  關於系統").OnClick = [this] {
        if (m_edition) m_edition->ShowEdition();
    };
    m_trayMenu->AddSeparator();
    m_trayMenu->Add("TMenuItem_Open", "開啟主畫面").OnClick = [this] { RestoreFromTray(); };
    m_trayMenu->AddSeparator();
    BuildShowNoteMenu();
    m_trayMenu->AddSeparator();
    auto& add = m_trayMenu->Add("TMenuItem_AddNote", "新增今日記事");
    add.ShortcutText = "Alt+A";
    add.OnClick = [this] { NewNote(true); };
    m_trayMenu->AddSeparator();
    m_trayMenu->Add("TMenuItem_Close", "  結束系統").OnClick = [this] { ShowCloseDialog(); };
}

void TTForm_Main::CreateDialogs() {
    m_edition = std::make_unique<suite::TTForm_Edition>(m_version, this);
    m_closeSystem = std::make_unique<TTForm_CloseSystem>();
    m_overdueAlarm = std::make_unique<TTForm_OverdueAlarm>(m_db);
    m_overdueAlarm->Now = [this] { return Now(); };
    m_overdueAlarm->OpenNote = [this](const std::string& key) {
        return m_notes->OpenNote(key, true) != nullptr;
    };
    m_lastScreen = std::make_unique<TTForm_LastScreen>();
    m_infoBox = std::make_unique<suite::TTForm_InfoBox>();
    m_hint = std::make_unique<TTForm_Hint>();
    m_closeSystem->OnExitRequested = [this](bool force) {
        if (force)
            EndProgramNow();
        else
            ExitProgram();
    };
}

void TTForm_Main::OpenDatabase() {
    const notestore::Notifier notify = m_setup.notify ? m_setup.notify : [](const std::string&) {};
    try {
        if (!notestore::OpenOrRecoverDatabase(m_db, m_setup.programFolder, notify, kDisplayName,
                                              &m_origin))
            return;
    } catch (const platform::db::DbError& error) {
        // Not the file's fault: it is left as it is, and the user learns why.
        m_db.Close();
        m_databaseUnavailable = notestore::DatabaseUnavailableMessage(error, kDisplayName);
        return;
    }
    m_dayPage->RefreshDayPage();  // today's notes
    m_memos->RefreshMemoArea();   // and the week memo of today
    // Today's alarms with the day the views show: the timer's first tick
    // must not take the views for another day's and move them.
    LoadTodayAlarms();
}

void TTForm_Main::FormCreate() {
    m_hotKeyRegistered = RegisterHotKey(Handle(), HOTKEY_NEW_NOTE, MOD_ALT, 'A') != FALSE;
    LoadTodayAlarms();
    // Registers with a running message viewer, or starts it hidden.
    m_quenta->CallQuenta(messages::WM_QUENTA_HIDE);
}

void TTForm_Main::FormShow() {
    if (m_shownOnce) return;
    m_shownOnce = true;
    if (m_tipsCounter > 0) m_startTips->Start();
    // Its ninth tick shows the tray icon, its eighth lets the title strip
    // collapse: by then the window has painted itself.
    FindOverdueAlarms();
    LoadPreferenceTicks();
    ShowPinnedNotesAtStart();
    m_alarmTimer->Start();
    RecoverNoteDrafts();
    ShowScreenNotice();
}

void TTForm_Main::ShowScreenNotice() {
    constexpr unsigned kScreenNoticeMs = 20000;
    const auto line = TakeScreenNotice(m_setup.programFolder);
    if (!line) return;
    m_infoBox->ShowInfoBox(
        "Dorvel 擷取桌面影像通知", "按此開啟", 0, kScreenNoticeMs, &m_lastScreenButton->Glyph(),
        [this] { ShowLastScreen(); }, *line);
    m_infoBox->ShowNoActivate();
}

void TTForm_Main::ShowLastScreen() {
    constexpr ui::TColor kMessageColour = 15133695;
    if (!m_lastScreen->LoadLastScreen(m_setup.programFolder)) {
        m_notes->ShowMessage(kMsgNoLastScreen, 1, nullptr, kMessageColour);
        return;
    }
    m_todayAlarms->Hide();
    m_lastScreen->ShowLastScreen();
}

void TTForm_Main::ShowFeatureTips(bool fromStartUp) {
    constexpr ui::TColor kTipsColour = 8404992;
    const ui::Size screen = ui::ScreenSize();
    m_hint->ShowHintBubble(kTipsColour, FeatureTipsText(fromStartUp, m_tipsCounter), 0,
                           screen.height / 2 + 250, screen.width / 2 - 100);
    // The pointer waits on the "X" that closes the tips.
    const ui::Point close = m_hint->CloseMarkCentre();
    SetCursorPos(close.x, close.y);
}

void TTForm_Main::FormClose(ui::CloseAction& action) {
    // The window never closes by itself: the close dialog decides.
    action = ui::CloseAction::None;
    ShowCloseDialog();
}

void TTForm_Main::ShowCloseDialog() {
    m_closeSystem->Show();
}

void TTForm_Main::TTrayIcon_HideRightClick(ui::Point screen) {
    m_trayMenu->FindItem("TMenuItem_SetRegister")->Checked = m_runAtLogonTicked;
    // The menu must belong to the foreground window, or it stays open when
    // the user clicks elsewhere.
    SetForegroundWindow(Handle());
    m_trayMenu->Popup(screen);
}

void TTForm_Main::ShowPage(MainPage page, PlanView view, PlanView previousView) {
    m_todayAlarms->Hide();
    m_dayPlan->SetVisible(page == MainPage::Plan && view == PlanView::Day);
    m_searchPlan->SetVisible(page == MainPage::Search);
    m_recyclePlan->SetVisible(page == MainPage::Recycle);
    if (page == MainPage::Search) {
        m_searchPage->EnterPage();
        ResetMemoLookup();
    }
    if (page == MainPage::Recycle) m_recyclePage->EnterPage();
    if (page == MainPage::Plan && m_dayPageStale) {
        m_dayPageStale = false;
        m_dayPage->RefreshDayPage();
    }
    if (m_planViews) m_planViews->ShowView(page, view, previousView);
}

void TTForm_Main::TImage_TitleMouseMove() {
    // Moving over the title of a visible window while another program is
    // active gives the window the focus back.
    if (Visible() && !ui::IsApplicationActive()) Activate();
}

void TTForm_Main::TSpeedButton_HideClick() {
    MinimiseToTray();
}

void TTForm_Main::MinimiseToTray() {
    // The icon may not show yet (the alarm timer shows it on its ninth
    // tick): without it the window could not be brought back.
    ShowTrayIcon();
    Hide();
}

void TTForm_Main::RestoreFromTray() {
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    Show();
    SetForegroundWindow(Handle());
}

void TTForm_Main::RunAtLogonCheck() {
    const REGSAM access = KEY_QUERY_VALUE | KEY_SET_VALUE;
    bool ok = false;
    RunAtLogonAction action;
    if (auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, kRunKeyPath, access)) {
        action = DecideRunAtLogon(key->ReadString(kRunValueName), m_runAtLogonTicked,
                                  m_setup.programPath);
        ok = !action.writePath || key->WriteString(kRunValueName, m_setup.programPath);
    }
    if (!ok) {
        // One more try at switching the option on; without it the tick goes.
        auto key = win::RegistryKey::Create(HKEY_LOCAL_MACHINE, kRunKeyPath, access);
        action.ticked = key && key->WriteString(kRunValueName, m_setup.programPath);
    }
    m_runAtLogonTicked = action.ticked;
}

void TTForm_Main::SetRunAtLogon(bool on) {
    auto key =
        win::RegistryKey::Create(HKEY_LOCAL_MACHINE, kRunKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (key && key->WriteString(kRunValueName, on ? m_setup.programPath : kRunSwitchedOff))
        m_runAtLogonTicked = on;
}

void TTForm_Main::EndProgramNow() {
    if (m_ended) return;
    m_ended = true;
    m_quenta->CloseQuenta();
    int stored = 0;
    if (TipsCounterToStore(m_tipsCounter, stored)) {
        suite::WriteSuiteInteger(suite::kRegToolsDorvel, suite::kIniDorvel, suite::kValueInit,
                                 stored);
        m_tipsCounter = stored;
    }
    if (QuitMessageLoop) QuitMessageLoop();
}

void TTForm_Main::ReleaseResources() noexcept {
    if (m_released) return;
    m_released = true;
    if (m_hotKeyRegistered && Handle()) UnregisterHotKey(Handle(), HOTKEY_NEW_NOTE);
    m_hotKeyRegistered = false;
    if (m_db.IsOpen()) notestore::RefreshBackupCopy(m_db, m_setup.programFolder, m_origin);
    if (m_tray) m_tray->SetVisible(false);
}

void TTForm_Main::WireSystemEvents() {
    OnHotKey = [this](int id) {
        if (id == HOTKEY_NEW_NOTE) HotKeyNewNote();
    };
    OnAppMessage = [this](const ui::AppMessage& message) {
        // A second start hands over with both values set to the message.
        if (message.id != WM_RESTORE_DORVEL || message.first != WM_RESTORE_DORVEL ||
            message.second != WM_RESTORE_DORVEL) {
            return false;
        }
        try {
            RestoreFromTray();
        } catch (...) {
            TerminateRunningInstances(kDisplayName);
        }
        return true;
    };
    OnQueryEndSession = [this] {
        // A log-off or shutdown ends the program without asking about
        // unsaved notes: they are kept as drafts for the next start, and
        // the answer lets Windows go on.
        KeepUnsavedNotes();
        EndProgramNow();
        return true;
    };
    OnEndSession = [this](bool ending) {
        if (!ending) return;
        KeepUnsavedNotes();
        EndProgramNow();
        // The process may end as soon as this returns.
        ReleaseResources();
    };
}

}  // namespace planner::mainwindow
