/*
 * Closes a receipt body with its final commands and sends it over TCP; the stored body stays
 * unchanged, so it can be finished again.
 */
#include "tillprint/buffer/receipt_buffer.h"

#include "tillprint/network_printer/tcp_transport.h"

namespace tillprint {

QByteArray ReceiptBuffer::finishedBytes(int beepCount) const
{
    QByteArray out = bytes;
    out += generator.cut();
    out += generator.beep(beepCount);
    out += generator.reset();
    return out;
}

bool ReceiptBuffer::flushBuffer(const QString& ip, int beepCount, quint16 port) const
{
    return sendBytesOverTcp(ip, finishedBytes(beepCount), port);
}

}  // namespace tillprint
