/*
 * Runs the online-order board: it keeps the fetched orders, the chosen bucket and the order in the
 * preview, and turns taps into steps on the order server. Orders arrive through the watched
 * provider and each change redraws both panes, so a reload returns nothing itself. A tap on a row
 * or its button ends in the preview or in `handleAction`, which locks the order, picks the step by
 * its origin status, releases it and reloads after a success. Quick mark goes through a whole
 * bucket in the same lock, act, release order, one order at a time. Server calls are awaited
 * through `guarded`, and its `OwnerGone` is always rethrown so that no handler takes it for a
 * failed call.
 */
#include "ui/general/landscape_pos/pages/online_order_page/online_order_page.h"

#include <QBoxLayout>
#include <QEvent>

#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "models/orvo/data/data.h"
#include "providers/online_order.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "services/flows/release_guard.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/orvo/external_order_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "services/print_service/print_service.h"
#include "ui/general/landscape_pos/pages/online_order_page/online_order_dialogs.h"
#include "ui/general/landscape_pos/pages/online_order_page/online_order_lists.h"
#include "ui/general/landscape_pos/pages/online_order_page/online_order_preview.h"
#include "ui/general/landscape_pos/widgets/delete_reason_view.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace {

// Either flag is enough to print. A store without the setting counts as off.
bool flagOf(const std::optional<ThirdPartyOrderSetting>& s)
{
    return s && (s->autoPrintSalesReceipts || s->autoPrintReceipt);
}

}  // namespace

OnlineOrderPage::OnlineOrderPage(const PageContext& context, const OnlineOrderRouteArgs& args) : Page(context)
{
    setObjectName(QStringLiteral("OnlineOrderPage"));
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("OnlineOrderBody"));
    auto* row = new QHBoxLayout(m_body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_left = new OnlineOrderLeft([this](const QString& bucket) { selectBucket(bucket); }, m_body);
    m_left->setFixedWidth(w(300));
    row->addWidget(m_left);
    auto* line = new QWidget(m_body);
    line->setFixedWidth(1);
    fillBackground(line, kit::grey300);
    row->addWidget(line);
    OnlineOrderListCanvas::Callbacks callbacks;
    callbacks.select = [this](const QString& id) { _orderSelected(id); };
    callbacks.quickAction = [this](const QString& bucket, const QString& id) { quickAction(bucket, id); };
    callbacks.quickMark = [this](const QString& bucket) { run([this, bucket] { return _doQuickMark(bucket); }); };
    // The right pane keeps the filter values itself, so a filter change needs only a redraw from
    // the orders already held, not a fetch.
    m_right = new OnlineOrderRight(
        callbacks, [this] { redrawLists(); }, m_body);
    row->addWidget(m_right, 1);
    m_body->installEventFilter(this);

    m_load = new LoadState(m_body);
    m_load->setObjectName(QStringLiteral("OnlineOrderLoad"));
    // Retry takes the same path as the first load, so it gets an attempt number of its own.
    m_load->setRetry([this] { reload(); });

    PosMainContent::Options frame;
    frame.body = m_load;
    frame.backgroundColor = kit::white;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));

    // The provider's present orders are taken here and later ones come through the callback. The
    // copy in `m_orders` lets a bucket or filter change redraw without asking the provider.
    m_orders = watch(onlineOrderProvider, [this](const OnlineOrders& orders) {
        m_orders = orders;
        redrawLists();
    });
    // Draws what the provider already holds before the fetch starts, so the panes aren't left
    // undrawn until it answers.
    redrawLists();
    reload();
    // The callback captures the page, so the handler is kept for the destructor to remove; left
    // registered, it would call into a destroyed page.
    m_handler = UdpEventManager::AddUpdateOnlineOrderEventHandler(this, [this] { reload(); });
    // A page opened for one order shows it at once.
    if (args.orderId && !args.orderId->isEmpty()) _orderSelected(*args.orderId);
}

OnlineOrderPage::~OnlineOrderPage()
{
    UdpEventManager::RemoveUpdateOnlineOrderEventHandler(m_handler);
}

