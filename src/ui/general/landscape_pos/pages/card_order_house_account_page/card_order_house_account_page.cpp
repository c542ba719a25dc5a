/*
 * Runs the house-account screen as two tabs that share one account through the page. The summary
 * asks for a code when first shown, repeats the question until the cloud finds an account or the
 * user gives up, then passes the account to the page by callback. The page's copy supplies the
 * customer id for the history tab, which therefore stays empty until a look-up succeeds. A pay-off
 * starts a card order, adds the detail and moves to the payment route; a flag marks the time in
 * which this code must still release that order.
 */
#include "ui/general/landscape_pos/pages/card_order_house_account_page/card_order_house_account_page.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "services/cloud/cloud_service.h"
#include "services/orvo/card_order_service.h"
#include "ui/general/landscape_pos/widgets/card_history_table.h"
#include "ui/general/landscape_pos/widgets/card_order_start.h"
#include "ui/general/landscape_pos/widgets/card_order_tabs.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

// ---- the account summary ----

CardOrderHouseAccountDetails::CardOrderHouseAccountDetails(const PageContext& context,
                                                           std::optional<HouseAccountDTO> account,
                                                           std::function<void(const HouseAccountDTO&)> onAccountChanged,
                                                           QWidget* parent)
    : Page(context, parent), m_account(std::move(account)), m_onAccountChanged(std::move(onAccountChanged))
{
    // The rows are built once and filled by redraw() as the last step, so a later change of
    // account touches texts only, not the layout. The stretches on both sides keep the 400-wide
    // box in the middle.
    setObjectName(QStringLiteral("CardOrderHouseAccountDetails"));
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    auto* box = new QWidget(this);
    box->setFixedWidth(r(400));
    outer->addWidget(box);
    outer->addStretch(1);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(r(16));
    rows->addStretch(1);
    // A caption wider than what the 260-wide number button leaves of the 400 goes onto two lines.
    m_lines = CardOrderLines(box, rows, true);
    auto line = [&](const char* key, QWidget* value) { m_lines.add(key, value); };
    const ButtonOptions number = cardorder::pickerLook([this] {
        run([this] { return changeHouseAccount(); }, {}, {}, {.what = QStringLiteral("change house account")});
    });
    m_number = new Button(number, box);
    m_number->setObjectName(QStringLiteral("HouseAccountNumber"));
    line("cardOrderPage.houseAccount", m_number);
    auto value = [&](const char* name, const char* key) {
        auto* l = tipsharing::plainLabel(box, QString::fromLatin1(name), 20);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line(key, l);
        return l;
    };
    m_name = value("HouseAccountName", "cardOrderPage.name");
    m_phone = value("HouseAccountPhone", "cardOrderPage.phone");
    m_email = value("HouseAccountEmail", "cardOrderPage.email");
    m_limit = value("HouseAccountCreditLimit", "cardOrderPage.creditLimit");
    m_balance = value("HouseAccountCurrentBalance", "cardOrderPage.currentBalance");
    m_available = value("HouseAccountAvailableCredit", "cardOrderPage.availableCredit");
    ButtonOptions payoff;
    payoff.height = r(60);
    payoff.fontSize = 20;
    payoff.action = [this] {
        run([this] { return payoff_Click(); }, {}, {}, {.what = QStringLiteral("house-account pay-off")});
    };
    m_payoff = new Button(payoff, box);
    m_payoff->setObjectName(QStringLiteral("HouseAccountPayoff"));
    rows->addSpacing(r(12));
    rows->addWidget(m_payoff);
    rows->addStretch(1);
    redraw();
}

CardOrderHouseAccountDetails::~CardOrderHouseAccountDetails()
{
    // Leaving the page lets go of a pay-off's card order that never reached payment.
    if (m_startedOrder) cardorder::release(container());
}

// The code is asked for at the first show and not in the constructor, so the dialog does not open
// over a page that is not being shown. A widget can be shown again; m_asked keeps a later show
// from opening a second dialog.
void CardOrderHouseAccountDetails::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    if (m_asked) return;
    m_asked = true;
    if (!m_account)
        run([this] { return changeHouseAccount(); }, {}, {}, {.what = QStringLiteral("change house account")});
}

