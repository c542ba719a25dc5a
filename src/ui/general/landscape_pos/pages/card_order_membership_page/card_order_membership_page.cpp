/*
 * Loads one loyalty member at a time and lets staff top up credit, redeem points or look through
 * transactions. The page owns the member; the details widget holds a copy given through
 * setMember(), runs the top-up itself and calls back for a change of member or a redemption. On
 * the first show the page asks for a code or, if opened with a customer id, looks that id up.
 * _changeMember() is the one path that sets the member, and it runs again after an accepted
 * redemption to fetch the new balances.
 */
#include "ui/general/landscape_pos/pages/card_order_membership_page/card_order_membership_page.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QShowEvent>
#include <QVBoxLayout>

#include "models/orvo/store_snapshot.h"
#include "providers/shared_state_providers.h"
#include "services/cloud/cloud_service.h"
#include "services/orvo/card_order_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/pages/card_order_membership_page/membership_redeem_dialog.h"
#include "ui/general/landscape_pos/widgets/card_history_table.h"
#include "ui/general/landscape_pos/widgets/card_order_start.h"
#include "ui/general/landscape_pos/widgets/card_order_tabs.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

// ---- the member's value ----

CardOrderMembershipDetails::CardOrderMembershipDetails(const PageContext& context, std::function<void()> onChangeMember,
                                                       std::function<void()> onRedeem, QWidget* parent)
    : Page(context, parent), m_onChangeMember(std::move(onChangeMember)), m_onRedeem(std::move(onRedeem))
{
    // All rows and buttons are made up front inside m_details, which the closing _buildDetails()
    // call hides until a member is set.
    setObjectName(QStringLiteral("CardOrderMembershipDetails"));
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(r(16));
    outer->addLayout(column);
    outer->addStretch(1);

    // No member yet: the code is being asked for and looked up under the action's mask.
    column->addStretch(1);

    m_details = new QWidget(this);
    m_details->setFixedWidth(r(400));
    auto* rows = new QVBoxLayout(m_details);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(r(16));
    m_lines = CardOrderLines(m_details, rows, false);
    auto line = [&](const char* key, QWidget* value) { m_lines.add(key, value); };
    const ButtonOptions customer = cardorder::pickerLook([this] {
        // The callbacks may be empty, and calling an empty std::function would throw.
        if (m_onChangeMember) m_onChangeMember();
    });
    m_customer = new Button(customer, m_details);
    m_customer->setObjectName(QStringLiteral("MembershipCustomer"));
    line("cardOrderPage.customer", m_customer);
    m_level = tipsharing::plainLabel(m_details, QStringLiteral("MembershipLevel"), 20);
    line("cardOrderPage.membership", m_level);
    m_credit = tipsharing::plainLabel(m_details, QStringLiteral("MembershipCredit"), 20);
    line("cardOrderPage.creditBalance", m_credit);
    m_points = tipsharing::plainLabel(m_details, QStringLiteral("MembershipPoints"), 20);
    line("cardOrderPage.points", m_points);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(r(16));
    ButtonOptions reload;
    reload.height = r(60);
    reload.fontSize = 20;
    reload.action = [this] {
        run([this] { return _showTopupDialog(); }, {}, {}, {.what = QStringLiteral("membership top-up")});
    };
    m_reload = new Button(reload, m_details);
    m_reload->setObjectName(QStringLiteral("MembershipReloadCredits"));
    // Copies the height and font size of the reload button, but also its action, so the action has
    // to be replaced below or this button would open the top-up.
    ButtonOptions redeem = reload;
    redeem.color = currentTheme().primaryDark;
    redeem.borderColor = currentTheme().primaryDark;
    redeem.action = [this] {
        if (m_onRedeem) m_onRedeem();
    };
    m_redeem = new Button(redeem, m_details);
    m_redeem->setObjectName(QStringLiteral("MembershipRedeemPoints"));
    buttons->addWidget(m_reload, 1);
    buttons->addWidget(m_redeem, 1);
    rows->addSpacing(r(12));
    rows->addLayout(buttons);
    column->addWidget(m_details);
    column->addStretch(1);
    _buildDetails();
}

