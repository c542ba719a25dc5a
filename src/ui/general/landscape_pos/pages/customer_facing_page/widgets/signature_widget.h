#pragma once

// The customer's signature: the pad's controller (strokes in the pad's logical pixels, black,
// 3 wide, exported as a PNG of their bounding box) and the pad with its clear control, signature
// line and agreement text.

#include <optional>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointF>

#include "ui/kit/page.h"

class SignatureController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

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
};

class SignatureWidget : public Page {
    Q_OBJECT
public:
    SignatureWidget(const PageContext& context, SignatureController* controller, QWidget* parent = nullptr);

private:
    SignatureController* m_controller;
};
