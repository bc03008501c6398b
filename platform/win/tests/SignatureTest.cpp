// VerifySignedFile on copies of a small program signed at build time
// (cmake/TestSigning.cmake), with the tests' root trusted only while a case
// needs it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <wincrypt.h>
#include <wintrust.h>

#include "platform/win/KnownFolders.h"
#include "platform/win/Signature.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "platform/win/tests/TestSigningRoot.h"

namespace platform::win {
namespace {

namespace fs = std::filesystem;
using testing::TrustedTestRoot;

std::string Probe(const std::string& variant) {
    return ExecutableFolder() + "\\" + SIGNED_PROBE_BASE + variant + ".exe";
}

class SignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tampered = ExecutableFolder() + "\\signature-test-tampered.exe";
        ASSERT_TRUE(testing::CopyWithChangedCode(Probe("-signed"), m_tampered));
    }
    void TearDown() override { DeleteFileW(Widen(m_tampered).c_str()); }

    std::string m_tampered;
};

// The chain engine of a process keeps the roots it has read (Wine's does),
// so this case holds only in a process that has not trusted the root
// before: CTest runs each case in a process of its own.
TEST_F(SignatureTest, ASignatureWhoseRootIsInNoStoreIsNotTrusted) {
    const FileSignature signature = VerifySignedFile(Probe("-signed"));
    EXPECT_FALSE(signature.Trusted);
    EXPECT_EQ(signature.Error, CERT_E_CHAINING);
    EXPECT_EQ(signature.SignerName, "Orvana Test Publisher");
}

TEST_F(SignatureTest, OnlyAnUnchangedFileSignedUnderATrustedRootIsTrusted) {
    const struct {
        const char* what;
        std::string path;
        bool trusted;
        const char* signer;  // null: not checked
        long error;
    } cases[] = {
        {"signed by the test publisher", Probe("-signed"), true, "Orvana Test Publisher", 0},
        {"signed by another publisher of the same root", Probe("-other-publisher"), true,
         "Orvana Other Publisher", 0},
        {"the publisher's name on a self-made certificate", Probe("-untrusted-root"), false,
         "Orvana Test Publisher", CERT_E_UNTRUSTEDROOT},
        {"changed after signing", m_tampered, false, nullptr, TRUST_E_BAD_DIGEST},
        {"not signed", Probe(""), false, "", TRUST_E_NOSIGNATURE},
        {"no such file", Probe("-absent"), false, "", ERROR_FILE_NOT_FOUND},
    };
    const TrustedTestRoot root(testing::TestRootCertificate());
    ASSERT_TRUE(root.Trusted());
    for (const auto& c : cases) {
        const FileSignature signature = VerifySignedFile(c.path);
        EXPECT_EQ(signature.Trusted, c.trusted) << c.what;
        EXPECT_EQ(signature.Error, c.error) << c.what;
        if (c.signer) {
            EXPECT_EQ(signature.SignerName, c.signer) << c.what;
        }
    }
}

TEST_F(SignatureTest, AHeldFileIsCheckedThroughItsHandle) {
    const TrustedTestRoot root(testing::TestRootCertificate());
    ASSERT_TRUE(root.Trusted());
    const std::pair<std::string, bool> files[] = {{Probe("-signed"), true}, {m_tampered, false}};
    for (const auto& [path, trusted] : files) {
        // Held as the updater holds an installer: others may read, not write.
        const UniqueFile held(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held) << path;
        EXPECT_EQ(VerifySignedFile(path, held.Get()).Trusted, trusted) << path;
        const UniqueFile writer(CreateFileW(Widen(path).c_str(), GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_FALSE(writer) << "no one changes the file while it is held";
    }
}

}  // namespace
}  // namespace platform::win
