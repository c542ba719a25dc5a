#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// The busy indicator: two rings turning in opposite directions. It turns only while shown.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr, int diameter = 40);

    void setColor(const QColor& color);
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color = Qt::white;
    int m_diameter;
    int m_angle = 0;
    QTimer* m_timer;
};
