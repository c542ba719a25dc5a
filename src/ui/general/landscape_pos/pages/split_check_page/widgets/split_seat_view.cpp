#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_seat_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/orvo/store_snapshot.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/payment_page/dialog/tender_view_parts.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_evenly_view.h"

namespace {

QLabel* sectionLabel(const QString& name, const QString& text, int size, QWidget* parent)
{
    QLabel* label = tenderview::plainLabel(name, size, parent, true);
    label->setText(text);
    return label;
}

}  // namespace

SplitSeatView::SplitSeatView(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("SplitSeatView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SplitSeatScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    column->addWidget(scroll, 1);

    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("SplitSeatCards"));
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(w(16));

    const OrderPtr held = container().read(takingOrderProvider);
    if (!held) {
        scroll->setWidget(cards);
        return;
    }
    StoreLookups lookups = currentStoreLookups();
    lookups.language = container().read(languageCodeProvider);
    const QList<OrderSeat> seats = sortedSeats(*held);
    const int guests = int(seats.size()) - 1;
    for (int k = 1; k < seats.size(); ++k) {
        QVBoxLayout* body = nullptr;
        QWidget* card = splitpreview::card(QStringLiteral("SplitSeatGuest_%1").arg(k), QStringLiteral("Guest ") + QString::number(k),
                                           subtotalCents(seats, k), false, body, cards);
        body->addWidget(sectionLabel(QStringLiteral("SplitSeatSharedLabel"), QStringLiteral("Shared"), sp(17), card));
        for (const OrderDetail& line : splitpreview::shownLines(seats[0])) body->addWidget(_itemTile(line, lookups, card, guests));
        body->addSpacing(h(8));
        body->addWidget(sectionLabel(QStringLiteral("SplitSeatOwnLabel"), QStringLiteral("Seat ") + QString::number(k), sp(17), card));
        for (const OrderDetail& line : splitpreview::shownLines(seats[k])) body->addWidget(_itemTile(line, lookups, card));
        body->addStretch(1);
        row->addWidget(card);
    }
    row->addStretch(1);
    scroll->setWidget(cards);
}

QList<OrderSeat> SplitSeatView::sortedSeats(const Order& order)
{
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < order.seatList.size(); ++i) positions.append(i);
    std::stable_sort(positions.begin(), positions.end(),
                     [&](qsizetype a, qsizetype b) { return order.seatList[a].seat < order.seatList[b].seat; });
    QList<OrderSeat> seats;
    for (qsizetype i : positions) seats.append(order.seatList[i]);
    return seats;
}

qint64 SplitSeatView::subtotalCents(const QList<OrderSeat>& seats, int k)
{
    if (k <= 0 || k >= seats.size()) return 0;
    const int guests = int(seats.size()) - 1;
    qint64 cents = 0;
    for (const OrderDetail& line : splitpreview::shownLines(seats[0])) cents += splitpreview::shareCents(line.subtotalAmount, guests);
    for (const OrderDetail& line : splitpreview::shownLines(seats[k])) cents += splitpreview::shareCents(line.subtotalAmount, 1);
    return cents;
}

QString SplitSeatView::getSubtotal(const QList<OrderSeat>& seats, int k) { return tenderview::money(subtotalCents(seats, k)); }

QWidget* SplitSeatView::_itemTile(const OrderDetail& line, const StoreLookups& lookups, QWidget* parent, int seat)
{
    const QString quantity = QString::number(line.quantity) + (seat >= 1 ? QStringLiteral("*") : QString());
    return splitpreview::lineTile(line, quantity, line.getName(lookups, lookups.language), splitpreview::optionLines(line, lookups),
                                  splitpreview::shareCents(line.subtotalAmount, std::max(1, seat)), parent);
}