CardOrderMembershipDetails::~CardOrderMembershipDetails()
{
    // Leaving the page lets go of a top-up's card order that was not paid.
    if (m_startedOrder) cardorder::release(container());
}

// Only stores and redraws; it does not call back, since the page has already set its own copy. An
// empty member hides the rows.
void CardOrderMembershipDetails::setMember(const std::optional<Customer>& member)
{
    m_member = member;
    _buildDetails();
}

void CardOrderMembershipDetails::_buildDetails()
{
    m_details->setVisible(m_member.has_value());
    if (!m_member) return;
    // A member may have no membership, and a membership no reward level. The level is then blank,
    // and without a membership the credit and points show as zero.
    const std::optional<CustomerMembership>& membership = m_member->customerMembership;
    m_customer->setLabel(m_member->fName + QLatin1Char(' ') + m_member->lName);
    m_level->setText(membership && membership->rewardLv ? membership->rewardLv->name : QString());
    m_credit->setText(MathUtils::currencyFormat(membership ? membership->prepaidAmt : 0));
    m_points->setText(QString::number(membership ? membership->points : 0));
}

// Goes from the amount to a fresh customer record, then to the card order, its detail and the
// payment page. Steps up to the customer record leave nothing to release, so they can simply
// return.
QCoro::Task<> CardOrderMembershipDetails::_showTopupDialog()
{
    if (!m_member || !m_member->id) co_return;
    auto* dialog = new AmountKeypadDialog(context(), text(QStringLiteral("dialog.amount")));
    dialog->setDismissible(false);
    auto asking = dialog->ask();
    const std::optional<double> amount = co_await guarded(asking);
    if (!amount || *amount == 0) co_return;

    // The record is fetched anew because the one on screen may have aged since the look-up.
    // Without it no card order is started.
    std::optional<Customer> customer;
    try {
        CloudService cloud;
        auto fetching = cloud.getCustomer(*m_member->id);
        customer = co_await guarded(fetching);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Member's customer record not fetched: ") + exceptionText(e));
    }
    if (!customer) co_return;

    // The values are worked out before the order starts and captured by copy, so the lambda does
    // not depend on locals or on m_member. A record without an id falls back on the id it was
    // fetched by.
    const QString id = customer->id.value_or(*m_member->id);
    const QString name = customer->getFullName();
    const QString phone = customer->getDefaultPhoneNumber();
    auto starting = cardorder::startOrder(
        this, [id, name, phone](int staff) { return CardOrderService::createMembershipOrder(staff, id, name, phone); });
    if (!co_await guarded(starting)) co_return;
    // From here on the destructor has an order to release, also when the detail below cannot be
    // added.
    m_startedOrder = true;
    // The balance the card order records is the one of the record just fetched.
    const double balance = customer->customerMembership ? customer->customerMembership->prepaidAmt : 0;
    std::optional<CardOrder> order;
    try {
        auto adding = CardOrderService::createMembershipDetail(balance, *amount);
        order = co_await guarded(adding);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Membership top-up not added: ") + exceptionText(e));
    }
    // The payment page is pushed on top, unlike the house-account pay-off, which replaces its
    // page. This page stays in the stack and m_startedOrder stays set.
    if (order) router().push(CardPaymentRoute(*order));
}

void CardOrderMembershipDetails::retranslate()
{
    m_lines.retranslate();
    m_reload->setLabel(text(QStringLiteral("cardOrderPage.reloadCredits")));
    m_redeem->setLabel(text(QStringLiteral("cardOrderPage.redeemPoints")));
}

// ---- the member's transactions ----

