#pragma once

#include <optional>

#include <QColor>
#include <QString>

namespace tillprint {

// Placement of a text item inside its slot. The ordinal is part of the contract (0, 1, 2).
enum class Alignment { left, right, center };

QString toString(Alignment alignment);

// How the image builder draws an item; sizes are canvas pixels.
struct TextStyle {
    QColor color = Qt::black;
    double fontSize = 33.6;
    int fontWeight = 400;
    QString decoration;
    QString fontFamily = QStringLiteral("Roboto");

    bool operator==(const TextStyle&) const = default;
};

// One styled text item of a receipt row. Sizes and distances are receipt size units of 2.8 canvas
// pixels; the setters chain.
class ReceiptLine {
public:
    static constexpr int defaultFontSize = 12;
    static constexpr double pixelsPerUnit = 2.8;

    explicit ReceiptLine(QString text = {}) : text(std::move(text)) {}

    ReceiptLine& setFontSize(int size)
    {
        fontSize = size;
        return *this;
    }
    ReceiptLine& setFontWeight()
    {
        fontWeight = 700;
        return *this;
    }
    ReceiptLine& setDecoration(const QString& value)
    {
        decoration = value;
        return *this;
    }
    ReceiptLine& setAlignment(Alignment value)
    {
        alignment = value;
        return *this;
    }
    ReceiptLine& setOffset(double value)
    {
        offset = value;
        return *this;
    }
    ReceiptLine& setWidth(double value)
    {
        width = value;
        return *this;
    }
    ReceiptLine& setFixedLineHeight()
    {
        fixedLineHeight = true;
        return *this;
    }

    TextStyle style() const;
    TextStyle invertedStyle() const;

    int effectiveFontSize() const { return fontSize.value_or(defaultFontSize); }
    int effectiveFontWeight() const { return fontWeight.value_or(400); }
    Alignment effectiveAlignment() const { return alignment.value_or(Alignment::left); }
    bool isBold() const { return effectiveFontWeight() >= 500; }

    // Throws std::invalid_argument when offset + width leave the row.
    void checkBounds() const;

    bool operator==(const ReceiptLine&) const = default;

    QString text;
    std::optional<int> fontSize;
    std::optional<int> fontWeight;
    std::optional<QString> decoration;
    std::optional<Alignment> alignment;
    std::optional<double> offset;
    std::optional<double> width;
    std::optional<bool> fixedLineHeight;
};

}  // namespace tillprint
