#pragma once
// Which installers the updater starts: only a file whose Authenticode
// signature holds (platform::win::VerifySignedFile) and whose signer is the
// suite's publisher (suite::ReadInstallerPublisher). The service is reached
// over plain TCP and "OVTUPTMP\" may hold any file named like a download, so
// neither where a file came from nor its name is reason to run it.
#include <string>

#include "platform/win/UniqueHandle.h"

namespace updater {

// The installer opened for reading, writes and renames shut out, from the
// signature check until the shell has started it: the file started is the
// file checked. Invalid when the file cannot be opened.
platform::win::UniqueFile HoldInstaller(const std::string& path);

// The signature of the held installer holds and names the suite's publisher.
bool IsTrustedInstaller(const std::string& path, const platform::win::UniqueFile& held);

// How a refused installer was put out of the pending-installer search's
// way; it is kept, not deleted, for whoever wants to look at it.
enum class SetAside {
    Renamed,  // to an UntrustedInstallerPath (replacing an earlier one there)
    Marked,   // no rename was possible: its RefusedMarkerPath names it
    Failed,   // neither: it stays where it is (still never started)
};
SetAside SetAsideInstaller(const std::string& path);

// Whether the installer at `path` is the file its refused-marker names
// (UpdateRules.h); a marker that names another file is removed.
bool IsMarkedRefused(const std::string& path);

}  // namespace updater
