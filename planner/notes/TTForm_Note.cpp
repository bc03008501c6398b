/*
 * Implements the note window, a tool window kept on top that shows one dated note: a title row
 * with the schedule times, a tool bar, an optional photo, the rich-text editor, and a panel that
 * either asks the save question or shows the alarm's text. The constructor builds every control
 * and menu once. The note's behaviour is held in m_state: each handler first changes that state,
 * then calls RenderForm, RenderToolBar or RenderSchedule so the controls match it. Sizes come from
 * the state's pin, strip, unstrip and resume steps and are applied through ResizeTo, which also
 * lays out the title row again. The NoteWindows passed in supplies the database, the program
 * folder, the frame animation and the message box.
 */
#include "planner/notes/TTForm_Note.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "planner/notes/DesktopPlacement.h"
#include "planner/notes/NoteWindowLayout.h"
#include "planner/notes/NoteWindows.h"
#include "planner/notes/StyleMenuPictures.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/text/DayPlanText.h"
#include "platform/db/FileOps.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/win/Shell.h"
#include "suite/popups/ShowFrame.h"

namespace planner {

namespace ui = platform::ui;
namespace layout = notes::layout;
using notes::kNewNoteSize;
using notes::kTitleHeight;
using notes::kTitleWithToolBar;
using notes::NoteForm;

namespace {

// The design size copied into a ui::Size; controls get it as their first extent before the note's
// real size is set.
constexpr ui::Size kDesignSize{layout::kDesignSize.width, layout::kDesignSize.height};

// A field-for-field copy: layout boxes and ui::Rect both hold left, top, width and height.
ui::Rect ToRect(const notes::Box& box) {
    return {box.left, box.top, box.width, box.height};
}

// Only the editor's font asks for the Big5 character set; the title and question fonts keep the
// default.
const ui::Font kEditorFont{"新細明體", 12, 0, ui::clBlack, ui::kBig5Charset};
const ui::Font kTitleFont{"新細明體", 9, 0, ui::clBlack};
const ui::Font kQuestionFont{"新細明體", 12, ui::fsBold, ui::clBlack};

// The texts of the window.
constexpr const char* kMsgAskChanged = "已有變更，是否儲存離開？";
constexpr const char* kHintStrip = "長便利貼，黏於桌面";
constexpr const char* kHintUnstrip = "取消便利貼，展開記事";

// Index i matches kAlphaSteps[i] and the transparency item with suffix i + 1; the loop in
// BuildStyleMenu relies on there being four.
constexpr const char* kTransparencyCaptions[4] = {"  0%", "15%", "30%", "50%"};
constexpr const char* kOtherColour = "其它顏色";

// The colours of the frames that flash around a sticky note brought forward.
constexpr ui::TColor kFlashColours[3] = {ui::RGBColor(0, 128, 0), ui::RGBColor(0, 0, 255),
                                         ui::RGBColor(255, 0, 0)};

// Reads "hh:nn" text into a time: "12:30" gives 12:30, and "25:70" wraps to 01:10 through the % 24
// and % 60. Text shorter than four characters, or text without a colon, gives a default DateTime.
// atoi reads non-digits as 0.
ui::DateTime TimeValue(std::string_view hhnn) {
    ui::DateTime value;
    if (hhnn.size() >= 4) {
        const auto colon = hhnn.find(':');
        if (colon != std::string_view::npos) {
            value.hour = std::atoi(std::string(hhnn.substr(0, colon)).c_str()) % 24;
            value.minute = std::atoi(std::string(hhnn.substr(colon + 1)).c_str()) % 60;
        }
    }
    return value;
}

// The save button's picture, a diskette (the main window's information box
// shows it too); fuchsia, its bottom-left colour, is left out when drawn.
ui::Picture SaveGlyph() {
    // The fill colour, fuchsia, also lands in the bottom-left pixel because no rectangle covers
    // row 15.
    return ui::PaintPicture({16, 16}, ui::clFuchsia, [](ui::Canvas& canvas) {
        canvas.FillRect({1, 1, 14, 14}, ui::RGBColor(0, 64, 128));
        canvas.FillRect({4, 1, 8, 5}, ui::clSilver);
        canvas.FillRect({9, 2, 2, 3}, ui::RGBColor(0, 64, 128));
        canvas.FillRect({3, 8, 10, 6}, ui::clWhite);
    });
}

// "確定行程時段": the tick grey while the times are as they were
// ("SAVETIMENO"), green once one was changed ("SAVETIMEOK").
ui::Picture SaveTimeGlyph(bool changed) {
    // The tick colour is chosen before painting and captured by value, so the picture keeps it.
    const ui::TColor tick = changed ? ui::RGBColor(0, 160, 0) : ui::clGray;
    return ui::PaintPicture({15, 15}, ui::clFuchsia, [tick](ui::Canvas& canvas) {
        const ui::Pen pen{tick, 2};
        canvas.Line({2, 7}, {6, 11}, pen);
        canvas.Line({6, 11}, {13, 3}, pen);
    });
}

// Owner-drawn colour items: a swatch from L + 2 to L + 52 and T + 2 to
// T + 14, or for "其它顏色" its caption at L + 2, T + 2.
void DrawColourItem(ui::Canvas& canvas, const ui::Rect& area, const ui::MenuItemDrawState& state,
                    const ui::MenuItem& item, bool other) {
    // The whole item is painted first, so both the swatch and the caption item show the selection
    // highlight.
    canvas.FillRect(area, state.selected ? ui::clHighlight : ui::clMenu);
    if (other) {
        // The caption colour follows the selection so it stays readable on the highlight.
        const ui::Font font{"新細明體", 9, 0,
                            state.selected ? ui::clHighlightText : ui::clMenuText};
        canvas.TextRect(item.Caption,
                        {area.left + 2, area.top + 2, area.width - 4, area.height - 2}, font, {});
        return;
    }
    // A fixed 50 × 12 swatch at a 2-pixel inset; it fits inside the 56 × 16 that colourItems
    // measures.
    const ui::Rect swatch{area.left + 2, area.top + 2, 50, 12};
    // The swatch colour is the item's Tag, which colourItems sets to the palette colour.
    canvas.FillRect(swatch, item.Tag);
    canvas.FrameRect(swatch, ui::clGray);
}

}  // namespace

// The order matters. The date fields and key come first. Then the controls are built, then the
// menus that refer to them. Only after that can SetNoteSize call LayoutTitle, which dereferences
// every title control. The form's handlers are attached last.
TTForm_Note::TTForm_Note(NoteWindows& windows, int year, int month, int day, int buildId)
    : Form("TTForm_Note", kDesignSize, {.toolWindow = true, .stayOnTop = true}),
      m_windows(windows) {
    m_state.NoteYear = year;
    m_state.NoteMonth = month;
    m_state.NoteDay = day;
    m_state.NoteBuildID = buildId;
    // The key is built from the date and the build id.
    m_state.NoteKey = notestore::MakeNoteKey(year, month, day, buildId);
    m_state.AlarmDate = FormatDate(year, month, day);
    // Set before BuildControls, because each panel copies m_formColor when it is made.
    SetColor(m_formColor);
    BuildControls();
    BuildStyleMenu();
    BuildEditMenu();
    BuildAlarmPanels();
    BuildStickyMenu();
    BuildPhotoControls();
    SetNoteSize(kNewNoteSize.width, kNewNoteSize.height);
    // The colour dialog is reached through PickColour, a replaceable function that holds the
    // system dialog here.
    PickColour = [this](ui::TColor initial) { return SystemColourDialog(initial); };
    OnActivate = [this] { FormActivate(); };
    // The form and the editor pass keys to the same handler, so Ctrl+S and Ctrl+Q work whichever
    // of them gets the key.
    OnKeyDown = [this](ui::KeyEvent& key) { TRichEdit_NoteKeyDown(key); };
    // Closing by the system (Alt+F4) asks like "X" and leaves the closing
    // to ReleaseAndClose.
    OnClose = [this](ui::CloseAction& action) {
        // The system's close is always cancelled. If the window is not yet released, the request
        // goes through CloseCommand, as "X" does.
        action = ui::CloseAction::None;
        if (!m_released) CloseCommand();
    };
}

TTForm_Note::~TTForm_Note() {
    // Runs in the derived destructor, so the native window goes while this class's members still
    // exist.
    DestroyHandle();
}

void TTForm_Note::BuildControls() {
    // Added with no parent control, like m_resume; RenderForm swaps the two, so hiding the base
    // leaves the resume button showing.
    m_base = &Add<ui::Panel>(nullptr, "TPanel_Base", {0, 0, kDesignSize.width, kDesignSize.height});
    m_base->SetAlign(ui::Align::Client);
    m_base->SetColor(m_formColor);

    m_title = &Add<ui::Panel>(m_base, "TPanel_Title", {0, 0, kDesignSize.width, kTitleHeight});
    m_title->SetAlign(ui::Align::Top);
    m_title->SetColor(m_formColor);
    // Pressing and dragging on the title panel, its label, the split label or the sticky mark
    // moves the whole form.
    m_title->SetDragsForm(true);

    m_titleLabel = &Add<ui::Label>(m_title, "TRzLabel_Title", ToRect(layout::kTitleLabel));
    m_titleLabel->SetFont(kTitleFont);
    m_titleLabel->SetDragsForm(true);

    const ui::Font buttonFont{"新細明體", 9, 0, ui::clBlack};
    // All title buttons are made at the same placeholder box; LayoutTitle gives each its place
    // from the window's width.
    auto titleButton = [&](const char* name, const char* caption, const char* hint) {
        auto& button = Add<ui::SpeedButton>(m_title, name, ToRect(layout::kTitleButton), caption);
        button.SetFont(buttonFont);
        button.SetHint(hint);
        return &button;
    };
    m_showToolBar = titleButton("TSpeedButton_ShowToolBar", "▼", "進階選項");
    m_pin = titleButton("TSpeedButton_Note", "．", "短便利貼，黏於桌面");
    m_strip = titleButton("TSpeedButton_Min", "─", kHintStrip);
    m_close = titleButton("TSpeedButton_Close", "X", "關閉( Ctrl+Q )");
    m_showToolBar->OnClick = [this] { TSpeedButton_ShowToolBarClick(); };
    m_pin->OnClick = [this] { TSpeedButton_NoteClick(); };
    m_strip->OnClick = [this] { TSpeedButton_MinClick(); };
    m_close->OnClick = [this] { CloseCommand(); };

    m_saveTime =
        &Add<ui::SpeedButton>(m_title, "TSpeedButton_SaveTime", ToRect(layout::kSaveTime), "");
    m_saveTime->SetHint("確定行程時段");
    m_saveTime->SetFont(buttonFont);
    m_saveTime->OnClick = [this] { ConfirmSchedule(); };
    m_beginTime = &Add<ui::DateTimePicker>(m_title, "TDateTimePicker_BeginTime",
                                           ToRect(layout::kBeginTime), ui::PickerKind::Time);
    m_timeSplit = &Add<ui::Label>(m_title, "TLabel_TimeSplit", ToRect(layout::kTimeSplit), "--");
    m_timeSplit->SetFont(kTitleFont);
    m_timeSplit->SetDragsForm(true);
    m_endTime = &Add<ui::DateTimePicker>(m_title, "TDateTimePicker_EndTime",
                                         ToRect(layout::kEndTime), ui::PickerKind::Time);
    for (ui::DateTimePicker* picker : {m_beginTime, m_endTime}) {
        // A change in either picker sets TimeChanged, turns the confirm tick green and marks the
        // note modified.
        picker->OnChange = [this] {
            m_state.TimeChanged = true;
            m_saveTime->SetGlyph(SaveTimeGlyph(true));
            MarkModified();
        };
    }
    // The schedule controls stay hidden until schedule editing; RenderSchedule shows them and
    // hides the title label.
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{m_saveTime, m_beginTime, m_timeSplit, m_endTime})
        control->SetVisible(false);

