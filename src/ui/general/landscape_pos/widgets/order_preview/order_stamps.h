#pragma once

// The tilted stamps laid over an order's lines: PAID, VOID (with the reason) and COMBINED (with
// the orders it took in). Each covers the widget it is laid over, draws its bordered box at the
// centre turned by its angle (positive turns clockwise) at its opacity, and lets taps through.
// Callers always place every stamp they use and set the opacity of those that do not apply to 0.

#include <optional>

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class OrderStamp : public QWidget {
    Q_OBJECT
public:
    // One text of the stamp's column, top to bottom; a rule 2 thick may stand above it.
    struct Line {
        QString text;
        double size = 14;       // design pixels
        double lineHeight = 1;  // of the size
        bool ruleAbove = false;
        bool shrinkToFit = false;  // a smaller size when it is wider than the box
    };

    double angle() const { return m_angle; }
    double opacity() const { return m_opacity; }
    // The box in design units.
    QSizeF boxSize() const { return m_box; }
    const QList<Line>& lines() const { return m_lines; }
    QColor colour() const;

protected:
    OrderStamp(QSizeF box, double angle, double opacity, QList<Line> lines, QWidget* parent);
    virtual QColor stampColour() const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF m_box;
    double m_angle;
    double m_opacity;
    QList<Line> m_lines;
};

class PaidStamp : public OrderStamp {
    Q_OBJECT
public:
    PaidStamp(double angle, double opacity, QWidget* parent = nullptr);

protected:
    QColor stampColour() const override;
};

class VoidStamp : public OrderStamp {
    Q_OBJECT
public:
    VoidStamp(double angle, double opacity, const std::optional<QString>& voidReason, QWidget* parent = nullptr);

protected:
    QColor stampColour() const override;
};

class CombinedStamp : public OrderStamp {
    Q_OBJECT
public:
    CombinedStamp(double angle, double opacity, const QString& text, QWidget* parent = nullptr);

protected:
    QColor stampColour() const override;
};
