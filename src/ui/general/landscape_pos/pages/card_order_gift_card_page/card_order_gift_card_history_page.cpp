/*
 * Shows gift-card activity in two views: a dialog with one card's transactions and a page with one
 * day's gift-card orders. The page loads a day, sorts it and fills a table; a tap on a row opens a
 * preview, whose answer leads to a void or a tip adjustment. Both of those await their dialogs and
 * service calls in turn and then load the day again, so the table follows the server and isn't
 * patched locally. Row numbers in the table are indexes into m_orders, so the two must be set
 * together.
 */
#include "ui/general/landscape_pos/pages/card_order_gift_card_page/card_order_gift_card_history_page.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "models/orvo/store_snapshot.h"
#include "platform/ui_feedback.h"
#include "services/cloud/cloud_service.h"
#include "services/flows/card_order_void.h"
#include "services/flows/card_tip_adjust.h"
#include "services/flows/reversal.h"
#include "services/flows/reversal_message.h"
#include "services/orvo/card_order_service.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "services/print_service/print_service.h"
#include "ui/general/landscape_pos/widgets/card_history_table.h"
#include "ui/general/landscape_pos/widgets/delete_reason_view.h"
#include "ui/general/landscape_pos/widgets/order_preview/card_order_preview_dialog.h"
#include "ui/general/landscape_pos/widgets/order_reversal.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/tip_adjust_dialog.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

// Converts to local time and formats as US English, so AM/PM and month order don't follow the
// system's language. A missing date gives an empty text.
QString localText(const std::optional<DateTime>& at, const QString& format)
{
    if (!at) return {};
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(at->toLocal().toQDateTime(), format);
}

// Small, medium and large columns share the width 1 : 2 : 3.
QHBoxLayout* tableRow(QWidget* parent, const QStringList& cells, const QList<int>& stretches, const QString& name,
                      double size, int weight, int rightAligned, QList<QLabel*>* labels = nullptr)
{
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(kit::rf(12), kit::rf(8), kit::rf(12), kit::rf(8));
    row->setSpacing(kit::rf(10));
    for (int i = 0; i < cells.size(); ++i) {
        auto* cell = tipsharing::plainLabel(parent, QStringLiteral("%1_%2").arg(name).arg(i), size, weight);
        cell->setText(cells[i]);
        // rightAligned is the index of the first cell set to the right, not a count: with 2, cells
        // 0 and 1 keep their alignment and the rest go right.
        if (i >= rightAligned) cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A cell without an entry in the stretch list gets a stretch of 1.
        row->addWidget(cell, stretches.value(i, 1));
        // Handed back only for a heading row, whose texts are filled in later by retranslate().
        if (labels) labels->append(cell);
    }
    return row;
}

}  // namespace

// ---- one card's cloud history ----

GiftCardHistoryDialog::GiftCardHistoryDialog(const PageContext& context, GiftCard card,
                                             QList<GiftCardTransactionHistory> history)
    : OverlayOf(context), m_card(std::move(card)), m_history(std::move(history))
{
    setObjectName(QStringLiteral("GiftCardHistoryDialog"));
    // The dialog is left through its header, which answers true.
    setDismissible(false);
    setFixedSize(r(800), r(400));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, r(12));
    column->setSpacing(r(8));
    m_header = new DialogHeader(
        objectName(), {r(60), 22, QFont::DemiBold, 24}, [this] { answer(true); }, this);
    column->addWidget(m_header);
    auto* facts = new QHBoxLayout;
    facts->setContentsMargins(r(20), 0, r(20), 0);
    m_issued = tipsharing::plainLabel(this, QStringLiteral("GiftCardHistoryIssueDate"), 16, QFont::DemiBold);
    m_balance = tipsharing::plainLabel(this, QStringLiteral("GiftCardHistoryBalance"), 16, QFont::DemiBold);
    facts->addWidget(m_issued, 1);
    facts->addWidget(m_balance);
    column->addLayout(facts);

    auto* head = new QWidget(this);
    // Starts with five blank headings, because retranslate() sets their texts. The stretches have
    // to equal those in createHistoryTable(), or the headings no longer stand over their columns.
    head->setLayout(tableRow(head, QStringList(5, QString()), {1, 3, 2, 2, 2}, QStringLiteral("GiftCardHistoryHead"),
                             12, QFont::Bold, 2, &m_heads));
    column->addWidget(head);
    column->addWidget(tipsharing::dividerLine(this));
    auto* list = new QWidget;
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addWidget(tipsharing::whiteScrollArea(this, list, QStringLiteral("GiftCardHistoryList")), 1);
    createHistoryTable();
}