    m_isNote = &Add<ui::Image>(m_title, "TImage_IsNote", ToRect(layout::kIsNote));
    m_isNote->SetHint("按下「右鍵」可取消或隱藏便利貼");
    m_isNote->SetDragsForm(true);
    m_isNote->SetVisible(false);

    // The tool bar lies inside the title panel, below the button row. RenderToolBar grows the
    // panel to kTitleWithToolBar to reveal it.
    m_toolBar =
        &Add<ui::Panel>(m_title, "TPanel_ToolBar",
                        {0, layout::kToolBarTop, kDesignSize.width, layout::kToolBarHeight});
    m_toolBar->SetTransparent(true);
    m_toolBar->SetVisible(false);
    ui::Rect toolPlace = ToRect(layout::kFirstToolButton);
    // Each button moves toolPlace right by its own width, so the five buttons sit side by side:
    // with a first box at left L and width W, they start at L, L + W, … L + 4W.
    auto toolButton = [&](const char* name, const char* caption, const char* hint) {
        auto& button = Add<ui::SpeedButton>(m_toolBar, name, toolPlace, caption);
        button.SetFont(buttonFont);
        button.SetHint(hint);
        toolPlace.left += toolPlace.width;
        return &button;
    };
    m_save = toolButton("TSpeedButton_Save", "", "存檔( Ctrl+S )");
    m_save->SetGlyph(SaveGlyph());
    m_alarmTime = toolButton("TSpeedButton_AlarmTime", "", "鬧鈴設定");
    m_setStyle = toolButton("TSpeedButton_SetStyle", "設定", "視窗設定");
    m_dateTime = toolButton("TSpeedButton_DateTime", "時段", "變更行程時段");
    m_saveAs = toolButton("TSpeedButton_SaveAs", "匯出", "資訊匯出");
    m_hasPhoto =
        &Add<ui::CheckBox>(m_toolBar, "TCheckBox_hasPhoto", ToRect(layout::kHasPhoto), "照片");
    m_hasPhoto->SetFont(buttonFont);
    m_hasPhoto->SetHint("貼上照片");
    m_openPhoto = &Add<ui::SpeedButton>(m_toolBar, "TSpeedButton_OpenPhoto",
                                        ToRect(layout::kOpenPhoto), "來源");
    m_openPhoto->SetFont(buttonFont);
    m_openPhoto->SetHint("選擇照片來源");
    m_save->OnClick = [this] { SaveCommand(); };
    m_setStyle->OnClick = [this] { TSpeedButton_SetStyleClick(); };
    m_dateTime->OnClick = [this] { EnterScheduleEditing(); };
    m_alarmTime->OnClick = [this] { TSpeedButton_AlarmTimeClick(); };

