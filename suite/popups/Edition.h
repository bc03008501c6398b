#pragma once
// The about window: the program's name, group and version line, and links
// to the maker's web site, the terms and the service mail address.
#include <functional>
#include <string>

#include "platform/ui/Form.h"
#include "suite/VersionInfo.h"

namespace platform::ui {
class Label;
}

namespace suite {

class TTForm_Edition : public platform::ui::Form {
public:
    // `mainWindow` (not owned, may be null) gets the focus back when the
    // window closes; the window is centred on it.
    TTForm_Edition(const SYSTEM_VERSION_INFO& version, platform::ui::Form* mainWindow);

    // Builds the version line and shows the window centred on the main
    // window.
    void ShowEdition();

    // How a link is opened: the shell's "open" by default (tests replace it).
    std::function<void(const std::string& link)> OpenLink;

private:
    void OpenMakerSite();
    void OpenTerms();
    void OpenServiceMail();

    SYSTEM_VERSION_INFO m_version;
    platform::ui::Form* m_mainWindow;    // not owned
    platform::ui::Label* m_versionLine;  // owned by the form
};

}  // namespace suite