// Turns the transactions into table texts, oldest first. The list is taken by value so that
// sorting leaves the dialog's own copy alone. Transactions with equal dates keep their given
// order, and one without a date is compared as a default DateTime.
QList<QStringList> GiftCardHistoryDialog::getHistoryDataRows(QList<GiftCardTransactionHistory> history)
{
    std::stable_sort(history.begin(), history.end(), [](const auto& a, const auto& b) {
        return a.tranDate.value_or(DateTime()) < b.tranDate.value_or(DateTime());
    });
    QList<QStringList> rows;
    const QString none = QStringLiteral("-");
    for (const GiftCardTransactionHistory& line : history) {
        const QString amount = MathUtils::currencyFormat(line.amt);
        const QString branch = line.branch && line.branch->name ? *line.branch->name : QStringLiteral("N/A");
        // The amount goes into one of two columns and a dash into the other: a debit of 5 shows
        // the dash under credit and the amount under expense. The cells must keep the order of the
        // keys in retranslate().
        rows.append({localText(line.tranDate, QStringLiteral("M/d/yy hh:mm AP")), branch,
                     line.isDebit() ? none : amount, line.isDebit() ? amount : none,
                     MathUtils::currencyFormat(line.balance)});
    }
    return rows;
}

void GiftCardHistoryDialog::createHistoryTable()
{
    tipsharing::clearRows(m_rows);
    const QList<QStringList> rows = getHistoryDataRows(m_history);
    QWidget* list = m_rows->parentWidget();
    for (int i = 0; i < rows.size(); ++i) {
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("GiftCardHistoryRow_%1").arg(i));
        row->setLayout(tableRow(row, rows[i], {1, 3, 2, 2, 2}, QStringLiteral("GiftCardHistoryCell_%1").arg(i), 12,
                                QFont::DemiBold, 2));
        m_rows->addWidget(row);
        m_rows->addWidget(tipsharing::dividerLine(list));
    }
    // Added after the rows so that a short history stays at the top of the list.
    m_rows->addStretch(1);
}

void GiftCardHistoryDialog::retranslate()
{
    // Shows just the end of the number: a card ending in 5678 is titled with ****5678.
    m_header->setTitle(text(QStringLiteral("cardOrderPage.giftCardHistory")) + QStringLiteral(" ****") +
                       m_card.cardNumber.right(4));
    m_issued->setText(text(QStringLiteral("cardOrderPage.issueDate")) + QStringLiteral(": ") +
                      localText(m_card.issuedDate, QStringLiteral("MM/dd/yyyy hh:mm AP")));
    m_balance->setText(text(QStringLiteral("cardOrderPage.currentBalance")) + QStringLiteral(": ") +
                       MathUtils::currencyFormat(m_card.balance));
    const char* keys[] = {"cardOrderPage.date", "cardOrderPage.branch", "cardOrderPage.credit", "cardOrderPage.expense",
                          "cardOrderPage.balance"};
    // Walks the heading labels, so keys needs at least as many entries as the heading row has
    // cells, five at present.
    for (int i = 0; i < m_heads.size(); ++i) m_heads[i]->setText(text(QString::fromLatin1(keys[i])));
}

void GiftCardHistoryDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    setKind(this, "card");
}

// ---- the day's gift-card orders ----

