#pragma once

#include <QByteArray>
#include <QString>

#include "tillprint/buffer/esc_pos_generator.h"

namespace tillprint {

// A built receipt: the body bytes and the generator that closes it.
struct ReceiptBuffer {
    EscPosGenerator generator;
    QByteArray bytes;

    // The body followed by the cut, the beeps (none below 1, at most nine) and the reset.
    QByteArray finishedBytes(int beepCount) const;

    // Sends the finished receipt to ip:port; blocks, so it runs on a worker thread only.
    bool flushBuffer(const QString& ip, int beepCount, quint16 port = 9100) const;

    bool operator==(const ReceiptBuffer&) const = default;
};

}  // namespace tillprint
