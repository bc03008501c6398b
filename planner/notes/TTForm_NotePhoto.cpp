// The note window's photo and files: the photo box and its dialog,
// LoadPhoto with the new photo's size, files dropped on the text or the
// photo (DropFile), and the export menu TPopupMenu_SaveAs ("匯出文字",
// "匯出照片").
#include <windows.h>

#include <commdlg.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "planner/notes/NotePhotoRules.h"
#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteFiles.h"
#include "platform/db/DurableFile.h"
#include "platform/db/FileOps.h"
#include "platform/text/Big5.h"
#include "platform/ui/Application.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/win/WideText.h"

namespace planner {

namespace ui = platform::ui;
using notes::NoteForm;

namespace {

// Shown by TakePhoto and DropFile whenever a chosen or dropped file yields nothing to load.
constexpr const char* kMsgLoadFailed = "檔案載入發生錯誤！";
// Shown by both exports only after the dialog has given a target and the write or copy then fails.
constexpr const char* kMsgExportFailed = "檔案匯出發生錯誤！";
// In the class library's "text|pattern" form; DialogFilter turns it into the dialog's form before
// use.
constexpr const char* kTextFilter = "文字檔 (*.TXT) | *.txt";
// A dropped text larger than this is refused: far above what a note
// stores, and the editor would take minutes to lay it out.
constexpr uintmax_t kDroppedTextLimit = 4 * 1024 * 1024;

// A filter of the class library's kind ("text|pattern|...") as the dialog
// takes it: pairs separated by zero characters, two at the end.
std::wstring DialogFilter(std::string_view filter) {
    // The text is widened first, so each '|' is replaced as one wide character. For example,
    // "*.png|*.png" becomes "*.png\0*.png\0\0".
    std::wstring wide = platform::win::Widen(filter);
    for (wchar_t& c : wide)
        if (c == L'|') c = L'\0';
    // The last pattern needs its own terminator, and the list needs one more to end it, so two
    // zeros are pushed.
    wide.push_back(L'\0');
    wide.push_back(L'\0');
    return wide;
}

// A dropped text file's bytes as the editor's UTF-8: UTF-8 when they are
// (with or without a byte-order mark), else Big5 as the product's files are.
std::optional<std::string> ReadTextFile(const std::string& path) {
    // The error_code overload makes a missing or unreadable file return nullopt instead of
    // throwing.
    std::error_code error;
    const auto fsPath = platform::db::PathFromUtf8(path);
    const uintmax_t size = std::filesystem::file_size(fsPath, error);
    // The size is checked before reading, so an oversized file is never loaded into memory. A file
    // of exactly 4,194,304 bytes is still accepted.
    if (error || size > kDroppedTextLimit) return std::nullopt;
    std::ifstream in(fsPath, std::ios::binary);
    if (!in) return std::nullopt;
    // The file is read whole in binary mode, so no newline translation changes the bytes before
    // the encoding test.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a read error is refused here, because reaching the end of the file is the normal way
    // this read stops.
    if (in.bad()) return std::nullopt;
    // rfind at position 0 is a prefix test. The three mark bytes are cut off so they never reach
    // the editor.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
    // If decoding produces no replacement character, the bytes are kept as UTF-8. Plain ASCII
    // always passes here unchanged.
    if (platform::text::DecodeUtf8(bytes).find(U'\uFFFD') == std::u32string::npos) return bytes;
    return platform::text::FromBig5(bytes);
}

}  // namespace

// The handlers below call through PickPhoto and PickExportFile rather than the dialogs themselves.
// Here both are set to the system dialogs.
void TTForm_Note::BuildPhotoControls() {
    PickPhoto = [this] { return SystemPhotoDialog(); };
    PickExportFile = [this](const std::string& extension, const std::string& filter) {
        return SystemSaveDialog(extension, filter);
    };
    // The open button starts disabled; RenderPhotoBox later enables it from HasPhoto.
    m_hasPhoto->SetEnabled(true);
    m_openPhoto->SetEnabled(false);
    m_saveAs->SetEnabled(true);
    m_hasPhoto->OnClick = [this] { TCheckBox_hasPhotoClick(); };
    m_openPhoto->OnClick = [this] { TSpeedButton_OpenPhotoClick(); };
    m_saveAs->OnClick = [this] { TSpeedButton_SaveAsClick(); };

    // The menu is kept in a member so that OnPopup and TSpeedButton_SaveAsClick can reach it.
    m_saveAsMenu = &AddPopupMenu("TPopupMenu_SaveAs");
    m_saveAsMenu->Add("TMenuItem_SaveText", "匯出文字").OnClick = [this] { ExportText(); };
    m_saveAsMenu->Add("TMenuItem_SavePhoto", "匯出照片").OnClick = [this] { ExportPhoto(); };
    // The items are enabled each time the menu opens, from the text and the check box as they are
    // at that moment.
    m_saveAsMenu->OnPopup = [this] {
        m_saveAsMenu->FindItem("TMenuItem_SaveText")->Enabled = !m_editor->Text().empty();
        m_saveAsMenu->FindItem("TMenuItem_SavePhoto")->Enabled = m_hasPhoto->Checked();
    };

    // The text and the photo take dropped files.
    SetAcceptsFiles(true);
    // A drop counts only inside a panel that is showing. Anywhere else it is ignored, and of
    // several files only the first is taken.
    OnDropFiles = [this](const ui::DroppedFiles& files) {
        const bool onNote =
            m_notePanel->Showing() && m_notePanel->BoundsInHost().Contains(files.point);
        const bool onPhoto =
            m_photoPanel->Showing() && m_photoPanel->BoundsInHost().Contains(files.point);
        if ((onNote || onPhoto) && !files.paths.empty()) DropFile(files.paths.front());
    };
}

// Copies HasPhoto into the box, its hint, the open button and the edit menu's item. The photo
// layout is shown only in the expanded form.
void TTForm_Note::RenderPhotoBox() {
    const bool checked = m_state.HasPhoto;
    m_hasPhoto->SetChecked(checked);
    m_hasPhoto->SetHint(checked ? "取消照片" : "貼上照片");
    m_openPhoto->SetEnabled(checked);
    if (ui::MenuItem* item = m_editMenu->FindItem("TMenuItem_Photo")) {
        item->Checked = checked;
        item->Tag = checked ? 33 : 34;  // the image of TImageList_State it shows
    }
    ShowPhotoLayout(checked && m_state.Form == NoteForm::Expanded);
}

// The box has already toggled when this runs. Unchecking an existing photo counts as a change,
// while checking with no photo opens the dialog at once.
void TTForm_Note::TCheckBox_hasPhotoClick() {
    m_state.HasPhoto = m_hasPhoto->Checked();
    if (!m_state.HasPhoto && !m_state.PhotoName.empty()) MarkModified();
    RenderPhotoBox();
    // If that dialog is cancelled, TSpeedButton_OpenPhotoClick unchecks the box again.
    if (m_state.HasPhoto && m_state.PhotoName.empty()) TSpeedButton_OpenPhotoClick();
    if (m_state.Form == NoteForm::Expanded) m_editor->Focus();
    m_state.ToolBarShown = false;
    RenderToolBar();
}

void TTForm_Note::TSpeedButton_OpenPhotoClick() {
    // Stay-on-top is dropped while the dialog is up. It is restored from the state whether or not
    // a file is chosen.
    SetStayOnTop(false);
    const std::optional<std::string> chosen = PickPhoto();
    SetStayOnTop(m_state.StaysOnTop());
    if (!chosen) {
        // On a cancel with no earlier photo, the box is unchecked. With an earlier photo, it stays
        // as it was.
        if (m_state.PhotoName.empty()) {
            m_state.HasPhoto = false;
            RenderPhotoBox();
        }
        return;
    }
    TakePhoto(*chosen);
}

bool TTForm_Note::TakePhoto(const std::string& path) {
    // The true flag makes the new photo reset transparency and shape. On failure the state is left
    // as it was, except the box is unchecked when no photo exists.
    if (!LoadPhoto(path, true)) {
        ShowNoteMessage(kMsgLoadFailed, 1);
        if (m_state.PhotoName.empty()) {
            m_state.HasPhoto = false;
            RenderPhotoBox();
        }
        return false;
    }
    // PhotoSource keeps the chosen file, and PhotoName is derived from it for the stored copy.
    MarkModified();
    m_state.PhotoSource = path;
    m_state.PhotoName = notes::PhotoNameFor(path);
    m_state.HasPhoto = true;
    m_state.ToolBarShown = false;
    RenderPhotoBox();
    RenderToolBar();
    return true;
}

bool TTForm_Note::LoadPhoto(const std::string& path, bool newPhoto) {
    // Stretched over the window, which is never larger than the screen: a
    // large photo decodes scaled to cover the screen.
    std::optional<ui::Picture> picture = ui::Picture::LoadFromFile(path, ui::ScreenSize());
    // On failure the current picture stays shown.
    if (!picture) return false;
    const ui::Size size = picture->GetSize();
    m_photo->SetPicture(std::move(*picture));
    if (m_state.Form == NoteForm::Expanded) ShowPhotoLayout(true);
    if (newPhoto) {
        // SetTransparency and AlphaValue are set together so the saved state matches what is
        // shown.
        SetTransparency(255, 0);
        m_state.AlphaValue = 255;
        // A wider picture takes FourByThree; a square or tall one takes ThreeByFour. For example,
        // 800x600 gives FourByThree and 600x600 gives ThreeByFour.
        if (size.width > size.height)
            FourByThree();
        else
            ThreeByFour();
    }
    if (m_state.Form == NoteForm::Expanded) m_editor->Focus();
    return true;
}

void TTForm_Note::DropFile(const std::string& path) {
    const std::string question = "確定要載入 " + path + " 檔案的內容？";
    // An answer of 0 leaves the note untouched.
    if (ShowNoteMessage(question, 2) == 0) return;
    // A picture is chosen by its file name and then goes the same way as a photo picked in the
    // dialog.
    if (notes::IsPictureFileName(path)) {
        TakePhoto(path);
        return;
    }
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        ShowNoteMessage(kMsgLoadFailed, 1);
        return;
    }
    // The whole text is replaced, not inserted at the caret.
    m_editor->SetText(*text);
    MarkModified();
}

