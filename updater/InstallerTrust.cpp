#include "updater/InstallerTrust.h"

#include "platform/win/Signature.h"
#include "platform/win/WideText.h"
#include "suite/SuiteSettings.h"
#include "updater/UpdateRules.h"

namespace updater {

namespace win = platform::win;

win::UniqueFile HoldInstaller(const std::string& path) {
    return win::UniqueFile(CreateFileW(win::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool IsTrustedInstaller(const std::string& path, const win::UniqueFile& held) {
    if (!held) return false;
    const win::FileSignature signature = win::VerifySignedFile(path, held.Get());
    // The signer's name is compared exactly: it is the name the maker's
    // certificate authority checked.
    return signature.Trusted && signature.SignerName == suite::ReadInstallerPublisher();
}

bool SetAsideInstaller(const std::string& path) {
    return MoveFileExW(win::Widen(path).c_str(), win::Widen(UntrustedInstallerPath(path)).c_str(),
                       MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace updater
