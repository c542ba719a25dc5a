#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "tillprint/builder/receipt_line.h"

namespace tillprint {

// One printed line of character cells. A cell holds a code point; 0 marks the right half of a
// double-width character.
class Line {
public:
    explicit Line(int columns) : cells(columns, 32) {}

    // Writes the text from column start on; characters that would begin past the end are dropped,
    // and a double-width character whose right half has no cell is dropped as well.
    void set(int start, const QString& text);
    QString toText() const;

    QList<char32_t> cells;
};

// Lays the items of one row into character lines.
class LineHelper {
public:
    static int cellWidth(char32_t codePoint) { return codePoint >= 256 ? 2 : 1; }
    // Cells a text takes: one per code unit, plus one for each code unit from U+0100 that is
    // not half of a surrogate pair.
    static int textWidth(QStringView text);
    // The text cut into pieces of at most `slot` cells (split at line breaks, trimmed).
    static QStringList chunks(const QString& text, int slot);

    void addText(const ReceiptLine& line);
    QStringList getResultAndReset();

    QList<Line> lines;
    std::optional<int> columns;
};

}  // namespace tillprint