CardOrderGiftCardHistoryPage::CardOrderGiftCardHistoryPage(const PageContext& context, QWidget* parent)
    : Page(context, parent)
{
    setObjectName(QStringLiteral("CardOrderGiftCardHistoryPage"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(r(8));
    // The picker goes back 30 days, counted from midnight: on 31 March the earliest day is 1
    // March.
    const QDateTime earliest(Clock::current().now().toQDateTime().date().addDays(-30), QTime(0, 0));
    m_picker = cardHistoryDayPicker(this, QStringLiteral("GiftCardHistoryDay"), earliest,
                                    [this](std::optional<QDateTime> day) { dateChanged(day); });
    column->addWidget(m_picker, 0, Qt::AlignRight);

    m_table = new CardHistoryTable({{QStringLiteral("cardOrderPage.time"), 1},
                                    {QStringLiteral("cardOrderPage.cashier"), 2},
                                    {QStringLiteral("cardOrderPage.status"), 1},
                                    {QStringLiteral("cardOrderPage.giftCards"), 3},
                                    {QStringLiteral("cardOrderPage.payment"), 2},
                                    {QStringLiteral("cardOrderPage.total"), 1, true, true}},
                                   QStringLiteral("GiftCardOrderTable"), 16, this);
    m_table->onRowTap = [this](int i) {
        // The bounds check covers a tap on a row that m_orders no longer has. The order is copied
        // into the task, since a load that ends during the preview replaces m_orders.
        if (i < m_orders.size()) run([this, order = m_orders[i]] { return showPreviewDialog(order); });
    };
    column->addWidget(m_table, 1);
    // No day has been picked yet, so this first load asks for today.
    run([this] { return loadHistory(); }, {}, {}, {.what = QStringLiteral("gift-card orders")});
}

// The cells follow the order of the columns given to the table in the constructor; a change to one
// needs the same change in the other.
QStringList CardOrderGiftCardHistoryPage::generateDataRow(const CardOrder& order)
{
    return {localText(order.created, QStringLiteral("h:mm AP")),
            order.createdBy,
            OrderConstants::translateOrderStatus(order.orderStatus),
            order.getCardNumbers(),
            order.getPaymentString(),
            MathUtils::currencyFormat(order.totalAmount)};
}

// Staff voiding an order they created are asked for the void permission alone. For someone else's
// order, full order access is listed as well.
QList<StaffPermission> CardOrderGiftCardHistoryPage::voidPermissions(const CardOrder& order, const QString& nickName)
{
    if (order.createdBy == nickName) return {StaffPermission::voidOrders};
    return {StaffPermission::fullAccessOrder, StaffPermission::voidOrders};
}

// A cleared picker passes no day, which loadHistory() reads as today.
void CardOrderGiftCardHistoryPage::dateChanged(std::optional<QDateTime> day)
{
    m_day = day;
    run([this] { return loadHistory(); }, {}, {}, {.what = QStringLiteral("gift-card orders")});
}

QCoro::Task<> CardOrderGiftCardHistoryPage::loadHistory()
{
    // Numbers the loads so that a late answer can be told apart. If load 1 is still waiting when a
    // new day starts load 2, m_load is 2 by the time load 1 returns, and its orders are dropped.
    const quint64 load = ++m_load;
    const QDate day = m_day ? m_day->date() : Clock::current().now().toQDateTime().date();
    // Stays empty if the request fails, so the table is cleared and doesn't go on showing another
    // day's orders under the new date.
    QList<CardOrder> orders;
    try {
        auto listing = CardOrderService::getGiftCardOrders(DateTime::fromQDateTime(QDateTime(day, QTime(0, 0))));
        orders = co_await guarded(listing);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Gift-card orders not loaded: ") + exceptionText(e));
    }
    // A later day's answer wins over an earlier one that comes late.
    if (load != m_load) co_return;
    setOrders(std::move(orders));
}

// Puts the newest order first and stores the sorted list before making the rows. A tap on row i
// looks up m_orders[i], so rows and orders must come from the same sorted list.
void CardOrderGiftCardHistoryPage::setOrders(QList<CardOrder> orders)
{
    std::stable_sort(orders.begin(), orders.end(), [](const CardOrder& a, const CardOrder& b) {
        return a.created.value_or(DateTime()) > b.created.value_or(DateTime());
    });
    m_orders = std::move(orders);
    QList<QStringList> rows;
    rows.reserve(m_orders.size());
    for (const CardOrder& order : m_orders) rows.append(generateDataRow(order));
    m_table->setRows(rows);
}

// Closing the preview without a choice ends here. The order is taken by value because it has to
// outlive the row tap and any reload while the dialogs are open.
QCoro::Task<> CardOrderGiftCardHistoryPage::showPreviewDialog(CardOrder order)
{
    auto asking = CardOrderPreviewDialog::ask(context(), order);
    const std::optional<OrderPreviewDialogSelection> chosen = co_await guarded(asking);
    if (!chosen) co_return;
    if (*chosen == OrderPreviewDialogSelection::VOID) {
        auto voiding = handleVoid(order);
        co_await guarded(voiding);
    } else {
        // Every choice other than VOID leads to the tip adjustment, so a new choice in the preview
        // needs its own branch above.
        auto adjusting = handleTipAdjust(order);
        co_await guarded(adjusting);
    }
}

// Asks for the tip and then takes one of two ways: without a reference number it sets a cash tip
// on the order, with one it adjusts the tip of that card payment. A cancelled dialog changes
// nothing and skips the reload.
QCoro::Task<> CardOrderGiftCardHistoryPage::handleTipAdjust(CardOrder order)
{
    TipAdjustDialog::Options options;
    options.title = text(QStringLiteral("cardOrderPage.tipAdjust"));
    options.baseAmount = order.subtotalAmount;
    options.isAmount = true;
    QList<PaymentDetail> cards;
    // Offers only credit payments that have a card number; cash and gift-card payments are left
    // out of the choice.
    for (const PaymentDetail& p : order.paymentList)
        if (p.paymentType == QLatin1String("credit") && !p.cardNumber.isEmpty()) cards.append(p);
    options.creditCardPayments = cards;
    options.isPaid = orderPaid(order);
    auto asking = TipAdjustDialog::ask(context(), options, false);
    const std::optional<TipAdjustDialogResult> tip = co_await guarded(asking);
    if (!tip) co_return;
    bool adjusted = false;
    try {
        if (!tip->posReferenceNumber) {
            // The call that sets the cash tip takes an amount but no order id, so the order has to
            // be locked first and released afterwards. If the lock gives no order, no tip is set.
            auto locking = CardOrderService::lockOrder(order.id.value_or(QString()));
            const std::optional<CardOrder> locked = co_await guarded(locking);
            if (locked) {
                auto setting = CardOrderService::setCardOrderCashTips(tip->amount);
                adjusted = co_await guarded(setting);
                auto releasing = CardOrderService::unlockOrder();
                co_await guarded(releasing);
            }
        } else {
            auto adjusting =
                CardTipAdjust::adjust(*tip->posReferenceNumber, tip->amount, container().read(uiFeedbackProvider));
            adjusted = (co_await guarded(adjusting)).done();
        }
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Card-order tip not adjusted: ") + exceptionText(e));
    }
    // The success alert appears only if the tip was really set. The reload that follows runs
    // either way, also after a logged error.
    if (adjusted) SuccessfulAlert::show(context(), text(QStringLiteral("cardOrderPage.tipsUpdated")));
    auto loading = loadHistory();
    co_await guarded(loading);
}

// Checks the age of the order and asks for a passcode before voidOrder() does the work.
QCoro::Task<> CardOrderGiftCardHistoryPage::handleVoid(CardOrder order)
{
    const std::optional<Staff> staff = container().notifier(staffServiceProvider)->currentStaff();
    // The limit is 24 hours back from now, not midnight: an order made at 9:00 can still be voided
    // at 8:59 the next day, but not at 9:01. An order without a creation time is refused too.
    if (!order.created || order.created->isBefore(Clock::current().now().addSeconds(-24 * 3600))) {
        InfoAlert::show(context(), text(QStringLiteral("cardOrderPage.todayVoidOnly")));
        co_return;
    }
    PosStaffPasscode::Options gate;
    gate.permissions = voidPermissions(order, staff ? staff->nickName : QString());
    gate.checkCurrentStaff = true;
    auto asking = PosStaffPasscode::ask(context(), gate);
    const std::optional<Staff> authoriser = co_await guarded(asking);
    // Without an authoriser the void ends here, before a reason is asked for.
    if (!authoriser) co_return;
    // The void is made in the name of whoever passed the passcode, who need not be the staff
    // member signed in.
    auto voiding = voidOrder(order, *authoriser);
    co_await guarded(voiding);
}

// Collects what the reversal needs, runs it, and reports how far it got. The checks on reason,
// order type and staff id all come before the reversal starts, so leaving at one of them has
// changed nothing.
QCoro::Task<> CardOrderGiftCardHistoryPage::voidOrder(CardOrder order, Staff staff)
{
    auto* picker = new DeleteReasonView(context(), QStringLiteral("order"));
    auto picking = picker->ask();
    const std::optional<QString> reason = co_await guarded(picking);
    // Closing the reason picker and giving an empty reason both call off the void.
    if (!reason || reason->isEmpty()) co_return;
    if (order.cardOrderType != QLatin1String("gift card")) co_return;
    if (!staff.id) {
        // The cloud wants the authoriser as a whole number.
        FailedAlert::show(context(), text(QStringLiteral("cardOrderPage.staffRequired")));
        co_return;
    }
    // Declared outside the block because it is read after it. The block limits the life of the
    // loading notice, which is gone before the result alerts are shown.
    CardOrderVoid::Result result;
    {
        const orderreversal::LoadingShown loading(context(), text(QStringLiteral("cardOrderPage.voidingWait")));
        // The reversal can report a card after the page has been closed. The callback holds this
        // weak pointer instead of a plain one and does nothing once the page is gone.
        QPointer<CardOrderGiftCardHistoryPage> self(this);
        // The page says how the cloud answered: its client shows nothing of its own.
        auto voiding =
            CardOrderVoid::run(order, {*staff.id, staff.nickName}, *reason, storeLookups(), nullptr,
                               [self](const CcTransactionResponse& record) {
                                   if (!self) return;
                                   SuccessfulAlert::show(self->context(), text(QStringLiteral("alert.voidSuccess")) +
                                                                              QLatin1Char(' ') + record.cardNum);
                                   self->run(PrinterService::printCreditCardTransaction(record));
                               });
        result = co_await guarded(voiding);
    }
    const Reversal::Outcome& outcome = result.outcome;
    using Step = Reversal::Step;
    if (outcome.done()) {
        // One cash payment among several is enough to open the drawer, whatever the others were
        // paid with.
        const bool cash = std::any_of(order.paymentList.begin(), order.paymentList.end(),
                                      [](const PaymentDetail& p) { return p.paymentType == QLatin1String("cash"); });
        if (cash) run(PrinterService::openCashDrawer());
        // The receipt is printed from the order that the reversal returned, not from the one
        // passed in, and only if there is one.
        if (result.voided) run(PrintService::printCardOrder(*result.voided));
    } else if (outcome.stoppedAt == Step::GiftCard && outcome.moved.isEmpty()) {
        // This text is used only if the gift-card step stopped before anything had moved. If
        // something had, the last branch reports the outcome instead.
        FailedAlert::show(context(), text(QStringLiteral("cardOrderPage.giftCardVoidFailed")));
    } else if (outcome.stoppedAt == Step::CardTerminal && outcome.end == Reversal::End::Refused) {
        // For a refusal by the terminal the message is given a text that names the card and whom
        // to contact.
        FailedAlert::show(
            context(),
            reversalMessage(outcome, text(QStringLiteral("alert.voidFailed")) + QLatin1Char(' ') + outcome.card +
                                         QStringLiteral(", ") + text(QStringLiteral("alert.contactKORVESSA"))));
    } else if (outcome.stoppedAt == Step::Order && outcome.end == Reversal::End::Refused) {
        FailedAlert::show(context(), reversalMessage(outcome, text(QStringLiteral("alert.voidError"))));
    } else {
        // Takes the remaining cases, such as a terminal or order step that stopped for a reason
        // other than a refusal.
        FailedAlert::show(context(), reversalMessage(outcome));
    }
    // Runs after a failure as well, since a reversal that stopped midway may already have changed
    // part of the order.
    auto loading = loadHistory();
    co_await guarded(loading);
}

void CardOrderGiftCardHistoryPage::retranslate()
{
    m_table->retranslate();
}
