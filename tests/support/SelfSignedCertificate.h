// A throw-away certificate and key for the loopback HTTPS server.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace testing_support {

// An RSA key and a certificate for "127.0.0.1" signed by that key itself, valid for a day.
class SelfSignedCertificate {
  public:
    SelfSignedCertificate();
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    // Null when OpenSSL failed to make them.
    X509* certificate() const { return certificate_; }
    EVP_PKEY* key() const { return key_; }

  private:
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
};

}  // namespace testing_support