QCoro::Task<> CardOrderHouseAccountDetails::changeHouseAccount()
{
    QString message = text(QStringLiteral("dialog.scanSwipe"));
    // A code that finds nothing asks again, saying why in the dialog, until the user gives up.
    for (;;) {
        TextInputDialog::Texts texts;
        texts.title = text(QStringLiteral("cardOrderPage.houseAccount"));
        texts.message = message;
        auto* dialog = new TextInputDialog(context(), texts);
        dialog->setDismissible(false);
        auto asking = dialog->ask();
        const std::optional<QString> typed = co_await guarded(asking);
        // A closed dialog and an empty entry count the same. With no account loaded there is
        // nothing to show, so the page goes back; with one loaded, it stays as it was.
        if (!typed || typed->isEmpty()) {
            if (!m_account) router().pop();
            co_return;
        }
        auto busy = overlays().holdBusy({std::nullopt, LoadingMask::Black, std::nullopt});
        std::optional<HouseAccountDTO> found;
        // Two outcomes without an account are kept apart. An exception or the look-up's own flag
        // sets failed and leads to the failure text; a look-up that worked but matched nothing
        // leaves it false and leads to the not-found text.
        bool failed = false;
        try {
            CloudService cloud;
            auto looking = cloud.lookUpHouseAccount(cardorder::codeOf(*typed));
            const CloudService::HouseAccountLookup lookup = co_await guarded(looking);
            found = lookup.account;
            failed = lookup.failed;
        } catch (const std::exception& e) {
            LogService::info(QStringLiteral("House-account look-up failed: ") + exceptionText(e));
            failed = true;
        }
        // The mask covers the look-up only. It has to go before the loop comes round, because the
        // next step may be a new dialog that needs input.
        busy.release();
        if (found) {
            setHouseAccount(*found);
            co_return;
        }
        // The next dialog tells it; the client's own alert would open under that dialog.
        if (failed) failure_notice::spoke();
        message = text(failed ? QStringLiteral("cardOrderPage.houseAccountLookupFailed")
                              : QStringLiteral("cardOrderPage.houseAccountNotFound"));
    }
}

// Replaces the account on screen and, through the callback, the page's copy that the history tab
// reads. The callback may be empty, and calling an empty std::function would throw.
void CardOrderHouseAccountDetails::setHouseAccount(const HouseAccountDTO& account)
{
    m_account = account;
    redraw();
    if (m_onAccountChanged) m_onAccountChanged(account);
}

// Runs in a fixed order: amount, card order, detail, payment page. Each step can end the pay-off,
// and m_startedOrder tells what is then left to undo: nothing while it is false, the started order
// once it is true.
QCoro::Task<> CardOrderHouseAccountDetails::payoff_Click()
{
    if (!m_account) co_return;
    auto* dialog = new AmountKeypadDialog(context(), text(QStringLiteral("dialog.amount")));
    dialog->setDismissible(false);
    auto asking = dialog->ask();
    const std::optional<double> amount = co_await guarded(asking);
    // The amount is not held against the balance: the store may take more.
    if (!amount || *amount == 0) co_return;
    // Copied after the dialog and before the next wait, so the order and its detail describe the
    // same account even if m_account is replaced in between. phones.value(0) gives a default value
    // for an account without phones instead of reading past the end of the list.
    const HouseAccountDTO account = *m_account;
    auto starting = cardorder::startOrder(this, [account](int staff) {
        return CardOrderService::createHouseAccountOrder(staff, account.customerId, account.customerName,
                                                         account.phones.value(0));
    });
    if (!co_await guarded(starting)) co_return;
    // Set only after startOrder() reported success. If adding the detail then throws or yields no
    // order, the flag stays true and the started order is let go when this page is destroyed.
    m_startedOrder = true;
    std::optional<CardOrder> order;
    try {
        auto adding = CardOrderService::createHouseAccountDetail(account.currentBalance, *amount, account.creditLimit);
        order = co_await guarded(adding);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("House-account pay-off not added: ") + exceptionText(e));
    }
    if (!order) co_return;
    // The payment page owns the card order from here, and takes this page's place.
    m_startedOrder = false;
    // The flag has to be cleared before this call: replacing the route can destroy this page, and
    // the destructor would then release the very order about to be paid.
    router().replace(CardPaymentRoute(*order));
}

void CardOrderHouseAccountDetails::redraw()
{
    // Without an account the blank DTO empties the text fields, but its amounts would still be
    // formatted like real ones, so has turns the three amounts into empty strings.
    const HouseAccountDTO a = m_account.value_or(HouseAccountDTO{});
    const bool has = m_account.has_value();
    m_number->setLabel(a.houseAccountNumber);
    m_name->setText(a.customerName);
    m_phone->setText(a.getPhoneString());
    m_email->setText(a.email);
    m_limit->setText(has ? MathUtils::currencyFormat(a.creditLimit) : QString());
    m_balance->setText(has ? MathUtils::currencyFormat(a.currentBalance) : QString());
    m_available->setText(has ? MathUtils::currencyFormat(a.currentAvailableCredit) : QString());
}

void CardOrderHouseAccountDetails::retranslate()
{
    m_lines.retranslate();
    m_payoff->setLabel(text(QStringLiteral("cardOrderPage.payoff")));
}

// ---- the account's transactions ----

