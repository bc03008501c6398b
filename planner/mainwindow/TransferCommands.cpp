/*
 * Puts the export, import and backup buttons on the search page, the export and import items in
 * the search list's tools menu, and the backup and restore items in a popup menu. Each command
 * asks for a file through AskFile's system dialogs, then shows the progress box around one
 * notestore call, treats an exception as failure, closes the box and reports through Tell's
 * message box. Everything runs inside the click handler. An import ends by listing every note on
 * the search page, and a successful restore hands control to OnRestored.
 */
#include "planner/mainwindow/TransferCommands.h"

#include <windows.h>

#include <commdlg.h>
#include <filesystem>

#include "planner/mainwindow/NoteCommands.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/TransferFile.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/win/WideText.h"
#include "suite/popups/MsgBox.h"
#include "suite/popups/ProgressBox.h"

namespace planner::mainwindow {

namespace ui = platform::ui;

namespace {

// Beside the delete commands, under the preview's right half.
constexpr ui::Rect kExport{690, 506, 130, 26};
constexpr ui::Rect kImport{830, 506, 130, 26};
constexpr ui::Rect kBackup{690, 542, 130, 26};
constexpr ui::TColor kProgressColour = 12635902, kProgressBarColour = 5076221;

// "描述 | *.dvs" as the dialog takes it: pairs ended by NULs.
std::wstring DialogFilter(const std::string& filter) {
    // With no bar, find gives npos: the whole string becomes the description and the pattern
    // becomes "*.*".
    const size_t bar = filter.find('|');
    // Strips the spaces around the bar. For example, "Text | *.txt" becomes L"Text\0*.txt\0\0".
    const auto trim = [](std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        while (!text.empty() && text.front() == ' ') text.erase(0, 1);
        return text;
    };
    std::wstring result = platform::win::Widen(trim(filter.substr(0, bar)));
    result.push_back(L'\0');
    result += platform::win::Widen(bar == std::string::npos ? "*.*" : trim(filter.substr(bar + 1)));
    result.push_back(L'\0');
    // A second NUL after the last pair ends the filter list.
    result.push_back(L'\0');
    return result;
}

std::optional<std::string> AskFile(const ui::Form& owner, const std::string& title,
                                   const std::string& filter, const std::string* extension,
                                   bool save) {
    // A zeroed buffer of 4 * MAX_PATH wide characters, so the dialog starts with no file name and
    // has room for long paths.
    std::wstring file(4 * MAX_PATH, L'\0');
    const std::wstring wideTitle = platform::win::Widen(title);
    const std::wstring wideFilter = DialogFilter(filter);
    // The wide strings live until AskFile returns, so the pointers stored in the dialog stay valid
    // while it is open.
    const std::wstring wideExtension = extension ? platform::win::Widen(*extension) : L"";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner.Handle();
    dialog.lpstrFilter = wideFilter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = wideTitle.c_str();
    // The default extension is added only when the user types a name without one; open dialogs get
    // none.
    if (extension) dialog.lpstrDefExt = wideExtension.c_str();
    // OFN_NOCHANGEDIR keeps the process's working directory. A save asks before overwriting, and
    // an open accepts only an existing file.
    dialog.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    // A false result, from a cancel or an error, gives no path.
    if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) return std::nullopt;
    // Cuts the buffer at the first NUL, so the trailing zeros do not become part of the path.
    file.resize(wcsnlen(file.c_str(), file.size()));
    return platform::win::Narrow(file);
}

// Only the last path component, used in the messages. It is split as a wide path so non-ASCII
// names come out whole.
std::string FileName(const std::string& path) {
    return platform::win::Narrow(
        std::filesystem::path(platform::win::Widen(path)).filename().wstring());
}

}  // namespace

std::optional<std::string> AskSaveFile(const ui::Form& owner, const std::string& title,
                                       const std::string& filter, const std::string& extension) {
    return AskFile(owner, title, filter, &extension, true);
}

std::optional<std::string> AskOpenFile(const ui::Form& owner, const std::string& title,
                                       const std::string& filter) {
    return AskFile(owner, title, filter, nullptr, false);
}

