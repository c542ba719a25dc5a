/*
 * Walks the bytes once, keeping the style and mode a printer would hold at each point and
 * appending an event for whatever prints or acts. Style commands append nothing: their effect
 * shows in the lines, rasters and symbols that follow. Characters gather until a line feed turns
 * them into one Text. Each command handler first checks that its bytes are present and then moves
 * the position past them, so the next step starts right behind the command.
 */
#include "support/escpos_decoder.h"

#include <QStringDecoder>
#include <QStringList>

namespace testutil::escpos {

QStringList Decoded::texts() const
{
    QStringList out;
    for (const Text& t : all<Text>()) out << t.text;
    return out;
}

namespace {

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : b(bytes) {}

    Decoded run()
    {
        while (pos < b.size() && !out.truncated) step();
        // Text without a closing line feed still becomes a line, even when the stream broke off
        // inside a command. The comma keeps both calls under the one condition.
        if (!pending.isEmpty() || !pendingWide.isEmpty()) flushWide(), out.events.append(line());
        return out;
    }

private:
    // Here n counts from the command's first byte, not from its parameters. On a shortfall the
    // position jumps to the end, which stops run(), so a caller must return at once without moving
    // it further.
    bool need(qsizetype n)
    {
        if (pos + n <= b.size()) return true;
        out.truncated = true;
        pos = b.size();
        return false;
    }
    // Without uchar, a byte such as 0xE9 would read as a negative number where char is signed,
    // instead of 233.
    int at(qsizetype i) const { return uchar(b[i]); }

    // Double-byte text is kept raw and decoded in one go, since half a pair means nothing alone.
    // This has to run before line() and before the mode is left, so the decoded characters land
    // ahead of any later single-byte ones.
    void flushWide()
    {
        if (pendingWide.isEmpty()) return;
        QStringDecoder gbk("GBK");
        pending += gbk.decode(pendingWide);
        pendingWide.clear();
        wideSeen = true;
    }

    // The style is the one in force when the line ends, not when its characters came. Only the
    // text and the double-byte mark are cleared; style carries over to the next line.
    Text line()
    {
        Text t{pending, bold, align, width, height, wideSeen};
        pending.clear();
        wideSeen = false;
        return t;
    }

    void step()
    {
        const int c = at(pos);
        // Control bytes are tested before the double-byte mode. That cannot split a character,
        // because the second byte of a GBK pair is never below 0x40.
        if (c == 0x0A) {
            flushWide();
            out.events.append(line());
            ++pos;
            return;
        }
        if (c == 0x1B) return esc();
        if (c == 0x1D) return gs();
        if (c == 0x1C) return fs();
        // Outside double-byte mode a byte becomes the code point of the same value: 0x41 gives A.
        if (kanji)
            pendingWide.append(char(c));
        else
            pending += QChar(c);
        ++pos;
    }

    void esc()
    {
        if (!need(2)) return;
        const int cmd = at(pos + 1);
        switch (cmd) {
            case '@':
                bold = false, align = 0, width = height = 1, kanji = false;
                out.events.append(Reset{});
                pos += 2;
                return;
            case 'E':
                if (!need(3)) return;
                // Only the lowest bit counts, so 1 and the digit '1' (49) switch bold on, 0 and
                // '0' (48) switch it off.
                bold = at(pos + 2) & 1;
                pos += 3;
                return;
            case 'a':
                if (!need(3)) return;
                // Takes the number or its digit: 1 and '1' (49) both give 1, as 49 % 48 is 1.
                align = at(pos + 2) % 48;
                pos += 3;
                return;
            case 'd':
                if (!need(3)) return;
                out.events.append(Feed{at(pos + 2)});
                pos += 3;
                return;
            case 'B':
                if (!need(4)) return;
                out.events.append(Beep{at(pos + 2), at(pos + 3)});
                pos += 4;
                return;
            case 'p':
                if (!need(5)) return;
                out.events.append(Drawer{at(pos + 2), at(pos + 3), at(pos + 4)});
                pos += 5;
                return;
            default:
                // The length of an unknown command is not known, so only its two bytes are skipped
                // and whatever follows is read as ordinary input.
                out.events.append(Unknown{b.mid(pos, 2)});
                pos += 2;
        }
    }

