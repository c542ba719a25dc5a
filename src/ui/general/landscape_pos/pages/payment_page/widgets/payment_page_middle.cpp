/*
 * Builds a column of painted buttons, one for each change staff can make to the held order, and
 * runs the flow behind a pressed button. rebuild() reads the order and the split orders, filters
 * the key list and binds each key to an action that carries its own copies of that data. Actions
 * go through start(), which hands a coroutine to the page's run(). A typical flow checks a right,
 * asks in a dialog and calls the takingOrderProvider notifier, whose change returns through
 * watch() and redraws the buttons. Member flows await through guarded(), because the code after an
 * await may touch the page.
 */
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_middle.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/print_service/print_service.h"
#include "ui/general/landscape_pos/pages/payment_page/dialog/reservation_dialogs.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_state.h"
#include "ui/general/landscape_pos/widgets/action_column.h"
#include "ui/general/landscape_pos/widgets/discount_surcharge_view.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/tip_adjust_dialog.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/loading_widget.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/payment_scroll_box.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/bounded_text.h"

namespace {

const QString kPaidMessage = QStringLiteral("Order already paid. Reopen to continue.");
// This string is the translation key of the label and also the key that the glyph table, the key
// list, the filter and rebuild() compare against, so they share one constant.
const QString kUnassignKey = QStringLiteral("reservationPage.unassignReservation");

// A key missing from the table yields 0, the default that QHash::value() returns for int. A key
// added to actionKeys() therefore needs an entry here as well.
int glyphOf(const QString& key)
{
    static const QHash<QString, int> glyphs{{"printCheck", 0xF36B},  {"split", 0xF375},     {"undoSplit", 0xF376},
                                            {"discount", 0xF2BF},    {"surcharge", 0xF3A5}, {"addTip", 0xF2C5},
                                            {"gratuity", 0xF2C5},    {"taxExempt", 0xF377}, {"promoCode", 0xF3D6},
                                            {"reservation", 0xF30A}, {kUnassignKey, 0xF30A}};
    return glyphs.value(key);
}

QString errorText(const std::exception& e)
{
    return exceptionText(e);
}

}  // namespace

PaymentPageMiddle::PaymentPageMiddle(const PageContext& context, PaymentPageState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("PaymentPageMiddle"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A box of the page's own rather than the action column's scroll area: the column shows no
    // bars, and a scroll area makes a viewport and two hidden bars all the same.
    auto* scroll = new PaymentScrollBox(Qt::Vertical, this, false);
    scroll->setObjectName(objectName() + QStringLiteral("Scroll"));
    auto* body = new QWidget;
    body->setObjectName(objectName() + QStringLiteral("Buttons"));
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    // The stretch stays the last item: rebuild() inserts its buttons at indexes counted from 0,
    // which pushes the stretch down and keeps the buttons packed at the top.
    m_column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    // The rules between the buttons are painted by the column itself: a widget per rule costs the
    // page's first frame more than the rule is worth.
    m_column->setSpacing(1);
    // m_column has to be set before the filter is installed, since eventFilter() reads it without
    // a check.
    m_column->parentWidget()->installEventFilter(this);

    watch(takingOrderProvider, [this](const OrderPtr&) { rebuild(); });
    // The state pointer may be null. The column then works without split orders, and undo split is
    // not offered.
    if (m_state) connect(m_state, &PaymentPageState::splitOrdersChanged, this, [this] { rebuild(); });
}

bool PaymentPageMiddle::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* body = m_column->parentWidget();
    if (watched == body && event->type() == QEvent::Paint) {
        // Each rule is drawn in the one-pixel gap below a button. A button at y 0 with a height of
        // 80 has bottom() 79, so its rule fills row 80 and the next button starts at 81. With a
        // column spacing other than 1 the rules would no longer fill the gaps. The painter is gone
        // by the end of this block, before the event travels on to the body's own handling.
        QPainter painter(body);
        for (const QWidget* button : std::as_const(m_buttons))
            if (button->isVisible())
                painter.fillRect(QRect(0, button->geometry().bottom() + 1, body->width(), 1), kit::grey300);
    }
    return Page::eventFilter(watched, event);
}

// The order of this list is the order on screen, because shownKeys() only drops entries and
// rebuild() inserts what is left from first to last.
const QStringList& PaymentPageMiddle::actionKeys()
{
    static const QStringList keys{"printCheck", "split",     "undoSplit", "discount",    "surcharge", "addTip",
                                  "gratuity",   "taxExempt", "promoCode", "reservation", kUnassignKey};
    return keys;
}

