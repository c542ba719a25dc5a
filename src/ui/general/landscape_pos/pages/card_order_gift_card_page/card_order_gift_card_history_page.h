#pragma once

// The gift-card page's second tab: one day's gift-card orders, newest first. A row opens the
// card order's preview, which hands back a tip adjustment or a void. A void takes the value off
// the cards in the cloud, reverses the card payments on their terminals, then voids the card
// order on the order server. `GiftCardHistoryDialog` shows one card's cloud history.

#include <optional>

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "constants/staff_permission.h"
#include "models/general/gift_card/gift_card.h"
#include "models/general/gift_card/gift_card_transaction.h"
#include "models/general/order/card_order.h"
#include "models/general/staff/staff.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QVBoxLayout;
class DialogHeader;
class PopOverDatePicker;
class CardHistoryTable;

class GiftCardHistoryDialog : public OverlayOf<bool> {
    Q_OBJECT
public:
    GiftCardHistoryDialog(const PageContext& context, GiftCard card, QList<GiftCardTransactionHistory> history);

    // Oldest first; date, branch ("N/A" without one), credit, expense, balance.
    static QList<QStringList> getHistoryDataRows(QList<GiftCardTransactionHistory> history);
    QSize sizeHint() const override { return {r(800), r(400)}; }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void createHistoryTable();

    GiftCard m_card;
    QList<GiftCardTransactionHistory> m_history;
    DialogHeader* m_header;
    QLabel* m_issued;
    QLabel* m_balance;
    QList<QLabel*> m_heads;
    QVBoxLayout* m_rows;
};

class CardOrderGiftCardHistoryPage : public Page {
    Q_OBJECT
public:
    explicit CardOrderGiftCardHistoryPage(const PageContext& context, QWidget* parent = nullptr);

    // Time, cashier, status, cards, payments, total.
    static QStringList generateDataRow(const CardOrder& order);
    const QList<CardOrder>& orders() const { return m_orders; }
    // Only the void permission for one's own order; another's also needs full order access.
    static QList<StaffPermission> voidPermissions(const CardOrder& order, const QString& nickName);

    QCoro::Task<> loadHistory();
    // Newest first, drawn as the table's rows.
    void setOrders(QList<CardOrder> orders);
    void dateChanged(std::optional<QDateTime> day);
    QCoro::Task<> showPreviewDialog(CardOrder order);
    QCoro::Task<> handleTipAdjust(CardOrder order);
    QCoro::Task<> handleVoid(CardOrder order);
    QCoro::Task<> voidOrder(CardOrder order, Staff staff);

protected:
    void retranslate() override;

private:
    std::optional<QDateTime> m_day;
    QList<CardOrder> m_orders;
    quint64 m_load = 0;
    PopOverDatePicker* m_picker;
    CardHistoryTable* m_table;
};
