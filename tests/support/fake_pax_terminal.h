#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "support/fake_https_server.h"

// A PAX terminal on 127.0.0.1: HTTPS with a self-signed certificate made when it starts (no key
// is kept on disk), one command frame per GET whose whole query is the frame in Base64. It
// checks and records each frame and answers from a script.
class FakePaxTerminal : public FakeHttpsServer {
    Q_OBJECT
public:
    enum class Mode {
        Answer,  // the next scripted reply (200 with an approval of the frame when the script is empty)
        Silent,  // reads the request and never answers
        Hangup,  // reads the request and closes the connection
        Held,    // reads the request and answers it when answerHeld() is called
    };
    struct Reply {
        int status = 200;
        QByteArray body;
    };

    using FakeHttpsServer::FakeHttpsServer;

    Mode mode = Mode::Answer;
    QList<Reply> script;
    QList<QByteArray> frames;   // the decoded frames, in arrival order
    QList<QByteArray> queries;  // the raw query texts
    QStringList frameProblems;  // what was wrong with a frame (bad Base64, check character)

    // An answer frame: STX, the pieces joined by FS, ETX and its check character.
    static QByteArray answerFrame(const QStringList& pieces);
    // The approval of what a command frame asked for (its amount, tip and reference); a bare
    // approval for anything but a transaction.
    static QByteArray approvalOf(const QByteArray& frame);
    // A port on 127.0.0.1 that nobody listens on.
    static int refusedPort();
    // Answers the request held in Held mode with the next scripted reply; false when none waits.
    bool answerHeld();

signals:
    void requestSeen();

protected:
    void handle(QSslSocket* socket, QByteArray& buffer) override;

private:
    void answer(QSslSocket* socket);
    QPointer<QSslSocket> m_held;
};
