#pragma once

// The EBT tender view: the benefit kind, the order's food-stamp lines, the amount to charge and
// the card's balance check on the terminal. It posts nothing itself: the pay action gets
// {"ebtType", "ebtAmount"} and decides.

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QVariantMap>

#include <qcorotask.h>

#include "models/general/order/order_detail.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class DialogHeader;

struct Data;

// The food-stamp split of an order's lines, by the store's menu items.
struct EbtLineGroups {
    QList<OrderDetail> foodStamp;
    QList<OrderDetail> other;  // lines of a menu item that is not for food stamps
    qint64 foodCents = 0;      // total less tax over the food-stamp lines
    qint64 otherCents = 0;

    static EbtLineGroups of(const QList<OrderDetail>& lines, const std::shared_ptr<const Data>& store);
};

class EbtView : public OverlayOf<void> {
    Q_OBJECT
public:
    EbtView(const PageContext& context, QList<OrderDetail> lines, std::function<void(QVariantMap)> onPay,
            std::function<void()> onClose);

    // EBT sales are not taken yet: the tender panel's pay action says so and posts nothing.
    static constexpr char kSalesUnavailableText[] = "EBT sales are not available";
    static std::function<void(QVariantMap)> salesUnavailable(const PageContext& context);

    QString kind() const { return m_kind; }
    qint64 amountCents() const { return m_amountCents; }
    // The full amount of the kind: the eligible food amount or the order's balance.
    qint64 fullCents() const;
    // A typed amount below the current one replaces it; any other goes back to the full amount.
    void enterAmount(double amount);
    // The lines follow the order being paid; kind and amount stay.
    void setLines(QList<OrderDetail> lines);
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void setKind(const QString& kind);
    void redraw();
    QCoro::Task<> askAmount();
    QCoro::Task<> checkBalance();
    void fillList(QVBoxLayout* list, const QList<OrderDetail>& lines);

    QList<OrderDetail> m_lines;
    EbtLineGroups m_groups;
    std::function<void(QVariantMap)> m_onPay;
    std::function<void()> m_onClose;
    QString m_kind = QStringLiteral("food");
    qint64 m_amountCents = 0;

    DialogHeader* m_header = nullptr;
    QPushButton* m_food = nullptr;
    QPushButton* m_cash = nullptr;
    QStackedLayout* m_panels = nullptr;
    QLabel* m_stampHeader = nullptr;
    QLabel* m_stampTotal = nullptr;
    QLabel* m_otherHeader = nullptr;
    QLabel* m_otherTotal = nullptr;
    QVBoxLayout* m_stampList = nullptr;
    QVBoxLayout* m_otherList = nullptr;
    QLabel* m_totalCaption = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_balanceCaption = nullptr;
    QLabel* m_balance = nullptr;
    QLabel* m_amountCaption = nullptr;
    QPushButton* m_amount = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_pay = nullptr;
};
