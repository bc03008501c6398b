#include "platform/win/tests/TestSigningRoot.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/win/KnownFolders.h"
#include "platform/win/WideText.h"

namespace platform::win::testing {

namespace fs = std::filesystem;

namespace {

std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(fs::path(Widen(path)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename T>
bool ReadAt(const std::vector<char>& bytes, size_t offset, T& value) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return true;
}

}  // namespace

TrustedTestRoot::TrustedTestRoot(const std::string& certificateFile) {
    const std::vector<char> encoded = ReadBytes(certificateFile);
    if (encoded.empty()) return;
    m_store =
        CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    if (!m_store) return;
    if (!CertAddEncodedCertificateToStore(
            m_store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(encoded.data()),
            static_cast<DWORD>(encoded.size()), CERT_STORE_ADD_REPLACE_EXISTING, &m_added)) {
        m_added = nullptr;
        return;
    }
    // Written out now: the chain engine reads the store afresh, not through
    // this handle (Wine writes a registry store only on commit or close).
    if (!CertControlStore(m_store, 0, CERT_STORE_CTRL_COMMIT, nullptr)) {
        CertDeleteCertificateFromStore(m_added);
        m_added = nullptr;
    }
}

TrustedTestRoot::~TrustedTestRoot() {
    // Deleting frees the context as well. Committed at once: the system
    // store is shared with the chain engine, whose handle keeps it open, so
    // closing this handle would write nothing out.
    if (m_added && CertDeleteCertificateFromStore(m_added))
        CertControlStore(m_store, 0, CERT_STORE_CTRL_COMMIT, nullptr);
    if (m_store) CertCloseStore(m_store, 0);
}

std::string TestRootCertificate() {
    return ExecutableFolder() + "\\orvana-test-root.cer";
}

bool CopyWithChangedCode(const std::string& from, const std::string& to) {
    std::vector<char> bytes = ReadBytes(from);
    // DOS header -> PE header -> first section header -> its raw data.
    uint32_t pe = 0;
    uint16_t optionalSize = 0;
    uint32_t rawData = 0;
    if (!ReadAt(bytes, 0x3C, pe) || !ReadAt(bytes, pe + 20, optionalSize)) return false;
    const size_t firstSection = size_t{pe} + 24 + optionalSize;
    if (!ReadAt(bytes, firstSection + 20, rawData) || rawData + 16 >= bytes.size()) return false;
    bytes[rawData + 16] = static_cast<char>(bytes[rawData + 16] ^ 0x5A);
    std::ofstream out(fs::path(Widen(to)), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace platform::win::testing