TransferCommands::TransferCommands(ui::Form& form, ui::Panel& page, platform::db::Database& db,
                                   SearchPage& search)
    : m_form(form),
      m_db(db),
      m_search(search),
      m_msgBox(std::make_unique<suite::TTForm_MsgBox>()),
      m_progress(std::make_unique<suite::TTForm_ProgressBox>()) {
    // Makes one flat-styled button on the page and binds its click to the given member function.
    const auto button = [&](const char* name, ui::Rect area, const char* caption, const char* hint,
                            void (TransferCommands::*click)()) {
        auto& b = form.Add<ui::SpeedButton>(&page, name, area, caption);
        b.SetFont({"新細明體", 9, 0, ui::clBlack});
        b.SetCursor(ui::Cursor::HandPoint);
        b.SetFlat(false);
        b.SetHint(hint);
        b.OnClick = [this, click] { (this->*click)(); };
    };
    button("TSpeedButton_ExportNote", kExport, "匯出記事資料", "匯出所選記事資料, 但不包含照片",
           &TransferCommands::ExportNotesClick);
    button("TSpeedButton_ImportNote", kImport, "匯入記事資料", "匯入記事資料",
           &TransferCommands::ImportNotesClick);
    button("TSpeedButton_BackupRestore", kBackup, "備份與還原資料庫", "備份與還原資料庫",
           &TransferCommands::BackupButtonClick);
    // The menu items run the same handlers as the page buttons.
    m_search.ToolsMenu().Add("TPopupMenu_ExportNoteS", "匯出所選記事資料").OnClick = [this] {
        ExportNotesClick();
    };
    m_search.ToolsMenu().Add("TPopupMenu_ImportNoteS", "匯入記事資料").OnClick = [this] {
        ImportNotesClick();
    };
    // The form owns this menu; BackupButtonClick pops it up.
    m_backupMenu = &form.AddPopupMenu("TPopupMenu_BackupRestore");
    m_backupMenu->Add("TMenuItem_BackupDatabase", "備份資料庫").OnClick = [this] {
        BackupDatabaseClick();
    };
    m_backupMenu->Add("TMenuItem_RestoreDatabase", "還原資料庫").OnClick = [this] {
        RestoreDatabaseClick();
    };
}

TransferCommands::~TransferCommands() = default;

void TransferCommands::Tell(const std::string& text) {
    // Every report uses the same message box, owned by the form and drawn in the search page's
    // colour.
    m_msgBox->ShowMessageBox(text, 1, &m_form, kSearchPageColour);
}

void TransferCommands::ExportNotesClick() {
    NoteResultList& list = m_search.Results();
    // With no rows listed there is nothing to export, and no dialog opens.
    if (list.Count() == 0) {
        Tell("請先選擇想匯出的資料！");
        return;
    }
    const auto path = AskSaveFile(m_form, "請選擇匯出資料的存檔路徑",
                                  "Dorvel 資料庫匯出檔 (*.DVS) | *.dvs", "dvs");
    if (!path) return;
    std::vector<int> rows = list.PickedItems();
    // With nothing picked, every listed row is exported. For example, 5 rows and no picks give
    // rows 0 to 4.
    if (rows.empty())
        for (int row = 0; row < list.Count(); ++row) rows.push_back(row);
    std::vector<notestore::NoteKey> keys;
    for (int row : rows) keys.push_back(list.Key(row));
    // The box's range is the key count; the export callback moves it to the number of notes done
    // so far.
    m_progress->ShowProgressBox("資料正在匯出中, 請稍候", kProgressColour,
                                static_cast<int>(keys.size()), &m_form, kProgressBarColour);
    // Stays empty when ExportNotes throws, which leads to the failure message that names the file.
    std::optional<int64_t> written;
    try {
        written = notestore::ExportNotes(m_db, keys, *path, [this](int64_t done, int64_t) {
            m_progress->StepProgressBox(done);
        });
    } catch (const std::exception&) {
    }
    // The box closes before either message, so it never sits over the report.
    m_progress->CloseProgressBox();
    if (written)
        Tell("成功匯出 " + std::to_string(*written) + " 筆資料！");
    else
        Tell("匯出 " + FileName(*path) + " 檔案失敗！");
}

