// The bar-tab step of a send: a bar order runs as a tab backed by a card pre-authorisation, and
// every send first makes sure the authorisation covers what goes to the kitchen. Each step that
// moves money or records it is checked: nothing is left authorised on a card without the order
// knowing, and nothing is reported as authorised before the order server has it.

#include <cmath>

#include <QPointer>

#include "extensions/cents.h"
#include "models/general/order/order.h"
#include "models/general/setting/bar_tab_setting.h"
#include "models/orvo/data/data.h"
#include "platform/async_owner.h"
#include "platform/provider/provider.h"
#include "platform/run_for.h"
#include "providers/selected_order_items.h"
#include "providers/taking_order.h"
#include "services/flows/bar_tab.h"
#include "services/flows/card_journal.h"
#include "services/http/api_service/credit_card_api/credit_card_api.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/orvo/transaction_service.h"
#include "ui/general/landscape_pos/pages/taking_order_page/taking_order_page.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/general/landscape_pos/widgets/bar_tab_dialogs.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace {

const QString kAuthFailed = QStringLiteral("Authorization Failed!\nPlease try again or use another card.");

BarTabSetting barTabSetting(const std::shared_ptr<const Data>& data)
{
    return data ? data->posBarTabSetting : BarTabSetting{};
}

// The new lines' amount, summed in cents; in MULTI mode only the selected ones count.
double newLinesAmount(const Order& order, const SelectedOrderItems& selection)
{
    const bool multi = selection.mode() == SelectionMode::MULTI;
    qint64 cents = 0;
    for (const OrderDetail& line : order.getDetails()) {
        if (line.sendStatus.value_or(QString()) != QLatin1String("new")) continue;
        if (multi && !selection.isSelected(line.id.value_or(QString()))) continue;
        cents += Cents::fromAmount(line.totalAmount.value_or(0));
    }
    return Cents::toAmount(cents);
}

// "13.0" for 13: the amount as the offer reads it.
QString decimalText(double amount)
{
    if (amount == std::floor(amount)) return QString::number(qint64(amount)) + QStringLiteral(".0");
    return QString::number(amount);
}

// The terminal reference of a new pre-authorisation: the time in microseconds in lower-case hex,
// without its first digit, 12 characters.
QString newAuthReference()
{
    return QString::number(Clock::current().now().microsecondsSinceEpoch(), 16).mid(1, 12);
}

}  // namespace

QCoro::Task<bool> TakingOrderPage::_doBarTab()
{
    const OrderPtr held = container().read(takingOrderProvider);
    if (!held || held->orderType != QLatin1String("bar") || !barTabSetting(storeData()).enableBarTabPreAuthorization)
        co_return true;
    if (held->barTabAuthRef && !held->barTabAuthRef->isEmpty()) {
        auto computing = _getAuthIncrementAmount(held);
        const double increment = co_await guarded(computing);
        if (increment <= 0) co_return true;
        auto authorising = _doIncrementalAuth(held, increment);
        co_return co_await guarded(authorising);
    }
    auto choosing = _doInitialAuth();
    co_return co_await guarded(choosing);
}

double TakingOrderPage::_getInitialAuthAmount()
{
    const OrderPtr held = container().read(takingOrderProvider);
    const double lines = held ? newLinesAmount(*held, *container().notifier(selectedOrderItemsProvider)) : 0;
    return double(barTabSetting(storeData()).firstAuthorizationAmount(lines));
}

QCoro::Task<double> TakingOrderPage::_getAuthIncrementAmount(OrderPtr order)
{
    auto loading = container().notifier(transactionServiceProvider)->getTransaction(order->barTabAuthRef);
    const std::optional<CcTransactionResponse> transaction = co_await guarded(loading);
    if (!transaction) co_return 0.0;
    const double lines = newLinesAmount(*order, *container().notifier(selectedOrderItemsProvider));
    co_return double(
        barTabSetting(storeData()).furtherAuthorizationAmount(lines, order->totalAmount, transaction->saleAmount));
}