    // The photo panel starts at height 0, aligned to the top; ShowPhotoLayout swaps its alignment
    // with the note panel's when a photo is shown.
    m_photoPanel = &Add<ui::Panel>(m_base, "TPanel_Photo", {0, 0, kDesignSize.width, 0});
    m_photoPanel->SetAlign(ui::Align::Top);
    m_photoPanel->SetColor(m_formColor);
    m_photo = &Add<ui::Image>(m_photoPanel, "TImage_Photo", {0, 0, kDesignSize.width, 0});
    m_photo->SetAlign(ui::Align::Client);
    m_photo->SetStretch(true);

    m_notePanel = &Add<ui::Panel>(m_base, "TPanel_Note", {0, 0, kDesignSize.width, 100});
    m_notePanel->SetAlign(ui::Align::Client);
    m_notePanel->SetColor(m_formColor);
    // A left strip kNoteMargin wide, in the form colour, keeps the text off the window's edge.
    m_noteMargin = &Add<ui::Panel>(m_notePanel, "TPanel_NoteL", {0, 0, layout::kNoteMargin, 100});
    m_noteMargin->SetAlign(ui::Align::Left);
    m_noteMargin->SetColor(m_formColor);
    m_editor =
        &Add<ui::RichEdit>(m_notePanel, "TRichEdit_Note", {layout::kNoteMargin, 0, 200, 100});
    m_editor->SetAlign(ui::Align::Client);
    m_editor->SetFont(kEditorFont);
    m_editor->SetColor(m_formColor);
    m_editor->SetDetectLinks(true);
    m_editor->OnChange = [this] { TRichEdit_NoteChange(); };
    m_editor->OnKeyDown = [this](ui::KeyEvent& key) { TRichEdit_NoteKeyDown(key); };
    m_editor->OnContextMenu = [this](ui::Point at) { TRichEdit_NoteContextMenu(at); };
    // Nothing of the note changes when one of its links opens.
    m_editor->OnLink = [](const std::string& link) { platform::win::OpenLink(link); };