// The order matters: the right pane's `retranslate` clears its stored row texts, and the redraw
// then makes them again in the new language. Redrawing first would reuse the old texts.
void OnlineOrderPage::retranslate()
{
    m_left->retranslate();
    m_right->retranslate();
    redrawLists();
}

// The bucket is only a view on the orders already held, so nothing is fetched. The sidebar is
// redrawn too because it marks the chosen bucket.
void OnlineOrderPage::selectBucket(const QString& bucket)
{
    m_bucket = bucket;
    redrawLists();
}

void OnlineOrderPage::redrawLists()
{
    m_left->draw(m_orders, m_bucket);
    m_right->draw(m_orders, m_bucket);
}

// Reloads can overlap, since an update event may come while an earlier fetch is running. Each
// callback therefore hands back the number its own `begin` returned, which tells `LoadState` which
// attempt has ended.
void OnlineOrderPage::reload()
{
    const int attempt = m_load->begin();
    run([this] { return _loadOrders(); }, [this, attempt] { m_load->finish(false, attempt); },
        [this, attempt](const RunFailure& failure) { m_load->fail(failure, attempt); },
        {.what = QStringLiteral("online orders")});
}

// The fetched orders aren't returned: they reach the page through the watch set up in the
// constructor. A failed fetch throws to the caller, and each caller deals with it in its own way.
QCoro::Task<> OnlineOrderPage::_loadOrders()
{
    auto fetching = container().notifier(onlineOrderProvider)->fetchOrders();
    co_await guarded(fetching);
}

// An empty id closes the preview without a server call.
void OnlineOrderPage::_orderSelected(const QString& orderId)
{
    if (orderId.isEmpty()) {
        m_selected.reset();
        showPreview();
        return;
    }
    run([this, orderId] { return selectOrder(orderId); }, {}, {}, {.what = QStringLiteral("online order")});
}

// The id is taken by value because the coroutine goes on after the caller's string may be gone.
// The order is read anew by id instead of being built from the list's row. If the read fails, the
// selection is emptied and an open preview closes, so an earlier order can't stay on screen in
// place of the one tapped.
QCoro::Task<> OnlineOrderPage::selectOrder(QString orderId)
{
    std::optional<Order> order;
    try {
        auto reading = OrderService2::getOrder(orderId);
        order = co_await guarded(reading);
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception&) {
        order.reset();
    }
    m_selected = order;
    showPreview();
}

// Makes the preview match `m_selected`: the old widget always goes, and a new one is built only
// when an order is selected. Callers change `m_selected` first and then call this.
void OnlineOrderPage::showPreview()
{
    if (m_preview) {
        // The preview's own close callback leads here, so the widget may still be running its
        // code; `deleteLater` puts the deletion off until control is back in the event loop.
        // Hiding it takes it off the screen at once.
        m_preview->hide();
        m_preview->deleteLater();
        m_preview = nullptr;
    }
    if (!m_selected) return;
    // A new order's bell stops here and on the other terminals, once per order shown.
    if (m_selected->orderNumber.isEmpty() && !m_silenced.contains(m_selected->id)) {
        // The id is remembered for as long as the page lives, so opening the same order again
        // doesn't send the stop a second time.
        m_silenced.insert(m_selected->id);
        UdpEventManager::stopOONotificationSound();
    }
    m_preview = new OnlineOrderPreview(
        context(), *m_selected,
        [this] {
            m_selected.reset();
            showPreview();
        },
        [this](bool accept) { act(accept, std::nullopt); }, m_body);
    // The preview lies over the body and is in no layout, so its size is set by hand here and
    // again in `eventFilter` on each resize of the body.
    m_preview->setGeometry(m_body->rect());
    m_preview->show();
    m_preview->raise();
}

bool OnlineOrderPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::Resize && m_preview) m_preview->setGeometry(m_body->rect());
    return Page::eventFilter(watched, event);
}

// Only the "inprogress" and "ready" blocks act straight from the list. Orders in the other blocks
// open in the preview, where a new order can be accepted or rejected. The `false` passed here has
// no effect on those two steps, since `accept` is read only for the status "new".
void OnlineOrderPage::quickAction(const QString& blockBucket, const QString& orderId)
{
    if (blockBucket == QLatin1String("inprogress") || blockBucket == QLatin1String("ready"))
        act(false, orderId);
    else
        _orderSelected(orderId);
}

