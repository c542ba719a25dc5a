#pragma once

#include <memory>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <QString>

#include "platform/library_table.h"

namespace platform {

// What a caller reports where the library cannot be loaded.
inline constexpr const char* kNoCryptoLibrary = "cipher library (libcrypto 3) not available";

// The OpenSSL functions the program calls itself, from libcrypto loaded on first use: a start
// and a sign-in never encrypt, so its pages stay out of the program until something does.
struct CryptoLibrary {
// clang-format off
#define KORVESSA_CRYPTO_FUNCTIONS(X)                                                               \
    X(EVP_CIPHER_CTX_new) X(EVP_CIPHER_CTX_free) X(EVP_aes_128_cbc) X(EVP_aes_256_cbc)             \
    X(EVP_EncryptInit_ex) X(EVP_EncryptUpdate) X(EVP_EncryptFinal_ex)                              \
    X(EVP_DecryptInit_ex) X(EVP_DecryptUpdate) X(EVP_DecryptFinal_ex)                              \
    X(EVP_sha256) X(HMAC) X(RAND_bytes)                                                            \
    X(d2i_PKCS8_PRIV_KEY_INFO) X(PKCS8_PRIV_KEY_INFO_free) X(EVP_PKCS82PKEY) X(d2i_PrivateKey)     \
    X(EVP_PKEY_get_base_id) X(EVP_PKEY_free)                                                       \
    X(EVP_MD_CTX_new) X(EVP_MD_CTX_free) X(EVP_DigestSignInit) X(EVP_DigestSign)
    // clang-format on
    KORVESSA_CRYPTO_FUNCTIONS(KORVESSA_LIBRARY_POINTER)

    // The system's libcrypto, loaded once (the first call loads it, under the static's lock);
    // nullptr where it or one of the functions is missing.
    static const CryptoLibrary* get();
    // The same, or the caller's own kind of error thrown where it is missing.
    template <class Error>
    static const CryptoLibrary& require()
    {
        if (const CryptoLibrary* library = get()) return *library;
        throw Error(kNoCryptoLibrary);
    }
    // A table from the named library; none unless every function resolves. Never unloaded.
    static std::unique_ptr<const CryptoLibrary> load(const QString& name, int version);
};

}  // namespace platform
