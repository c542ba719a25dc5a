/*
 * Flattens an order into the list of rows the order view shows, from top to bottom. Seats are
 * walked in seat order; each line adds its own row and then rows for its requests, modifiers,
 * combo parts and amounts. Selection is worked out by entry id as each row is made, and the line's
 * sent state is passed down to the rows under it. Without a store there are no rows.
 */
#include "services/order_lines/order_detail_rows.h"

#include <algorithm>
#include <utility>

#include <QSet>

#include "utils/math_utils.h"

namespace {

using Row = OrderDetailRow;
using Kind = OrderDetailRow::Kind;

// Holds references to the order, store and state, so it must not outlive them. It serves one
// build() call, which moves the finished rows out.
class RowsBuilder {
public:
    RowsBuilder(const Order& order, const StoreLookups& store, const OrderDetailRowsState& state)
        : m_order(order), m_store(store), m_state(state), m_language(store.language)
    {
        for (const auto& e : state.selected) m_selectedIds.insert(e.id);
        // Set only when exactly one entry is selected; with none or several, no tile is asked to
        // stay in view.
        if (state.selected.size() == 1) m_only = state.selected.first();
    }

    QList<Row> build()
    {
        // Sorts a copy, so the order keeps its own seat sequence. From here on a seat is known by
        // its position in the sorted list, not its number: seats 0, 2 and 5 have positions 0, 1
        // and 2, and currentSeat is compared with the position.
        QList<OrderSeat> seats = m_order.seatList;
        std::stable_sort(seats.begin(), seats.end(),
                         [](const OrderSeat& a, const OrderSeat& b) { return a.seat < b.seat; });
        for (int i = 0; i < seats.size(); ++i) {
            // An order with a single seat gets no header.
            if (seats.size() > 1) seatHeader(i, seats[i]);
            for (const OrderDetail& line : seats[i].detailsList) tile(i, line);
        }
        return std::move(m_rows);
    }

private:
    bool isSelected(const std::optional<SelectedOrderItem>& entry) const
    {
        return entry && m_selectedIds.contains(entry->id);
    }
    QString withNoteLabel(const QString& note) const { return note.isEmpty() ? QString() : m_state.noteLabel + note; }

    void seatHeader(int position, const OrderSeat& seat)
    {
        Row r;
        r.kind = Kind::SeatHeader;
        r.seatPosition = position;
        r.selected = m_state.currentSeat == position;
        // The first sorted seat is labelled "Share" whatever its number; later ones show their own
        // number, so seats 0, 2 and 5 read "Share", "Seat 2" and "Seat 5".
        r.text = position == 0 ? QStringLiteral("Share") : QStringLiteral("Seat ") + QString::number(seat.seat);
        m_rows.append(std::move(r));
    }

    void tile(int position, const OrderDetail& line)
    {
        const QString lineId = line.id.value_or(QString());
        Row r;
        r.entry = SelectedOrderItem::fromOrderDetail(position, line);
        r.seatPosition = position;
        r.selected = isSelected(r.entry);
        // True for the tile whose line is the one selected entry or a parent of it, so selecting a
        // modifier also keeps its line's tile in view.
        r.keepInView = m_only && (m_only->id == lineId || m_only->isParent(lineId));
        // A break line ends here: it gets no price, no part rows and no tileEnd mark from the code
        // below.
        if (line.breakLine) {
            r.kind = Kind::BreakLine;
            m_rows.append(std::move(r));
            return;
        }
        r.kind = Kind::Line;
        r.sent = line.sendStatus.value_or(QString()) == QLatin1String("sent");
        // The test for an empty id keeps a line without one from matching an empty
        // invalidDetailId.
        r.invalid = !lineId.isEmpty() && lineId == m_state.invalidDetailId;
        r.quantity = QString::number(line.quantity);
        r.text = line.getName(m_store, m_language, m_order.orderType);
        r.note = withNoteLabel(line.getNoteString());
        if (m_state.showSendTime) r.sendTime = line.GetDelaySendString();
        r.right = MathUtils::currencyFormat(shownPrice(line));
        // Copied out because the row is moved into the list before the parts need the value.
        const bool sent = r.sent;
        m_rows.append(std::move(r));
        lineParts(line, lineId, sent);
        // Has to run after lineParts, so that the mark falls on the tile's last row; for a line
        // without parts that is the line's own row.
        m_rows.last().tileEnd = true;
    }

    static double shownPrice(const OrderDetail& line)
    {
        // With a membership price the amount is worked out from the original price: 10.00 with
        // quantity 2 and weight 1.5 gives 30.00. A weight of 0 or less counts as 1, so unweighed
        // items do not come out as 0.
        if (!line.usingMembershipPrice) return line.subtotalAmount;
        return line.originalPriceWithOptions() * line.quantity * (line.weight > 0 ? line.weight : 1);
    }

