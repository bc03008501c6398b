// UnInstall.exe: removes the suite program installed in its own folder.
#include <windows.h>

#include "platform/ui/Application.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/SelfDelete.h"
#include "uninstaller/app/TTForm_Main.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::ui::Initialize();
    int exitCode = 0;
    {
        uninstaller::app::TTForm_Main form(platform::win::ExecutableFolder() + "\\");
        form.OnEndProgram = [] { PostQuitMessage(0); };
        form.Show();
        platform::ui::PostUiTask([&form] { form.Start(); });
        exitCode = platform::ui::RunMessageLoop();
        // With its window gone, a removed program takes its uninstaller with it.
        if (form.Removed()) platform::win::DeleteOwnFileOnExit();
    }
    return exitCode;
}
