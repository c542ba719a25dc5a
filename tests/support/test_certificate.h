#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslKey>

// A P-256 key and a self-signed certificate for the address 127.0.0.1, made in memory (no key is
// kept on disk).
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;

    static TestCertificate make();
    // One certificate for the whole test program, trusted by this process's default TLS settings
    // (and so by every HTTP client it makes) from the first call on.
    static const TestCertificate& trustedForTheProgram();
};

// While it lives, TLS clients of this process trust the certificate as an authority, as the
// real services' certificates are trusted through the system's authorities.
class TrustedInThisProcess {
public:
    explicit TrustedInThisProcess(const QSslCertificate& certificate);
    ~TrustedInThisProcess();
    TrustedInThisProcess(const TrustedInThisProcess&) = delete;
    TrustedInThisProcess& operator=(const TrustedInThisProcess&) = delete;

private:
    QList<QSslCertificate> m_previous;
};
