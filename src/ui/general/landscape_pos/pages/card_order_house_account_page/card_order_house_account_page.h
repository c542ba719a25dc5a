#pragma once

// "/card-order-house-account": a customer's house account found by a scanned or typed code, its
// summary, a pay-off (a house-account card order paid on the card-order payment page, which
// takes this page's place) and the account's transactions.

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "models/general/house_account/house_account.h"
#include "ui/general/landscape_pos/widgets/card_order_tabs.h"
#include "ui/kit/page.h"

class QLabel;
class Button;
class CardHistoryTable;
class PopOverDatePicker;

class CardOrderHouseAccountDetails : public Page {
    Q_OBJECT
public:
    CardOrderHouseAccountDetails(const PageContext& context, std::optional<HouseAccountDTO> account,
                                 std::function<void(const HouseAccountDTO&)> onAccountChanged,
                                 QWidget* parent = nullptr);
    ~CardOrderHouseAccountDetails() override;

    const std::optional<HouseAccountDTO>& account() const { return m_account; }
    QCoro::Task<> changeHouseAccount();
    void setHouseAccount(const HouseAccountDTO& account);
    QCoro::Task<> payoff_Click();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void redraw();

    std::optional<HouseAccountDTO> m_account;
    std::function<void(const HouseAccountDTO&)> m_onAccountChanged;
    bool m_asked = false;
    bool m_startedOrder = false;
    CardOrderLines m_lines;
    Button* m_number;
    QLabel* m_name;
    QLabel* m_phone;
    QLabel* m_email;
    QLabel* m_limit;
    QLabel* m_balance;
    QLabel* m_available;
    Button* m_payoff;
};

class CardOrderHouseAccountHistory : public Page {
    Q_OBJECT
public:
    CardOrderHouseAccountHistory(const PageContext& context, QString customerId, QWidget* parent = nullptr);

    // Type, time, location, amount, balance.
    static QStringList generateHistoryDataRow(const HouseAccountHistory& line);
    // The days asked of the cloud: the chosen day, or the last 90 days, up to a day later.
    static std::pair<DateTime, DateTime> rangeFor(const std::optional<QDateTime>& day, const DateTime& now);

    QCoro::Task<> loadHistory();
    void dateChanged(std::optional<QDateTime> day);

protected:
    void retranslate() override;

private:
    QString m_customerId;
    std::optional<QDateTime> m_day;
    quint64 m_load = 0;
    PopOverDatePicker* m_picker;
    CardHistoryTable* m_table;
};

class CardOrderHouseAccountPage : public Page {
    Q_OBJECT
public:
    explicit CardOrderHouseAccountPage(const PageContext& context);

    const std::optional<HouseAccountDTO>& account() const { return m_account; }

private:
    void buildMembershipContainer();

    std::optional<HouseAccountDTO> m_account;
};
