/*
 * Bridges plain test code and the printing code: it makes test pictures and byte strings and waits
 * for asynchronous builder calls. A picture goes from `filled` through `png` to the base64 text
 * that the builders take. Tasks go through `run`, which turns the event loop until they end and
 * passes on their result or error, so it needs a working Qt event loop.
 */
#pragma once

#include <ostream>

#include <QBuffer>
#include <QImage>
#include <QList>

#include "support/test_util.h"
#include "tillprint/builder/receipt_builder.h"

// Readable failure output for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace printtest {

// One row through the builder's writeN for the number of items given.
inline int writeRow(tillprint::IReceiptBuilder& b, QList<tillprint::ReceiptLine> l)
{
    switch (l.size()) {
        case 1:
            return b.write1(l[0]);
        case 2:
            return b.write2(l[0], l[1]);
        case 3:
            return b.write3(l[0], l[1], l[2]);
        case 4:
            return b.write4(l[0], l[1], l[2], l[3]);
        case 5:
            return b.write5(l[0], l[1], l[2], l[3], l[4]);
        case 7:
            return b.write7(l[0], l[1], l[2], l[3], l[4], l[5], l[6]);
        // Other counts, including six and none, draw nothing and return -1.
        default:
            return -1;
    }
}

// Runs a coroutine inside the event loop (bounded) and hands back its value or rethrows its error.
template <class T>
T run(QCoro::Task<T> task, int timeoutMs = 10000)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool finished = false;
    // The wrapper refers to the locals above, so they and the lambda must stay in scope until
    // `finished` is set.
    auto wrapper = [&]() -> QCoro::Task<> {
        try {
            result = co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
    };
    // The handle is kept, since the coroutine has to live while the loop below waits.
    auto running = wrapper();
    if (!testutil::waitUntil([&] { return finished; }, timeoutMs)) throw std::runtime_error("task did not finish");
    if (error) std::rethrow_exception(error);
    return std::move(*result);
}

inline void run(QCoro::Task<> task, int timeoutMs = 10000)
{
    // Captures nothing and takes the task as a parameter, which keeps it in the coroutine's own
    // frame.
    auto wrapped = [](QCoro::Task<> t) -> QCoro::Task<int> {
        co_await std::move(t);
        co_return 0;
    };
    run(wrapped(std::move(task)), timeoutMs);
}

inline QByteArray png(const QImage& image)
{
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    image.save(&device, "PNG");
    return out;
}

inline QString base64Png(const QImage& image)
{
    return QString::fromLatin1(png(image).toBase64());
}

inline QImage filled(int w, int h, QColor color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(color);
    return image;
}

inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}

}  // namespace printtest
