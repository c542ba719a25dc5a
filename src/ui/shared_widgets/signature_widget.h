#pragma once

// The customer's signature: the pad's controller (strokes in the pad's logical pixels, black,
// 3 wide, exported as a PNG of their bounding box) and the pad with its clear control, signature
// line and agreement text.
//
// What was drawn is the customer's signature: it is handed only to the page that uploads it and
// never written to a log line.

#include <optional>

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include "ui/kit/page.h"
#include "ui/kit/palette.h"

class QLabel;
class QPushButton;
class QVariantAnimation;

class SignatureController : public QObject {
    Q_OBJECT
public:
    static constexpr double kStrokeWidth = 3;

    using QObject::QObject;

    // The pen's width for strokes drawn from now on and for the export.
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width) { m_strokeWidth = width; }
    QColor strokeColour() const { return m_strokeColour; }
    void setStrokeColour(const QColor& colour) { m_strokeColour = colour; }

    bool isEmpty() const;
    void clear();
    // A new stroke starts at `point`, or the current one goes on to it.
    void addPoint(QPointF point, bool newStroke);
    const QList<QList<QPointF>>& strokes() const { return m_strokes; }
    // The strokes as a transparent PNG; none while the pad is empty.
    std::optional<QByteArray> toPngBytes() const;

signals:
    void changed();

private:
    QList<QList<QPointF>> m_strokes;
    double m_strokeWidth = kStrokeWidth;
    QColor m_strokeColour = kit::black;
};

// Where the finger or pen draws: records into the controller and shows its strokes.
class SignaturePad : public QWidget {
    Q_OBJECT
public:
    SignaturePad(SignatureController* controller, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void record(QPointF point, bool newStroke);

    QPointer<SignatureController> m_controller;
};

class SignatureWidget : public Page {
    Q_OBJECT
public:
    static constexpr int kGrowDelayMs = 500;
    static constexpr int kGrowDurationMs = 500;

    SignatureWidget(const PageContext& context, SignatureController* controller, QWidget* parent = nullptr);

    // Shorter grow times for tests; negative values restore the real ones, zero shows the pad at
    // full size at once.
    static void setGrowTimingsForTesting(int delayMs, int durationMs);

    // The pad's size once it has grown, in pixels.
    QSize padFullSize() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placePad(double scale);

    SignatureController* m_controller;
    QWidget* m_area;
    SignaturePad* m_pad;
    QPushButton* m_clear;
    QLabel* m_agreement;
    QVariantAnimation* m_grow = nullptr;
    bool m_shownOnce = false;
};