QCoro::Task<bool> TakingOrderPage::_doInitialAuth()
{
    const double amount = _getInitialAuthAmount();
    TwoChoiceDialog::Options options;
    options.title = QStringLiteral("Pre-authorization");
    options.message = QStringLiteral("How would you like to authorize this order");
    options.first = QStringLiteral("Create a new tab and pre-auth ") + decimalText(amount);
    options.second = QStringLiteral("Add to an existing tab");
    options.direction = Qt::Vertical;
    auto* dialog = new TwoChoiceDialog(context(), options);
    dialog->setDismissible(false);
    auto showing = dialog->ask();
    const auto choice = co_await guarded(showing);
    if (!choice) co_return false;
    if (*choice == 1) {
        auto opening = _doNewTab(amount);
        co_return co_await guarded(opening);
    }
    if (*choice == 2) {
        auto adding = _doExistingTab();
        co_return co_await guarded(adding);
    }
    co_return false;
}

QCoro::Task<bool> TakingOrderPage::_doNewTab(double amount)
{
    auto orders = container().notifier(takingOrderProvider);
    auto authorising = _doIncrementalAuth(container().read(takingOrderProvider), amount);
    const bool authorised = co_await guarded(authorising);
    if (!authorised) co_return false;

    // The order now carries the tab's reference.
    const OrderPtr held = container().read(takingOrderProvider);
    if (!held) co_return false;
    auto loading = container().notifier(transactionServiceProvider)->getTransaction(held->barTabAuthRef);
    const std::optional<CcTransactionResponse> transaction = co_await guarded(loading);
    if (!transaction) co_return false;
    m_state->setBarTabAuthTransaction(transaction);

    const QString current = held->customerName.value_or(QString());
    auto asking = BarTabDialog::ask(context(), transaction->saleAmount, current);
    const std::optional<QString> name = co_await guarded(asking);
    if (name && *name != current) {
        try {
            auto naming = orders->setCustomerDetails(std::nullopt, *name, std::nullopt, std::nullopt);
            co_await guarded(naming);
        } catch (const std::exception& e) {
            // The order-server client has shown the failure; the tab is authorised, so the send goes on.
            LogService::error(QStringLiteral("bar tab name not stored: ") + exceptionText(e));
        }
    }
    co_return true;
}

QCoro::Task<bool> TakingOrderPage::_doExistingTab()
{
    const OrderPtr held = container().read(takingOrderProvider);
    if (!held) co_return false;
    auto selection = container().notifier(selectedOrderItemsProvider);

    QList<SelectedOrderItem> moving;
    auto everyLine = [&held] {
        QList<SelectedOrderItem> all;
        for (const OrderSeat& seat : held->seatList)
            for (const OrderDetail& line : seat.detailsList)
                if (line.id) all.append(SelectedOrderItem::fromOrderDetail(seat.seat, line));
        return all;
    };
    if (selection->mode() == SelectionMode::MULTI) {
        TwoChoiceDialog::Options options;
        options.title = QStringLiteral("Partial Send");
        options.message = QStringLiteral(
            "Only the selected items will be added to the existing tab. All unsent items will be deleted.");
        options.first = QStringLiteral("Send All");
        options.second = QStringLiteral("Send Selected");
        options.hideCloseIcon = true;
        auto* dialog = new TwoChoiceDialog(context(), options);
        dialog->setDismissible(false);
        auto showing = dialog->ask();
        const auto choice = co_await guarded(showing);
        if (!choice) co_return false;
        if (*choice == 1)
            moving = everyLine();
        else if (*choice == 2)
            moving = selection->getSelectionOfType(QStringLiteral("detail"));
        else
            co_return false;
    } else {
        moving = everyLine();
    }

    auto picking = SelectTabDialog::ask(context());
    const std::optional<QString> tabId = co_await guarded(picking);
    if (!tabId) co_return false;

    QList<QString> ids;
    for (const SelectedOrderItem& e : moving) ids.append(e.id);
    auto orders = container().notifier(takingOrderProvider);
    bool moved = false;
    try {
        auto transferring = orders->transferBarItems(*tabId, ids, {});
        moved = co_await guarded(transferring);
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("bar tab transfer failed: ") + exceptionText(e));
    }
    if (!moved) {
        // Nothing moved for sure: the staff stay on this order and nothing is sent.
        FailedAlert::show(context(), text(QStringLiteral("barArea.transferFailed")));
        co_return false;
    }

    try {
        auto switching = orders->subscribeToOrder(*tabId);
        co_await guarded(switching);
    } catch (const std::exception& e) {
        // The lines are on the tab already: show this order as the server has it now.
        LogService::error(QStringLiteral("bar tab not opened: ") + exceptionText(e));
        run(orders->getOrderFromOrvo(), {}, {}, {.what = QStringLiteral("order reload")});
        co_return false;
    }
    // The tab's own authorisation in the banner, and its lines (the moved ones among them) sent.
    run([this] { return _setAuth(); }, {}, {}, {.what = QStringLiteral("bar tab authorisation")});
    // Started here rather than through `send`: the tap that led here has just used the throttle.
    run([this] { return _send(false); }, {}, {}, {.what = QStringLiteral("send to the bar tab")});
    co_return false;
}