    // The close panel fills the same client area as the note panel. RenderForm shows it only while
    // asking or while an alarm notice is shown.
    m_closePanel = &Add<ui::Panel>(m_base, "TPanel_CloseNote", {0, 0, kDesignSize.width, 100});
    m_closePanel->SetAlign(ui::Align::Client);
    m_closePanel->SetColor(m_formColor);
    m_closePanel->SetFont({"Arial", 16, 0, ui::clBlack});
    m_closePanel->SetVisible(false);
    m_saveMessage = &Add<ui::Label>(m_closePanel, "TRzLabel_ShowSaveMsg",
                                    ui::Rect{0, 0, kDesignSize.width, layout::kQuestionLabelHeight},
                                    kMsgAskChanged);
    m_saveMessage->SetFont(kQuestionFont);
    m_saveMessage->SetAlignment(ui::Alignment::Centre);
    // The question buttons are made at 0, 0 with the question-button size. They are raised, opaque
    // and in the button face colour, unlike the flat title buttons.
    auto questionButton = [&](const char* name, const char* caption) {
        auto& button = Add<ui::SpeedButton>(
            m_closePanel, name,
            ui::Rect{0, 0, layout::kQuestionButton.width, layout::kQuestionButton.height}, caption);
        button.SetFont(kQuestionFont);
        button.SetFlat(false);
        button.SetColor(ui::clBtnFace);
        button.SetTransparent(false);
        return &button;
    };
    m_saveExit = questionButton("TSpeedButton_SaveExit", "是");
    m_cancelExit = questionButton("TSpeedButton_CancelExit", "否");
    m_returnWork = questionButton("TSpeedButton_ReturnWork", "取消");
    m_saveExit->OnClick = [this] { TSpeedButton_SaveExitClick(); };
    m_cancelExit->OnClick = [this] { TSpeedButton_CancelExitClick(); };
    m_returnWork->OnClick = [this] { TSpeedButton_ReturnWorkClick(); };
    // With the alarm's text the panel is the alarm's: a click dismisses it.
    m_closePanel->OnClick = [this] { DismissAlarm(); };
    // The three caption colours are chosen against m_formColor as it is at this point.
    const notes::QuestionColours colours = notes::SaveQuestionColours(m_formColor);
    m_saveExit->SetFontColor(colours.yes);
    m_cancelExit->SetFontColor(colours.no);
    m_returnWork->SetFontColor(colours.back);

    m_resume = &Add<ui::SpeedButton>(nullptr, "TSpeedButton_Resume", ToRect(layout::kResume), "．");
    m_resume->SetHint("按下「左鍵」可取消便利貼，展開記事；按下「右鍵」可取消或隱藏便利貼");
    m_resume->SetVisible(false);
    m_resume->OnClick = [this] { TSpeedButton_ResumeClick(); };

    // The timer is started when a note opens. On its first tick it stops itself and confirms any
    // schedule editing, so editing the times ends by itself after kScheduleConfirmMs.
    m_timer = &AddTimer("TTimer_Timer", notes::kScheduleConfirmMs);
    m_timer->OnTimer = [this] { TTimer_TimerTimer(); };
}

void TTForm_Note::BuildEditMenu() {
    m_editMenu = &AddPopupMenu("TPopupMenu_Edit");
    auto& close = m_editMenu->Add("TMenuItem_Close", "關閉");
    close.ShortcutText = "Ctrl+Q";
    close.OnClick = [this] { CloseCommand(); };
    auto& save = m_editMenu->Add("TMenuItem_Save", "存檔");
    save.ShortcutText = "Ctrl+S";
    save.OnClick = [this] { SaveCommand(); };
    m_editMenu->AddSeparator();
    // Its Tag is the image of TImageList_State the item shows (the alarm's).
    m_editMenu->Add("TMenuItem_Alarm", "鬧鈴設定").OnClick = [this] {
        TSpeedButton_AlarmTimeClick();
    };
    m_editMenu->Add("TMenuItem_SaveAs", "資訊匯出").OnClick = [this] {
        // The save-as menu pops up where the pointer is.
        m_saveAsMenu->Popup(ui::CursorPosition());
    };
    m_editMenu->Add("TMenuItem_Photo", "貼上照片").OnClick = [this] {
        TSpeedButton_OpenPhotoClick();
    };
    m_editMenu->Add("TMenuItem_Style", "視窗設定").OnClick = [this] {
        m_styleMenu->Popup(ui::CursorPosition());
    };
    m_editMenu->Add("TMenuItem_DateTime", "行程時段").OnClick = [this] { EnterScheduleEditing(); };
    m_editMenu->AddSeparator();
    auto& cut = m_editMenu->Add("TMenuItem_Cut", "剪下");
    cut.ShortcutText = "Ctrl+X";
    cut.OnClick = [this] { m_editor->Cut(); };
    auto& copy = m_editMenu->Add("TMenuItem_Copy", "複製");
    copy.ShortcutText = "Ctrl+C";
    copy.OnClick = [this] { m_editor->Copy(); };
    auto& paste = m_editMenu->Add("TMenuItem_Paste", "貼上");
    paste.ShortcutText = "Ctrl+V";
    paste.OnClick = [this] { m_editor->Paste(); };
    m_editMenu->AddSeparator();
    auto& undo = m_editMenu->Add("TMenuItem_Undo", "復原");
    undo.ShortcutText = "Ctrl+Z";
    undo.OnClick = [this] { m_editor->Undo(); };
    // The enabling is worked out again each time the menu opens: cut and copy need a selection,
    // paste needs something the editor can paste, and undo needs an undo step.
    m_editMenu->OnPopup = [this] {
        const bool selection = m_editor->HasSelection();
        m_editMenu->FindItem("TMenuItem_Cut")->Enabled = selection;
        m_editMenu->FindItem("TMenuItem_Copy")->Enabled = selection;
        m_editMenu->FindItem("TMenuItem_Paste")->Enabled = m_editor->CanPaste();
        m_editMenu->FindItem("TMenuItem_Undo")->Enabled = m_editor->CanUndo();
    };
}

