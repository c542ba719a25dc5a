#pragma once

// Small shared pieces of the counter POS and the customer display: label and value lines, a
// dashed rule, an icon glyph with a text, and the yes-or-no question dialog.

#include <optional>

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QWidget>

#include "ui/kit/palette.h"
#include "ui/shell/overlay_of.h"

class QLabel;

struct TextStyle {
    double fontSize = 14;
    QFont::Weight weight = QFont::Normal;
    QColor color = kit::black;

    QFont font() const;
};

// The left text takes what the right text, at its natural width, leaves.
class LeftRightText : public QWidget {
    Q_OBJECT
public:
    LeftRightText(const QString& left, const QString& right, TextStyle style, std::optional<TextStyle> leftStyle = {},
                  std::optional<TextStyle> rightStyle = {}, Qt::Alignment cross = Qt::AlignVCenter,
                  QMargins padding = {}, QWidget* parent = nullptr);

    QLabel* left() const { return m_left; }
    QLabel* right() const { return m_right; }

private:
    QLabel* m_left;
    QLabel* m_right;
};

// A title and an amount on one line in one style; emphasised lines are bold and larger.
class PaymentInfoText : public LeftRightText {
    Q_OBJECT
public:
    PaymentInfoText(const QString& title, const QString& amount, bool emphasised, std::optional<QColor> color = {},
                    std::optional<double> fontSize = {}, QWidget* parent = nullptr);

    static TextStyle styleFor(bool emphasised, const QColor& color, std::optional<double> fontSize);
};

// Dashes 10 wide spread evenly over the width, one per 20 of it.
class DashedLine : public QWidget {
    Q_OBJECT
public:
    DashedLine(double thickness = 2, QColor color = kit::coolGrey, QMargins margin = {}, QWidget* parent = nullptr);

    static int dashCount(double width) { return width > 0 ? int(width / 20) : 0; }
    // The left edges of the dashes over `width`: the first at 0, the last ending at `width`.
    static QList<double> dashStarts(double width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_thickness;
    QColor m_color;
    QMargins m_margin;
};

// A `KorIcons` glyph, 8 of space, then the text (cut with an ellipsis when narrow).
class KORIconWithText : public QWidget {
    Q_OBJECT
public:
    KORIconWithText(int codePoint, const QString& text, TextStyle style, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_codePoint;
    QString m_text;
    TextStyle m_style;
};

// The shared yes-or-no question: "Yes" closes with true, "No" with false, outside with nothing.
class ConfirmDialog : public OverlayOf<bool> {
    Q_OBJECT
public:
    ConfirmDialog(const PageContext& context, const QString& title, const QString& message,
                  const std::optional<QString>& note = std::nullopt);

    QSize sizeHint() const override { return sizeForWidth(400); }

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    class DialogHeader* m_header;
};
