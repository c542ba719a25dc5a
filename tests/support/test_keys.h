#pragma once

#include <utility>

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>

// Keys and certificates made in memory while a test runs; none is kept on disk or in the tree.
namespace testkeys {

// A P-256 key and a self-signed certificate for the address 127.0.0.1.
std::pair<QSslCertificate, QSslKey> makeCertificate();

// One 2048-bit RSA key pair for the whole test program, made at first use.
struct RsaPair {
    QByteArray pkcs8Pem;  // "-----BEGIN PRIVATE KEY-----"
    QByteArray pkcs1Pem;  // "-----BEGIN RSA PRIVATE KEY-----"
    QByteArray publicPem;
};
const RsaPair& rsaPair();

// Whether `signatureBase64` is an RSASSA-PKCS1-v1_5 SHA-256 signature of `data` by the pair.
bool verifyRsa(const QByteArray& publicPem, const QByteArray& data, const QByteArray& signatureBase64);

}  // namespace testkeys
