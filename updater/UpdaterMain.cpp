// OVTupdate.exe: reports the use of the suite's programs, asks the update
// service for newer builds, downloads the first one offered and runs its
// installer.
//   OVTupdate.exe "<DisplayName>" <ProgramName> { <ServiceId> <BuildDate> <BuildNumber> <BuildTag>
//   "<folder>\" }
#include <windows.h>

#include "platform/win/WideText.h"
#include "suite/CommandLine.h"
#include "updater/UpdaterApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        std::vector<std::string> arguments =
            suite::SplitCommandLine(platform::win::Narrow(GetCommandLineW()));
        if (!arguments.empty()) arguments.erase(arguments.begin());
        return updater::RunUpdater(arguments);
    } catch (...) {
        // The updater works in the background: a failure ends it silently.
        return 0;
    }
}
