/*
 * Previews the held order split by seat, with one card per guest. The first of the sorted seats
 * holds the shared lines, which are repeated on every card with their amounts divided among the
 * guests; each later seat adds its own lines to its own card. Totals come from SplitShares and the
 * cards and rows from the builders of the even preview. The row is built anew on each redraw,
 * first from the constructor and then whenever the store snapshot changes.
 */
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_seat_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/orvo/store_snapshot.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/split_shares.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_evenly_view.h"
#include "ui/general/landscape_pos/widgets/tender_view_parts.h"
#include "ui/kit/style.h"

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
    // The area's look covers its viewport.
    setKind(scroll, "transparentGround");
    column->addWidget(scroll, 1);

    // Must be set before the watch and the first redraw, which put their cards into it.
    m_scroll = scroll;
    // The item names come from the store's menu.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { redraw(); });
    redraw();
}

void SplitSeatView::redraw()
{
    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("SplitSeatCards"));
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(w(16));

    setKind(cards, "transparentGround");
    const OrderPtr held = container().read(takingOrderProvider);
    // The empty row is still installed, so cards from an earlier draw disappear when no order is
    // held.
    if (!held) {
        m_scroll->setWidget(cards);
        return;
    }
    const StoreLookups lookups = storeLookups();
    const QList<OrderSeat> seats = SplitShares::sortedSeats(*held);
    const SplitShares shares = SplitShares::bySeat(*held);
    // Seat 0 is the shared one and not a guest. Three sorted seats give 2 guests and cards k = 1
    // and 2, which read checks 0 and 1. With only the shared seat, or none, the loop does not run
    // and no card appears.
    const int guests = int(seats.size()) - 1;
    for (int k = 1; k < seats.size(); ++k) {
        QVBoxLayout* body = nullptr;
        QWidget* card = splitpreview::card(QStringLiteral("SplitSeatGuest_%1").arg(k),
                                           QStringLiteral("Guest ") + QString::number(k),
                                           shares.checks.value(k - 1).previewCents, false, body, cards);
        body->addWidget(sectionLabel(QStringLiteral("SplitSeatSharedLabel"), QStringLiteral("Shared"), sp(17), card));
        for (const OrderDetail& line : SplitShares::shownLines(seats[0]))
            body->addWidget(_itemTile(line, lookups, card, guests));
        body->addSpacing(h(8));
        body->addWidget(sectionLabel(QStringLiteral("SplitSeatOwnLabel"), QStringLiteral("Seat ") + QString::number(k),
                                     sp(17), card));
        for (const OrderDetail& line : SplitShares::shownLines(seats[k]))
            body->addWidget(_itemTile(line, lookups, card));
        body->addStretch(1);
        row->addWidget(card);
    }
    row->addStretch(1);
    // The scroll area takes ownership of the new row and deletes the one before it.
    m_scroll->setWidget(cards);
}

// `k` counts guests from 1, as on the cards, so guest 1 reads check 0. A `k` outside the split
// gives the text of a default entry.
QString SplitSeatView::getSubtotal(const Order& order, int k)
{
    return tenderview::money(SplitShares::bySeat(order).checks.value(k - 1).previewCents);
}

// `seat` is not a seat position: for shared lines it is the number of guests dividing the amount,
// and from 1 up it adds the star. A shared line of 3 with 2 guests shows "3*" and half the amount.
QWidget* SplitSeatView::_itemTile(const OrderDetail& line, const StoreLookups& lookups, QWidget* parent, int seat)
{
    const QString quantity = QString::number(line.quantity) + (seat >= 1 ? QStringLiteral("*") : QString());
    return splitpreview::lineTile(line, quantity, line.getName(lookups, lookups.language),
                                  splitpreview::optionLines(line, lookups),
                                  SplitShares::previewPart(SplitShares::lineCents(line), seat), parent);
}
