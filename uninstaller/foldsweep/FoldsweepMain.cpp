// Foldsweep.exe: removes the emptied program folder after the uninstaller
// has ended, then deletes itself.
//   Foldsweep.exe "<program folder>\"
#include <windows.h>

#include "platform/win/KnownFolders.h"
#include "platform/win/WideText.h"
#include "suite/CommandLine.h"
#include "uninstaller/foldsweep/TTForm_Main.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    namespace win = platform::win;
    const auto arguments = suite::SplitCommandLine(win::Narrow(GetCommandLineW()));
    const std::wstring folder = arguments.size() > 1 ? win::Widen(arguments[1]) : std::wstring();

    // Started by the uninstaller, the remover inherits its current folder,
    // often the very folder to remove; a folder in use as one cannot go.
    SetCurrentDirectoryW(win::Widen(win::ExecutableFolder()).c_str());

    uninstaller::foldsweep::TTForm_Main form(folder);
    if (!form.Create(instance)) return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
