/*
 * Shows the last desktop capture in a sizeable tool window and saves it as a JPEG on request.
 * LoadLastScreen must succeed before ShowLastScreen, which sizes the window from the screen and
 * uses the caption read at load. A click on the picture opens the menu through PopupAt, whose item
 * runs SaveAs with a path from PickSaveFile.
 */
#include "planner/mainwindow/TTForm_LastScreen.h"

#include <windows.h>

#include <commdlg.h>
#include <string>

#include "planner/mainwindow/ScreenCaptureFiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

namespace {

// Win32 filter list: a description and a pattern, each null-terminated, with one more null closing
// the list.
constexpr wchar_t kJpegFilter[] = L"*.jpg\0*.jpg\0\0";

}  // namespace

ui::Rect LastScreenBounds(ui::Size screen) {
    // On a 1920 × 1080 screen this gives 1875 × 1050 at left 22 and top 0. The top is always 0,
    // since height + 30 equals the screen height.
    const int height = screen.height - 30;
    const int width = screen.width - 45;
    return {(screen.width - width) / 2, (screen.height - (height + 30)) / 2, width, height};
}

TTForm_LastScreen::TTForm_LastScreen()
    : Form("TTForm_LastScreen", {640, 480}, {.toolWindow = true}) {
    ui::GiveSizingFrame(*this);
    m_picture = &Add<ui::Image>(nullptr, "TImage_Screen", ui::Rect{0, 0, 640, 480});
    m_picture->SetAlign(ui::Align::Client);
    m_picture->SetStretch(true);
    m_picture->OnClick = [this] { TImage_ScreenClick(); };
    m_menu = &AddPopupMenu("TPopupMenu_Screen");
    m_menu->Add("TMenuItem_SaveAs", "另存檔案").OnClick = [this] { SaveAs(); };
    PickSaveFile = [this] { return SystemSaveDialog(); };
    PopupAt = [](ui::PopupMenu& menu, ui::Point screen) { menu.Popup(screen); };
}

bool TTForm_LastScreen::LoadLastScreen(std::string_view programFolder) {
    if (!m_picture->LoadFromFile(ScreenFilePath(programFolder, kScreenPictureName))) return false;
    // A missing caption line leaves the caption empty; only the picture decides success.
    m_caption = ReadCaptionLine(ScreenFilePath(programFolder, kScreenCaptionName)).value_or("");
    return true;
}

void TTForm_LastScreen::ShowLastScreen() {
    SetBounds(LastScreenBounds(ui::ScreenSize()));
    SetCaption(m_caption + kLastScreenCaptionTail);
    Show();
}

void TTForm_LastScreen::TImage_ScreenClick() {
    PopupAt(*m_menu, ui::CursorPosition());
}

void TTForm_LastScreen::SaveAs() {
    const auto path = PickSaveFile();
    if (!path) return;
    ui::SaveJpegFile(m_picture->GetPicture(), *path, kScreenJpegQuality);
}

std::optional<std::string> TTForm_LastScreen::SystemSaveDialog() {
    // Starts empty, so the dialog proposes no name. nMaxFile gives it the whole buffer.
    std::wstring file(MAX_PATH * 4, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Handle();
    dialog.lpstrFilter = kJpegFilter;
    dialog.lpstrDefExt = L"jpg";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Cancel and dialog failure both return nothing.
    if (!GetSaveFileNameW(&dialog)) return std::nullopt;
    // Trimmed at the first null, where the dialog ended the path it wrote.
    file.resize(wcsnlen(file.c_str(), file.size()));
    return platform::win::Narrow(file);
}

}  // namespace planner::mainwindow
