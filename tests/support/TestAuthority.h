// Certificate authorities made at run time for the loopback HTTPS server and its clients.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace testing_support {

// A key and a certificate for it, owned. Null members when OpenSSL failed to make them.
class TestCertificate {
  public:
    TestCertificate() = default;
    TestCertificate(EVP_PKEY* key, X509* certificate) : key_(key), certificate_(certificate) {}
    ~TestCertificate();
    TestCertificate(TestCertificate&& other) noexcept;
    TestCertificate& operator=(TestCertificate&& other) noexcept;
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    X509* certificate() const { return certificate_; }
    EVP_PKEY* key() const { return key_; }
    bool isValid() const { return key_ != nullptr && certificate_ != nullptr; }

  private:
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
};

// A self-signed authority (P-256 key, valid from an hour ago for a day) that signs server
// certificates. Certificates are valid from `fromSeconds` to `untilSeconds` after now (negative:
// before now).
class TestAuthority {
  public:
    explicit TestAuthority(const std::string& name);

    // A server certificate for the subject alternative name `alternativeName`, "IP:127.0.0.1" or
    // "DNS:some.host", signed by this authority.
    TestCertificate issue(const std::string& alternativeName, long fromSeconds = -3600,
                          long untilSeconds = 24L * 3600) const;
    // Writes the authority's certificate as PEM, as a client's trusted authority file; false
    // when it cannot.
    bool writePem(const std::string& path) const;

    bool isValid() const { return own_.isValid(); }

  private:
    TestCertificate own_;
};

}  // namespace testing_support