// ---- export -------------------------------------------------------------------------

void TTForm_Note::TSpeedButton_SaveAsClick() {
    // The menu opens just below the button, placed from the window's origin. For example, a window
    // at (100,200) with a button at left 10 and bottom 30 gives (110,230).
    const ui::Rect bounds = Bounds();
    const ui::Rect button = m_saveAs->BoundsInHost();
    m_state.ToolBarShown = false;
    RenderToolBar();
    m_saveAsMenu->Popup({bounds.left + button.left, bounds.top + button.Bottom()});
}

void TTForm_Note::ExportText() {
    const std::string text = m_editor->Text();
    // With empty text there is nothing to export; the menu item is disabled in that case too.
    if (text.empty()) return;
    SetStayOnTop(false);
    const std::optional<std::string> target = PickExportFile("txt", kTextFilter);
    SetStayOnTop(m_state.StaysOnTop());
    if (!target) return;
    // Big5 as the product's text files are, unless the text holds what Big5
    // cannot: then UTF-8 with its mark, so that nothing becomes "?".
    const platform::text::Big5Text big5 = platform::text::ToBig5(text);
    // Complete() is false when some character has no Big5 form.
    const std::string bytes = big5.Complete() ? big5.Bytes : "\xEF\xBB\xBF" + text;
    if (!platform::db::WriteFileDurably(*target, bytes)) ShowNoteMessage(kMsgExportFailed, 1);
}

