// Makes keys and certificates with OpenSSL's C interface.
#include "support/TestAuthority.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <utility>

namespace testing_support {
namespace {

// Builds P-256 keys and X.509 certificates in memory. An authority signs itself once in its
// constructor, and issue() then signs server certificates with that key. Both follow the same
// order: basic fields, issuer name, extensions, and the signature last, because it covers all the
// rest. A failed step yields an empty TestCertificate, so failure shows through isValid() and not
// through an exception. writePem() exports the authority's certificate without its key.
constexpr long kAuthorityValidity = 24L * 3600;

// Serial numbers only need to differ between the certificates of one authority.
long nextSerial() {
    // Shared by all authorities in the process; the first number handed out is 2.
    static long serial = 1;
    return ++serial;
}

// Builds the extension from OpenSSL's configuration syntax. The context carries both certificates
// because some values are computed from them: "hash" digests the subject's public key, and
// "keyid:always" copies the issuer's subject key identifier, which the issuer must therefore
// already have.
bool addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) {
        return false;
    }
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not adding it worked.
    X509_EXTENSION_free(extension);
    return added;
}

bool setSubject(X509* certificate, const std::string& commonName) {
    // Points into the certificate, so the entry is added in place and nothing needs freeing.
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto* text = reinterpret_cast<const unsigned char*>(commonName.c_str());
    return X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, text, -1, -1, 0) == 1;
}

// Everything but the extensions and the signature.
bool fillBasics(X509* certificate, EVP_PKEY* key, const std::string& commonName, long from,
                long until) {
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions. `from` and
    // `until` are seconds relative to now.
    return X509_set_version(certificate, 2) == 1 &&
           ASN1_INTEGER_set(X509_get_serialNumber(certificate), nextSerial()) == 1 &&
           X509_gmtime_adj(X509_getm_notBefore(certificate), from) != nullptr &&
           X509_gmtime_adj(X509_getm_notAfter(certificate), until) != nullptr &&
           X509_set_pubkey(certificate, key) == 1 && setSubject(certificate, commonName);
}

// The name after the "IP:" or "DNS:" of an alternative name.
std::string hostOf(const std::string& alternativeName) {
    // Cuts at the first colon, so an IPv6 address keeps its own: "IP:::1" gives "::1".
    std::size_t colon = alternativeName.find(':');
    return colon == std::string::npos ? alternativeName : alternativeName.substr(colon + 1);
}

}  // namespace

TestCertificate::~TestCertificate() {
    // Both calls accept null, so an empty or moved-from object needs no check.
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

TestCertificate::TestCertificate(TestCertificate&& other) noexcept
    : key_(std::exchange(other.key_, nullptr)),
      certificate_(std::exchange(other.certificate_, nullptr)) {}

TestCertificate& TestCertificate::operator=(TestCertificate&& other) noexcept {
    // The old pair moves to `other` and is freed by its destructor.
    std::swap(key_, other.key_);
    std::swap(certificate_, other.certificate_);
    return *this;
}

TestAuthority::TestAuthority(const std::string& name) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // Takes ownership before any check, so each early return frees whatever was made.
    TestCertificate made(key, certificate);
    // The subject must be filled in before it is copied as the issuer name, which makes the
    // certificate self-issued. X509_sign returns the signature's size, so 0 or less is a failure.
    if (key == nullptr || certificate == nullptr ||
        !fillBasics(certificate, key, name, -3600, kAuthorityValidity) ||
        X509_set_issuer_name(certificate, X509_get_subject_name(certificate)) != 1 ||
        !addExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !addExtension(certificate, certificate, NID_subject_key_identifier, "hash") ||
        X509_sign(certificate, key, EVP_sha256()) <= 0) {
        return;
    }
    own_ = std::move(made);
}

TestCertificate TestAuthority::issue(const std::string& alternativeName, long fromSeconds,
                                     long untilSeconds) const {
    if (!own_.isValid()) {
        return {};
    }
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    TestCertificate made(key, certificate);
    X509* issuer = own_.certificate();
    // The new certificate carries its own public key but is signed with the authority's private
    // key.
    if (key == nullptr || certificate == nullptr ||
        !fillBasics(certificate, key, hostOf(alternativeName), fromSeconds, untilSeconds) ||
        X509_set_issuer_name(certificate, X509_get_subject_name(issuer)) != 1 ||
        !addExtension(certificate, issuer, NID_basic_constraints, "critical,CA:FALSE") ||
        !addExtension(certificate, issuer, NID_ext_key_usage, "serverAuth") ||
        !addExtension(certificate, issuer, NID_authority_key_identifier, "keyid:always") ||
        !addExtension(certificate, issuer, NID_subject_alt_name, alternativeName.c_str()) ||
        X509_sign(certificate, own_.key(), EVP_sha256()) <= 0) {
        return {};
    }
    return made;
}

bool TestAuthority::writePem(const std::string& path) const {
    if (!own_.isValid()) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    bool written = PEM_write_X509(file, own_.certificate()) == 1;
    // Closing comes first in the condition so that it happens even after a failed write; its
    // result counts because buffered bytes may fail only when flushed.
    return std::fclose(file) == 0 && written;
}

}  // namespace testing_support
