#include "support/fake_pax_terminal.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

#include <QCryptographicHash>
#include <QHostAddress>
#include <QSslSocket>

namespace {

QByteArray bioText(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

}  // namespace

std::pair<QSslCertificate, QSslKey> makeLoopbackCertificate()
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    X509_set_version(cert.get(), 2);
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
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
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(cert.get(), key.get(), EVP_sha256());

    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(certBio.get(), cert.get());
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return {QSslCertificate(bioText(certBio.get()), QSsl::Pem), QSslKey(bioText(keyBio.get()), QSsl::Ec, QSsl::Pem)};
}

FakePaxTerminal::FakePaxTerminal(QObject* parent) : FakeHttpPeer(true, parent)
{
    contentType = "text/plain";
    observe = [this](const Request& r) { record(r); };
    route = [](const Request&) -> std::optional<Reply> {
        return Reply{200, answerFrame({"0", "T01", "1.28", "000000", "APPROVED"})};
    };
}

QByteArray FakePaxTerminal::answerFrame(const QStringList& pieces)
{
    QByteArray frame(1, 0x02);
    frame += pieces.join(QChar(char16_t(0x1c))).toUtf8();
    frame += char(0x03);
    char lrc = 0;
    for (int i = 1; i < frame.size(); ++i) lrc ^= frame[i];
    frame += lrc;
    return frame;
}

int FakePaxTerminal::refusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = int(probe.serverPort());
    probe.close();
    return port;
}

void FakePaxTerminal::record(const Request& r)
{
    const QByteArray& target = r.path;
    const int q = target.indexOf('?');
    const QByteArray query = q < 0 ? QByteArray() : target.mid(q + 1);
    queries.append(query);
    const auto decoded = QByteArray::fromBase64Encoding(query, QByteArray::AbortOnBase64DecodingErrors);
    if (r.method != "GET") frameProblems.append(QStringLiteral("method %1").arg(QString::fromLatin1(r.method)));
    if (!decoded) {
        frameProblems.append(QStringLiteral("query is not Base64"));
    } else {
        const QByteArray frame = *decoded;
        frames.append(frame);
        char lrc = 0;
        for (int i = 1; i + 1 < frame.size(); ++i) lrc ^= frame[i];
        if (frame.size() < 3 || frame[0] != 0x02 || frame[frame.size() - 2] != 0x03 || frame.back() != lrc)
            frameProblems.append(QStringLiteral("bad frame %1").arg(QString::fromLatin1(frame.toHex(' '))));
    }
}
