#pragma once

// The read-only look at one order of the order server: it loads the order (with the card
// authorisation of a bar tab) and shows its header, customer, lines under their stamps, note and
// totals, and, when the opener asks for it, a column of actions at the right. It changes
// nothing: a tapped action closes it with that action for the opener to carry out.
//
//   OrderPreview::Inputs in{.orderId = id, .source = "all_order", .showActions = true};
//   const std::optional<OrderPreviewResult> chosen = co_await OrderPreview::ask(context(), in);

#include <functional>
#include <optional>

#include <QColor>
#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview_actions.h"
#include "ui/shell/overlay_of.h"

class QVBoxLayout;
class KORIconTextButton;
class OrderDetailPreview;
class PaymentInfoView;

// What loading yields: the order (none when it could not be loaded) and a bar tab's card
// authorisation.
struct OrderWithAuth {
    std::optional<Order> order;
    std::optional<CcTransactionResponse> auth;
};

// The order-list actions: which show for an order, in their fixed order.
class OrderPreviewActionPanel : public QWidget {
    Q_OBJECT
public:
    OrderPreviewActionPanel(const Order& order, std::function<void(OrderPreviewAction)> onTap,
                            QWidget* parent = nullptr);

    static QList<OrderPreviewAction> actionsFor(const Order& order);

private:
    KORIconTextButton* _createActionButton(OrderPreviewAction action, int glyph);
    std::function<void(OrderPreviewAction)> m_onTap;
};

// The dine-in actions, in declaration order, in a scrolling column.
class OrderPreviewDineinActionPanel : public QWidget {
    Q_OBJECT
public:
    OrderPreviewDineinActionPanel(const std::optional<QString>& orderStatus, bool hasOtherOrders, const Order& order,
                                  std::function<void(OrderPreviewDineinActionButton)> onTap, QWidget* parent = nullptr);

    static QList<OrderPreviewDineinActionButton> buttonsFor(bool hasOtherOrders, const Order& order);
    // `split` is greyed out for a table the dine-in page knows as seated or combined.
    static bool isEnabled(OrderPreviewDineinActionButton button, const std::optional<QString>& orderStatus);

private:
    void _actionButtonOnClicked(OrderPreviewDineinActionButton button);
    std::function<void(OrderPreviewDineinActionButton)> m_onTap;
};

class OrderPreview : public OverlayOf<OrderPreviewResult> {
    Q_OBJECT
public:
    struct Inputs {
        QString orderId;
        std::optional<Party> party;                    // the table's party, from the dine-in page only
        QString source = QStringLiteral("all_order");  // or "floor_plan"
        bool showActions = false;
        std::optional<QColor> detailColor;   // the lines' quantities
        std::optional<QString> orderStatus;  // the table's status (a party order's), as the dine-in page knows it
    };
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 650;

    OrderPreview(const PageContext& context, Inputs inputs);

    // Shows the preview, which a tap outside closes without an answer.
    static QCoro::Task<std::optional<OrderPreviewResult>> ask(PageContext context, Inputs inputs);
    using OverlayOf::ask;

    // The schedule, then the order, then a bar tab's authorisation, one after another.
    QCoro::Task<OrderWithAuth> _loadOrder();
    void load();
    // Shows what loading gave; no order closes the preview at once.
    void present(const OrderWithAuth& loaded);

    // The header's order-type label.
    static QString getOrderType(const Order& order);
    // "(Sending in 45 min(s))" for a known, not negative number of minutes; else empty.
    static QString sendingInText(std::optional<qint64> minutesUntilSend);
    static QString combinedStampText(const Order& order);

    const Inputs& inputs() const { return m_inputs; }
    std::optional<qint64> minutesUntilSend() const { return m_minutesUntilSend; }
    bool isLoaded() const { return m_loaded.has_value(); }
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    void buildBody();
    QWidget* buildHeader(const Order& order);
    QWidget* buildCustomer(const Order& order);
    QWidget* buildLines(const Order& order);

    Inputs m_inputs;
    std::optional<qint64> m_minutesUntilSend;
    std::optional<OrderWithAuth> m_loaded;
    QVBoxLayout* m_column;
    QWidget* m_body = nullptr;
    class LoadState* m_load = nullptr;  // until the order is in
};