// Without an `orderId` the step is for the order in the preview.
void OnlineOrderPage::act(bool accept, std::optional<QString> orderId)
{
    // One step at a time: a second tap while a step runs would lock the order twice.
    if (m_acting) return;
    run([this, accept, orderId] { return handleAction(accept, orderId); }, {}, {},
        {.what = QStringLiteral("online order step")});
}

// Any type other than "pickup" gets the delivery time: with 15 set for pickup and 30 for delivery,
// a "pickup" order starts at 15 and all others at 30. Without store data or delivery settings the
// result is 0.
int OnlineOrderPage::defaultPrepTime(const Order& order, const Data* data)
{
    if (!data || !data->posDeliverySetting) return 0;
    return order.orderType == QLatin1String("pickup") ? data->posDeliverySetting->defaultPickupPrepTime
                                                      : data->posDeliverySetting->defaultDeliveryPrepTime;
}

// For third-party platforms the first setting decides alone when it exists: if both its flags are
// off the result is false, even when `onlineOrderSettings` has its flag on. That second setting
// counts only when the first is absent.
bool OnlineOrderPage::printsOnStart(const Order& order, const Data* data)
{
    if (!data) return false;
    if (order.isThirdPartyOnlineOrderPlatform()) {
        if (data->deliverectSetting) return flagOf(data->deliverectSetting);
        return data->onlineOrderSettings && data->onlineOrderSettings->autoPrintReceipt;
    }
    return order.isKORVESSAOnlineOrderPlatform() && flagOf(data->korOnlineOrderSettings);
}

// Narrower than `printsOnStart`: an order from a third-party platform prints no receipt when it is
// scheduled, whatever its settings say.
bool OnlineOrderPage::printsOnSchedule(const Order& order, const Data* data)
{
    return data && order.isKORVESSAOnlineOrderPlatform() && flagOf(data->korOnlineOrderSettings);
}

// One step on one order, from lock to release. An order that can't be locked ends the step
// quietly, with the preview left open and no reload. Each branch sets `succeeded`, and a declined
// dialog leaves it false just as a refused call does.
QCoro::Task<> OnlineOrderPage::handleAction(bool accept, std::optional<QString> orderId)
{
    const QString id = orderId ? *orderId : (m_selected ? m_selected->id : QString());
    // Set before the first `co_await`, so taps that arrive while the lock is awaited are dropped
    // by `act`. The destructor of `Done` clears it, which covers the early `co_return` and the
    // throws as well as the normal end.
    m_acting = true;
    struct Done {
        OnlineOrderPage* page;
        ~Done() { page->m_acting = false; }
    };
    const Done done{this};
    auto taking = container().notifier(takingOrderProvider);
    OrderPtr locked;
    try {
        auto locking = taking->subscribeToOrder(id);
        locked = co_await guarded(locking);
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception&) {
        locked.reset();
    }
    if (!locked) co_return;
    // The lock and the held order go back on every way out, a failed step or a throw included.
    ReleaseGuard held([taking]() { return taking->unsubscribeFromOrder(); }, QStringLiteral("online order ") + id);
    // The step works on a copy of the order as it was when locked. The status comes from this
    // copy, not from the block that was tapped, because the list may be older than the lock.
    const Order order = *locked;
    const QString staff = container().notifier(staffServiceProvider)->currentStaff().value_or(Staff{}).nickName;
    const QString status = order.originStatus.value_or(QString());
    bool succeeded = false;
    try {
        if (status == QLatin1String("new") && accept) {
            auto accepting = _acceptOrder(staff, order);
            succeeded = co_await guarded(accepting);
        } else if (status == QLatin1String("new")) {
            auto rejecting =
                _rejectOrder(staff, OrderConstants::isThirdPartyOnlineOrderPlatform(order.originPlatform), order);
            succeeded = co_await guarded(rejecting);
        } else if (status == QLatin1String("inprogress")) {
            // The mask goes away below after a normal return, and in the `std::exception` handler
            // after a failed call. A new branch that shows it needs both.
            overlays().showLoading({std::nullopt, LoadingMask::Black, std::nullopt});
            auto marking = ExternalOrderService::markReady();
            succeeded = co_await guarded(marking);
            overlays().dismiss();
        } else if (status == QLatin1String("ready") && orderPaid(order)) {
            overlays().showLoading({std::nullopt, LoadingMask::Black, std::nullopt});
            auto marking = ExternalOrderService::markCompleted();
            succeeded = co_await guarded(marking);
            overlays().dismiss();
        } else if (status == QLatin1String("ready")) {
            // The order stays held: the payment page pays it.
            overlays().showLoading({std::nullopt, LoadingMask::Black, std::nullopt});
            router().push(QStringLiteral("/payment"));
            overlays().dismiss();
            held.keep();
        } else if (status == QLatin1String("scheduled") || status == QLatin1String("catering")) {
            auto rescheduling = _rescheduleOrder(order);
            succeeded = co_await guarded(rescheduling);
        }
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        // The order server's failure was told where it surfaces; here the page lets go.
        LogService::error(QStringLiteral("Online order step failed: ") + exceptionText(e));
        overlays().dismiss();
        succeeded = false;
    }
    // Declined and failed steps come through here too, because their exceptions were caught above.
    // The order is released before the preview closes, and only a step that succeeded is worth a
    // reload.
    auto releasing = held.release();
    co_await guarded(releasing);
    m_selected.reset();
    showPreview();
    if (succeeded) {
        auto loading = _loadOrders();
        co_await guarded(loading);
    }
}