QString PaymentPageMiddle::buttonName(const QString& labelKey)
{
    return QStringLiteral("PaymentPageMiddle_") +
           (labelKey == kUnassignKey ? QStringLiteral("unassignReservation") : labelKey);
}

// Starts from the full key list and drops what does not fit the order. Split goes once any amount
// is paid, undo split needs at least two split orders, and unassign needs a payment that came from
// a reservation. A paid amount of 10.00 with one split order and no reservation payment thus loses
// all three and leaves eight buttons.
QStringList PaymentPageMiddle::shownKeys(const Order& order, int splitOrderCount, bool printOnly)
{
    // Checked before anything else, so neither payments nor split orders can bring other buttons
    // back in this mode.
    if (printOnly) return {QStringLiteral("printCheck")};
    bool fromReservation = false;
    for (const PaymentDetail& p : order.paymentList)
        if (p.reservationId && !p.reservationId->isEmpty()) fromReservation = true;
    QStringList keys;
    for (const QString& key : actionKeys()) {
        if (key == "split" && order.paidAmount > 0) continue;
        if (key == "undoSplit" && splitOrderCount < 2) continue;
        if (key == kUnassignKey && !fromReservation) continue;
        keys.append(key);
    }
    return keys;
}

// The comparison uses "<=", so a later order with the same number wins: for the numbers 2, 1, 1
// the third entry is returned. An empty list gives null. The result points into the caller's list
// and is valid only while that list lives unchanged.
const SimpleOrder* PaymentPageMiddle::combineTarget(const QList<SimpleOrder>& splitOrders)
{
    const SimpleOrder* target = nullptr;
    for (const SimpleOrder& o : splitOrders)
        if (!target || o.orderGroupSequenceNumber <= target->orderGroupSequenceNumber) target = &o;
    return target;
}

void PaymentPageMiddle::retranslate()
{
    rebuild();
}

// On the order card, which draws the white and the rule beside the strip.
void PaymentPageMiddle::applyTheme(const AppTheme&)
{
    // A theme that arrives during setup is skipped here. retranslate() has no such check and
    // builds the buttons whenever it is called.
    if (!settingUp()) rebuild();
}

void PaymentPageMiddle::rebuild()
{
    // A press may be what changed the order: the old buttons go once it has been handled.
    action_column::clear(m_buttons);
    const OrderPtr held = container().read(takingOrderProvider);
    // Without a held order the column stays empty, as the old buttons have already been cleared.
    if (!held) return;
    // A full copy, captured by value in the actions below. A press therefore works on the order
    // its button was drawn for, and the copy stays valid when the provider replaces the order
    // while a flow is waiting.
    const Order order = *held;
    const QList<SimpleOrder> splits = m_state ? m_state->splitOrders() : QList<SimpleOrder>{};

    int at = 0;
    const bool printOnly = !container().notifier(takingOrderProvider)->offersOrderActions();
    for (const QString& key : shownKeys(order, int(splits.size()), printOnly)) {
        // The function stays empty when no branch below matches, so a new entry in actionKeys()
        // needs a branch here before its button can do anything.
        std::function<void()> action;
        if (key == "printCheck") {
            action = [this, order] {
                start(QStringLiteral("printing the check"), [this, order] { return _doPrint(order); });
            };
        } else if (key == "split") {
            action = [this] { start(QStringLiteral("split"), [this] { return _doSplit(); }); };
        } else if (key == "undoSplit") {
            action = [this, splits] {
                start(QStringLiteral("undo split"), [this, splits] { return _doCombine(splits); });
            };
        } else if (key == "discount") {
            // The payment check runs directly on the press, before start(), so a refused discount
            // never opens a flow. The promotion code button follows the same route.
            action = [this, order] {
                _partialPayCheck(order, [this, order] {
                    start(QStringLiteral("order discount"), [this, order] { return _doDiscount(order); });
                });
            };
        } else if (key == "surcharge") {
            action = [this, order] {
                start(QStringLiteral("surcharge"), [this, order] { return _doSurcharge(order); });
            };
        } else if (key == "addTip") {
            action = [this, order] { start(QStringLiteral("tip"), [this, order] { return _doTip(order); }); };
        } else if (key == "gratuity") {
            action = [this, order] { start(QStringLiteral("gratuity"), [this, order] { return _doGratuity(order); }); };
        } else if (key == "taxExempt") {
            action = [this, order] {
                start(QStringLiteral("tax exemption"), [this, order] { return _doTaxExempt(order); });
            };
        } else if (key == "promoCode") {
            action = [this, order] {
                _partialPayCheck(order, [this, order] {
                    start(QStringLiteral("promotion code"), [this, order] { return _doPromotion(order); });
                });
            };
        } else if (key == "reservation") {
            action = [this] { start(QStringLiteral("reservation deposits"), [this] { return _doReservation(); }); };
        } else if (key == kUnassignKey) {
            action = [this, order] {
                start(QStringLiteral("removing reservation deposits"),
                      [this, order] { return _doUnassignReservation(order); });
            };
        }
        action_column::ButtonLook look;
        look.glyph = glyphOf(key);
        look.label = text(key);
        look.colour = theme().primary;
        look.iconSize = 32;
        // The reservation and unassign buttons share one glyph. The X is what tells them apart.
        look.showXIcon = key == kUnassignKey;
        // Painted whole: the column's eight captioned buttons as labelled widgets were 24 widgets,
        // each caption measured for the column's size while the page is first shown.
        auto* button = new action_column::PaintedButton(look, action, this);
        button->setObjectName(buttonName(key));
        // insertWidget() also moves the button from this page to the column's body widget, which
        // is the widget that paints the rules and scrolls.
        m_column->insertWidget(at++, button);
        m_buttons.append(button);
    }
}