void TTForm_Note::ExportPhoto() {
    if (!m_state.HasPhoto) return;
    // The shown picture is the chosen file until a save copies it into the
    // note's folder.
    std::optional<std::string> source;
    // A non-empty PhotoSource means the picture has not yet been copied into the note's folder.
    // Otherwise the stored copy is used.
    if (!m_state.PhotoSource.empty())
        source = m_state.PhotoSource;
    else
        source =
            notestore::NoteFilePath(m_windows.ProgramFolder(), m_state.Key(), m_state.PhotoName);
    // The extension comes from the stored name and serves as both the default extension and the
    // only filter.
    const std::string extension = notes::PhotoExtension(m_state.PhotoName);
    SetStayOnTop(false);
    const std::optional<std::string> target =
        PickExportFile(extension, "*." + extension + "|*." + extension);
    SetStayOnTop(m_state.StaysOnTop());
    if (!target) return;
    // The error also appears when no source path could be formed, but only after the user has
    // picked a target.
    if (!source || !platform::db::CopyFileDurably(*source, *target))
        ShowNoteMessage(kMsgExportFailed, 1);
}

// ---- the system's dialogs -------------------------------------------------------------

std::optional<std::string> TTForm_Note::SystemPhotoDialog() {
    return SystemOpenDialog(notes::kPhotoFilter);
}

std::optional<std::string> TTForm_Note::SystemOpenDialog(std::string_view filterText) {
    // The buffer starts empty, so the dialog proposes no file name.
    std::wstring file(MAX_PATH * 4, L'\0');
    const std::wstring filter = DialogFilter(filterText);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Handle();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // OFN_NOCHANGEDIR keeps the process's current directory unchanged.
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // A cancel and a failure both return nullopt.
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    // The buffer is cut at its first zero, which is where the chosen path ends.
    file.resize(wcsnlen(file.c_str(), file.size()));
    return platform::win::Narrow(file);
}

std::optional<std::string> TTForm_Note::SystemSaveDialog(const std::string& extension,
                                                         const std::string& filter) {
    std::wstring file(MAX_PATH * 4, L'\0');
    const std::wstring wideFilter = DialogFilter(filter);
    const std::wstring wideExtension = platform::win::Widen(extension);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Handle();
    dialog.lpstrFilter = wideFilter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // The default extension is appended when the typed name has none; an empty extension passes
    // null.
    dialog.lpstrDefExt = wideExtension.empty() ? nullptr : wideExtension.c_str();
    // Choosing an existing file asks before it is overwritten.
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&dialog)) return std::nullopt;
    file.resize(wcsnlen(file.c_str(), file.size()));
    return platform::win::Narrow(file);
}

}  // namespace planner
