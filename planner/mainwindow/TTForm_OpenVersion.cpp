/*
 * Builds the splash window shown while the program loads its data: a full-window picture made with
 * the popup colour key, then labels for the name, group, version and a loading line on top of it.
 * ShowAndPaint centres the splash, shows it without taking focus and paints it at once.
 */
#include "planner/mainwindow/TTForm_OpenVersion.h"

#include <string>

#include "planner/mainwindow/ProgramArt.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "suite/VersionInfo.h"
#include "suite/popups/PopupLook.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

namespace {

// Geometry of the splash, in client pixels: the emblem on the left, the
// name and version beside it, the loading line on the band at the bottom.
constexpr ui::Size kClientSize{420, 250};
// The picture covers the whole client area, so MakeSplashPicture draws with the same colour key
// that UseColourKey gives the form.
constexpr ui::Rect kPicture{0, 0, 420, 250};
constexpr ui::Rect kEmblem{34, 52, 124, 124};
constexpr int kCornerRadius = 14;
constexpr ui::Rect kName{180, 64, 220, 50};
constexpr ui::Rect kGroup{184, 114, 216, 18};
constexpr ui::Rect kVersion{184, 140, 216, 18};
constexpr ui::Rect kLoading{24, 216, 372, 34};

constexpr ui::TColor kPaleText = ui::RGBColor(190, 220, 250);

// The build number and tag are joined by a dot after two spaces, e.g. number "12" and tag "b" give
// "Version  12.b".
std::string VersionText() {
    const suite::ProgramIdentity& id = suite::kDorvelIdentity;
    return std::string("Version  ") + id.buildNumber + "." + id.buildTag;
}

}  // namespace

TTForm_OpenVersion::TTForm_OpenVersion()
    : Form("TTForm_OpenVersion", kClientSize, {.stayOnTop = true}) {
    suite::popups::UseColourKey(*this);
    m_picture = &Add<ui::Image>(nullptr, "TImage_Picture", kPicture);
    m_picture->SetPicture(
        MakeSplashPicture(kClientSize, kEmblem, kCornerRadius, suite::popups::kPopupColourKey));

    auto& name = Add<ui::Label>(nullptr, "TLabel_Name", kName, suite::kDorvelIdentity.displayName);
    name.SetFont({"Arial", 30, ui::fsBold, ui::clWhite});
    name.SetLayout(ui::Layout::Bottom);
    auto& group = Add<ui::Label>(nullptr, "TLabel_Group", kGroup, "Orvana tools");
    group.SetFont({"Arial", 10, 0, kPaleText});
    auto& version = Add<ui::Label>(nullptr, "TLabel_Version", kVersion, VersionText());
    version.SetFont({"Arial", 9, ui::fsBold, ui::clWhite});
    auto& loading = Add<ui::Label>(nullptr, "TLabel_Loading", kLoading, "資料載入中 ...");
    loading.SetFont({"新細明體", 9, 0, ui::clWhite});
    loading.SetLayout(ui::Layout::Centre);
}

// Update paints now instead of waiting for the message loop, so the splash is drawn before the
// caller goes on.
void TTForm_OpenVersion::ShowAndPaint() {
    CentreOn(nullptr);
    ShowNoActivate();
    Update();
}

}  // namespace planner::mainwindow