// The one route from a button to its coroutine. run() takes over the flow and nothing is returned
// to the press; `what` gives run() a description of the work.
void PaymentPageMiddle::start(const QString& what, std::function<QCoro::Task<>()> flow)
{
    run(std::move(flow), {}, {}, {.what = what});
}

// Looks at the payment list and not at the amount paid, so a single entry of any size is enough to
// refuse. The order is the one captured when the buttons were drawn.
void PaymentPageMiddle::_partialPayCheck(const Order& order, std::function<void()> action)
{
    if (!order.paymentList.isEmpty()) {
        FailedAlert::showOnTopLevel(kPaidMessage);
        return;
    }
    action();
}

// Turns the passcode dialog's answer into yes or no: a staff member coming back means the right
// was granted, and nobody coming back means the caller must stop.
QCoro::Task<bool> PaymentPageMiddle::_checkPermission(QList<StaffPermission> permissions, bool skipPopup)
{
    PosStaffPasscode::Options options;
    options.permissions = std::move(permissions);
    options.skipPopup = skipPopup;
    auto asking = PosStaffPasscode::ask(context(), options, true);
    const std::optional<Staff> staff = co_await guarded(asking);
    co_return staff.has_value();
}

// The mark is sent after the printing has been awaited, so an exception from the print leaves the
// check unmarked. It is static and takes the order by value: both steps can finish without the
// page.
QCoro::Task<> PaymentPageMiddle::printAndMarkRequested(Order order)
{
    auto printing = PrintService::printOrder(order);
    co_await printing;  // unguarded: not a member; a static helper; touches only what it awaited
    PartyApi api;
    auto marking = api.checkRequested();
    co_await marking;  // unguarded: not a member; a static helper; touches only what it awaited
}

// Four ways through: a notice alone, a direct print when the items are sent, a send followed by a
// print, or a print of the unsent order under its own right. The first three end in their own
// co_return; what remains at the bottom is the unsent print.
QCoro::Task<> PaymentPageMiddle::_doPrint(Order order)
{
    // An order worked out here has no printer to send to: it offers the printing notice alone.
    if (!container().notifier(takingOrderProvider)->offersOrderActions()) {
        auto overlay = container().notifier(overlayProvider);
        overlay->setState(KORIconWidget::request(KORIconWidget::kPrinterGlyph,
                                                 text(QStringLiteral("pos.paymentPage.printingReceipt"))));
        // The window is the timer's context and the overlay notifier is captured by value, so the
        // notice is cleared even if this page has been closed within the printNoticeMs delay.
        QTimer::singleShot(printNoticeMs, window(), [overlay] { overlay->clear(); });
        co_return;
    }
    if (order.areItemsSent()) {
        auto printing = printAndMarkRequested(order);
        co_await guarded(printing);
        co_return;
    }
    auto* prompt = new NoticeDialog(context(), std::nullopt, text(QStringLiteral("promptCheckParty")),
                                    QStringLiteral("No"), QStringLiteral("Yes"));
    prompt->setDismissible(true);
    auto asked = prompt->ask();
    const auto answer = co_await guarded(asked);
    // Only an explicit Yes sends the items. A No, or a prompt closed without an answer, goes on to
    // the permission check for printing the order unsent.
    if (answer && *answer) {
        // The receipt shows the lines as the send left them, not as the column drew them.
        auto taking = container().notifier(takingOrderProvider);
        auto sending = taking->sendNew();
        const OrderPtr sent = co_await guarded(sending);
        // Stops without printing when the send gave back no order or one that still has unsent
        // items.
        if (!sent || !sent->areItemsSent()) co_return;
        auto printing = printAndMarkRequested(*sent);
        co_await guarded(printing);
        co_return;
    }
    auto asking = _checkPermission({StaffPermission::printUnsentReceipt}, true);
    const bool allowed = co_await guarded(asking);
    if (!allowed) co_return;
    // Prints without marking the check as requested, unlike the two paths above. It starts as a
    // run of its own, so this flow ends without waiting for the printer.
    run([order] { return PrintService::printOrder(order); }, {}, {},
        {.what = QStringLiteral("printing an unsent check")});
}