void TTForm_Note::BuildStyleMenu() {
    m_styleMenu = &AddPopupMenu("TPopupMenu_NoteStyle");
    auto& transparency = m_styleMenu->Add("TMenuItem_Transparent", "設定透明度");
    transparency.Image = notes::StyleMenuPicture(notes::StylePicture::Transparency);
    // Four radio items. The one for kDefaultAlpha starts checked, and a click passes both the
    // alpha step and its index, so the check can follow.
    for (int i = 0; i < 4; ++i) {
        auto& item = transparency.Add("TPopupMenu_SetTransparent" + std::to_string(i + 1),
                                      kTransparencyCaptions[i]);
        item.RadioItem = true;
        // TransparencyItem picks which of the four items kDefaultAlpha checks.
        item.Checked = i == notes::TransparencyItem(notes::kDefaultAlpha);
        item.OnClick = [this, i] { SetTransparency(notes::kAlphaSteps[i], i); };
    }
    // Adds count swatches plus one "其它顏色" item at index count, so count + 1 items in all. For the
    // background's 12 colours, TPopupMenu_Color1 to TPopupMenu_Color12 are swatches and
    // TPopupMenu_Color13 opens the other-colour choice.
    auto colourItems = [this](ui::MenuItem& parent, const char* prefix,
                              const notes::Colour* colours, int count, bool background) {
        for (int i = 0; i <= count; ++i) {
            const bool other = i == count;
            auto& item = parent.Add(prefix + std::to_string(i + 1), other ? kOtherColour : "");
            item.OwnerDraw = true;
            // The other item's Tag is 0 because its drawing shows the caption, not a swatch.
            item.Tag = other ? 0 : colours[i];
            // Every colour item measures 56 × 16: a 50-pixel swatch plus a 2-pixel inset on each
            // side, with room below.
            item.OnMeasureItem = [](ui::Size& size) { size = {56, 16}; };
            item.OnDrawItem = [&item, other](ui::Canvas& canvas, const ui::Rect& area,
                                             const ui::MenuItemDrawState& state) {
                DrawColourItem(canvas, area, state, item, other);
            };
            // The other item asks for a colour; a swatch applies its Tag directly, to the
            // background or to the text depending on the submenu.
            if (other)
                item.OnClick = [this, background] { ChooseOtherColour(background); };
            else if (background)
                item.OnClick = [this, &item] { ApplyFormColor(item.Tag); };
            else
                item.OnClick = [this, &item] { ApplyFontColor(item.Tag); };
        }
    };
    auto& background = m_styleMenu->Add("TMenuItem_Color", "設定背景色");
    background.Image = notes::StyleMenuPicture(notes::StylePicture::Background);
    colourItems(background, "TPopupMenu_Color", notes::kBackgroundColours, 12, true);
    auto& textColour = m_styleMenu->Add("TMenuItem_FontColor", "設定字顏色");
    textColour.Image = notes::StyleMenuPicture(notes::StylePicture::TextColour);
    colourItems(textColour, "TPopupMenu_FontColor", notes::kTextColours, 10, false);
    auto& size = m_styleMenu->Add("TMenuItem_Size", "視窗的縮放");
    size.Image = notes::StyleMenuPicture(notes::StylePicture::Size);
    // Each size item names the member function it runs, so one loop builds all four.
    const struct {
        const char* name;
        const char* caption;
        notes::StylePicture picture;
        void (TTForm_Note::*command)();
    } sizeItems[] = {
        {"TPopupMenu_FullScreen", "全螢幕視窗", notes::StylePicture::FullScreen,
         &TTForm_Note::FullScreen},
        {"TPopupMenu_Restore", "還原全螢幕", notes::StylePicture::RestoreSize,
         &TTForm_Note::RestoreFullScreen},
        {"TPopupMenu_FourThree", "4 ： 3  顯示", notes::StylePicture::FourByThree,
         &TTForm_Note::FourByThree},
        {"TPopupMenu_ThreeFour", "3 ： 4  顯示", notes::StylePicture::ThreeByFour,
         &TTForm_Note::ThreeByFour},
    };
    for (const auto& entry : sizeItems) {
        auto& item = size.Add(entry.name, entry.caption);
        item.Image = notes::StyleMenuPicture(entry.picture);
        // The member pointer is captured by value for each entry, so each item calls its own
        // command.
        item.OnClick = [this, command = entry.command] { (this->*command)(); };
    }
    auto& top = m_styleMenu->Add("TPopupMenu_TopShow", "最上層顯示");
    // Checked here; ApplyRowLook sets it again from the stored or default Form_TopShow.
    top.Checked = true;
    top.OnClick = [this] { ToggleKeepOnTop(); };
}

// ---- layout ------------------------------------------------------------------------

void TTForm_Note::SetNoteSize(int width, int height) {
    // The left and top are kept and only the size changes. The title row is then laid out again
    // because its places depend on the width.
    const ui::Rect bounds = Bounds();
    SetBounds({bounds.left, bounds.top, width, height});
    LayoutTitle();
}

void TTForm_Note::LayoutTitle() {
    // Every place in the title row is computed from the client width alone.
    const layout::TitleRow row = layout::LayoutTitleRow(ClientSize().width);
    const std::pair<ui::Control*, notes::Box> places[] = {
        {m_close, row.close},
        {m_strip, row.strip},
        {m_pin, row.pin},
        {m_showToolBar, row.showToolBar},
        {m_titleLabel, row.title},
        {m_saveTime, row.saveTime},
        {m_beginTime, row.beginTime},
        {m_timeSplit, row.timeSplit},
        {m_endTime, row.endTime},
        {m_toolBar, row.toolBar},
        {m_hasPhoto, row.hasPhoto},
        {m_openPhoto, row.openPhoto},
    };
    // Every control in the table is placed, including the ones that are hidden at the moment.
    for (const auto& [control, box] : places) control->SetBounds(ToRect(box));
}

void TTForm_Note::ResizeTo(notes::Extent client) {
    SetNoteSize(client.width, client.height);
}

// ---- rendering the state -------------------------------------------------------------

