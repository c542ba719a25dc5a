// libcrypto loaded on first use: the table resolves the system's library, and a library that is
// missing or lacks a function gives no table rather than one with holes.
#include <gtest/gtest.h>

#include "platform/crypto_library.h"

TEST(CryptoLibrary, LoadsTheSystemLibraryOnceAndItsFunctionsWork)
{
    const platform::CryptoLibrary* crypto = platform::CryptoLibrary::get();
    ASSERT_NE(crypto, nullptr);
    EXPECT_EQ(platform::CryptoLibrary::get(), crypto);
    // The test program links libcrypto itself (its fixtures): the same library, the same functions.
    EXPECT_EQ(crypto->EVP_aes_256_cbc, &::EVP_aes_256_cbc);
    EXPECT_EQ(crypto->EVP_DigestSign, &::EVP_DigestSign);

    unsigned char mac[32];
    unsigned int length = 0;
    const unsigned char key[] = "key";
    const unsigned char text[] = "The quick brown fox jumps over the lazy dog";
    ASSERT_NE(crypto->HMAC(crypto->EVP_sha256(), key, 3, text, sizeof text - 1, mac, &length), nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(mac), int(length)).toHex(),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

TEST(CryptoLibrary, NoTableWhereTheLibraryOrAFunctionIsMissing)
{
    const struct {
        const char* name;
        int version;
        const char* why;
    } cases[] = {
        {"korvessa_no_such_library", 3, "no such library"},
        {"z", 1, "a library without the functions"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::CryptoLibrary::load(QString::fromLatin1(c.name), c.version), nullptr) << c.why;
}