QCoro::Task<bool> TakingOrderPage::_doIncrementalAuth(OrderPtr order, double amount)
{
    QPointer<TakingOrderPage> self(this);
    const PageContext page = context();
    // The mask stays for the step and goes however it ends.
    LoadingRequest insertCard;
    insertCard.message = text(QStringLiteral("kiosk.creditCard.insertCard"));
    insertCard.mask = LoadingMask::Black;
    const BusyHold loading = overlays().holdBusy(insertCard);
    auto orders = container().notifier(takingOrderProvider);
    const std::optional<Staff> staff = container().notifier(staffServiceProvider)->currentStaff();

    const QString orderId = order ? order->id : QString();
    if (order && order->barTabAuthRef && !order->barTabAuthRef->isEmpty()) {
        // Raise the tab's authorisation.
        std::optional<CcTransactionResponse> transaction;
        try {
            auto lookup = CreditCardApi().getTransaction(*order->barTabAuthRef);
            transaction = co_await guarded(lookup);
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("bar tab transaction not loaded: ") + exceptionText(e));
        }
        if (!transaction) {
            FailedAlert::show(page, kAuthFailed);
            co_return false;
        }
        auto raising = BarTab::raise(CardJournal::shared(), orderId, *transaction, Cents::fromAmount(amount),
                                     staff ? staff->nickName : QString());
        const BarTab::Outcome raised = co_await guarded(raising);
        if (raised.result != BarTab::Result::Done && raised.result != BarTab::Result::NotRecorded) {
            FailedAlert::show(page, kAuthFailed);
            co_return false;
        }
        transaction->saleAmount = Cents::toAmount(raised.authorisedCents);
        m_state->setBarTabAuthTransaction(transaction);
        if (raised.result == BarTab::Result::NotRecorded) {
            // The card covers the lines, so they go out; the staff learn the record is missing.
            FailedAlert::show(page, text(QStringLiteral("barArea.incrementNotRecorded")));
            co_return true;
        }
        SuccessfulAlert::show(page, QStringLiteral("Authorization OK"));
        co_return true;
    }

    // A new pre-authorisation on this terminal's card terminal; one whose outcome is unknown goes
    // out again unchanged. From the terminal's approval on, the card is recorded or voided even
    // if the page has gone meanwhile.
    QPointer<ProviderContainer> window(&container());
    auto authorising = [&] {
        const AsyncOwner::Scope untied(AsyncOwner::Tie{});
        return BarTab::authorise(CardJournal::shared(), orderId, newAuthReference(), Cents::fromAmount(amount));
    }();
    const BarTab::Outcome held =
        co_await authorising;  // unguarded: through a pointer; runs to its end whatever the page does (self)
    if (held.order && window) {
        // The screens show the tab's authorisation while this terminal still holds the order.
        const OrderPtr now = window->read(takingOrderProvider);
        if (now && now->id == held.order->id) {
            try {
                auto taking = orders->setOrder(*held.order);
                co_await taking;  // unguarded: through a pointer; the held order's notifier outlives the page
            } catch (const std::exception& e) {
                LogService::error(QStringLiteral("pre-authorised order not shown: ") + exceptionText(e));
            }
        }
    }
    if (!self) co_return false;
    switch (held.result) {
        case BarTab::Result::Done:
            break;
        case BarTab::Result::Voided:
            FailedAlert::show(page, text(QStringLiteral("barArea.preauthVoided")));
            co_return false;
        case BarTab::Result::NotVoided:
        case BarTab::Result::NotRecorded:
            FailedAlert::show(page, text(QStringLiteral("barArea.preauthNotVoided")));
            co_return false;
        case BarTab::Result::Busy:
            co_return false;
        default:
            FailedAlert::show(page, kAuthFailed);
            co_return false;
    }
    SuccessfulAlert::show(page, QStringLiteral("Authorization OK"));
    co_return true;
}
