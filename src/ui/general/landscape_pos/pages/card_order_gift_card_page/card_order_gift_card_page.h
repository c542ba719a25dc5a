#pragma once

// "/card-order-gift-card": the gift-card sale (new cards and reloads, one line per card) and the
// tab of the day's gift-card orders. The sale asks for a card number first (typed, or read by a
// scanner that types), looks the card up in the cloud, asks the amount, and builds the
// terminal's current card order line by line on the order server; "Pay" hands it to the
// card-order payment page. Leaving the page releases the card order it holds.

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "models/general/order/card_order.h"
#include "ui/kit/page.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;
class Button;
class SimpleButton;

// One card of the sale: number and balance ("NEW" for a card the cloud does not know), the
// amount with its edit button, the history and delete buttons.
class CardOrderPageGiftCardItem : public QWidget {
    Q_OBJECT
public:
    CardOrderPageGiftCardItem(const CardOrderDetail& detail, std::function<void(QString, QString)> onReload,
                              std::function<void(QString)> onDelete, std::function<void(QString)> onHistory,
                              QWidget* parent);
};

class CardOrderPageGiftCardOrder : public Page {
    Q_OBJECT
public:
    static inline const QString kOrderHistoryMarker = QStringLiteral("||ORDERHISTORY||");

    CardOrderPageGiftCardOrder(const PageContext& context, bool firstVisit, std::function<void()> showHistory,
                               QWidget* parent = nullptr);

    // The card number as the sale takes it: letters and digits only.
    static QString cardNumberOf(const QString& typed);

    const std::optional<CardOrder>& order() const { return m_order; }

    QCoro::Task<> showAddGiftCardModal();
    QCoro::Task<std::optional<double>> showAmountModal(QString cardNumber);
    QCoro::Task<bool> addGiftCard(QString cardNumber, double amount);
    QCoro::Task<> updateGiftCardReloadAmount(QString lineId, QString cardNumber);
    QCoro::Task<> deleteGiftCard(QString lineId);
    QCoro::Task<> pay_click();
    // The card's cloud history; taps while it is fetched are ignored.
    QCoro::Task<> showHistory(QString cardNumber);

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildGiftCardItemsBody();
    void take(const std::optional<CardOrder>& order);

    bool m_firstVisit;
    bool m_asked = false;
    bool m_fetchingHistory = false;
    std::function<void()> m_showHistory;
    std::optional<CardOrder> m_order;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QList<QLabel*> m_heads;
    SimpleButton* m_addCard = nullptr;
    QLabel* m_total;
    Button* m_pay;
};

class CardOrderGiftCardPage : public Page {
    Q_OBJECT
public:
    explicit CardOrderGiftCardPage(const PageContext& context);
    ~CardOrderGiftCardPage() override;

    void setShowHistory(bool history);
    bool showsHistory() const { return m_history; }

protected:
    void retranslate() override;

private:
    void build();

    bool m_history = false;
    bool m_firstVisit = true;
    QList<class QAbstractButton*> m_tabs;
    QWidget* m_area;
    QVBoxLayout* m_areaLayout;
    QWidget* m_view = nullptr;
};
