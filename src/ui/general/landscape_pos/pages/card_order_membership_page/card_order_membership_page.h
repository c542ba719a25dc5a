#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// "/card-order-membership": a loyalty member found by a scanned or typed code (or given by the
// customer page), with the member's level, credit and points. A credit top-up is a membership
// card order paid on the card-order payment page; points become credit with the cloud's reward
// presets; the second tab lists the member's loyalty transactions.

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "models/general/customer/customer.h"
#include "models/service/reward/reward_transaction.h"
#include "ui/general/landscape_pos/widgets/card_order_tabs.h"
#include "ui/kit/page.h"

class QLabel;
class Button;
class CardHistoryTable;
class PopOverDatePicker;

class CardOrderMembershipDetails : public Page {
    Q_OBJECT
public:
    CardOrderMembershipDetails(const PageContext& context, std::function<void()> onChangeMember,
                               std::function<void()> onRedeem, QWidget* parent = nullptr);
    ~CardOrderMembershipDetails() override;

    void setMember(const std::optional<Customer>& member);
    QCoro::Task<> _showTopupDialog();

protected:
    void retranslate() override;

private:
    void _buildDetails();

    std::optional<Customer> m_member;
    bool m_startedOrder = false;
    std::function<void()> m_onChangeMember;
    std::function<void()> m_onRedeem;
    QWidget* m_details;
    CardOrderLines m_lines;
    Button* m_customer;
    QLabel* m_level;
    QLabel* m_credit;
    QLabel* m_points;
    Button* m_reload;
    Button* m_redeem;
};

class CardOrderMembershipHistory : public Page {
    Q_OBJECT
public:
    CardOrderMembershipHistory(const PageContext& context, QString memberId, QWidget* parent = nullptr);

    // Type, time, branch, credit change, credit balance, point change, point balance.
    static QStringList generateHistoryDataRow(const RewardTransaction& transaction);
    // The cloud's sort key of a sortable column: 2 type, 1 time, 3 branch.
    static int sortKeyOf(int column);

    int sortColumn() const { return m_sortColumn; }
    bool ascending() const { return m_ascending; }
    QCoro::Task<> loadHistory();
    void doSort(int column, bool ascending);
    void dateChanged(std::optional<QDateTime> day);

protected:
    void retranslate() override;

private:
    QString m_memberId;
    int m_sortColumn = 1;
    bool m_ascending = false;
    std::optional<QDateTime> m_day;
    quint64 m_load = 0;
    PopOverDatePicker* m_picker;
    CardHistoryTable* m_table;
};

class CardOrderMembershipPage : public Page {
    Q_OBJECT
public:
    CardOrderMembershipPage(const PageContext& context, std::optional<QString> customerId);

    const std::optional<Customer>& member() const { return m_member; }

    QCoro::Task<> _showChangeMemberDialog();
    // `code` is looked up as given: a scanned or typed one is reduced by the caller.
    QCoro::Task<> _changeMember(QString code);
    QCoro::Task<> _showLinkCustomerDialog(QString code);
    QCoro::Task<> _showRedeemPointsDialog();
    QCoro::Task<> _showRedeemResultDialog(bool success);

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> start();

    std::optional<QString> m_customerId;
    std::optional<Customer> m_member;
    bool m_started = false;
    CardOrderMembershipDetails* m_details;
};