    void fs()
    {
        if (!need(2)) return;
        const int cmd = at(pos + 1);
        if (cmd == '&')
            kanji = true;
        else if (cmd == '.')
            flushWide(), kanji = false;
        else
            out.events.append(Unknown{b.mid(pos, 2)});
        pos += 2;
    }

    void gs()
    {
        if (!need(2)) return;
        const int cmd = at(pos + 1);
        if (cmd == '!') {
            if (!need(3)) return;
            // Each half of the byte holds a multiplier less one: 0x00 is normal size, 0x11 is
            // double width and double height.
            width = (at(pos + 2) >> 4) + 1;
            height = (at(pos + 2) & 0x0F) + 1;
            pos += 3;
            return;
        }
        if (cmd == 'V') {
            if (!need(3)) return;
            out.events.append(Cut{at(pos + 2)});
            pos += 3;
            return;
        }
        if (cmd == 'v') {
            if (!need(8)) return;
            Raster r;
            r.align = align;
            // Sizes come low byte first and the width is in bytes, eight dots each: 0x30 0x00 is
            // 48 bytes, or 384 dots a row.
            r.widthBytes = at(pos + 4) | (at(pos + 5) << 8);
            r.height = at(pos + 6) | (at(pos + 7) << 8);
            // Widened before multiplying, because two 16-bit sizes can give a product beyond a
            // 32-bit int.
            const qsizetype size = qsizetype(r.widthBytes) * r.height;
            if (!need(8 + size)) return;
            r.bits = b.mid(pos + 8, size);
            out.events.append(r);
            pos += 8 + size;
            return;
        }
        if (cmd == '(') {
            if (!need(5)) return;
            // The length counts what follows its own two bytes: 3 and 0 mean three more, so the
            // whole command takes 8.
            const int len = at(pos + 3) | (at(pos + 4) << 8);
            if (!need(5 + len)) return;
            qr(b.mid(pos + 5, len));
            pos += 5 + len;
            return;
        }
        out.events.append(Unknown{b.mid(pos, 2)});
        pos += 2;
    }

    // GS ( k functions: cn is 49 (QR), fn picks the function.
    void qr(const QByteArray& params)
    {
        if (params.size() < 2 || uchar(params[0]) != 49) {
            out.events.append(Unknown{params});
            return;
        }
        // A symbol is built up over several commands, gathered in current; only function 81 makes
        // an event of it. The data starts at the fourth byte, after cn, fn and one more parameter.
        const int fn = uchar(params[1]);
        // The model comes as a digit, so 50 is stored as 2.
        if (fn == 65 && params.size() >= 3)
            current.model = uchar(params[2]) - 48;
        else if (fn == 67 && params.size() >= 3)
            current.moduleSize = uchar(params[2]);
        else if (fn == 69 && params.size() >= 3)
            current.errorLevel = uchar(params[2]);
        else if (fn == 80 && params.size() >= 3)
            current.data = params.mid(3);
        else if (fn == 81) {
            current.printed = true;
            current.align = align;
            out.events.append(current);
            // The next symbol starts from zeros, so one printed without settings of its own shows
            // up as such in a test.
            current = Qr{};
        } else {
            out.events.append(Unknown{params});
        }
    }

    // A reference, not a copy: the bytes must outlive the Reader.
    const QByteArray& b;
    qsizetype pos = 0;
    Decoded out;
    QString pending;
    QByteArray pendingWide;
    bool wideSeen = false;
    bool bold = false;
    int align = 0;
    int width = 1, height = 1;
    bool kanji = false;
    Qr current;
};

}  // namespace

Decoded decode(const QByteArray& bytes)
{
    return Reader(bytes).run();
}

}  // namespace testutil::escpos