CardOrderHouseAccountHistory::CardOrderHouseAccountHistory(const PageContext& context, QString customerId,
                                                           QWidget* parent)
    : Page(context, parent), m_customerId(std::move(customerId))
{
    // The first load starts at construction with no day chosen. The customer id is fixed for the
    // life of this widget, so another account needs a new one.
    setObjectName(QStringLiteral("CardOrderHouseAccountHistory"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(r(8));
    m_picker =
        cardHistoryDayPicker(this, QStringLiteral("HouseAccountHistoryDay"), QDateTime(QDate(2018, 1, 1), QTime(0, 0)),
                             [this](std::optional<QDateTime> day) { dateChanged(day); });
    column->addWidget(m_picker, 0, Qt::AlignRight);
    m_table = new CardHistoryTable({{QStringLiteral("cardOrderPage.transactionType"), 1, false, true},
                                    {QStringLiteral("cardOrderPage.time"), 2},
                                    {QStringLiteral("cardOrderPage.branch"), 2},
                                    {QStringLiteral("cardOrderPage.creditAdjustment"), 1, true},
                                    {QStringLiteral("cardOrderPage.creditBalance"), 1, true}},
                                   QStringLiteral("HouseAccountHistoryTable"), 16, this);
    column->addWidget(m_table, 1);
    run([this] { return loadHistory(); }, {}, {}, {.what = QStringLiteral("house-account history")});
}

// The five cells stand in the order of the table's columns. Codes other than 1 to 3 become None,
// so an unknown type still gives a full row: type 3 starts with Refund, type 9 with None.
QStringList CardOrderHouseAccountHistory::generateHistoryDataRow(const HouseAccountHistory& line)
{
    QString type;
    switch (line.transactionType) {
        case 1:
            type = QStringLiteral("Credit");
            break;
        case 2:
            type = QStringLiteral("Payment");
            break;
        case 3:
            type = QStringLiteral("Refund");
            break;
        default:
            type = QStringLiteral("None");
            break;
    }
    return {type, line.getTransactionTimeString(), line.transactionLocation,
            MathUtils::currencyFormat(line.transactionAmount), MathUtils::currencyFormat(line.balance)};
}

// A chosen day gives that day and the next: the 10th becomes the 10th to the 11th. With no day the
// range runs from 90 days before now to one day after it, 91 days in all.
std::pair<DateTime, DateTime> CardOrderHouseAccountHistory::rangeFor(const std::optional<QDateTime>& day,
                                                                     const DateTime& now)
{
    const DateTime end = day ? DateTime::fromQDateTime(*day) : now;
    const DateTime from = day ? end : now.addDays(-90);
    // A calendar day later: the cloud takes the days as dates.
    return {from, end.addDays(1)};
}

void CardOrderHouseAccountHistory::dateChanged(std::optional<QDateTime> day)
{
    m_day = day;
    run([this] { return loadHistory(); }, {}, {}, {.what = QStringLiteral("house-account history")});
}

QCoro::Task<> CardOrderHouseAccountHistory::loadHistory()
{
    // Each call takes the next number before it waits. If load 1 is still waiting when a day is
    // chosen, load 2 starts, and the answer to load 1 finds m_load at 2 and is dropped.
    const quint64 load = ++m_load;
    const auto [from, to] = rangeFor(m_day, Clock::current().now());
    // Stays empty when the request throws, so a failed latest load clears the table instead of
    // leaving the rows of another day under the chosen one.
    QList<HouseAccountHistory> lines;
    try {
        CloudService cloud;
        auto listing = cloud.getHouseAccountHistory(m_customerId, from, to);
        lines = co_await guarded(listing);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("House-account history not loaded: ") + exceptionText(e));
    }
    if (load != m_load) co_return;
    // Newest first. Lines without a time compare as a default DateTime, and the stable sort keeps
    // lines with equal times in the order received.
    std::stable_sort(lines.begin(), lines.end(), [](const HouseAccountHistory& a, const HouseAccountHistory& b) {
        return a.transactionTime.value_or(DateTime()) > b.transactionTime.value_or(DateTime());
    });
    QList<QStringList> rows;
    for (const HouseAccountHistory& line : lines) rows.append(generateHistoryDataRow(line));
    m_table->setRows(rows);
}

void CardOrderHouseAccountHistory::retranslate()
{
    m_table->retranslate();
}

// ---- the page ----

CardOrderHouseAccountPage::CardOrderHouseAccountPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("CardOrderHouseAccountPage"));
    buildMembershipContainer();
}

void CardOrderHouseAccountPage::buildMembershipContainer()
{
    // The builder lambda reads m_account when it runs, not when the tabs are made, so it sees the
    // account the summary has passed over by then. It returns null while there is none.
    auto* body = new CardOrderTabs(QStringLiteral("HouseAccountTabs"),
                                   {Translator::tr(QStringLiteral("cardOrderPage.accountSummary")),
                                    Translator::tr(QStringLiteral("cardOrderPage.history"))},
                                   [this](QWidget* area) -> QWidget* {
                                       if (!m_account) return nullptr;
                                       return new CardOrderHouseAccountHistory(context(), m_account->customerId, area);
                                   });
    // The summary hands each account it finds to the page, for the history tab.
    body->setDetails(new CardOrderHouseAccountDetails(
        context(), m_account, [this](const HouseAccountDTO& a) { m_account = a; }, body->area()));

    PosMainContent::Options frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context(), frame, this));
}
