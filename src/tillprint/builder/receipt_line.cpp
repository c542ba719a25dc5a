/*
 * Resolves an item's optional settings into a drawing style and checks that its slot stays within
 * the row.
 */
#include "tillprint/builder/receipt_line.h"

#include <stdexcept>

namespace tillprint {

QString toString(Alignment alignment)
{
    switch (alignment) {
        case Alignment::left:
            return QStringLiteral("Alignment.left");
        case Alignment::right:
            return QStringLiteral("Alignment.right");
        case Alignment::center:
            return QStringLiteral("Alignment.center");
    }
    return {};
}

TextStyle ReceiptLine::style() const
{
    TextStyle s;
    // The default size 12 becomes 12 * 2.8 = 33.6 pixels.
    s.fontSize = effectiveFontSize() * pixelsPerUnit;
    s.fontWeight = effectiveFontWeight();
    s.decoration = decoration.value_or(QString());
    return s;
}

TextStyle ReceiptLine::invertedStyle() const
{
    TextStyle s = style();
    s.color = Qt::white;
    return s;
}

void ReceiptLine::checkBounds() const
{
    // Both are fractions of the row, and a missing one counts as 0: 0.5 with 0.6 gives 1.1 and
    // throws.
    if (offset.value_or(0) + width.value_or(0) > 1)
        throw std::invalid_argument("offset and width exceed acceptable bounds");
}

}  // namespace tillprint
