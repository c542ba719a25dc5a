/*
 * Places a row's items on a shared grid of character cells and reads the grid back as text. The
 * first addText of a row fixes the column count; chunks then cuts each item to its slot, and
 * Line::set writes piece i onto line i, over whatever earlier items left there. getResultAndReset
 * hands out the strings and clears the grid and column count, so it must run between rows.
 */
#include "tillprint/builder/line_helper.h"

#include <cmath>

namespace tillprint {

namespace {
// Each half of a surrogate pair counts 1, so a pair adds up to the 2 cells that Line::set gives
// code points above 0xFFFF.
int unitWidth(QChar unit)
{
    return !unit.isSurrogate() && unit.unicode() >= 256 ? 2 : 1;
}
}  // namespace

void Line::set(int start, const QString& text)
{
    int pos = start;
    const int count = int(cells.size());
    for (char32_t cp : text.toUcs4()) {
        if (pos >= count) break;
        const int width = cp > 0xFFFF ? 2 : LineHelper::cellWidth(cp);
        // Characters left of column 0 are skipped but still advance the position, so the visible
        // rest keeps its column.
        if (pos < 0) {
            pos += width;
            continue;
        }
        if (width == 2) {
            // With 48 columns, a double-width character at 47 would need cell 48; writing stops
            // and column 47 keeps its content.
            if (pos + 1 >= count) break;
            cells[pos] = cp;
            cells[pos + 1] = 0;
        } else {
            cells[pos] = cp;
        }
        pos += width;
    }
}

QString Line::toText() const
{
    QString out;
    out.reserve(cells.size());
    // Appended in place: a temporary string per cell made this the costliest step of a text row.
    for (char32_t cp : cells) {
        if (cp == 0) continue;
        if (QChar::requiresSurrogates(cp)) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
    }
    return out;
}

int LineHelper::textWidth(QStringView text)
{
    int width = 0;
    for (QChar unit : text) width += unitWidth(unit);
    return width;
}

QStringList LineHelper::chunks(const QString& text, int slot)
{
    QStringList out;
    if (slot < 1) return out;
    for (const QString& rawPiece : text.split(QLatin1Char('\n'))) {
        const QString piece = rawPiece.trimmed();
        qsizetype from = 0;
        while (from < piece.size()) {
            // A code unit takes at least one cell, so no more than slot units can fit; wide
            // characters shrink this further.
            qsizetype take = qMin<qsizetype>(slot, piece.size() - from);
            while (take > 0 && textWidth(QStringView(piece).mid(from, take)) > slot) --take;
            // Never end a chunk between the halves of a surrogate pair.
            if (take > 0 && piece[from + take - 1].isHighSurrogate()) --take;
            if (take == 0) {
                // A character wider than the slot can never print here; skip it so the loop ends.
                from += piece[from].isHighSurrogate() ? 2 : 1;
                continue;
            }
            // Inside a word, break at the last blank instead, when the word fits a line of its own.
            if (from + take < piece.size() && !piece[from + take].isSpace() && !piece[from + take - 1].isSpace()) {
                // With slot 10, "hello wonderful" first takes "hello wond"; the blank is at 5 and
                // "wonderful" needs 9 cells, so take becomes 5. A word wider than the slot is cut
                // where it stands.
                const qsizetype blank = QStringView(piece).mid(from, take).lastIndexOf(QLatin1Char(' '));
                qsizetype wordEnd = piece.indexOf(QLatin1Char(' '), from + take);
                if (wordEnd < 0) wordEnd = piece.size();
                if (blank > 0 &&
                    textWidth(QStringView(piece).mid(from + blank + 1, wordEnd - from - blank - 1)) <= slot)
                    take = blank;
            }
            out << piece.mid(from, take).trimmed();
            from += take;
            while (from < piece.size() && piece[from] == QLatin1Char(' ')) ++from;
        }
    }
    return out;
}

void LineHelper::addText(const ReceiptLine& line)
{
    if (!columns) {
        // Later items of the row share this grid whatever their own font size. The line added here
        // also makes a row with empty text yield one blank line.
        columns = line.effectiveFontSize() >= 14 ? 24 : 48;
        lines.append(Line(*columns));
    }
    const int cols = *columns;
    const double offset = line.offset.value_or(0);
    const int start = int(std::trunc(offset * cols));
    // Without a width the slot runs to the row's end. Both values round toward zero: offset 0.7 of
    // 48 gives start 33 and slot 14, leaving the last column unused.
    const int slot = int(std::trunc(line.width.value_or(1 - offset) * cols));

    const QStringList parts = chunks(line.text, slot);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        while (lines.size() <= i) lines.append(Line(cols));
        const int w = textWidth(parts[i]);
        int indent = 0;
        switch (line.effectiveAlignment()) {
            case Alignment::left:
                indent = 0;
                break;
            case Alignment::right:
                indent = slot - w;
                break;
            case Alignment::center:
                // An odd spare cell goes to the right: slot 24 and width 7 indent by 8 and leave
                // 9.
                indent = (slot - w) / 2;
                break;
        }
        lines[i].set(start + indent, parts[i]);
    }
}

QStringList LineHelper::getResultAndReset()
{
    QStringList out;
    out.reserve(lines.size());
    for (const Line& l : lines) out << l.toText();
    lines.clear();
    columns.reset();
    return out;
}

}  // namespace tillprint