CardOrderMembershipHistory::CardOrderMembershipHistory(const PageContext& context, QString memberId, QWidget* parent)
    : Page(context, parent), m_memberId(std::move(memberId))
{
    setObjectName(QStringLiteral("CardOrderMembershipHistory"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(r(8));
    // Midnight at the start of the day 30 calendar days back: on the 31st of a month that is the
    // 1st at 00:00. It is worked out once, when the widget is built.
    const QDateTime earliest(Clock::current().now().toQDateTime().date().addDays(-30), QTime(0, 0));
    m_picker = cardHistoryDayPicker(this, QStringLiteral("MembershipHistoryDay"), earliest,
                                    [this](std::optional<QDateTime> day) { dateChanged(day); });
    column->addWidget(m_picker, 0, Qt::AlignRight);

    // The column positions matter twice: generateHistoryDataRow() lists its cells in this order,
    // and sortKeyOf() turns a position into the key sent to the cloud.
    m_table = new CardHistoryTable({{QStringLiteral("cardOrderPage.transactionType"), 2, false, false, true},
                                    {QStringLiteral("cardOrderPage.time"), 2, false, false, true},
                                    {QStringLiteral("cardOrderPage.branch"), 2, false, false, true},
                                    {QStringLiteral("cardOrderPage.creditAdjustment"), 1, true},
                                    {QStringLiteral("cardOrderPage.creditBalance"), 1, true},
                                    {QStringLiteral("cardOrderPage.pointAdjustment"), 1, true},
                                    {QStringLiteral("cardOrderPage.pointBalance"), 1, true}},
                                   QStringLiteral("MembershipHistoryTable"), 16, this);
    // A tap on the sorted column turns its order; another column starts from the top.
    m_table->onHeaderTap = [this](int c) { doSort(c, c == m_sortColumn ? !m_ascending : true); };
    // The header must show the starting sort before the first load, because loadHistory() sends
    // the same two fields.
    m_table->setSort(m_sortColumn, m_ascending);
    column->addWidget(m_table, 1);
    run([this] { return loadHistory(); }, {}, {}, {.what = QStringLiteral("membership history")});
}

// Maps a table column to the sort key of the history request. Columns 0 and 2 have keys of their
// own; the others, the time column among them, give 1.
int CardOrderMembershipHistory::sortKeyOf(int column)
{
    switch (column) {
        case 0:
            return 2;
        case 2:
            return 3;
        default:
            return 1;
    }
}

// The incoming time is read as 24-hour text and written in 12-hour form, so 14:05:09 shows as
// 02:05 PM. The fixed US locale keeps the AM/PM text from following the system's language. Text
// that does not parse gives an empty cell, and the row keeps its seven cells.
QStringList CardOrderMembershipHistory::generateHistoryDataRow(const RewardTransaction& t)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDateTime at = us.toDateTime(t.creationDate, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    return {RewardTransaction::activityLabel(t.activityTypeID),
            at.isValid() ? us.toString(at, QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString(),
            t.branchName,
            MathUtils::currencyFormat(t.prepaidAmt),
            MathUtils::currencyFormat(t.prepaidAmtSnapshot),
            QString::number(t.points),
            QString::number(t.pointsSnapshot)};
}

// Rows are not sorted here: the choice is stored, marked in the header and sent with a new
// request. With column 1 ascending, a tap on 1 arrives as (1, false) and a tap on 0 as (0, true).
void CardOrderMembershipHistory::doSort(int column, bool ascending)
{
    m_sortColumn = column;
    m_ascending = ascending;
    m_table->setSort(column, ascending);
    run([this] { return loadHistory(); }, {}, {}, {.what = QStringLiteral("membership history")});
}

void CardOrderMembershipHistory::dateChanged(std::optional<QDateTime> day)
{
    m_day = day;
    run([this] { return loadHistory(); }, {}, {}, {.what = QStringLiteral("membership history")});
}

QCoro::Task<> CardOrderMembershipHistory::loadHistory()
{
    const quint64 load = ++m_load;
    // Remains empty if the request throws, so a failed latest load leaves an empty table and not
    // rows that contradict the marked sort or day.
    RewardTransactionHistory history;
    try {
        CloudService cloud;
        std::optional<DateTime> day;
        if (m_day) day = DateTime::fromQDateTime(*m_day);
        auto listing = cloud.getLoyaltyMemberHistory(m_memberId, sortKeyOf(m_sortColumn), m_ascending, day);
        history = co_await guarded(listing);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Membership history not loaded: ") + exceptionText(e));
    }
    // The answer to the latest sort or day wins over one that comes late.
    if (load != m_load) co_return;
    QList<QStringList> rows;
    // Entries of the list can be empty; they are skipped, so the table may have fewer rows than
    // the answer has entries.
    for (const auto& t : history.rewardTransactions)
        if (t) rows.append(generateHistoryDataRow(*t));
    m_table->setRows(rows);
}

void CardOrderMembershipHistory::retranslate()
{
    m_table->retranslate();
}

// ---- the page ----

CardOrderMembershipPage::CardOrderMembershipPage(const PageContext& context, std::optional<QString> customerId)
    : Page(context), m_customerId(std::move(customerId))
{
    setObjectName(QStringLiteral("CardOrderMembershipPage"));
    auto* body = new CardOrderTabs(QStringLiteral("MembershipTabs"),
                                   {Translator::tr(QStringLiteral("cardOrderPage.value")),
                                    Translator::tr(QStringLiteral("cardOrderPage.history"))},
                                   // The history is of a loaded member only; it loads anew each time it is chosen.
                                   [this](QWidget* area) -> QWidget* {
                                       // Runs after the constructor has returned, which is why it
                                       // calls this->context() and does not use the constructor's
                                       // parameter of the same name. Without a member id there is
                                       // nothing to ask the cloud for.
                                       if (!m_member || !m_member->id) return nullptr;
                                       return new CardOrderMembershipHistory(this->context(), *m_member->id, area);
                                   });
    m_details = new CardOrderMembershipDetails(
        context,
        [this] {
            run([this] { return _showChangeMemberDialog(); }, {}, {}, {.what = QStringLiteral("change member")});
        },
        [this] {
            run([this] { return _showRedeemPointsDialog(); }, {}, {}, {.what = QStringLiteral("redeem points")});
        },
        body->area());
    body->setDetails(m_details);

    PosMainContent::Options frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
}

// A widget can be shown more than once, while the start must run once: a second run would ask for
// a member again or reload the one the page was opened with.
void CardOrderMembershipPage::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    if (m_started) return;
    m_started = true;
    run([this] { return start(); }, {}, {}, {.what = QStringLiteral("membership start")});
}

QCoro::Task<> CardOrderMembershipPage::start()
{
    if (!m_customerId) {
        auto asking = _showChangeMemberDialog();
        co_await guarded(asking);
        co_return;
    }
    // Reached from the customer page, not through the hub: the page starts without a current
    // card order all the same.
    try {
        auto releasing = CardOrderService::unlockOrder();
        co_await guarded(releasing);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Card order release failed: ") + exceptionText(e));
    }
    // Reached also when the release above failed; that failure is logged and does not keep the
    // member from loading.
    auto changing = _changeMember(*m_customerId);
    co_await guarded(changing);
}

QCoro::Task<> CardOrderMembershipPage::_showChangeMemberDialog()
{
    TextInputDialog::Texts texts;
    texts.title = text(QStringLiteral("cardOrderPage.membership"));
    texts.message = text(QStringLiteral("dialog.scanSwipe"));
    auto* dialog = new TextInputDialog(context(), texts);
    dialog->setDismissible(false);
    auto asking = dialog->ask();
    const std::optional<QString> typed = co_await guarded(asking);
    // Giving up leaves a loaded member in place. With none the page would be blank, so it goes
    // back.
    if (!typed || typed->isEmpty()) {
        if (!m_member) router().pop();
        co_return;
    }
    auto changing = _changeMember(cardorder::codeOf(*typed));
    co_await guarded(changing);
}

// The code is taken by value because the coroutine still needs it after its waits, when a caller's
// temporary would be gone.
QCoro::Task<> CardOrderMembershipPage::_changeMember(QString code)
{
    auto busy = overlays().holdBusy({std::nullopt, LoadingMask::Black, std::nullopt});
    std::optional<Customer> found;
    try {
        CloudService cloud;
        auto looking = cloud.getLoyaltyMember(code);
        found = co_await guarded(looking);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Member look-up failed: ") + exceptionText(e));
    }
    // Released before either outcome, since the link dialog below needs input and must not open
    // under the mask.
    busy.release();
    if (found) {
        // The page's copy serves the history tab and the redemption, the details' copy the rows
        // and the top-up, so both are set together.
        m_member = found;
        m_details->setMember(m_member);
        co_return;
    }
    auto linking = _showLinkCustomerDialog(code);
    co_await guarded(linking);
}

// Offers to link the code to a customer, but only to staff who pass the permission check. Without
// permission, or with any answer but yes, the page stays if an earlier member is loaded and goes
// back if not.
QCoro::Task<> CardOrderMembershipPage::_showLinkCustomerDialog(QString code)
{
    if (container().notifier(staffServiceProvider)->checkPermission()) {
        auto asking = NoticeDialog::show(
            context(),
            text(QStringLiteral("cardOrderPage.linkCustomerDescription")).replace(QStringLiteral("{input}"), code),
            QStringLiteral("Cancel"), text(QStringLiteral("cardOrderPage.linkCustomer")));
        const std::optional<bool> link = co_await guarded(asking);
        if (link && *link) {
            // The shared phone number is emptied before the route changes, so what opens next
            // finds no number left there from earlier.
            container().notifier(customerPhoneNumberProvider)->clear();
            router().replace(QStringLiteral("/customer"));
            co_return;
        }
    }
    if (!m_member) router().pop();
}

QCoro::Task<> CardOrderMembershipPage::_showRedeemPointsDialog()
{
    if (!m_member || !m_member->id) co_return;
    // If the fetch fails this default setting goes to the dialog, so redeeming remains possible.
    RewardSetting setting;
    try {
        CloudService cloud;
        auto fetching = cloud.getRewardSetting();
        setting = co_await guarded(fetching);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Reward presets not fetched: ") + exceptionText(e));
    }
    const int points = m_member->customerMembership ? m_member->customerMembership->points : 0;
    auto* dialog = new MembershipRedeemDialog(context(), points, setting);
    auto asking = dialog->ask();
    const std::optional<RewardTransaction> chosen = co_await guarded(asking);
    if (!chosen) co_return;
    // Goes on if at least one side counts: 0 points with a credit of 5 is sent, 0 points with no
    // credit is not.
    if (chosen->points < 1 && chosen->prepaidAmt <= 0) co_return;
    const std::optional<int> staff = cardorder::staffIdOrSay(*this);
    if (!staff) co_return;

    // A copy is completed with member, staff and the redeem marking, because chosen is const. All
    // three must be in place before it is sent.
    RewardTransaction redemption = *chosen;
    redemption.customerID = *m_member->id;
    redemption.staffID = *staff;
    redemption.setAsProcessRedeem();
    // Stays false when sending throws, so an error and a refusal both show the failure result.
    bool accepted = false;
    try {
        CloudService cloud;
        auto sending = cloud.newLoyaltyMemberHistory({redemption});
        accepted = co_await guarded(sending);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Redemption not recorded: ") + exceptionText(e));
    }
    // Reloading comes before the result dialog because that dialog reads the membership from
    // m_member and should show the balances after the redemption.
    if (accepted) {
        auto reloading = _changeMember(redemption.customerID);
        co_await guarded(reloading);
    }
    auto telling = _showRedeemResultDialog(accepted);
    co_await guarded(telling);
}

QCoro::Task<> CardOrderMembershipPage::_showRedeemResultDialog(bool success)
{
    // Without a member, or for one without a membership, the dialog is given an empty value.
    auto* dialog =
        new MembershipRedeemResultDialog(context(), success, m_member ? m_member->customerMembership : std::nullopt);
    auto showing = dialog->ask();
    co_await guarded(showing);
}

// The page refreshes no text of its own here; the details and history widgets each override
// retranslate() for their captions.
void CardOrderMembershipPage::retranslate() {}
