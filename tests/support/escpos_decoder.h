#pragma once

#include <variant>

#include <QByteArray>
#include <QList>
#include <QString>

namespace testutil {

// Reads ESC/POS bytes back into what a printer would do with them. Written from the command set,
// independently of the builders, so tests check what prints rather than how it was produced.
namespace escpos {

struct Text {
    QString text;  // one printed line (ended by LF)
    bool bold = false;
    int align = 0;  // 0 left, 1 centre, 2 right
    int width = 1;  // character size multipliers
    int height = 1;
    bool doubleByte = false;  // some characters came in double-byte (GBK) mode
    bool operator==(const Text&) const = default;
};
struct Feed {
    int lines = 0;
    bool operator==(const Feed&) const = default;
};
struct Cut {
    int mode = 0;
    bool operator==(const Cut&) const = default;
};
struct Beep {
    int times = 0;
    int duration = 0;
    bool operator==(const Beep&) const = default;
};
struct Drawer {
    int pin = 0;
    int on = 0;
    int off = 0;
    bool operator==(const Drawer&) const = default;
};
struct Reset {
    bool operator==(const Reset&) const = default;
};
struct Raster {
    int align = 0;
    int widthBytes = 0;
    int height = 0;
    QByteArray bits;
    bool dot(int x, int y) const { return (uchar(bits[y * widthBytes + x / 8]) >> (7 - x % 8)) & 1; }
    bool operator==(const Raster&) const = default;
};
struct Qr {
    int model = 0;
    int moduleSize = 0;
    int errorLevel = 0;
    QByteArray data;
    bool printed = false;
    int align = 0;
    bool operator==(const Qr&) const = default;
};
struct Unknown {
    QByteArray bytes;
    bool operator==(const Unknown&) const = default;
};

using Event = std::variant<Text, Feed, Cut, Beep, Drawer, Reset, Raster, Qr, Unknown>;

struct Decoded {
    QList<Event> events;
    bool truncated = false;  // the bytes ended inside a command

    template <class T>
    QList<T> all() const
    {
        QList<T> out;
        for (const Event& e : events)
            if (const T* v = std::get_if<T>(&e)) out.append(*v);
        return out;
    }
    QStringList texts() const;
};

Decoded decode(const QByteArray& bytes);

}  // namespace escpos
}  // namespace testutil
