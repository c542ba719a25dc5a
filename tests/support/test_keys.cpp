/*
 * Makes keys and certificates in memory with OpenSSL and checks RSA signatures against a public
 * key. Keys pass between OpenSSL and the callers as PEM text, written to memory BIOs and copied
 * out before those are freed.
 */
#include "support/test_keys.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace testkeys {

namespace {

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

Bio memoryBio()
{
    return Bio(BIO_new(BIO_s_mem()), BIO_free);
}

// The pointer OpenSSL gives is into the BIO's own buffer, so the bytes are copied while the BIO
// still lives.
QByteArray bioText(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

}  // namespace

std::pair<QSslCertificate, QSslKey> makeCertificate()
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    // X.509 counts versions from zero: 2 means version 3, which extensions need.
    X509_set_version(cert.get(), 2);
    // Every certificate made here has the same issuer name, so the serial is what tells them
    // apart.
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    // Starts an hour back, so a slightly slow clock still accepts it, and ends a day ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600L * 24);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // Clients match an address against this entry. X509_add_ext stores a copy, so the extension is
    // freed here.
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signed last, because the signature covers all the fields set above.
    X509_sign(cert.get(), key.get(), EVP_sha256());

    Bio certBio = memoryBio();
    PEM_write_bio_X509(certBio.get(), cert.get());
    Bio keyBio = memoryBio();
    PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return {QSslCertificate(bioText(certBio.get()), QSsl::Pem), QSslKey(bioText(keyBio.get()), QSsl::Ec, QSsl::Pem)};
}

const RsaPair& rsaPair()
{
    // Generated on the first call and shared afterwards, since making an RSA key is slow.
    static const RsaPair pair = [] {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
        RsaPair p;
        Bio pkcs8 = memoryBio();
        PEM_write_bio_PrivateKey(pkcs8.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        p.pkcs8Pem = bioText(pkcs8.get());
        Bio pkcs1 = memoryBio();
        // The same private key again, in the older RSA-only PEM form.
        PEM_write_bio_PrivateKey_traditional(pkcs1.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        p.pkcs1Pem = bioText(pkcs1.get());
        Bio pub = memoryBio();
        PEM_write_bio_PUBKEY(pub.get(), key.get());
        p.publicPem = bioText(pub.get());
        return p;
    }();
    return pair;
}

bool verifyRsa(const QByteArray& publicPem, const QByteArray& data, const QByteArray& signatureBase64)
{
    // This BIO reads the caller's bytes in place, without copying them.
    Bio bio(BIO_new_mem_buf(publicPem.constData(), int(publicPem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            EVP_PKEY_free);
    // Strict decoding: a character outside the Base64 alphabet fails the check instead of being
    // skipped.
    const auto signature = QByteArray::fromBase64Encoding(signatureBase64, QByteArray::AbortOnBase64DecodingErrors);
    if (!key || !signature) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Compared with 1 because OpenSSL may report errors as negative numbers, which would otherwise
    // count as true.
    return EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
           EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.decoded.constData()),
                            size_t(signature.decoded.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                            size_t(data.size())) == 1;
}

}  // namespace testkeys
