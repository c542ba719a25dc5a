#pragma once

// The orders overview's search panel, over the bottom of the page: the search text, the switch
// for the staff member's own orders, the date range, the scheduled-orders switch and the
// payment-type filter. Every control writes into AllOrderProvider or a flag at once.

#include <QList>
#include <QString>

#include "ui/kit/page.h"

struct Data;
class QLabel;
class QPushButton;

class OrdersOverviewPageSearch : public Page {
    Q_OBJECT
public:
    struct PaymentOption {
        QString label;
        QString key;
        bool operator==(const PaymentOption&) const = default;
    };

    OrdersOverviewPageSearch(const PageContext& context, QWidget* parent = nullptr);

    // "Cash" first, then the branch payment types but "Account", keyed by their type id.
    static QList<PaymentOption> paymentOptions(const Data* data);
    static QString keyOfTypeId(int typeId);

    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    QLabel* m_title;
};
