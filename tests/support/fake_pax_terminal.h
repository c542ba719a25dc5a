#pragma once

#include <utility>

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>

#include "support/fake_http_peer.h"

// A P-256 key and a self-signed certificate for the address 127.0.0.1, made in memory.
std::pair<QSslCertificate, QSslKey> makeLoopbackCertificate();

// A PAX terminal on 127.0.0.1: HTTPS with a self-signed certificate made when it starts (no key
// is kept on disk), one command frame per GET whose whole query is the frame in Base64. It
// checks and records each frame and answers from the script (200 with an approval when the
// script is empty).
class FakePaxTerminal : public FakeHttpPeer {
public:
    explicit FakePaxTerminal(QObject* parent = nullptr);

    QList<QByteArray> frames;   // the decoded frames, in arrival order
    QList<QByteArray> queries;  // the raw query texts
    QStringList frameProblems;  // what was wrong with a frame (bad Base64, check character)

    // An answer frame: STX, the pieces joined by FS, ETX and its check character.
    static QByteArray answerFrame(const QStringList& pieces);
    // A port on 127.0.0.1 that nobody listens on.
    static int refusedPort();

private:
    void record(const Request& request);
};
