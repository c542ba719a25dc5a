#pragma once

// Combines other orders of the table's party with the order being edited: lists the party's other
// orders (from the party given, whatever their status), lets the user tick any number of them
// and, on "done", asks the order server to combine them. Closing by "done" always answers true.

#include <QList>

#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "ui/shared_widgets/combine_choice_box.h"

class CombineOrderView : public CombineChoiceBox {
    Q_OBJECT
public:
    CombineOrderView(const PageContext& context, Order order, Party party);

    const QList<PartyOrder>& listed() const { return m_listed; }
    const QList<PartyOrder>& selected() const { return m_selected; }
    void toggle(const PartyOrder& order);

    // The first of a column's widths (in percent): the third column 30, the fifth 5, the others
    // share the rest.
    static QList<double> columnShares();
    // Table, order number, server, guests.
    static QStringList columnsOf(const QString& tableName, const PartyOrder& order);

protected:
    void retranslate() override;

private:
    QCoro::Task<> done() override;
    void showTicks();

    Order m_order;
    Party m_party;
    QList<PartyOrder> m_listed;
    QList<PartyOrder> m_selected;
    bool m_busy = false;
};
