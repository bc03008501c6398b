#pragma once
// The main window of Dorvel: a borderless 1012 × 718 window dragged by its
// title band, with the page tabs at the top right, the pages below, the
// tray icon and its menu, the global hot key Alt+A, and the ways the program
// ends. It owns the note database connection for the whole run.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "planner/alarms/AlarmScheduler.h"
#include "planner/mainwindow/PageTabs.h"
#include "planner/mainwindow/StartupLists.h"
#include "planner/notes/NoteWindows.h"
#include "planner/notestore/NoteDatabase.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "suite/VersionInfo.h"

namespace platform::ui {
class Image;
class Timer;
class TrayIcon;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class Shape;
class SpeedButton;
}  // namespace platform::ui

namespace platform::win {
class PowerControl;
}

namespace suite {
class TTForm_Edition;
class TTForm_InfoBox;
}  // namespace suite

namespace planner {
class TCNQuenta;
class TTForm_Hint;
}  // namespace planner

namespace planner::mainwindow {

class DayPlanPage;
class SearchPage;
class RecyclePage;
class NoteCommands;
class TransferCommands;
class SummaryMemoArea;
class SummaryMemoLookup;
class NoteClipboardCommands;
class DayPlanClipboard;
class NoteMailer;
class PlanViews;
class TitleBand;
class TodayAlarmPanel;
class TTForm_CloseSystem;
class TTForm_OverdueAlarm;
class TTForm_LastScreen;

// Sent by a second start to the running program, with both parameters
// equal to the message number.
inline constexpr UINT WM_RESTORE_DORVEL = 0x8065;
// The global hot key Alt+A that opens a new note.
inline constexpr int HOTKEY_NEW_NOTE = 22000;

inline constexpr char kDisplayName[] = "Dorvel";

// Where the main window runs and what it may touch; tests point it at their
// own folders and record its messages.
struct MainWindowSetup {
    std::string programFolder;  // UTF-8, without a trailing separator
    std::string programPath;    // the running program, for the log-on value
    // Shows the database recovery's messages (the plain system box).
    notestore::Notifier notify;
};

class TTForm_Main : public platform::ui::Form, public NoteWindowsHost, public alarms::AlarmHost {
public:
    explicit TTForm_Main(MainWindowSetup setup);
    ~TTForm_Main() override;

    // False when no database could be opened or made: the user has been
    // told, and the program ends without showing the window.
    bool DatabaseReady() const noexcept { return m_db.IsOpen(); }
    // Why no database is open when that is not the file's fault (it is held
    // by another program, or the disk failed); empty otherwise. The caller
    // shows it in the suite's message box and ends the program.
    const std::string& DatabaseUnavailable() const noexcept { return m_databaseUnavailable; }
    platform::db::Database& Query() noexcept { return m_db; }
    const suite::SYSTEM_VERSION_INFO& VersionInfo() const noexcept { return m_version; }
    const std::string& ProgramFolder() const noexcept { return m_setup.programFolder; }

    // The create event: registers the hot key and shows today.
    void FormCreate();

    // A new note: for today, or for the day chosen in the calendar.
    void NewNote(bool forToday);
    // Alt+A: for today while the window is in the tray or another tab than
    // the plan tab shows, for the chosen day otherwise.
    void HotKeyNewNote();
    NoteWindows& Notes() noexcept { return *m_notes; }
    // After a note window stored its note: the pages that show its day.
    void NoteSaved(const SavedNote& note) override;
    // After a save changed a note's alarm: armed or disarmed in today's table.
    void AlarmSaved(const std::string& noteKey,
                    const std::optional<alarms::AlarmSetting>& alarm) override;
    // A ringing note dismissed: its entry no longer pending, its strip marked.
    void AlarmDismissed(size_t index, const std::string& noteKey) override;
    // A ring nobody dismissed: the scheduler's re-ring rule.
    void AlarmRangOut(size_t index, const std::string& noteKey, const std::string& alarmTime,
                      int& ringCount) override;
    // A shutdown or restart countdown ran out: the row finished, the backup
    // copy, the desktop picture, the privilege, the message viewer let go,
    // the forced shutdown or restart, and the program ended at once.
    void PowerAlarmDue(const std::string& noteKey, bool restart) override;
    // The sticky notes on the desktop (DesktopNotes.cpp): TPopupMenu_ShowNote
    // ("管理便利貼"), every pinned note back at start, the hint bubble.
    platform::ui::PopupMenu& ShowNoteMenu() { return *m_showNoteMenu; }
    // Shows or closes a desktop list (the lists' own work; empty until they
    // exist, when a tick is only stored).
    std::function<void(DesktopList list, bool show)> ShowDesktopList;
    void ShowStickyHint(platform::ui::TColor textColour, std::string_view text,
                        unsigned closeAfterMs, int top, int left) override;
    // The machine's power switch (tests put in a recorder).
    platform::win::PowerControl* Power = nullptr;

