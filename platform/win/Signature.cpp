#include "platform/win/Signature.h"

#include <softpub.h>
#include <vector>
#include <wincrypt.h>
#include <wintrust.h>

#include "platform/win/WideText.h"

namespace platform::win {

namespace {

// One WinVerifyTrust session: its state (the decoded signature and chain)
// stays readable until it is closed.
class TrustSession {
public:
    TrustSession(const std::wstring& path, HANDLE file) {
        m_file.cbStruct = sizeof m_file;
        m_file.pcwszFilePath = path.c_str();
        m_file.hFile = file;
        m_data.cbStruct = sizeof m_data;
        m_data.dwUIChoice = WTD_UI_NONE;
        // Installers are checked offline: no revocation lists are fetched.
        m_data.fdwRevocationChecks = WTD_REVOKE_NONE;
        m_data.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL;
        m_data.dwUnionChoice = WTD_CHOICE_FILE;
        m_data.pFile = &m_file;
        m_data.dwStateAction = WTD_STATEACTION_VERIFY;
        m_result = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &m_action, &m_data);
    }
    ~TrustSession() {
        m_data.dwStateAction = WTD_STATEACTION_CLOSE;
        WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &m_action, &m_data);
    }
    TrustSession(const TrustSession&) = delete;
    TrustSession& operator=(const TrustSession&) = delete;

    LONG Result() const { return m_result; }

    // The first signer, or null when the file carries no readable signature.
    CRYPT_PROVIDER_SGNR* Signer() const {
        CRYPT_PROVIDER_DATA* data = WTHelperProvDataFromStateData(m_data.hWVTStateData);
        return data ? WTHelperGetProvSignerFromChain(data, 0, FALSE, 0) : nullptr;
    }

private:
    GUID m_action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    WINTRUST_FILE_INFO m_file{};
    WINTRUST_DATA m_data{};
    LONG m_result = 0;
};

std::string SimpleName(PCCERT_CONTEXT certificate) {
    const DWORD size =
        CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
    if (size <= 1) return {};
    std::vector<wchar_t> name(size);
    CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(), size);
    return Narrow(std::wstring_view(name.data(), size - 1));
}

// The chain's own verdict for code signing. Windows' WinVerifyTrust already
// refuses a chain that does not end at a trusted root; Wine's (8.0) returns
// success for a self-made certificate and for a chain whose root is in no
// store at all, and its chain policy passes the latter too (the chain's
// status says "partial chain"). So the policy is asked, and then the
// chain's own status is read: only a whole chain to a trusted root passes.
// Revocation is not checked (installers are checked offline) and the
// validity period is WinVerifyTrust's to judge (a time-stamped signature
// outlives its certificate).
LONG ChainError(PCCERT_CHAIN_CONTEXT chain) {
    if (!chain) return CERT_E_CHAINING;
    CERT_CHAIN_POLICY_PARA parameters{};
    parameters.cbSize = sizeof parameters;
    CERT_CHAIN_POLICY_STATUS status{};
    status.cbSize = sizeof status;
    if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_AUTHENTICODE, chain, &parameters,
                                          &status))
        return static_cast<LONG>(GetLastError());
    if (status.dwError != 0) return static_cast<LONG>(status.dwError);
    const DWORD errors = chain->TrustStatus.dwErrorStatus;
    if (errors & CERT_TRUST_IS_UNTRUSTED_ROOT) return CERT_E_UNTRUSTEDROOT;
    if (errors & (CERT_TRUST_IS_PARTIAL_CHAIN | CERT_TRUST_IS_CYCLIC)) return CERT_E_CHAINING;
    if (errors & (CERT_TRUST_IS_NOT_SIGNATURE_VALID | CERT_TRUST_IS_NOT_VALID_FOR_USAGE |
                  CERT_TRUST_IS_REVOKED | CERT_TRUST_IS_EXPLICIT_DISTRUST))
        return TRUST_E_CERT_SIGNATURE;
    return 0;
}

}  // namespace

FileSignature VerifySignedFile(std::string_view path, HANDLE file) {
    FileSignature signature;
    try {
        const std::wstring widePath = Widen(path);
        if (GetFileAttributesW(widePath.c_str()) == INVALID_FILE_ATTRIBUTES) {
            signature.Error = static_cast<long>(GetLastError());
            return signature;
        }
        const TrustSession session(widePath, file);
        const CRYPT_PROVIDER_SGNR* signer = session.Signer();
        if (signer) {
            if (const CRYPT_PROVIDER_CERT* certificate =
                    WTHelperGetProvCertFromChain(const_cast<CRYPT_PROVIDER_SGNR*>(signer), 0);
                certificate && certificate->pCert)
                signature.SignerName = SimpleName(certificate->pCert);
        }
        signature.Error = session.Result();
        if (signature.Error == 0)
            signature.Error = signer ? ChainError(signer->pChainContext) : TRUST_E_NOSIGNATURE;
        signature.Trusted = signature.Error == 0;
    } catch (...) {
        signature = FileSignature{false, {}, static_cast<long>(E_FAIL)};
    }
    return signature;
}

}  // namespace platform::win