// Takes no order from the button and reads the current one from the notifier, because it calls
// itself after a send and must then see the items as sent.
QCoro::Task<> PaymentPageMiddle::_doSplit()
{
    auto taking = container().notifier(takingOrderProvider);
    const OrderPtr held = taking->state();
    if (!held) co_return;
    if (held->areItemsSent()) {
        // An order that is already paid leaves the press without effect.
        if (!orderPaid(*held)) router().push(QStringLiteral("/split-check"));
        co_return;
    }
    auto asked = NoticeDialog::show(context(), text(QStringLiteral("promptNotSent")), QStringLiteral("No"),
                                    QStringLiteral("Yes"));
    const std::optional<bool> answer = co_await guarded(asked);
    if (!answer) co_return;
    if (!*answer) {
        FailedAlert::show(context(), text(QStringLiteral("itemsNotSent")));
        co_return;
    }
    auto sending = taking->sendNew();
    co_await guarded(sending);
    // The second pass normally finds the items sent and opens the split page. If some are still
    // unsent the question comes up again, until the send succeeds or staff decline.
    auto again = _doSplit();
    co_await guarded(again);
}

// Every split order must be unpaid: one paid order among them stops the whole flow before the
// right is even asked for.
QCoro::Task<> PaymentPageMiddle::_doCombine(QList<SimpleOrder> splitOrders)
{
    for (const SimpleOrder& o : splitOrders) {
        if (orderPaid(o)) {
            InfoAlert::show(context(), text(QStringLiteral("reopenOrderToContinue")));
            co_return;
        }
    }
    auto asking = _checkPermission({StaffPermission::combineOrder});
    const bool allowed = co_await guarded(asking);
    if (!allowed) co_return;
    // The pointer refers to this coroutine's own copy of the list, which lives in its frame, so
    // target->id stays readable across the awaits.
    const SimpleOrder* target = combineTarget(splitOrders);
    if (!target) co_return;
    QList<QString> ids;
    for (const SimpleOrder& o : splitOrders) ids.append(o.id);
    auto taking = container().notifier(takingOrderProvider);
    // The target becomes the held order first, and the combine is then asked of the same notifier.
    // The ids handed over include the target's own.
    auto subscribing = taking->subscribeToOrder(target->id);
    co_await guarded(subscribing);
    auto combining = taking->combineOrder(ids);
    co_await guarded(combining);
    if (!m_state || !m_state->fetchSplitOrders) co_return;
    // The callback is copied out of the state so that the reload, which runs separately, does not
    // reach back through m_state.
    auto refresh = m_state->fetchSplitOrders;
    run([refresh] { return refresh(QString()); }, {}, {}, {.what = QStringLiteral("reloading the split orders")});
}

QCoro::Task<std::optional<DiscountSurcharge>> PaymentPageMiddle::askDiscountSurcharge(Order order, bool discount)
{
    const auto data = storeData();
    Suggestion suggestion;
    QList<DiscountSurchargePreset> presets;
    // Without store data the dialog still opens, with an empty suggestion and no presets.
    if (data) {
        suggestion = (discount ? data->surchargeSuggestionSettingDiscount : data->surchargeSuggestionSettingSurcharge)
                         .value_or(Suggestion{});
        presets = discount ? DiscountSurchargePreset::listOf(data->discountSetting)
                           : DiscountSurchargePreset::listOf(data->surchargeSetting);
    }
    const QString mode = discount ? QStringLiteral("orderDiscount") : QStringLiteral("surcharge");
    auto* dialog = new DiscountSurchargeView(context(), suggestion, presets, mode, order);
    dialog->setDismissible(true);
    auto asked = dialog->ask();
    const auto answer = co_await guarded(asked);
    if (!answer) co_return std::nullopt;
    co_return answer->value;
}