// Asks for the minutes, then takes one of three ways: catering, scheduled for later, or started
// now and sent to the kitchen. False means that nothing was marked, so the caller skips the
// reload. Once the order is marked, the result is true whatever the kitchen send or the printers
// do.
QCoro::Task<bool> OnlineOrderPage::_acceptOrder(QString staff, Order order)
{
    // A print that fails is logged; the order stays accepted and the other prints still go.
    auto printing = [this](QCoro::Task<> print, const char* what) -> QCoro::Task<> {
        try {
            co_await guarded(print);
        } catch (const OwnerGone&) {
            throw;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Online order ") + QLatin1String(what) + QStringLiteral(" failed: ") +
                              exceptionText(e));
        }
    };
    const auto data = storeData();
    auto* dialog = new OnlineOrderPrepTimeDialog(context(), defaultPrepTime(order, data.get()));
    dialog->setDismissible(true);
    auto asking = dialog->ask();
    const std::optional<int> minutes = co_await guarded(asking);
    if (!minutes) co_return false;
    if (order.originPlatform.value_or(QString()) == QLatin1String("CATERING")) {
        auto marking = ExternalOrderService::markCatering(staff);
        co_return co_await guarded(marking);
    }
    // Both times are in microseconds, and 60000000 of them make a minute. Due 59 seconds ago gives
    // -59000000 / 60000000 = 0, so the order is still scheduled; due exactly 60 seconds ago gives
    // -1, so it starts now. An order without a due time starts now as well.
    const DateTime now = Clock::current().now();
    // Due at most a minute ago (the minutes truncated toward zero): the order is for later.
    if (order.timeDue && (order.timeDue->microsecondsSinceEpoch() - now.microsecondsSinceEpoch()) / 60000000 >= 0) {
        auto marking = ExternalOrderService::markScheduled(staff, *minutes);
        if (!co_await guarded(marking)) co_return false;
        if (printsOnSchedule(order, data.get())) {
            // The order in hand was copied before the marking, so the receipt is printed from a
            // new read. If that read fails the receipt is skipped and the order stays scheduled.
            std::optional<Order> current;
            try {
                OrderApi api;
                auto reading = api.getOrderById(order.id);
                current = co_await guarded(reading);
            } catch (const OwnerGone&) {
                throw;
            } catch (const std::exception&) {
                current.reset();
            }
            if (current) {
                auto receipt = printing(PrintService::printOrder(*current), "sales receipt");
                co_await guarded(receipt);
            }
        }
        co_return true;
    }
    auto starting = ExternalOrderService::markInprogress(staff, *minutes);
    if (!co_await guarded(starting)) co_return false;
    auto sending = sendToKitchen();
    const std::optional<Order> sent = co_await guarded(sending);
    // Accepted either way; without the send nothing goes to the printers.
    if (!sent) co_return true;
    // The tickets use the order returned by the send, not the copy from before it. Each print is
    // awaited before the next one starts.
    auto packer = printing(PrinterService::printPacker(*sent, sent->detailList(), {}, true), "packer ticket");
    co_await guarded(packer);
    auto runner = printing(PrinterService::printRunner(*sent, sent->detailList(), {}), "runner ticket");
    co_await guarded(runner);
    if (printsOnStart(*sent, data.get())) {
        auto receipt = printing(PrintService::printOrder(*sent), "sales receipt");
        co_await guarded(receipt);
    }
    co_return true;
}

