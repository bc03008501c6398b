#pragma once
// The tests' code-signing root (cmake/TestSigning.cmake) trusted for the
// current user while an object lives, and a signed program changed after
// signing.
#include <windows.h>

#include <string>
#include <wincrypt.h>

namespace platform::win::testing {

// Adds the certificate file (DER) to the current user's "Root" store and
// takes it out again when destroyed. Tests that use it share the lock
// "signing_root": one test's removal must not pull the root from under
// another's check.
class TrustedTestRoot {
public:
    explicit TrustedTestRoot(const std::string& certificateFile);
    ~TrustedTestRoot();
    TrustedTestRoot(const TrustedTestRoot&) = delete;
    TrustedTestRoot& operator=(const TrustedTestRoot&) = delete;

    bool Trusted() const { return m_added != nullptr; }

private:
    HCERTSTORE m_store = nullptr;
    PCCERT_CONTEXT m_added = nullptr;
};

// "<folder of this test program>\orvana-test-root.cer".
std::string TestRootCertificate();

// Copies `from` to `to` with one byte of its first section's code changed:
// a signature made before no longer matches it.
bool CopyWithChangedCode(const std::string& from, const std::string& to);

}  // namespace platform::win::testing