    // Today's alarms and the timer that rings them (TTimer_Alarm, enabled
    // when the window first shows).
    alarms::AlarmScheduler& Alarms() noexcept { return *m_alarms; }
    platform::ui::Timer& AlarmTimer() noexcept { return *m_alarmTimer; }
    void LoadTodayAlarms();
    void AlarmTimerTick();
    // The local time the alarms go by (tests set it).
    std::function<alarms::WallClock()> Now;

    // The ordinary exit ("O" of the close dialog): ends the program unless
    // notes are still being edited.
    void ExitProgram();
    // Ends the program at once: lets the message viewer go, counts down the
    // feature tips and leaves the message loop.
    void EndProgramNow();
    // The end of the Windows session: a draft of every note window with
    // changes, written once, so that nothing typed is lost.
    void KeepUnsavedNotes();
    // At the first showing: the drafts of the last session reopened as
    // modified note windows, and the information box says how many.
    void RecoverNoteDrafts();
    // Restores the window from the tray and brings it to the front.
    void RestoreFromTray();
    // The "－" button: into the tray.
    void MinimiseToTray();
    // The close dialog at the bottom right of the screen.
    void ShowCloseDialog();

    // Start at log-on: the check made at start-up, and the menu's toggle.
    void RunAtLogonCheck();
    void SetRunAtLogon(bool on);
    bool RunAtLogonTicked() const noexcept { return m_runAtLogonTicked; }

    int TipsCounter() const noexcept { return m_tipsCounter; }
    // The feature tips in the hint window; at start-up with the starts left.
    void ShowFeatureTips(bool fromStartUp);
    TTForm_Hint& Hint() noexcept { return *m_hint; }
    MainPage CurrentPage() const noexcept { return m_tabs->Page(); }
    PageTabs& Tabs() noexcept { return *m_tabs; }
    bool HotKeyRegistered() const noexcept { return m_hotKeyRegistered; }
    bool Ended() const noexcept { return m_ended; }

    // Work that runs when the program ends, once, before the window goes:
    // the hot key is given back and the database's backup copy refreshed.
    void ReleaseResources() noexcept;

    // What ending the message loop does (tests replace it).
    std::function<void()> QuitMessageLoop;
    // How the menu opens a web or mail address (the shell by default).
    std::function<void(const std::string& link)> OpenLink;

    DayPlanPage& DayPage() noexcept { return *m_dayPage; }
    SearchPage& SearchTab() noexcept { return *m_searchPage; }
    RecyclePage& RecycleTab() noexcept { return *m_recyclePage; }
    NoteCommands& Commands() noexcept { return *m_commands; }
    TransferCommands& Transfers() noexcept { return *m_transfers; }
    SummaryMemoArea& Memos() noexcept { return *m_memos; }
    SummaryMemoLookup& MemoLookup() noexcept { return *m_memoLookup; }
    NoteClipboardCommands& Clipboard() noexcept { return *m_clipboard; }
    DayPlanClipboard& DayClipboard() noexcept { return *m_dayClipboard; }
    NoteMailer& Mailer() noexcept { return *m_mailer; }
    // The month and year views of the plan tab.
    PlanViews& Views() noexcept { return *m_planViews; }
    TCNQuenta& MessagePanel() noexcept { return *m_quenta; }
    suite::TTForm_InfoBox& InfoBox() noexcept { return *m_infoBox; }
    platform::ui::TrayIcon& TrayIcon() noexcept { return *m_tray; }
    platform::ui::PopupMenu& TrayMenu() noexcept { return *m_trayMenu; }
    TTForm_CloseSystem& CloseDialog() noexcept { return *m_closeSystem; }
    // The overdue alarm list and the today-alarm panel (docs/alarms.md).
    TTForm_OverdueAlarm& OverdueAlarm() noexcept { return *m_overdueAlarm; }
    TodayAlarmPanel& TodayAlarms() noexcept { return *m_todayAlarms; }
    void FindOverdueAlarms();
    void ShowTodayAlarmList();
    TTForm_LastScreen& LastScreen() noexcept { return *m_lastScreen; }
    // ShowLastScreen: the last capture in its window, or the message that
    // there is none.
    void ShowLastScreen();

private:
    // The hot key, the hand-over from a second start and the end of the
    // Windows session.
    void WireSystemEvents();
    void BuildTitle();
    void BuildPages();
    // The search and recycle tabs and the commands on notes
    // (MainWindowNoteCommands.cpp).
    void BuildSearchPage();
    void BuildMemos();      // MainWindowMemos.cpp
    void ResetMemoLookup();  // MainWindowMemos.cpp: entering the search tab
    void BuildClipboard();  // MainWindowClipboard.cpp
    void BuildPlanViews();  // MainWindowPlanViews.cpp
    void BuildTray();
    void BuildShowNoteMenu();       // DesktopNotes.cpp
    void ShowPinnedNotesAtStart();  // DesktopNotes.cpp
    // PreferenceItems.cpp: the two list ticks, stored and shown at start.
    void BuildPreferenceItems();
    void TMenuItem_SetListClick(DesktopList list);
    void LoadPreferenceTicks();
    void BuildAlarms();
    void CreateDialogs();
    void OpenDatabase();
    void FormShow();
    // At the first showing after a capture: the information box offers it.
    void ShowScreenNotice();
    void FormClose(platform::ui::CloseAction& action);