// Repeats the send for as long as it fails and the user asks for another try. An empty result
// means the user gave up or closed the question.
QCoro::Task<std::optional<Order>> OnlineOrderPage::sendToKitchen()
{
    for (;;) {
        try {
            OrderDetailApi api;
            auto sending = api.sendUnsent();
            Order sent = co_await guarded(sending);
            co_return sent;
        } catch (const OwnerGone&) {
            throw;
        } catch (const std::exception&) {
        }
        // Reached only after a failed send, since a good one returns inside the `try`. The
        // question stands outside the handler because C++ allows no `co_await` in a `catch` block.
        failure_notice::spoke();  // the question tells the failure
        auto asking = NoticeDialog::show(context(), text(QStringLiteral("onlineOrderPage.acceptedNotSent")),
                                         text(QStringLiteral("onlineOrderPage.cancel")),
                                         text(QStringLiteral("onlineOrderPage.sendAgain")));
        const std::optional<bool> again = co_await guarded(asking);
        if (!again || !*again) co_return std::nullopt;
    }
}

// An order from an outside platform needs a confirmed dialog, and its reason and explanation go
// with the rejection. Other orders need only a yes and are rejected without either. Closing the
// dialog counts as no.
QCoro::Task<bool> OnlineOrderPage::_rejectOrder(QString staff, bool outsidePlatform, Order order)
{
    if (outsidePlatform) {
        auto* dialog = new OnlineOrderRejectDialog(context(), order);
        auto asking = dialog->ask();
        const std::optional<RejectOrderEventArgs> result = co_await guarded(asking);
        if (!result || !result->confirmed) co_return false;
        auto marking =
            ExternalOrderService::markRejected(staff, result->reason, result->explanation.value_or(QString()));
        co_return co_await guarded(marking);
    }
    auto asking = NoticeDialog::show(context(), text(QStringLiteral("onlineOrderPage.rejectOrderConfirm")));
    const std::optional<bool> yes = co_await guarded(asking);
    if (!yes || !*yes) co_return false;
    auto marking = ExternalOrderService::markRejected(staff, std::nullopt, std::nullopt);
    co_return co_await guarded(marking);
}

// False when the dialog is closed, so the due time stays as it was and the lists aren't reloaded.
QCoro::Task<bool> OnlineOrderPage::_rescheduleOrder(Order order)
{
    const auto data = storeData();
    // Without a due time the editor starts at now.
    const QDateTime due = (order.timeDue ? order.timeDue->toLocal() : Clock::current().now()).toQDateTime();
    auto* dialog = new OnlineOrderEditTimeDialog(context(), due, defaultPrepTime(order, data.get()));
    dialog->setDismissible(true);
    auto asking = dialog->ask();
    const std::optional<TimeEditEventArgs> chosen = co_await guarded(asking);
    if (!chosen) co_return false;
    auto updating = OrderService2::updateDueTime(chosen->dueTime, chosen->prepMinutes);
    co_return co_await guarded(updating);
}

