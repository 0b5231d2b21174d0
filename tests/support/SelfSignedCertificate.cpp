// Makes the key and the self-signed certificate with OpenSSL.
#include "support/SelfSignedCertificate.h"

#include <openssl/rsa.h>
#include <openssl/x509v3.h>

namespace testing_support {
namespace {

// Makes a key, fills in a certificate for the loopback address and signs it with that same key.
// The constructor runs fill, which stops at the first OpenSSL call that fails; the certificate is
// then freed and left null, while a key already made stays until the destructor.
constexpr long kValiditySeconds = 24L * 60 * 60;

bool addSubjectAltName(X509* certificate) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // Clients that connect to an IP address match it against this extension, not against the
    // common name.
    X509_EXTENSION* extension =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    if (extension == nullptr) {
        return false;
    }
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
    X509_EXTENSION_free(extension);
    return added;
}

bool fill(X509* certificate, EVP_PKEY* key) {
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto* commonName = reinterpret_cast<const unsigned char*>("127.0.0.1");
    // Versions count from zero, so 2 means X.509 v3, which extensions require. Signing comes last
    // because the signature covers all the other fields.
    return X509_set_version(certificate, 2) == 1 &&
           ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) == 1 &&
           X509_gmtime_adj(X509_getm_notBefore(certificate), 0) != nullptr &&
           X509_gmtime_adj(X509_getm_notAfter(certificate), kValiditySeconds) != nullptr &&
           X509_set_pubkey(certificate, key) == 1 &&
           X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0) == 1 &&
           X509_set_issuer_name(certificate, name) == 1 && addSubjectAltName(certificate) &&
           X509_sign(certificate, key, EVP_sha256()) > 0;
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate() {
    key_ = EVP_RSA_gen(2048);
    certificate_ = X509_new();
    if (key_ == nullptr || certificate_ == nullptr || !fill(certificate_, key_)) {
        X509_free(certificate_);
        certificate_ = nullptr;
    }
}

SelfSignedCertificate::~SelfSignedCertificate() {
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

}  // namespace testing_support