void TTForm_Note::RenderForm() {
    // Rebuilds which panels and marks show from m_state alone, so it can be called after any
    // change of state.
    const bool shortSticky = m_state.Form == NoteForm::ShortSticky;
    // The body and the strip's marks follow the strip mode, which a short
    // sticky note pinned from the strip keeps under its button.
    const bool strip = m_state.StripMode();
    const bool asking = m_state.QuestionShowing;
    // The panel of the save question carries the alarm's text otherwise.
    const bool notice = !asking && m_state.AlarmActive();
    // A short sticky note shows only the resume button; the base and everything in it is hidden.
    m_base->SetVisible(!shortSticky);
    m_resume->SetVisible(shortSticky);
    m_strip->SetCaption(strip ? "口" : "─");
    m_strip->SetHint(strip ? kHintUnstrip : kHintStrip);
    m_isNote->SetVisible(strip);
    m_photoPanel->SetVisible(!strip && !asking && !notice);
    // The note text is also hidden while an alarm panel is shown.
    m_notePanel->SetVisible(!strip && !asking && !notice &&
                            m_state.AlarmPanelShown == notes::AlarmPanel::None);
    // The caption is cleared when there is no notice, so the question never shows the alarm's text
    // beneath it.
    m_closePanel->SetCaption(notice ? m_state.AlarmNotice : "");
    m_closePanel->SetVisible(asking || notice);
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{m_saveMessage, m_saveExit, m_cancelExit, m_returnWork})
        control->SetVisible(asking);
    // The close, pin and strip buttons are disabled while asking, so the question can only be
    // answered by its own buttons.
    for (ui::SpeedButton* button : {m_close, m_pin, m_strip}) button->SetEnabled(!asking);
    m_showToolBar->SetEnabled(!strip && !asking);
    // A note opened as a sticky note never laid its photo out: expanding
    // applies the layout again, and a short sticky note keeps it collapsed.
    ShowPhotoLayout(m_state.HasPhoto && m_state.Form == NoteForm::Expanded);
    RenderToolBar();
    SetStayOnTop(m_state.StaysOnTop());
}

void TTForm_Note::RenderToolBar() {
    const bool shown = m_state.ToolBarShown;
    m_toolBar->SetVisible(shown);
    // The title panel's height is what reveals the tool bar inside it: kTitleWithToolBar when the
    // bar is shown, kTitleHeight otherwise.
    m_title->SetBounds({0, 0, ClientSize().width, shown ? kTitleWithToolBar : kTitleHeight});
    m_showToolBar->SetCaption(shown ? "▲" : "▼");
}

void TTForm_Note::RenderSchedule() {
    const bool editing = m_state.ScheduleEditing;
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{m_saveTime, m_beginTime, m_timeSplit, m_endTime})
        control->SetVisible(editing);
    // The title caption is built from the pickers' times only when editing ends, so an ongoing
    // edit shows the pickers instead.
    if (!editing)
        m_titleLabel->SetCaption(notes::NoteTitle(m_state.NoteYear, m_state.NoteMonth,
                                                  m_state.NoteDay, m_beginTime->TimeText(),
                                                  m_endTime->TimeText()));
    m_titleLabel->SetVisible(!editing);
    RenderToolBar();
}

void TTForm_Note::ShowPhotoLayout(bool shown) {
    // With a photo the text keeps a band at the bottom.
    if (shown) {
        // Alignment is set before the bounds, so the note panel becomes a kPhotoBand-high band at
        // the bottom and the photo fills the rest.
        m_notePanel->SetAlign(ui::Align::Bottom);
        m_notePanel->SetBounds({0, 0, ClientSize().width, layout::kPhotoBand});
        m_photoPanel->SetAlign(ui::Align::Client);
    } else {
        // Collapses the photo to height 0 at the top and lets the text fill the client area again.
        m_photoPanel->SetAlign(ui::Align::Top);
        m_photoPanel->SetBounds({0, 0, ClientSize().width, 0});
        m_notePanel->SetAlign(ui::Align::Client);
    }
}

void TTForm_Note::SetTimes(std::string_view begin, std::string_view end) {
    m_beginTime->SetValue(TimeValue(begin));
    m_endTime->SetValue(TimeValue(end));
    // The title is refreshed at once from the pickers' own text, so it matches what they show.
    m_titleLabel->SetCaption(notes::NoteTitle(m_state.NoteYear, m_state.NoteMonth, m_state.NoteDay,
                                              m_beginTime->TimeText(), m_endTime->TimeText()));
}

// ---- opening ---------------------------------------------------------------------

void TTForm_Note::OpenAsNew(notes::Place place, int hour, int minute) {
    m_state.IsNewNote = true;
    notestore::NoteDefaults defaults;  // the factory values unless the row can be read
    try {
        // Reads the defaults row from the database that NoteWindows holds.
        defaults = notestore::ReadDefaults(m_windows.Db());
    } catch (const std::exception&) {
        // A defaults row that cannot be read leaves the factory look.
    }
    m_state.AlarmSeconds = defaults.Alarm_LiLiSec;
    m_state.AlarmHertz = defaults.Alarm_Hertz;
    // Only the look fields are filled in; ApplyRowLook reads nothing else from the record.
    notestore::NoteRecord look;
    look.Form_Transparent = defaults.Form_Transparent;
    look.Form_Color = defaults.Form_Color;
    look.Font_Color = defaults.Font_Color;
    look.Form_TopShow = defaults.Form_TopShow;
    ApplyRowLook(look);
    m_state.PinFlag = defaults.Note_Flag;
    // An Alarm_Type beginning with '1' names a music file in the rest of the text; for example,
    // "1ring.wav" gives "ring.wav".
    if (!defaults.Alarm_Type.empty() && defaults.Alarm_Type[0] == '1') {
        // The default music lies in the program folder; the first save
        // copies it into the note's folder.
        m_state.SoundName = defaults.Alarm_Type.substr(1);
        const auto source = notestore::FileInFolder(m_windows.ProgramFolder(), m_state.SoundName);
        // SoundSource is set only when the folder rule yields a path and the file exists there;
        // otherwise it keeps its previous value.
        if (source && platform::db::FileExists(*source)) m_state.SoundSource = *source;
    }

    SetBounds({place.x, place.y, kNewNoteSize.width, kNewNoteSize.height});
    LayoutTitle();
    m_windows.FrameAnimation().ShowFrameAnimation(true, 0, true, m_formColor, place.y, place.x,
                                                  kNewNoteSize.width);
    const std::string begin = notes::TimeText(hour, minute);
    // The end time is the begin time plus kScheduleMinutes, so a new note opens with a schedule of
    // that length.
    const std::string end = notes::TimeAfter(hour, minute, notes::kScheduleMinutes);
    SetTimes(begin, end);
    // The alarm defaults to the note's own day and begin time.
    m_state.AlarmDate = FormatDate(m_state.NoteYear, m_state.NoteMonth, m_state.NoteDay);
    m_state.AlarmTime = begin;
    LoadAlarm(defaults.Alarm_Type);
    Show();
    // The window is shown before schedule editing starts and before the timer runs, so the pickers
    // are visible when the countdown to confirmation begins.
    EnterScheduleEditing();
    m_timer->Start();
    m_editor->Focus();
    // Setting state 1 comes last. Editor changes count as modifications only in state 1, so
    // filling the note while opening leaves it unmodified.
    m_state.NoteState = 1;
}