// Completes the paid orders of a bucket, voids its open ones, or both, as chosen in the dialog.
// Other buckets than "ready" and "inprogress" are ignored. A failure on one order is counted and
// the run goes on to the next.
QCoro::Task<> OnlineOrderPage::_doQuickMark(QString bucket)
{
    const bool ready = bucket == QLatin1String("ready");
    if (!ready && bucket != QLatin1String("inprogress")) co_return;
    const std::optional<Staff> staff = container().notifier(staffServiceProvider)->currentStaff();
    // With nobody signed in this is false, just as it is for staff without the permission.
    const bool mayVoid = staff && staff->hasPermission(StaffPermission::voidOrders);
    auto* dialog = new OnlineOrderQuickMarkDialog(context(),
                                                  ready ? QStringLiteral("onlineOrderPage.markPaidComplete")
                                                        : QStringLiteral("onlineOrderPage.markPaidInProgressComplete"),
                                                  ready ? QStringLiteral("onlineOrderPage.markUnpaidReadyVoid")
                                                        : QStringLiteral("onlineOrderPage.markUnpaidInProgressVoid"),
                                                  mayVoid);
    dialog->setDismissible(true);
    auto asking = dialog->ask();
    const std::optional<OnlineOrderQuickMark> mark = co_await guarded(asking);
    if (!mark) co_return;
    // Stays empty unless voiding was chosen and a reason was picked. Backing out of the reasons
    // drops only the voiding; the paid orders are still completed.
    std::optional<QString> reason;
    if (mark->voidUnpaid) {
        auto* reasons = new DeleteReasonView(context(), QStringLiteral("order"));
        auto picking = reasons->ask();
        reason = co_await guarded(picking);
    }
    // The run keeps to the list it started with, whatever reloads come meanwhile.
    const QList<OnlineOrder> list = m_orders.getOrders(bucket);
    const QString nick = staff.value_or(Staff{}).nickName;
    overlays().showLoading({std::nullopt, LoadingMask::Black, std::nullopt});
    int tried = 0;
    int failed = 0;
    // Handles one order: lock, act, release, count. The lambda captures by reference, the counters
    // and `reason` included, so each call must be awaited before this function ends.
    // `markCompleted` and `unlockOrder` are given no order id, so two steps must not overlap.
    auto step = [&](const OnlineOrder& o, bool voiding) -> QCoro::Task<> {
        ++tried;
        bool ok = false;
        // Filled only once the order is held, so nothing is released for an order that could not
        // be locked. Such an order still counts as failed, because `ok` stays false.
        std::optional<ReleaseGuard> lock;
        try {
            auto locking = OrderService2::subscribeToOrder(o.id);
            const std::optional<Order> held = co_await guarded(locking);
            if (held) {
                // Each order is released again, done, refused, failed or timed out.
                lock.emplace(
                    []() -> QCoro::Task<bool> {
                        OrderApi api;
                        auto releasing = api.unlockOrder();
                        co_return co_await releasing;  // unguarded: not a member; a lambda without this, it may outlive
                                                       // the page
                    },
                    QStringLiteral("online order ") + o.id);
                if (voiding) {
                    // `reason` can be read without a check here because the voiding loop runs only
                    // when it is set.
                    auto voidingTask = OrderService2::voidOrder(o.id, nick, *reason);
                    ok = co_await guarded(voidingTask);
                } else {
                    auto completing = ExternalOrderService::markCompleted();
                    ok = co_await guarded(completing);
                }
            }
        } catch (const OwnerGone&) {
            throw;
        } catch (const std::exception&) {
            ok = false;
        }
        if (lock) {
            auto releasing = lock->release();
            co_await guarded(releasing);
        }
        if (!ok) ++failed;
    };
    if (mark->completePaid)
        for (const OnlineOrder& o : list)
            if (orderPaid(o)) {
                auto stepping = step(o, false);
                co_await guarded(stepping);
            }
    if (reason)
        for (const OnlineOrder& o : list)
            if (orderStatusOf(o) == OrderStatus::Open) {
                auto stepping = step(o, true);
                co_await guarded(stepping);
            }
    overlays().dismiss();
    // A failed reload is swallowed so that the count of failed orders below is still shown.
    try {
        auto loading = _loadOrders();
        co_await guarded(loading);
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception&) {
    }
    // The total counts the orders tried, not the whole bucket: with 10 orders of which 6 are paid,
    // completing alone with 2 failures reports 2 of 6. A run without failures shows no alert.
    if (failed > 0)
        FailedAlert::show(context(), text(QStringLiteral("onlineOrderPage.quickMarkFailed"))
                                         .replace(QStringLiteral("{failed}"), QString::number(failed))
                                         .replace(QStringLiteral("{total}"), QString::number(tried)));
}
