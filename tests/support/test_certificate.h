#pragma once

#include <utility>

#include <QSslCertificate>
#include <QSslKey>

namespace testcert {

// A P-256 key and a self-signed certificate for the address 127.0.0.1, made in memory (no key
// is kept on disk).
std::pair<QSslCertificate, QSslKey> makeCertificate();

// One certificate for the whole test program, trusted by this process's default TLS settings
// (and so by every HTTP client it makes) from the first call on. Tests only.
const std::pair<QSslCertificate, QSslKey>& trustedLocalCertificate();

}  // namespace testcert