void TTForm_Note::ApplyRowLook(const notestore::NoteRecord& row) {
    // The alpha is stored clamped, but the checked menu item is chosen from the raw stored value.
    m_state.AlphaValue = notes::ClampAlpha(row.Form_Transparent);
    SetTransparency(m_state.AlphaValue, notes::TransparencyItem(row.Form_Transparent));
    // ParseColorText falls back to kDefaultNoteColour for the background and to black for the
    // text.
    ApplyFormColor(ParseColorText(row.Form_Color, notes::kDefaultNoteColour));
    ApplyFontColor(ParseColorText(row.Font_Color, ui::clBlack));
    // Any nonzero Form_TopShow means the note is kept on top; the menu's check follows it.
    m_state.KeepOnTop = row.Form_TopShow != 0;
    m_styleMenu->FindItem("TPopupMenu_TopShow")->Checked = m_state.KeepOnTop;
    SetStayOnTop(m_state.StaysOnTop());
}

void TTForm_Note::OpenStored(const notestore::NoteRecord& row) {
    // Times, place and look are applied before the size. m_state.OpenStored decides the form from
    // the two minimised flags and returns the client size for it.
    SetTimes(row.BeginTime, row.EndTime);
    SetPosition({row.Form_Left, row.Form_Top});
    ApplyRowLook(row);
    ResizeTo(m_state.OpenStored({row.Form_Width, row.Form_Height}, row.NoteMin_Flag,
                                row.ToolbarMin_Flag));
    // Called after the resize so the check sees the note's final box.
    KeepOnAMonitor();
    m_state.AlarmFlag = row.Alarm_Flag;
    m_state.AlarmRunFlag = row.AlarmRun_Flag;
    if (!row.Alarm_Type.empty() && row.Alarm_Type[0] == '1') {
        m_state.SoundName = row.Alarm_Type.substr(1);
    }
    m_state.AlarmDate = row.Alarm_Date;
    m_state.AlarmTime = row.Alarm_Time;
    m_state.PinFlag = row.Note_Flag;
    m_editor->SetDetectLinks(true);
    // Like OpenAsNew, the text is set before state 1, so loading it does not mark the note
    // modified.
    m_editor->SetText(row.Content);
    m_state.AlarmSeconds = row.Alarm_LiLiSec;
    m_state.AlarmHertz = row.Alarm_Hertz;
    LoadAlarm(row.Alarm_Type);
    RenderForm();

    // A short sticky note gets the frame animation around a box 40 pixels larger than the button.
    if (IsShortSticky()) {
        const ui::Rect bounds = Bounds();
        m_windows.FrameAnimation().ShowFrameAnimation(false, bounds.height + 40, true, m_formColor,
                                                      bounds.top, bounds.left, bounds.width + 40);
    }
    Show();
    m_timer->Start();
    // The photo is handled only when Photo_Flag is exactly 1.
    if (row.Photo_Flag == 1) {
        m_state.PhotoName = row.Photo_Name;
        m_state.HasPhoto = true;
        RenderPhotoBox();
        // A stored name the note-files rule refuses loads nothing.
        if (const auto path = notestore::NoteFilePath(m_windows.ProgramFolder(), m_state.Key(),
                                                      m_state.PhotoName))
            // Stretched over the window, which is never larger than the
            // screen: a large photo decodes scaled to cover the screen.
            m_photo->LoadFromFile(*path, ui::ScreenSize());
        // The photo layout is applied only to an expanded note; other forms keep it collapsed
        // until RenderForm expands them.
        if (m_state.Form == NoteForm::Expanded) ShowPhotoLayout(true);
    }
    Activate();
    // Only an expanded note has a visible editor to focus.
    if (m_state.Form == NoteForm::Expanded) m_editor->Focus();
    m_state.NoteState = 1;
}

void TTForm_Note::KeepOnAMonitor() {
    // A place on no monitor of today's layout opens inside the nearest
    // monitor's work area; the row keeps its place until the next save.
    const ui::Rect bounds = Bounds();
    const RECT rect{bounds.left, bounds.top, bounds.Right(), bounds.Bottom()};
    // MONITOR_DEFAULTTONULL gives no monitor only when the box meets none, so a box on any monitor
    // is left where it is.
    if (MonitorFromRect(&rect, MONITOR_DEFAULTTONULL)) return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // If the nearest monitor's information cannot be read, the note stays at its stored place.
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& work = monitor.rcWork;
    // The work area is converted from right and bottom edges to a width and height for KeepInArea;
    // only the new top-left corner is applied.
    const notes::Box placed =
        notes::KeepInArea({bounds.left, bounds.top, bounds.width, bounds.height},
                          {work.left, work.top, work.right - work.left, work.bottom - work.top});
    SetPosition({placed.left, placed.top});
}