    void lineParts(const OrderDetail& line, const QString& lineId, bool sent)
    {
        // The order of these loops is the order of the rows on screen. Promotions and discounts
        // get a "-" in front of their amount, surcharges do not.
        for (const auto& sr : line.specialRequestList)
            request(SelectedOrderItem::fromDetailSpecialRequest(lineId, line.menuItemID, sr),
                    sr.getDetailString(m_store, m_language), 1, sent);
        for (const auto& m : line.modifierList) modifier(m, lineId, line.menuItemID, 1, sent);
        for (const auto& combo : line.comboDetailsList) comboPart(combo, lineId, line.menuItemID, sent);
        for (const auto& promotion : line.promotionList)
            amount(Kind::Promotion, promotion.name, QStringLiteral("-") + MathUtils::currencyFormat(promotion.amount),
                   sent);
        for (const auto& discount : line.discountList)
            amount(Kind::Discount, discount.name, QStringLiteral("-") + MathUtils::currencyFormat(discount.amount),
                   sent);
        for (const auto& surcharge : line.surchargeList)
            amount(Kind::Surcharge, surcharge.name, MathUtils::currencyFormat(surcharge.amount), sent);
    }

    // A text row under a line: selected by its own entry, grey with its line.
    Row& textRow(Kind kind, std::optional<SelectedOrderItem> entry, QString text, int level, bool sent)
    {
        Row r;
        r.kind = kind;
        r.level = level;
        r.sent = sent;
        // Has to be read before the entry is moved into the row on the next line.
        r.selected = isSelected(entry);
        r.entry = std::move(entry);
        r.text = std::move(text);
        m_rows.append(std::move(r));
        // The reference holds only until the next row is appended, since the list may then move
        // its storage; use it within the calling statement.
        return m_rows.last();
    }

    void request(SelectedOrderItem entry, const QString& text, int level, bool sent)
    {
        textRow(Kind::SpecialRequest, std::move(entry), QStringLiteral("- ") + text, level, sent);
    }

    void modifier(const OrderModifierDetail& m, const QString& parents, int parentItemId, int level, bool sent)
    {
        // Kept as a plain value because adding the note row may invalidate the reference. The note
        // has no entry of its own, so it takes over the modifier's selection.
        const bool selected = textRow(Kind::Modifier, SelectedOrderItem::fromModifier(parents, parentItemId, m),
                                      m.getDetailString(m_store, m_language), level, sent)
                                  .selected;
        if ((m.note && !m.note->isEmpty()) || m.notePrice > 0)
            textRow(Kind::ModifierNote, std::nullopt, QStringLiteral("Note: ") + m.getNoteString(), level, sent)
                .selected = selected;
        // Paths are ids joined by commas from the line downwards: modifier M4 on line L1 gives
        // "L1,M4", and below combo part C2 it gives "L1,C2,M4".
        const QString path = parents + QLatin1Char(',') + m.id.value_or(QString());
        for (const auto& sr : m.specialRequestList)
            request(SelectedOrderItem::fromModifierSpecialRequest(path, parentItemId, sr),
                    sr.getDetailString(m_store, m_language), level + 1, sent);
    }

    void comboPart(const OrderComboDetail& combo, const QString& lineId, int lineItemId, bool sent)
    {
        const QString path = lineId + QLatin1Char(',') + combo.id.value_or(QString());
        textRow(Kind::ComboPart, SelectedOrderItem::fromOrderComboDetail(lineId, lineItemId, combo),
                combo.getDetailString(m_store, m_language), 1, sent)
            .note = withNoteLabel(combo.getNoteString());
        for (const auto& sr : combo.specialRequestList)
            request(SelectedOrderItem::fromDetailSpecialRequest(path, combo.menuItemID, sr),
                    sr.getDetailString(m_store, m_language), 2, sent);
        // From here the parent item is the combo part's, not the line's. These modifiers sit at
        // level 2, and their own requests at level 3.
        for (const auto& m : combo.modifierList) modifier(m, path, combo.menuItemID, 2, sent);
    }

    void amount(Kind kind, const QString& name, const QString& shown, bool sent)
    {
        // Amount rows carry no entry and are never marked selected here.
        Row r;
        r.kind = kind;
        r.sent = sent;
        r.text = name;
        r.right = shown;
        m_rows.append(std::move(r));
    }

    const Order& m_order;
    const StoreLookups& m_store;
    const OrderDetailRowsState& m_state;
    const int m_language;
    QSet<QString> m_selectedIds;
    std::optional<SelectedOrderItem> m_only;  // the one selected entry, whose tile is kept in view
    QList<Row> m_rows;
};

}  // namespace

QList<OrderDetailRow> orderDetailRows(const Order& order, const StoreLookups& store, const OrderDetailRowsState& state)
{
    // Stops before the builder runs, because the names are looked up through the store; even an
    // order with lines gives an empty list.
    if (!store.store) return {};
    return RowsBuilder(order, store, state).build();
}