void TransferCommands::ImportNotesClick() {
    const auto path =
        AskOpenFile(m_form, "請選擇匯入資料的路徑", "Dorvel 資料庫匯入檔 (*.DVS) | *.dvs");
    if (!path) return;
    const std::string failed = "匯入 " + FileName(*path) + " 檔案有誤！";
    std::error_code ignored;
    // A missing file gets the same message as a failed import, before any progress box opens.
    if (!std::filesystem::exists(platform::win::Widen(*path), ignored)) {
        Tell(failed);
        return;
    }
    int64_t done = 0;
    notestore::ImportObserver observer;
    // The box opens only when the import reports its total; each imported note moves the bar one
    // step.
    observer.Started = [this](int64_t total) {
        m_progress->ShowProgressBox("資料正在匯入中, 請稍候", kProgressColour,
                                    static_cast<int>(total), &m_form, kProgressBarColour);
    };
    // done is captured by reference; it outlives the callbacks because ImportNotes returns before
    // the function ends.
    observer.NoteImported = [&](const notestore::NoteKey&) { m_progress->StepProgressBox(++done); };
    notestore::ImportResult result;
    try {
        result = notestore::ImportNotes(m_db, *path, observer);
    } catch (const std::exception& error) {
        // An exception counts as an incomplete import, which gives the error message.
        result.Complete = false;
    }
    m_progress->CloseProgressBox();
    if (!result.Complete) {
        Tell(failed);
    } else {
        std::string text = "成功匯入 " + std::to_string(result.Imported) + " 筆資料！";
        // Notes whose file names lead out of their folder are not stored.
        if (result.Refused > 0)
            text += "\n(" + std::to_string(result.Refused) + " 筆檔名不安全的記事未匯入)";
        Tell(text);
    }
    // Every note is listed again after any import, whether it worked or not.
    m_search.TSpeedButton_ShowAllNoteClick();
}

void TransferCommands::BackupButtonClick() {
    // The today-alarm panel hides before the menu opens.
    if (OnHideTodayAlarms) OnHideTodayAlarms();
    auto* button = m_form.Find<ui::SpeedButton>("TSpeedButton_BackupRestore");
    const ui::Rect area = button->BoundsInHost();
    // The button's top-right corner in form coordinates, converted to screen coordinates for
    // Popup.
    POINT corner{area.left + area.width, area.top};
    ClientToScreen(m_form.Handle(), &corner);
    m_backupMenu->Popup({corner.x, corner.y});
}

void TransferCommands::BackupDatabaseClick() {
    const auto path = AskSaveFile(m_form, "請選擇備份資料庫的存檔路徑",
                                  "Dorvel 備份資料庫檔 (*.DV) | *.dv", "dv");
    if (!path) return;
    // A range of 0: a backup reports no steps, so the box only shows that work is going on.
    m_progress->ShowProgressBox("資料備份中, 請稍候", kProgressColour, 0, &m_form,
                                kProgressBarColour);
    bool done = false;
    try {
        done = notestore::BackupDatabase(m_db, *path);
    } catch (const std::exception&) {
    }
    m_progress->CloseProgressBox();
    Tell(done ? "資料備份完成！" : "資料備份失敗！");
}

void TransferCommands::RestoreDatabaseClick() {
    // The restore goes on only when the two-button box returns 2; any other answer ends it before
    // the file dialog.
    if (m_msgBox->ShowMessageBox("此功能會將「目前」資料刪除，確定要執行？", 2, &m_form,
                                 kSearchPageColour) != 2)
        return;
    const auto path =
        AskOpenFile(m_form, "請選擇還原資料庫的開檔路徑", "Dorvel 還原資料庫檔 (*.DV) | *.dv");
    if (!path) return;
    m_progress->ShowProgressBox("資料還原中, 請稍候", kProgressColour, 0, &m_form,
                                kProgressBarColour);
    bool done = false;
    try {
        done = notestore::RestoreDatabase(m_db, *path);
    } catch (const std::exception&) {
    }
    m_progress->CloseProgressBox();
    // On failure the program keeps running on its current data; OnRestored is not called.
    if (!done) {
        Tell("還原資料庫失敗！");
        return;
    }
    Tell("還原完成，須重新啟動 Dorvel！");
    // OnRestored runs only after the user has seen the completion message.
    if (OnRestored) OnRestored();
}

}  // namespace planner::mainwindow