void TTForm_Note::BringForward(bool flash) {
    Activate();
    // An expanded note only takes focus; flashing is for the sticky forms.
    if (m_state.Form == NoteForm::Expanded) {
        m_editor->Focus();
        return;
    }
    if (!flash) return;
    const ui::Rect bounds = Bounds();
    // FlashRounds rounds of three frames each, drawn 10 pixels larger than the note: with 2
    // rounds, six frames go green, blue, red, green, blue, red.
    for (int round = 0; round < m_state.FlashRounds(); ++round)
        for (const ui::TColor colour : kFlashColours)
            m_windows.FrameAnimation().ShowFrameAnimation(
                true, bounds.height + 10, true, colour, bounds.top, bounds.left, bounds.width + 10);
}

// ---- sticky forms -------------------------------------------------------------------

void TTForm_Note::TSpeedButton_NoteClick() {
    // To a short sticky note: a 20 × 21 button on the desktop, stored at once.
    if (m_state.ScheduleEditing) ConfirmSchedule();
    // The schedule is confirmed first so the pinned note is stored with confirmed times.
    // PinShortSticky gives nothing when the change is refused, and then nothing changes.
    const ui::Size client = ClientSize();
    const auto size = m_state.PinShortSticky({client.width, client.height});
    if (!size) return;
    ResizeTo(*size);
    RenderForm();
    SaveNote();
    // The alpha is applied again after the change of form and the save.
    SetAlphaBlend(m_state.AlphaValue);
}

void TTForm_Note::TSpeedButton_MinClick() {
    const ui::Size client = ClientSize();
    if (m_state.Form == NoteForm::Expanded) {
        // To a long sticky note: a strip on the desktop, stored at once.
        if (m_state.ScheduleEditing) ConfirmSchedule();
        const auto size = m_state.PinLongStrip({client.width, client.height});
        if (!size) return;
        ResizeTo(*size);
        RenderForm();
        SaveNote();
        SetAlphaBlend(m_state.AlphaValue);
        return;
    }
    // Back from a long sticky note; stored by the next save.
    const auto size = m_state.Unstrip({client.width, client.height});
    if (!size) return;
    ResizeTo(*size);
    RenderForm();
    m_editor->Focus();
}

void TTForm_Note::TSpeedButton_ResumeClick() {
    // The press that moved the note is no click.
    if (m_resumeMoved) {
        m_resumeMoved = false;
        return;
    }
    const auto size = m_state.Resume();
    if (!size) return;
    ResizeTo(*size);
    RenderForm();
    // A resume that leads to the long strip is stored at once, as TSpeedButton_MinClick stores a
    // strip; any other result takes the editor focus.
    if (m_state.Form == NoteForm::LongStrip)
        SaveNote();
    else
        m_editor->Focus();
}

// ---- schedule ---------------------------------------------------------------------

void TTForm_Note::EnterScheduleEditing() {
    // The tick goes back to grey on entering, because no time has been changed in this round yet.
    m_saveTime->SetGlyph(SaveTimeGlyph(false));
    m_state.EnterScheduleEditing();
    RenderSchedule();
}

void TTForm_Note::ConfirmSchedule() {
    m_state.ConfirmSchedule();
    RenderSchedule();
}

void TTForm_Note::TTimer_TimerTimer() {
    // The timer is single-shot: it is stopped before anything else, so confirming happens once per
    // start.
    m_timer->Stop();
    if (m_state.ScheduleEditing) ConfirmSchedule();
}

// ---- tool bar and editor -------------------------------------------------------------

void TTForm_Note::TSpeedButton_ShowToolBarClick() {
    const bool shown = m_state.ToggleToolBar();
    RenderToolBar();
    // The alpha is applied again only when the bar is opened.
    if (shown) SetAlphaBlend(m_state.AlphaValue);
}

void TTForm_Note::TSpeedButton_SetStyleClick() {
    // The form's place and the button's box are read before the tool bar is hidden. The menu opens
    // just below the button: with the form at (100, 200) and the button from 40, 20 to bottom 38,
    // it opens at (140, 238).
    const ui::Rect bounds = Bounds();
    const ui::Rect button = m_setStyle->BoundsInHost();
    m_state.ToolBarShown = false;
    RenderToolBar();
    m_styleMenu->Popup({bounds.left + button.left, bounds.top + button.Bottom()});
}

void TTForm_Note::TRichEdit_NoteChange() {
    // Changes count only in state 1, which each way of opening sets last.
    if (m_state.NoteState == 1) MarkModified();
}

void TTForm_Note::TRichEdit_NoteKeyDown(ui::KeyEvent& key) {
    // Enter answers "是" only while the save question shows. Setting handled keeps the key from
    // reaching the editor, so no new line is typed.
    if (key.key == VK_RETURN && SaveQuestionShowing()) {
        key.handled = true;
        TSpeedButton_SaveExitClick();
    } else if (key.shift.ctrl && key.key == 'S') {
        key.handled = true;
        SaveCommand();
    } else if (key.shift.ctrl && key.key == 'Q') {
        key.handled = true;
        CloseCommand();
    }
}

void TTForm_Note::TRichEdit_NoteContextMenu(ui::Point screen) {
    // The alpha is applied again before the context menu opens.
    SetAlphaBlend(m_state.AlphaValue);
    m_editMenu->Popup(screen);
}

void TTForm_Note::FormActivate() {
    // Layered drawing comes back with the window's own alpha, except while
    // it must be opaque.
    if (!SaveQuestionShowing() && !m_state.AlarmActive() &&
        m_state.AlarmPanelShown == notes::AlarmPanel::None)
        SetAlphaBlend(m_state.AlphaValue);
}

// ---- messages ----------------------------------------------------------------------

int TTForm_Note::ShowNoteMessage(std::string_view text, int kind) {
    // The message box belongs to this window and uses its colour; its return value is passed back
    // to the caller.
    return m_windows.ShowMessage(text, kind, this, m_formColor);
}

}  // namespace planner
