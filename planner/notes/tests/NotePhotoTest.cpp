// The photo and files of a note on real windows: files dropped as the
// system drops them (a real HDROP posted to the window in this process),
// the photo box and its dialog with the 4 : 3 / 3 : 4 sizes, the photo's
// file copied and deleted by saves, and the export of the text and photo.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "planner/notes/tests/NoteFixture.h"
#include "platform/db/FileOps.h"
#include "platform/text/Big5.h"
#include "platform/ui/Application.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/win/WideText.h"
#include "suite/popups/MsgBox.h"

namespace planner::testing {
namespace {

namespace ui = platform::ui;

// Every message box that shows while `act` runs is answered with the
// button named; their texts in order.
std::function<void()> g_answerAll;
// Forwards each timer tick to the current AnswerAll callback, if one is set.
void CALLBACK AnswerAllTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_answerAll) g_answerAll();
}

class NotePhotoTest : public NoteTest {
protected:
    std::vector<std::string> AnswerAll(const std::function<void()>& act,
                                       const char* button = "TSpeedButton_OK") {
        std::vector<std::string> messages;
        suite::TTForm_MsgBox& box = windows->MessageBox();
        // A click ends the box's loop (a posted message) before the timer's
        // next tick, which comes only when the queue is empty: each tick
        // inside a loop is a box not yet answered.
        g_answerAll = [&] {
            if (!box.InModalLoop()) return;
            messages.push_back(Get<ui::Label>(box, "TLabel_Msg").Caption());
            Get<ui::SpeedButton>(box, button).Click();
        };
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerAllTimer);
        act();
        KillTimer(nullptr, timer);
        // Cleared so a later tick cannot reach `messages` after this call returns.
        g_answerAll = nullptr;
        return messages;
    }

    // Drops `paths` at a client point of the window as the shell does: a
    // DROPFILES block of wide names, posted as WM_DROPFILES.
    static void Drop(TTForm_Note& note, ui::Point at, const std::vector<std::string>& paths) {
        std::wstring names;
        for (const std::string& path : paths) {
            names += platform::win::Widen(path);
            names.push_back(L'\0');
        }
        // The list ends with an extra null: "a" and "bc" become "a\0bc\0\0", six wide characters,
        // so `bytes` is sizeof(DROPFILES) + 12.
        names.push_back(L'\0');
        const size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
        // GHND allocates moveable, zeroed memory, so fNC stays zero and `pt` is read as a client
        // point.
        HGLOBAL memory = GlobalAlloc(GHND, bytes);
        ASSERT_NE(memory, nullptr);
        auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
        // pFiles is the offset of the name list, which starts right after the header.
        drop->pFiles = sizeof(DROPFILES);
        drop->pt = {at.x, at.y};
        drop->fWide = TRUE;
        std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(),
                    names.size() * sizeof(wchar_t));
        GlobalUnlock(memory);
        // Posted, not sent: the drop is handled only when the test pumps messages.
        ASSERT_TRUE(PostMessageW(note.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0));
    }

    std::string Scratch(const std::string& name) { return folder.Path() + "\\" + name; }
    std::string Picture(const std::string& name, ui::Size size) {
        const std::string path = Scratch(name);
        // A solid blue picture of the given size is saved as JPEG at quality 90; a failure is
        // recorded but the path is still returned.
        EXPECT_TRUE(ui::SaveJpegFile(ui::Picture::Create(size, ui::clBlue), path, 90));
        return path;
    }
    std::string TextFile(const std::string& name, const std::string& bytes) {
        const std::string path = Scratch(name);
        // Written in binary so the bytes land unchanged; the temporary stream closes at the end of
        // the statement.
        std::ofstream(platform::db::PathFromUtf8(path), std::ios::binary) << bytes;
        return path;
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(platform::db::PathFromUtf8(path), std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static ui::Point TextPoint(TTForm_Note& note) {
        return CentreInHost(Get<ui::Panel>(note, "TPanel_Note"));
    }
    static notes::Extent Screen() {
        const ui::Size screen = ui::ScreenSize();
        return {screen.width, screen.height};
    }
};

TEST_F(NotePhotoTest, DroppedFilesAreAskedForAndOnlyTheFirstCounts) {
    // The file holds Big5 bytes, while the expected editor text is the original string.
    const std::string text = TextFile("清單.txt", platform::text::ToBig5("第一行\r\n第二行").Bytes);
    const std::string wide = Picture("dog.JPEG", {120, 80});
    const std::string tall = Picture("tall.jpg", {60, 120});
    const std::string broken = TextFile("broken.jpg", "not a picture");
    struct Case {
        const char* what;
        std::vector<std::string> paths;
        bool onTitle;
        std::string content, photoName;  // after the drop
        bool fourByThree;                // else three by four, when a photo
        size_t messages;
    };
    // Each case lists the note's text and photo name after the drop, and how many boxes show. Only
    // the first path counts: text is loaded after a confirm, a picture becomes "dudu" plus its
    // extension, and an unreadable picture adds an error box. A drop on the title asks nothing.
    const Case cases[] = {
        {"two files: the text", {text, wide}, false, "第一行\r\n第二行", "", false, 1},
        {"upper-case JPEG", {wide, text}, false, "原文", "dudu.JPEG", true, 1},
        {"tall picture", {tall}, false, "原文", "dudu.jpg", false, 1},
        {"no picture", {broken}, false, "原文", "", false, 2},
        {"on the title", {text}, true, "原文", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh note for each case; it is cancelled and freed at the end of the loop, so cases
        // don't share state.
        TTForm_Note* note = windows->NewNote(2024, 5, 1);
        ASSERT_NE(note, nullptr);
        note->Editor().SetText("原文");
        const ui::Size before = note->ClientSize();
        const ui::Point at =
            c.onTitle ? CentreInHost(Get<ui::Panel>(*note, "TPanel_Title")) : TextPoint(*note);
        // The pump runs inside `act`, so the posted drop is handled while the answering timer is
        // live.
        const auto messages = AnswerAll([&] {
            Drop(*note, at, c.paths);
            PumpFor(std::chrono::milliseconds(300));
        });
        ASSERT_EQ(messages.size(), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(messages[0], "確定要載入 " + c.paths[0] + " 檔案的內容？");
        }
        if (c.messages > 1) {
            EXPECT_EQ(messages[1], "檔案載入發生錯誤！");
        }
        EXPECT_EQ(note->Editor().Text(), c.content);
        EXPECT_EQ(note->State().PhotoName, c.photoName);
        EXPECT_EQ(note->State().HasPhoto, !c.photoName.empty());
        EXPECT_EQ(Get<ui::CheckBox>(*note, "TCheckBox_hasPhoto").Checked(), !c.photoName.empty());
        if (c.photoName.empty()) {
            EXPECT_EQ(note->ClientSize(), before);
            EXPECT_TRUE(Get<ui::Image>(*note, "TImage_Photo").GetPicture().Empty());
        } else {
            // The expected size comes from the same preset functions, applied to the size before
            // the drop and to the screen.
            const auto preset = c.fourByThree
                                    ? notes::FourByThree({before.width, before.height}, Screen())
                                    : notes::ThreeByFour({before.width, before.height}, Screen());
            ASSERT_TRUE(preset);
            EXPECT_EQ(note->ClientSize(), (ui::Size{preset->width, preset->height}));
            EXPECT_EQ(note->State().AlphaValue, 255);
            EXPECT_EQ(note->CheckedTransparencyItem(), 0);
            EXPECT_EQ(Get<ui::Panel>(*note, "TPanel_Note").Bounds().height, 32);
        }
        // Cancelling may ask a question, so it runs under AnswerAll with OK; Settle then lets the
        // window be freed.
        AnswerAll([&] { note->TSpeedButton_CancelExitClick(); });
        Settle();
    }
}

TEST_F(NotePhotoTest, ThePhotoBoxChoosesSavesAndDeletesThePhoto) {
    TTForm_Note* note = windows->NewNote(2024, 5, 2);
    ASSERT_NE(note, nullptr);
    note->Editor().SetText("照片");
    std::optional<std::string> chosen;
    int dialogs = 0;
    // Each press of the photo dialog is counted; an empty `chosen` acts as a cancelled dialog.
    note->PickPhoto = [&] {
        ++dialogs;
        return chosen;
    };
    ui::CheckBox& box = Get<ui::CheckBox>(*note, "TCheckBox_hasPhoto");
    ui::SpeedButton& source = Get<ui::SpeedButton>(*note, "TSpeedButton_OpenPhoto");
    EXPECT_FALSE(source.Enabled());

    // Checked without a photo: the dialog; cancelled, the box is unchecked.
    box.Click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(box.Checked());
    EXPECT_FALSE(note->State().HasPhoto);
    EXPECT_EQ(Get<ui::Panel>(*note, "TPanel_Photo").Bounds().height, 0);

    // The stored name becomes "dudu" plus only the last extension, as the expected "dudu.jpg"
    // shows.
    chosen = Picture("高.bmp.jpg", {60, 120});
    box.Click();
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(box.Checked());
    EXPECT_TRUE(source.Enabled());
    EXPECT_EQ(box.Hint(), "取消照片");
    EXPECT_EQ(note->State().PhotoName, "dudu.jpg");
    // The 60 × 120 picture is taller than wide, so the 3 : 4 preset of a 224 × 195 area is
    // expected.
    const auto tall = notes::ThreeByFour({224, 195}, Screen());
    EXPECT_EQ(note->ClientSize(), (ui::Size{tall->width, tall->height}));
    EXPECT_TRUE(Get<ui::PopupMenu>(*note, "TPopupMenu_Edit").FindItem("TMenuItem_Photo")->Checked);

    // Ctrl+S saves; the row then records the photo, and its file is copied under profile\<key>\.
    CtrlKey(*note, 'S');
    const std::string key = note->State().NoteKey;
    auto row = LiveRow(key);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Photo_Flag, 1);
    EXPECT_EQ(row->Photo_Name, "dudu.jpg");
    const std::string stored = folder.Path() + "\\profile\\" + key + "\\dudu.jpg";
    EXPECT_EQ(Bytes(stored), Bytes(*chosen));

    // Unchecked: a change; the next save deletes the file.
    box.Click();
    // Unchecking counts as a change, and the next save clears the flag and removes the copied
    // file.
    EXPECT_TRUE(note->Modified());
    EXPECT_EQ(box.Hint(), "貼上照片");
    EXPECT_FALSE(source.Enabled());
    CtrlKey(*note, 'S');
    row = LiveRow(key);
    EXPECT_EQ(row->Photo_Flag, 0);
    EXPECT_FALSE(platform::db::FileExists(stored));
}

TEST_F(NotePhotoTest, ExportWritesTheTextAndThePhotoWhereTheUserChose) {
    TTForm_Note* note = windows->NewNote(2024, 5, 3);
    ASSERT_NE(note, nullptr);
    std::vector<std::pair<std::string, std::string>> asked;
    std::optional<std::string> target;
    // Records each extension and filter asked for; an empty `target` acts as a cancelled dialog.
    note->PickExportFile = [&](const std::string& extension, const std::string& filter) {
        asked.push_back({extension, filter});
        return target;
    };
    ui::PopupMenu& menu = Get<ui::PopupMenu>(*note, "TPopupMenu_SaveAs");
    // OnPopup refreshes each item's Enabled from the note's current text and photo.
    menu.OnPopup();
    EXPECT_FALSE(menu.FindItem("TMenuItem_SaveText")->Enabled);   // no text
    EXPECT_FALSE(menu.FindItem("TMenuItem_SavePhoto")->Enabled);  // no photo

    note->Editor().SetText("匯出的文字\r\n第二行");
    const std::string photo = Picture("寬.JPEG", {120, 80});
    note->PickPhoto = [&] { return std::optional<std::string>(photo); };
    Get<ui::CheckBox>(*note, "TCheckBox_hasPhoto").Click();
    menu.OnPopup();
    EXPECT_TRUE(menu.FindItem("TMenuItem_SaveText")->Enabled);
    EXPECT_TRUE(menu.FindItem("TMenuItem_SavePhoto")->Enabled);

    target = Scratch("out.txt");
    menu.FindItem("TMenuItem_SaveText")->Click();
    // Text is exported as Big5 bytes, and the photo is copied byte for byte.
    EXPECT_EQ(Bytes(*target), platform::text::ToBig5("匯出的文字\r\n第二行").Bytes);
    target = Scratch("out.JPEG");
    menu.FindItem("TMenuItem_SavePhoto")->Click();
    EXPECT_EQ(Bytes(*target), Bytes(photo));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"txt", "文字檔 (*.TXT) | *.txt"}));
    // The extension offered follows the attached file's upper-case "JPEG".
    EXPECT_EQ(asked[1], (std::pair<std::string, std::string>{"JPEG", "*.JPEG|*.JPEG"}));

    // Cancelled: nothing written.
    target.reset();
    // The file is removed first, so its absence afterwards shows the cancelled export wrote
    // nothing.
    std::filesystem::remove(platform::db::PathFromUtf8(Scratch("out.txt")));
    menu.FindItem("TMenuItem_SaveText")->Click();
    EXPECT_FALSE(platform::db::FileExists(Scratch("out.txt")));
}

}  // namespace
}  // namespace planner::testing
