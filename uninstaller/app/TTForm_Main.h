#pragma once
// The uninstaller's window: names the program and its folder, removes it
// on "移除", and on closing hands the emptied folder to the folder remover.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Form.h"
#include "uninstaller/InstallList.h"
#include "uninstaller/ProgramRemoval.h"

namespace platform::ui {
class Label;
class SpeedButton;
}  // namespace platform::ui

namespace suite {
class TTForm_MsgBox;
}

namespace uninstaller::app {

// The colour of every message box of the uninstaller.
inline constexpr int kMessageColour = 14013909;
// The colour of the program's names in the window.
inline constexpr int kNameColour = 8404992;

class TTForm_Main : public platform::ui::Form {
public:
    // `ownFolder`: the uninstaller's folder, ending with a backslash.
    explicit TTForm_Main(std::string ownFolder);
    ~TTForm_Main() override;

    // Called once the window shows: reads the list, or tells that it is
    // missing and closes the window.
    void Start();

    // How the program ends: OnEndProgram ends the message loop (the leave
    // and permission paths end the program without the folder remover).
    std::function<void()> OnEndProgram;
    // The message box; tests answer it through the form it shows.
    suite::TTForm_MsgBox& MessageBox() { return *m_messageBox; }

    const ProgramNames& Names() const noexcept { return m_names; }
    bool Removed() const noexcept { return m_removed; }
    // What closing the window did: whether it started the folder remover.
    bool StartedFolderRemover() const noexcept { return m_startedRemover; }

    void TSpeedButton_ExitClick();
    void TSpeedButton_RemoveClick();
    void TLabel_VelkorClick();

    // "<maker's web site>?ow=VKUINS&on=DV".
    static std::string WebLink();

private:
    int Ask(const std::string& text, int buttons);
    void EndProgram();
    void ShowNames();
    void FormClose();

    std::string m_ownFolder;
    InstallList m_list;
    ProgramNames m_names;
    bool m_removed = false;
    bool m_ending = false;  // ended by the leave or permission path
    bool m_startedRemover = false;
    std::unique_ptr<suite::TTForm_MsgBox> m_messageBox;

    // Controls, owned by the form.
    platform::ui::Label* m_displayName;
    platform::ui::Label* m_sentence;
    platform::ui::Label* m_programName;
    platform::ui::Label* m_folder;
};

}  // namespace uninstaller::app
