/*
 * Plays the terminal's side of one exchange per connection: handle takes a request out of the
 * buffer, records its query and frame, notes what is wrong with them, and then lets the mode
 * decide between answering, silence, hanging up and holding. A faulty frame is noted but still
 * gets its reply, so tests look in frameProblems for it. Held requests come back through
 * answerHeld, and both ways end in answer, which closes the connection after the reply.
 */
#include "support/fake_pax_terminal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHostAddress>
#include <QSslSocket>

// The check character is the XOR of all bytes after STX, ETX included. The single piece "0" gives
// 02 30 03, and 30 ^ 03 = 33 (hex) ends the frame.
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
    // A port bound and never listened on: a connection to it is refused, and no other test can take
    // it while this process runs, as it could a port only probed and let go.
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port was left at 0, so the kernel picks a free one and getsockname tells which. A
        // failure gives 0, and the static keeps that result for later calls.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(fd);
            return 0;
        }
        return int(ntohs(address.sin_port));  // the socket stays open until the process ends
    }();
    return port;
}

void FakePaxTerminal::handle(QSslSocket* socket, QByteArray& buffer)
{
    const int end = buffer.indexOf("\r\n\r\n");
    // The head is not complete; the buffer stays as it is for the next call.
    if (end < 0) return;
    const QByteArray head = buffer.left(end);
    buffer.remove(0, end + 4);
    const QByteArray requestLine = head.left(head.indexOf("\r\n"));
    const QList<QByteArray> parts = requestLine.split(' ');
    const QByteArray target = parts.value(1);
    const int q = target.indexOf('?');
    const QByteArray query = q < 0 ? QByteArray() : target.mid(q + 1);
    // Kept even when the decoding fails, so queries can be longer than frames and their indexes
    // need not match.
    queries.append(query);
    const auto decoded = QByteArray::fromBase64Encoding(query, QByteArray::AbortOnBase64DecodingErrors);
    if (parts.value(0) != "GET")
        frameProblems.append(QStringLiteral("method %1").arg(QString::fromLatin1(parts.value(0))));
    if (!decoded) {
        frameProblems.append(QStringLiteral("query is not Base64"));
    } else {
        const QByteArray frame = *decoded;
        frames.append(frame);
        char lrc = 0;
        // Stops before the last byte, which is the check character itself. The size test comes
        // first below, so a short frame is reported without being indexed.
        for (int i = 1; i + 1 < frame.size(); ++i) lrc ^= frame[i];
        if (frame.size() < 3 || frame[0] != 0x02 || frame[frame.size() - 2] != 0x03 || frame.back() != lrc)
            frameProblems.append(QStringLiteral("bad frame %1").arg(QString::fromLatin1(frame.toHex(' '))));
    }
    // The mode and the script are read after this signal, so a slot called directly can still
    // change how this very request is answered.
    emit requestSeen();

    if (mode == Mode::Silent) return;
    if (mode == Mode::Hangup) {
        socket->disconnectFromHost();
        return;
    }
    if (mode == Mode::Held) {
        m_held = socket;
        return;
    }
    answer(socket);
}

bool FakePaxTerminal::answerHeld()
{
    // The pointer is null as well once the held socket has been deleted.
    if (!m_held) return false;
    answer(m_held);
    m_held = nullptr;
    return true;
}

QByteArray FakePaxTerminal::approvalOf(const QByteArray& frame)
{
    // Cuts off STX in front and ETX with the check character behind, leaving the sections between
    // the FS bytes.
    const QList<QByteArray> sections = frame.mid(1, frame.size() - 3).split(0x1c);
    if (sections.value(0) != "T00") return answerFrame({"0", "T01", "1.28", "000000", "APPROVED"});
    const QList<QByteArray> amounts = sections.value(3).split(0x1f);
    const qint64 tip = amounts.value(1).toLongLong();
    const QString reference = QString::fromLatin1(sections.value(5).split(0x1f).value(0));
    const QChar us(char16_t(0x1f));
    // The approved total includes the tip: 1000 with a tip of 150 gives 1150. A missing amount
    // counts as 0.
    const QStringList amount = {
        QString::number(amounts.value(0).toLongLong() + tip), "0", QString::number(tip), "0", "0", "0", "", ""};
    const QStringList account(11, QString());
    return answerFrame({"0", "T01", "1.28", "000000", "APPROVED", QStringList{"00", "OK"}.join(us), "01",
                        amount.join(us), account.join(us), QStringList{"", reference, ""}.join(us)});
}

void FakePaxTerminal::answer(QSslSocket* socket)
{
    // The default approval is built from the latest recorded frame; with none recorded it is the
    // bare one.
    const Reply reply = script.isEmpty() ? Reply{200, approvalOf(frames.value(frames.size() - 1))} : script.takeFirst();
    socket->write(httpAnswer(reply.status, "text/plain", reply.body));
    socket->disconnectFromHost();
}
