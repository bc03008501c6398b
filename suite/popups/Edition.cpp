/*
 * Builds the about window in code: a rounded title strip and white body, the display and program
 * names, three detail lines and a version line, a drawn logo and underlined links. Each link's
 * click goes through OpenLink with an address built from the stored version info, so OpenLink can
 * be replaced after construction. The version line's text is filled in only by ShowEdition, which
 * then centres the window on the main window and shows it. Hiding hands activation back to the
 * main window when it exists and is visible.
 */
#include "suite/popups/Edition.h"

#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpeedButton.h"
#include "platform/win/Shell.h"
#include "suite/SuiteConstants.h"
#include "suite/popups/PopupLook.h"
#include "suite/popups/PopupRules.h"

namespace suite {

namespace ui = platform::ui;
using namespace suite::popups;

namespace {

// Geometry of the window, in client pixels: a title strip, the program's
// name at the left, its details at the right, the maker's links below.
constexpr ui::Size kClientSize{371, 216};
// kBack covers the whole client area, so the title strip's shape paints the full window over the
// colour key.
constexpr ui::Rect kBack{0, 0, 371, 216};
constexpr ui::Rect kBody{4, 26, 363, 186};
constexpr ui::Rect kTitle{12, 4, 320, 18};
constexpr ui::Rect kClose{347, 4, 18, 18};
constexpr ui::Rect kName{18, 40, 150, 36};
constexpr ui::Rect kProgramName{20, 78, 148, 16};
// Detail line i sits at kDetailsTop + i * kDetailsPitch: the three details at 42, 60 and 78, and
// the version line at 96.
constexpr int kDetailsLeft = 176;
constexpr int kDetailsTop = 42;
constexpr int kDetailsPitch = 18;
constexpr ui::Size kDetailSize{186, 16};
constexpr ui::Rect kRule{16, 124, 339, 1};
constexpr ui::Rect kLogo{20, 136, 36, 36};
constexpr ui::Rect kMakerArea{66, 134, 140, 18};
constexpr ui::Rect kWebSite{66, 154, 220, 16};
constexpr ui::Rect kMail{66, 172, 220, 16};
constexpr ui::Rect kTerms{206, 192, 150, 16};

constexpr char kCaption[] = "關於本系統";
constexpr char kGroupLine[] = "Group      : Orvana tools";
constexpr char kFreeLine[] = "Free Download";
constexpr char kMakerName[] = "Velkor";
constexpr char kTermsText[] = "服務條款、法律聲明";

// Adds an underlined label in the link colour with the hand cursor, whose click runs `open`. The
// form owns it; it is returned so callers can change its font or alignment.
ui::Label& AddLink(ui::Form& form, const char* name, const ui::Rect& bounds, std::string text,
                   std::function<void()> open) {
    auto& link = form.Add<ui::Label>(nullptr, name, bounds, std::move(text));
    link.SetFont({"Arial", 9, ui::fsUnderline, kLinkColour});
    link.SetCursor(ui::Cursor::HandPoint);
    link.OnClick = std::move(open);
    return link;
}

}  // namespace

TTForm_Edition::TTForm_Edition(const SYSTEM_VERSION_INFO& version, ui::Form* mainWindow)
    : Form("TTForm_Edition", kClientSize, {.stayOnTop = true}),
      m_version(version),
      m_mainWindow(mainWindow) {
    // The default opener goes through the shell; as a public member it can be swapped before any
    // click.
    OpenLink = [](const std::string& link) { platform::win::OpenLink(link); };
    SetCaption(kCaption);
    UseColourKey(*this);

    AddTitleStrip(*this, kBack, kTitle, kClose).title->SetCaption(kCaption);
    auto& body = Add<ui::Shape>(nullptr, "TShape_Body", kBody, ui::ShapeType::RoundRect);
    body.SetPen({kFrameColour});
    body.SetBrushColor(ui::clWhite);

    auto& name = Add<ui::Label>(nullptr, "TLabel_DisplayName", kName, m_version.DisplayName);
    name.SetFont({"Arial", 22, ui::fsBold, kTitleColour});
    auto& programName =
        Add<ui::Label>(nullptr, "TLabel_ProgramName", kProgramName, m_version.ProgramName);
    programName.SetFont({"Arial", 9, 0, ui::clGray});
    const std::string details[] = {"Program : " + m_version.ProgramName, kGroupLine, kFreeLine};
    const char* detailNames[] = {"TLabel_Program", "TLabel_Group", "TLabel_Free"};
    for (int i = 0; i < 3; ++i) {
        auto& line = Add<ui::Label>(
            nullptr, detailNames[i],
            {kDetailsLeft, kDetailsTop + i * kDetailsPitch, kDetailSize.width, kDetailSize.height},
            details[i]);
        line.SetFont({"Arial", 9, 0, ui::clBlack});
    }
    // Kept as a pointer because its caption is set only when ShowEdition runs; the form owns the
    // label.
    m_versionLine = &Add<ui::Label>(
        nullptr, "TLabel_Version",
        {kDetailsLeft, kDetailsTop + 3 * kDetailsPitch, kDetailSize.width, kDetailSize.height});
    m_versionLine->SetFont({"Arial", 9, 0, ui::clBlack});
    auto& rule = Add<ui::Shape>(nullptr, "TShape_Rule", kRule);
    rule.SetPen({ui::clSilver});

    // The maker's logo: a rounded mark with the maker's initial.
    auto openSite = [this] { OpenMakerSite(); };
    // The logo shape and its letter label share kLogo; the label lies over the shape and carries
    // the click, which opens the same site as the two links below it.
    auto& logo = Add<ui::Shape>(nullptr, "TShape_Logo", kLogo, ui::ShapeType::RoundRect);
    logo.SetPen({kFrameColour});
    logo.SetBrushColor(kTitleColour);
    auto& mark = Add<ui::Label>(nullptr, "TLabel_Logo", kLogo, "V");
    mark.SetFont({"Arial", 18, ui::fsBold, ui::clWhite});
    mark.SetAlignment(ui::Alignment::Centre);
    mark.SetLayout(ui::Layout::Centre);
    mark.SetCursor(ui::Cursor::HandPoint);
    mark.OnClick = openSite;
    auto& maker = AddLink(*this, "TLabel_Velkor", kMakerArea, kMakerName, openSite);
    maker.SetFont({"Arial", 11, ui::fsBold, kFrameColour});
    AddLink(*this, "TLabel_WebSite", kWebSite, kMakerWebSite, openSite);
    AddLink(*this, "TLabel_Mail", kMail, kServiceMail, [this] { OpenServiceMail(); });
    auto& terms = AddLink(*this, "TLabel_Terms", kTerms, kTermsText, [this] { OpenTerms(); });
    // Re-fonted to the face TextFont uses, keeping the underline and link colour, and
    // right-aligned within its box.
    terms.SetFont({"新細明體", 9, ui::fsUnderline, kLinkColour});
    terms.SetAlignment(ui::Alignment::Right);

    // A null or hidden main window is left alone.
    OnHide = [this] {
        if (m_mainWindow && m_mainWindow->Visible()) m_mainWindow->Activate();
    };
}

void TTForm_Edition::ShowEdition() {
    // Rebuilt on every show from the version info copied at construction.
    m_versionLine->SetCaption(EditionVersionLine(m_version));
    CentreOn(m_mainWindow);
    Show();
}

void TTForm_Edition::OpenMakerSite() {
    OpenLink(MakerSiteLink(m_version.ProductCode));
}

void TTForm_Edition::OpenTerms() {
    // The terms address is the maker-site address for the product code with group and page query
    // parts appended.
    OpenLink(TermsLink(m_version.ProductCode));
}

void TTForm_Edition::OpenServiceMail() {
    OpenLink(SuggestionMailLink(m_version.ProgramName));
}

}  // namespace suite