QCoro::Task<> PaymentPageMiddle::_doDiscount(Order order)
{
    auto asked = askDiscountSurcharge(order, true);
    const std::optional<DiscountSurcharge> value = co_await guarded(asked);
    if (!value) co_return;
    // The right follows the chosen discount, so it is asked after the dialog.
    const bool employee = value->name.startsWith(QStringLiteral("Employee Discount"));
    auto asking = _checkPermission({employee ? StaffPermission::employeeDiscount : StaffPermission::discountAll});
    const bool allowed = co_await guarded(asking);
    if (!allowed) co_return;
    auto taking = container().notifier(takingOrderProvider);
    // A choice without a rate is sent with a rate of 0.
    auto applying = taking->discountOrder(value->name, value->type, value->rate.value_or(0));
    co_await guarded(applying);
}

// One right covers every surcharge, so it is asked before the dialog, the reverse of
// _doDiscount().
QCoro::Task<> PaymentPageMiddle::_doSurcharge(Order order)
{
    auto asking = _checkPermission({StaffPermission::surcharge});
    const bool allowed = co_await guarded(asking);
    if (!allowed) co_return;
    auto asked = askDiscountSurcharge(order, false);
    const std::optional<DiscountSurcharge> value = co_await guarded(asked);
    if (!value) co_return;
    auto taking = container().notifier(takingOrderProvider);
    auto applying = taking->surcharge(value->name, value->type, value->rate.value_or(0));
    co_await guarded(applying);
}

// Shared by tip and gratuity. A refused right and a dialog closed without a result both come back
// as an empty optional, so callers need one check. The caller picks the field it needs: _doTip()
// sends the amount, _doGratuity() the rate.
QCoro::Task<std::optional<TipAdjustDialogResult>> PaymentPageMiddle::askTip(Order order, QString titleKey,
                                                                            bool allowModeSwitch)
{
    auto asking = _checkPermission({StaffPermission::tipAdjust});
    const bool allowed = co_await guarded(asking);
    if (!allowed) co_return std::nullopt;
    TipAdjustDialog::Options options;
    options.title = text(titleKey);
    options.baseAmount = order.tipSuggestionBaseAmount(storeLookups());
    options.orderType = order.orderType;
    options.allowModeSwitch = allowModeSwitch;
    auto asked = TipAdjustDialog::ask(context(), options);
    const std::optional<TipAdjustDialogResult> result = co_await guarded(asked);
    co_return result;
}

QCoro::Task<> PaymentPageMiddle::_doTip(Order order)
{
    auto asked = askTip(order, QStringLiteral("updateTips"), true);
    const std::optional<TipAdjustDialogResult> result = co_await guarded(asked);
    if (!result) co_return;
    auto taking = container().notifier(takingOrderProvider);
    auto setting = taking->setTips(result->amount);
    co_await guarded(setting);
}

QCoro::Task<> PaymentPageMiddle::_doGratuity(Order order)
{
    // Percent entry only: the rate is what the order server takes.
    auto asked = askTip(order, QStringLiteral("gratuity"), false);
    const std::optional<TipAdjustDialogResult> result = co_await guarded(asked);
    if (!result) co_return;
    auto taking = container().notifier(takingOrderProvider);
    auto setting = taking->setGratuity(result->rate);
    co_await guarded(setting);
}

QCoro::Task<> PaymentPageMiddle::_doTaxExempt(Order order)
{
    auto asking = _checkPermission({StaffPermission::taxExempt});
    const bool allowed = co_await guarded(asking);
    if (!allowed) co_return;
    auto taking = container().notifier(takingOrderProvider);
    // The button works as a toggle: an order that already carries an ID has it cleared without any
    // dialog, and only an order without one is asked for it.
    if (order.taxExemptID && !order.taxExemptID->isEmpty()) {
        auto lifting = taking->setTaxExemptID(QString());
        co_await guarded(lifting);
        co_return;
    }
    TextInputDialog::Texts texts;
    texts.title = text(QStringLiteral("taxExempt"));
    texts.message = text(QStringLiteral("taxId"));
    auto* dialog = new TextInputDialog(context(), texts);
    auto asked = dialog->ask();
    const auto answer = co_await guarded(asked);
    if (!answer) co_return;
    auto exempting = taking->setTaxExemptID(*answer);
    co_await guarded(exempting);
}

