#pragma once
// Authenticode signatures of program files: whether a file's signature
// holds and who signed it. The caller decides which signer it trusts.
#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win {

struct FileSignature {
    // The signature covers the file as it is now (its digest matches), the
    // signing certificate chains to a root the machine trusts and suits
    // code signing.
    bool Trusted = false;
    // The signing certificate's simple display name (its common name), when
    // a signature was found; set even when the chain is not trusted.
    std::string SignerName;
    // The first failure: WinVerifyTrust's result, else the chain policy's
    // error, else the last error of opening the file. 0 when trusted.
    long Error = 0;
};

// Checks the signature of the file at `path`. With `file` (opened for
// reading) the check reads through that handle, so a caller that holds it
// without sharing writes checks the very bytes it goes on to use.
FileSignature VerifySignedFile(std::string_view path, HANDLE file = nullptr);

}  // namespace platform::win
