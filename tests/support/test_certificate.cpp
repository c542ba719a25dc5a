/*
 * Makes test certificates and adds them to the process-wide default TLS configuration, once for
 * good or for an object's lifetime. Each change is made on a copy of the default, which takes
 * effect only when set back.
 */
#include "support/test_certificate.h"

#include <QSslConfiguration>

#include "support/test_keys.h"

TestCertificate TestCertificate::make()
{
    auto [certificate, key] = testkeys::makeCertificate();
    return {certificate, key};
}

const TestCertificate& TestCertificate::trustedForTheProgram()
{
    static const TestCertificate made = [] {
        TestCertificate c = make();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificate(c.certificate);
        QSslConfiguration::setDefaultConfiguration(config);
        return c;
    }();
    return made;
}

TrustedInThisProcess::TrustedInThisProcess(const QSslCertificate& certificate)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    m_previous = config.caCertificates();
    config.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(config);
}

// Puts back the whole saved list, so objects whose lives overlap must end in reverse order of
// making.
TrustedInThisProcess::~TrustedInThisProcess()
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(m_previous);
    QSslConfiguration::setDefaultConfiguration(config);
}