    void TSpeedButton_HideClick();
    void TTrayIcon_HideRightClick(platform::ui::Point screen);
    void TMenuItem_SetRegisterClick();
    void TImage_TitleMouseMove();
    void ShowPage(MainPage page, PlanView view, PlanView previousView);

    // ---- alarms::AlarmHost ----------------------------------------------------------------
    void SetTimerInterval(unsigned milliseconds) override;
    void ArmTitleStrip() override;
    void ShowTrayIcon() override;
    void DateChanged() override;
    // Opens the due note's window, flashing, and rings it; the re-ring rule
    // is the scheduler's.
    bool RingDue(size_t index) override;
    alarms::TodayAlarmEntry* RungEntry(size_t index, const std::string& noteKey);
    void SetLoading(bool busy);

    MainWindowSetup m_setup;
    platform::db::Database m_db;
    // How start-up came by m_db: a database made from the template never
    // replaces the backup copy.
    notestore::DatabaseOrigin m_origin = notestore::DatabaseOrigin::Existing;
    std::string m_databaseUnavailable;
    suite::SYSTEM_VERSION_INFO m_version{};
    int m_tipsCounter = 0;
    bool m_runAtLogonTicked = false;
    bool m_hotKeyRegistered = false;
    bool m_released = false;
    bool m_ended = false;
    bool m_draftsKept = false;
    bool m_shownOnce = false;

    // Controls, owned by the form.
    TitleBand* m_title = nullptr;
    platform::ui::SpeedButton* m_hide = nullptr;
    platform::ui::SpeedButton* m_help = nullptr;
    platform::ui::SpeedButton* m_lastScreenButton = nullptr;
    platform::ui::Panel* m_dayPlan = nullptr;
    std::unique_ptr<DayPlanPage> m_dayPage;
    platform::ui::Panel* m_searchPlan = nullptr;
    std::unique_ptr<SearchPage> m_searchPage;
    platform::ui::Panel* m_recyclePlan = nullptr;
    std::unique_ptr<RecyclePage> m_recyclePage;
    std::unique_ptr<NoteCommands> m_commands;
    std::unique_ptr<TransferCommands> m_transfers;
    // A command of another tab changed the day page's day: it lists the
    // day again when the plan tab shows.
    bool m_dayPageStale = false;
    std::unique_ptr<SummaryMemoArea> m_memos;
    std::unique_ptr<SummaryMemoLookup> m_memoLookup;  // on the search tab
    std::unique_ptr<NoteClipboardCommands> m_clipboard;
    std::unique_ptr<DayPlanClipboard> m_dayClipboard;
    std::unique_ptr<NoteMailer> m_mailer;
    std::unique_ptr<PlanViews> m_planViews;
    TCNQuenta* m_quenta = nullptr;
    std::unique_ptr<NoteWindows> m_notes;
    std::unique_ptr<PageTabs> m_tabs;
    std::unique_ptr<platform::ui::TrayIcon> m_tray;
    platform::ui::PopupMenu* m_trayMenu = nullptr;
    platform::ui::Timer* m_startTips = nullptr;
    platform::ui::Timer* m_alarmTimer = nullptr;
    std::unique_ptr<alarms::AlarmScheduler> m_alarms;
    std::unique_ptr<TodayAlarmPanel> m_todayAlarms;

    // The program's other windows, made after the main window in the
    // program's order and gone before it.
    std::unique_ptr<suite::TTForm_Edition> m_edition;
    std::unique_ptr<TTForm_CloseSystem> m_closeSystem;
    std::unique_ptr<TTForm_OverdueAlarm> m_overdueAlarm;
    std::unique_ptr<TTForm_LastScreen> m_lastScreen;
    std::unique_ptr<suite::TTForm_InfoBox> m_infoBox;
    platform::ui::PopupMenu* m_showNoteMenu = nullptr;  // TPopupMenu_ShowNote
    std::unique_ptr<TTForm_Hint> m_hint;
};

}  // namespace planner::mainwindow
