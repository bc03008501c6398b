/*
 * Builds the uninstaller's single window and drives it: a grey title strip, a page that names the
 * program and its folder, and a footer with the maker's link and the leave and remove buttons. The
 * constructor lays out the controls and keeps pointers to the four labels that change later. Start
 * runs once the window shows; it reads the program names from the install list, and ShowNames lays
 * the name sentence out again. Removal goes through RemoveProgram and the message box. Every close
 * is turned into a hide, after which FormClose starts the folder remover and signals OnEndProgram,
 * unless EndProgram has already ended the program.
 */
#include "uninstaller/app/TTForm_Main.h"

#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/win/Files.h"
#include "platform/win/Shell.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "suite/popups/MsgBox.h"

namespace uninstaller::app {

namespace ui = platform::ui;
namespace win = platform::win;

namespace {

constexpr ui::Size kFormSize{572, 325};
constexpr ui::TColor kTitleGrey = 0x808080;
constexpr ui::TColor kPageColour = ui::clWhite;
constexpr ui::TColor kFooterColour = 0xF0F0F0;

// The maker's mark beside its name: a "V" in a ring, drawn rather than
// loaded so the uninstaller needs no picture file.
class MakerLogo : public ui::Control {
public:
    using Control::Control;

protected:
    void Paint(ui::Canvas& canvas) override {
        const ui::Rect box = ClientRect();
        canvas.DrawShape(ui::ShapeType::Circle, box, {kNameColour, 2}, {ui::clWhite});
        const int w = box.width;
        const int h = box.height;
        const ui::Pen pen{kNameColour, 3};
        // The V's three points are integer fractions of the box; for the 34 by 34 logo they come
        // to (9, 10), down to (17, 24), then up to (24, 10).
        canvas.Line({w * 28 / 100, h * 30 / 100}, {w / 2, h * 72 / 100}, pen);
        canvas.Line({w / 2, h * 72 / 100}, {w * 72 / 100, h * 30 / 100}, pen);
    }
};

// Creates a label owned by the host, sets its font and returns a reference, so the caller can go
// on setting it up or keep a pointer to it.
ui::Label& AddText(ui::Host& host, ui::Control* parent, std::string name, const ui::Rect& bounds,
                   std::string caption, const ui::Font& font) {
    ui::Label& label = host.Add<ui::Label>(parent, std::move(name), bounds, std::move(caption));
    label.SetFont(font);
    return label;
}

}  // namespace

std::string TTForm_Main::WebLink() {
    return std::string(suite::kMakerWebSite) + "?" + suite::kQueryOwner + suite::kEventUninstall +
           "&" + suite::kQueryPage + "DV";
}

// m_list is built from m_ownFolder after the argument has been moved into it; this works only
// because m_ownFolder is declared before m_list, since members initialise in declaration order.
TTForm_Main::TTForm_Main(std::string ownFolder)
    : Form("TTForm_Main", kFormSize, ui::FormOptions{false, false}),
      m_ownFolder(std::move(ownFolder)),
      m_list(m_ownFolder),
      m_messageBox(std::make_unique<suite::TTForm_MsgBox>()) {
    SetColor(kPageColour);
    const ui::Font base{"新細明體", 9};

    // Title strip: drags the window.
    ui::Label& title = AddText(*this, nullptr, "TRzLabel_Title", {0, 0, 572, 26}, "  Orvana Tools",
                               base.WithSize(10).WithStyle(ui::fsBold).WithColor(ui::clWhite));
    title.SetTransparent(false);
    title.SetColor(kTitleGrey);
    title.SetLayout(ui::Layout::Centre);
    title.SetDragsForm(true);
    ui::Label& titleRight = AddText(*this, nullptr, "TLabel_TitleRight", {420, 0, 140, 26},
                                    "解除安裝", base.WithSize(10).WithColor(ui::clWhite));
    titleRight.SetAlignment(ui::Alignment::Right);
    titleRight.SetLayout(ui::Layout::Centre);
    titleRight.SetDragsForm(true);

    // The page.
    ui::Panel& page = Add<ui::Panel>(nullptr, "TPanel_Page", {0, 26, 572, 240});
    page.SetColor(kPageColour);
    page.SetBevel(ui::Bevel::None);
    AddText(*this, &page, "TLabel_Heading", {28, 18, 300, 24}, "解除安裝",
            base.WithSize(14).WithStyle(ui::fsBold));
    page.SetDragsForm(true);

    const ui::Font nameFont = base.WithSize(12).WithStyle(ui::fsBold).WithColor(kNameColour);
    const ui::Font textFont = base.WithSize(12);
    // The three labels of the name sentence get rough positions here; ShowNames later autosizes
    // them and moves the sentence and the second name so they follow the first.
    m_displayName = &AddText(*this, &page, "TLabel_Program_CName", {28, 70, 80, 20},
                             kBuiltInProgramName, nameFont);
    m_sentence = &AddText(*this, &page, "TLabel_Sentence", {108, 70, 260, 20},
                          "移除精靈將從您的電腦解除安裝", textFont);
    m_programName = &AddText(*this, &page, "TLabel_Program_EName", {368, 70, 180, 20},
                             kBuiltInProgramName, nameFont);
    AddText(*this, &page, "TLabel_Press", {28, 104, 500, 20}, "按一下「移除」按鈕，開始解除安裝。",
            textFont);
    AddText(*this, &page, "TLabel_UnPathTitle", {28, 170, 110, 20}, "解除安裝目錄：", textFont);
    // The folder label wraps over the two lines its 40-pixel height allows, and its hint repeats
    // the whole path.
    m_folder = &AddText(*this, &page, "TRzLabel_UnPath", {138, 170, 410, 40}, m_ownFolder,
                        base.WithSize(10).WithColor(ui::clGray));
    m_folder->SetWordWrap(true);
    m_folder->SetHint(m_ownFolder);

    // Footer: the maker and the two buttons.
    ui::Panel& footer = Add<ui::Panel>(nullptr, "TPanel_Footer", {0, 266, 572, 59});
    footer.SetColor(kFooterColour);
    footer.SetBevel(ui::Bevel::None);
    MakerLogo& logo = Add<MakerLogo>(&footer, "TImage_Logo", {18, 12, 34, 34});
    logo.SetCursor(ui::Cursor::HandPoint);
    // The logo and the maker label share one handler, so either one opens the web link.
    logo.OnClick = [this] { TLabel_VelkorClick(); };
    ui::Label& maker =
        AddText(*this, &footer, "TLabel_Velkor", {60, 20, 90, 20}, "Velkor",
                base.WithSize(11).WithStyle(ui::fsBold | ui::fsUnderline).WithColor(kNameColour));
    maker.SetHint("拜訪「Velkor網站」");
    maker.SetCursor(ui::Cursor::HandPoint);
    maker.OnClick = [this] { TLabel_VelkorClick(); };

    ui::SpeedButton& exit =
        Add<ui::SpeedButton>(&footer, "TSpeedButton_Exit", {370, 14, 86, 30}, "離開");
    exit.SetHint("離開移除程式");
    exit.SetFont(base.WithSize(11));
    exit.SetFlat(false);
    exit.OnClick = [this] { TSpeedButton_ExitClick(); };
    ui::SpeedButton& remove =
        Add<ui::SpeedButton>(&footer, "TSpeedButton_Remove", {466, 14, 86, 30}, "移除");
    remove.SetHint("解除安裝");
    remove.SetFont(base.WithSize(11).WithStyle(ui::fsBold));
    remove.SetFlat(false);
    remove.OnClick = [this] { TSpeedButton_RemoveClick(); };

    // At this point m_names still holds its default values; Start calls ShowNames again once the
    // list has been read.
    ShowNames();
    CentreOn(nullptr);
    // Closing only hides the form, so the object outlives the message loop and UnInstallMain can
    // still read Removed afterwards; FormClose then decides what follows.
    OnClose = [this](ui::CloseAction& action) {
        action = ui::CloseAction::Hide;
        FormClose();
    };
}

TTForm_Main::~TTForm_Main() = default;

int TTForm_Main::Ask(const std::string& text, int buttons) {
    // Shows the one shared message box over this form in the uninstaller's message colour and
    // returns its answer; the exit path ends the program on any nonzero answer.
    return m_messageBox->ShowMessageBox(text, buttons, this, kMessageColour);
}

void TTForm_Main::EndProgram() {
    // m_ending is set first so that a later FormClose returns at once, neither starting the folder
    // remover nor calling OnEndProgram a second time.
    m_ending = true;
    Hide();
    if (OnEndProgram) OnEndProgram();
}

void TTForm_Main::ShowNames() {
    m_displayName->SetCaption(kBuiltInProgramName);
    m_programName->SetCaption(m_names.projectName);
    // One sentence: the names sit right before and after the text.
    for (ui::Label* label : {m_displayName, m_sentence, m_programName}) label->SetAutoSize(true);
    const int gap = 4;
    // Each label starts 4 pixels after the right edge of the one before it. For example, a display
    // name at left 28 that autosizes to 60 pixels puts the sentence at 92.
    m_sentence->SetPosition({m_displayName->Bounds().left + m_displayName->Bounds().width + gap,
                             m_sentence->Bounds().top});
    m_programName->SetPosition({m_sentence->Bounds().left + m_sentence->Bounds().width + gap,
                                m_programName->Bounds().top});
    SetCaption(m_names.projectName + " 移除精靈");
}

void TTForm_Main::Start() {
    m_folder->SetCaption(m_ownFolder);
    m_folder->SetHint(m_ownFolder);
    // Without the built-in program's entry the list cannot drive a removal, so the user gets a
    // one-button notice and the window closes before any names are read.
    if (!m_list.Exists(kBuiltInProgramName)) {
        Ask(std::string("移失重要檔案(") + suite::kUninstallListFile + ")，無法移除 " +
                m_names.projectName,
            1);
        Close();
        return;
    }
    m_names = ReadProgramNames(m_list);
    ShowNames();
}

void TTForm_Main::TSpeedButton_ExitClick() {
    if (Ask("確定要結束 " + m_names.projectName + " 移除程式？", 2) != 0) EndProgram();
}

void TTForm_Main::TSpeedButton_RemoveClick() {
    const std::string& name = m_names.projectName;
    const RemovalResult result = RemoveProgram(m_list, m_names);
    // A refused permission is the only case that ends the program at once, without the folder
    // remover. A running program or a damaged entry leaves the window open so the user can try
    // again. Success sets m_removed, which UnInstallMain uses to delete its own file, and then
    // closes through FormClose.
    switch (result.outcome) {
        case RemovalOutcome::NoPermission:
            Ask("移除權限不足，請聯絡系統管理員，移除失敗！", 1);
            EndProgram();
            break;
        case RemovalOutcome::ProgramRunning:
            Ask(name + " 執行中.. 請先關閉 " + name + "！", 1);
            break;
        case RemovalOutcome::ListDamaged:
            Ask("移除清單的「" + result.failedValue + "」資料有誤，移除中止！", 1);
            break;
        case RemovalOutcome::Removed:
            Ask(name + " 移除成功", 1);
            m_removed = true;
            Close();
            break;
    }
}

void TTForm_Main::TLabel_VelkorClick() {
    win::OpenLink(WebLink());
}

void TTForm_Main::FormClose() {
    // Once EndProgram has run, the program is already ending and the folder remover must not
    // start.
    if (m_ending) return;
    // The folder remover waits outside the folder for this program to end.
    m_startedRemover =
        suite::LaunchIfPresent(suite::kFoldsweepCopyPath, " \"" + m_ownFolder + "\"");
    if (OnEndProgram) OnEndProgram();
}

}  // namespace uninstaller::app
