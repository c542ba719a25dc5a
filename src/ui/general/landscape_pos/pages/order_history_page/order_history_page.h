#pragma once

// A customer's past orders at "/customer-order-history": the history loaded once, sortable by
// status or date, in a grid of tiles beside a preview of the chosen order with its lines and
// money; an open order is continued, any other repeated as a new order.

#include <nlohmann/json.hpp>

#include <optional>

#include <QList>
#include <QString>

#include "constants/order_status.h"
#include "models/general/customer/customer.h"
#include "models/general/order/order.h"
#include "models/orvo/order_detail/order_history.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_of.h"

class LoadState;
class QGridLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// "Repeat Order": true with the remarks, false for the items only, nothing for "Cancel".
class OrderHistoryPageRepeatOrderAlert : public OverlayOf<bool> {
    Q_OBJECT
public:
    explicit OrderHistoryPageRepeatOrderAlert(const PageContext& context);
    QSize sizeHint() const override;
};

class OrderHistoryPage : public Page {
    Q_OBJECT
public:
    OrderHistoryPage(const PageContext& context, Customer customer);

    // The tile's band text; the preview header reads "stay" as stay even with a table.
    static QString getOrderType(const std::optional<QString>& orderType, const std::optional<QString>& tableName);
    static QString previewOrderType(const Order& order);
    static QColor getHeaderColor(OrderStatus status);

    void selectOrder(const QString& id);
    void tapStatusSort();
    void tapDateSort();
    const QList<OrderHistory>& histories() const { return m_histories; }
    bool isLoaded() const { return m_loaded; }
    const std::optional<Order>& previewOrder() const { return m_preview; }
    std::optional<QString> statusSort() const { return m_statusSort; }
    std::optional<QString> dateSort() const { return m_dateSort; }

    QCoro::Task<> completeOrder(Order order);
    QCoro::Task<> repeatOrder(Order order);

protected:
    void retranslate() override;

private:
    QCoro::Task<> load();
    QCoro::Task<> fetchPreview(QString id, int request);
    void sortBy(bool status, const QString& direction);
    void buildList();
    void buildPreview();

    Customer m_customer;
    QList<OrderHistory> m_histories;
    bool m_loaded = false;
    std::optional<QString> m_selected;
    std::optional<Order> m_preview;
    int m_previewRequest = 0;
    std::optional<QString> m_statusSort;
    std::optional<QString> m_dateSort;

    QWidget* m_previewPanel = nullptr;
    QVBoxLayout* m_previewColumn = nullptr;
    QWidget* m_listPanel = nullptr;
    LoadState* m_load = nullptr;
    QPushButton* m_statusButton = nullptr;
    QPushButton* m_dateButton = nullptr;
    QScrollArea* m_gridScroll = nullptr;
};