QCoro::Task<> PaymentPageMiddle::_doPromotion(Order order)
{
    TextInputDialog::Texts texts;
    texts.title = text(QStringLiteral("promotion.promoCode"));
    texts.message = text(QStringLiteral("promotion.enterCode"));
    texts.initial = order.promotionCode.value_or(QString());
    // The dialog's cancel button is labelled "remove", which is why a missing answer below is not
    // treated as a way out.
    texts.cancel = text(QStringLiteral("remove"));
    texts.confirm = text(QStringLiteral("confirm"));
    auto* dialog = new TextInputDialog(context(), texts);
    dialog->setDismissible(true);
    auto asked = dialog->ask();
    const auto answer = co_await guarded(asked);
    // A missing answer and an empty text both become an empty code, and an empty code selects the
    // removal branch.
    const QString code = answer.value_or(QString());
    auto taking = container().notifier(takingOrderProvider);
    try {
        if (!code.isEmpty()) {
            auto applying = taking->setPromotionCode(code);
            co_await guarded(applying);
        } else {
            auto removing = taking->removePromotionCode();
            co_await guarded(removing);
        }
    } catch (const std::exception& e) {
        FailedAlert::showOnTopLevel(errorText(e));
    }
}

// `work` is taken by value on purpose. A coroutine lambda reads its captures from the closure
// object, not from its own frame, so the closure has to live in this frame until the await is
// over.
QCoro::Task<> PaymentPageMiddle::underLoading(std::function<QCoro::Task<>()> work)
{
    // The hold is a local of the coroutine, so it ends on each way out, whether the work succeeds,
    // fails or ends with the page.
    BusyHold busy = LoadingWidget::holdBusy(std::nullopt, LoadingMask::None, text(QStringLiteral("pleaseWait")));
    try {
        auto running = work();
        co_await running;  // unguarded: no this after the await; the loading look goes even when the page went
    } catch (const OwnerGone&) {
        // the work ended with the page; only the loading look is left to clear
    } catch (const std::exception& e) {
        FailedAlert::showOnTopLevel(errorText(e));
    }
}

QCoro::Task<> PaymentPageMiddle::_doReservation()
{
    auto* dialog = new SelectReservationDialog(context());
    auto asked = dialog->ask();
    const auto answer = co_await guarded(asked);
    if (!answer) co_return;
    const QStringList ids = *answer;
    if (ids.isEmpty()) co_return;
    auto taking = container().notifier(takingOrderProvider);
    // The state pointer is copied here so the lambda can test it after its await without going
    // through the page's member.
    PaymentPageState* state = m_state;
    auto paying = underLoading([this, taking, ids, state]() -> QCoro::Task<> {
        auto request = taking->payReservation(ids);
        const OrderPtr paid = co_await guarded(request);
        if (state && paid && orderPaid(*paid) && state->onOrderCompleted) {
            auto complete = state->onOrderCompleted;
            // Completion is started as a separate run and not awaited, so the loading look ends
            // with the payment and does not stay up for whatever completing the order involves.
            run([complete] { return complete(); }, {}, {}, {.what = QStringLiteral("completing the order")});
        }
    });
    co_await guarded(paying);
}

// The dialog is given the order's id and returns the deposits to take off. No answer and an empty
// selection both leave the order as it is.
QCoro::Task<> PaymentPageMiddle::_doUnassignReservation(Order order)
{
    auto* dialog = new UnassignReservationDialog(context(), order.id);
    dialog->setDismissible(false);
    auto asked = dialog->ask();
    const auto answer = co_await guarded(asked);
    if (!answer) co_return;
    const QStringList ids = *answer;
    if (ids.isEmpty()) co_return;
    auto taking = container().notifier(takingOrderProvider);
    // The lambda captures the notifier and the ids but not the page, so the request is carried
    // through and awaited even if the page closes meanwhile.
    auto removing = underLoading([taking, ids]() -> QCoro::Task<> {
        auto request = taking->unassignReservations(ids);
        co_await request;  // unguarded: not a member; a lambda without this, touches only its captures
    });
    co_await guarded(removing);
}
