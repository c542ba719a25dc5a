#pragma once

// The buttons of the handheld order sheets and bars, painted in the handheld's looks.

#include <QAbstractButton>
#include <QFont>
#include <QString>

namespace handpos {
// The text in at most `lines` lines of that width, the last cut with an ellipsis.
QString elidedLines(const QString& text, const QFont& font, int width, int lines);
}  // namespace handpos

// A button of the operations bar: a centred one-line label; greyed and inert while off.
class PortraitPosTakingOrderMenuOperationButton : public QAbstractButton {
    Q_OBJECT
public:
    PortraitPosTakingOrderMenuOperationButton(const QString& objectName, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// White bold text on the primary colour, at 30 % while faded (it still takes taps: the caller
// decides what a tap on a faded button does).
class PortraitPosTakingOrderPrimaryButton : public QAbstractButton {
    Q_OBJECT
public:
    PortraitPosTakingOrderPrimaryButton(const QString& objectName, QWidget* parent = nullptr);
    void setFaded(bool faded);
    bool isFaded() const { return m_faded; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_faded = false;
};
