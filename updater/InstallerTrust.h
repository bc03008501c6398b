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

// Renames the installer to UntrustedInstallerPath (replacing an earlier
// one there), out of the pending-installer search's way; it is kept, not
// deleted, for whoever wants to look at it. False when it stays.
bool SetAsideInstaller(const std::string& path);

}  // namespace updater
