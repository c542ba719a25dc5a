#pragma once

// The strip left of the order list, shown for an order of more than one seat: the seat preview,
// the shared seat, one button per further seat, and add seat.

#include <QList>
#include <QPointF>

#include "ui/shell/overlay_of.h"

class QLabel;
class QVBoxLayout;
class QAbstractButton;

class OrderSeatPanel : public Page {
    Q_OBJECT
public:
    static constexpr int kPreviewGlyph = 62440;
    static constexpr int kSharedSeatGlyph = 62330;
    static constexpr int kAddSeatGlyph = 62375;

    explicit OrderSeatPanel(const PageContext& context, QWidget* parent = nullptr);

    QCoro::Task<> openPreview();

protected:
    void applyTheme(const AppTheme&) override { redraw(); }
    void retranslate() override { redraw(); }
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    QAbstractButton* m_preview;
    QAbstractButton* m_shared;
    QWidget* m_seats;
    QVBoxLayout* m_seatColumn;
    QAbstractButton* m_add;
};

// The seat preview: a count of seats (1 to 24) around the table, closed with the count.
class SeatPreview : public OverlayOf<int> {
    Q_OBJECT
public:
    static constexpr int kMinusGlyph = 62238;

    SeatPreview(const PageContext& context, QString tableName, int count);

    int count() const { return m_count; }
    void setCount(int count);
    // Centres of the seat circles around the table's centre, 150 out; three sit a quarter turn
    // apart (right, below, left).
    static QList<QPointF> seatPositions(int count, double radius = 150);

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QString m_tableName;
    int m_count;
    QLabel* m_title;
    QAbstractButton* m_plus;
    QAbstractButton* m_minus;
    QWidget* m_picture;
    QAbstractButton* m_confirm;
};
