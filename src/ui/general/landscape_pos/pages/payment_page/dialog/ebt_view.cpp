/*
 * Shows the landscape POS view for tendering an order by EBT, switching between a food panel and a
 * cash panel. The order lines are split by the store's menu into food-stamp and other groups, and
 * those groups, the chosen kind and the amount in cents are the state that redraw() turns into
 * widgets. Events such as a toggle, a typed amount or a change of order or menu update that state
 * first and then call redraw(). The pay button hands kind and amount to the callback given at
 * construction. The balance check runs as a coroutine against the payment terminal and reports
 * through alerts.
 */
#include "ui/general/landscape_pos/pages/payment_page/dialog/ebt_view.h"

#include <cmath>

#include <QBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "providers/pos_terminal_settings.h"
#include "providers/taking_order.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/widgets/tender_view_parts.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/loading_widget.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/bounded_text.h"
#include "utils/math_utils.h"
#include "utils/uuid_utils.h"

using tenderview::money;
using tenderview::plainLabel;

namespace {

// A line without a total counts nothing; a missing tax counts as none.
qint64 untaxedCents(const OrderDetail& d)
{
    // Both amounts become whole cents before the subtraction, so sums over many lines gather no
    // floating-point error. A total of 10.80 with 0.80 tax gives 1080 - 80 = 1000.
    if (!d.totalAmount) return 0;
    return Cents::fromAmount(*d.totalAmount) - Cents::fromAmount(d.taxAmount.value_or(0));
}

int quantityOf(const QList<OrderDetail>& lines)
{
    // Counts pieces, not lines: two lines with quantities 2 and 3 show as (5) in the bar above a
    // list of two rows.
    int sum = 0;
    for (const OrderDetail& d : lines) sum += d.quantity;
    return sum;
}

}  // namespace

// Splits the lines in one pass over a lookup built from the menu. Without a store the lookup is
// empty, so both groups come back empty and both sums are 0. A line's total enters its sum once
// and is not multiplied by the quantity.
EbtLineGroups EbtLineGroups::of(const QList<OrderDetail>& lines, const std::shared_ptr<const Data>& store)
{
    QHash<int, bool> foodStamp;
    // Menu entries that are null or have no id cannot be matched to a line and are skipped. An
    // item whose food-stamp flag is missing counts as not eligible, so its lines land in the other
    // group.
    if (store)
        for (const auto& item : store->menuItems)
            if (item && item->id) foodStamp.insert(*item->id, item->isFoodStampItem.value_or(false));
    EbtLineGroups groups;
    for (const OrderDetail& d : lines) {
        const auto found = foodStamp.constFind(d.menuItemID);
        // Such a line goes into neither group, so it is missing from both lists and both sums. The
        // two sums together can therefore be less than the order.
        if (found == foodStamp.cend()) continue;  // an item the store does not know (open items)
        if (*found) {
            groups.foodStamp.append(d);
            groups.foodCents += untaxedCents(d);
        } else {
            groups.other.append(d);
            groups.otherCents += untaxedCents(d);
        }
    }
    return groups;
}

// Creates every widget once, mostly without text, since the fixed captions are set in
// retranslate() and the changing values in redraw(). The groups are computed before anything is
// drawn, and the amount starts at the full food sum because the kind starts as food. The first
// redraw() has to stay at the end, as it uses the labels, lists and buttons made above it.
EbtView::EbtView(const PageContext& context, QList<OrderDetail> lines, std::function<void(QVariantMap)> onPay,
                 std::function<void()> onClose)
    : OverlayOf(context), m_lines(std::move(lines)), m_onPay(std::move(onPay)), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("EbtView"));
    ::setKind(this, "panel");
    m_groups = EbtLineGroups::of(m_lines, storeData());
    m_amountCents = m_groups.foodCents;

    auto* root = tenderview::frame(this, m_header, m_onClose, 12);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("EbtViewBox"));
    box->setFrameShape(QFrame::Box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* toggle = new QHBoxLayout;
    toggle->setSpacing(0);
    m_food = new QPushButton(box);
    m_food->setObjectName(QStringLiteral("EbtViewFood"));
    m_cash = new QPushButton(box);
    m_cash->setObjectName(QStringLiteral("EbtViewCash"));
    // Inside this class the plain name setKind means the member that switches the benefit kind, so
    // the styling helper of the same name is called with a leading :: here and below.
    for (auto* b : {m_food, m_cash}) {
        b->setFixedHeight(50);
        ::setKind(b, "ebtToggle");
        setTextSize(b, 18);
        toggle->addWidget(b);
    }
    connect(m_food, &QPushButton::clicked, this, [this] { setKind(QStringLiteral("food")); });
    connect(m_cash, &QPushButton::clicked, this, [this] { setKind(QStringLiteral("cash")); });
    column->addLayout(toggle);

    auto* panels = new QWidget(box);
    panels->setFixedHeight(300);
    m_panels = new QStackedLayout(panels);
    // Food: the food-stamp lines and the other lines, each under its own bar.
    auto* foodPanel = new QWidget;
    auto* foodColumn = new QVBoxLayout(foodPanel);
    foodColumn->setContentsMargins(0, 0, 0, 0);
    foodColumn->setSpacing(0);
    // Builds one half of the food panel. The label and list parameters are references to the
    // member pointers, so each call fills in the members that redraw() and fillList() use later.
    // The bar's object name is the given name plus Bar, and applyTheme() looks the bars up by
    // exactly those names.
    auto half = [&](const QString& name, QLabel*& caption, QLabel*& total, QVBoxLayout*& list) {
        auto* bar = new QWidget(foodPanel);
        bar->setObjectName(name + QStringLiteral("Bar"));
        bar->setFixedHeight(50);
        bar->setAutoFillBackground(true);
        auto* barRow = new QHBoxLayout(bar);
        caption = plainLabel(name + QStringLiteral("Header"), 16, bar);
        total = plainLabel(name + QStringLiteral("Total"), 16, bar);
        barRow->addWidget(caption);
        barRow->addStretch(1);
        barRow->addWidget(total);
        foodColumn->addWidget(bar);
        auto* content = new QWidget;
        list = new QVBoxLayout(content);
        list->setContentsMargins(12, 4, 12, 4);
        auto* area = new QScrollArea(foodPanel);
        area->setFrameShape(QFrame::NoFrame);
        // Lets the content follow the width of the scroll area, so rows use the full width and
        // scroll only when they need more room than the panel has.
        area->setWidgetResizable(true);
        area->setWidget(content);
        foodColumn->addWidget(area, 1);
    };
    half(QStringLiteral("EbtViewStamp"), m_stampHeader, m_stampTotal, m_stampList);
    half(QStringLiteral("EbtViewOther"), m_otherHeader, m_otherTotal, m_otherList);
    // The order of the two addWidget calls fixes the page numbers: food is 0 and cash is 1, which
    // redraw() relies on when it picks the page.
    m_panels->addWidget(foodPanel);
    // Cash: the order's total and balance.
    auto* cashPanel = new QWidget;
    auto* cashColumn = new QVBoxLayout(cashPanel);
    cashColumn->addStretch(1);
    auto centred = [&](QLabel* caption, QLabel* value) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(caption);
        row->addWidget(value);
        row->addStretch(1);
        cashColumn->addLayout(row);
    };
    m_totalCaption = plainLabel(QStringLiteral("EbtViewTotalCaption"), 20, cashPanel, true);
    m_total = plainLabel(QStringLiteral("EbtViewTotal"), 20, cashPanel, true);
    centred(m_totalCaption, m_total);
    m_balanceCaption = plainLabel(QStringLiteral("EbtViewBalanceCaption"), 16, cashPanel);
    m_balance = plainLabel(QStringLiteral("EbtViewBalance"), 16, cashPanel);
    centred(m_balanceCaption, m_balance);
    cashColumn->addStretch(1);
    m_panels->addWidget(cashPanel);
    column->addWidget(panels);

    auto* amountRow = new QWidget(box);
    amountRow->setObjectName(QStringLiteral("EbtViewAmountRow"));
    amountRow->setFixedHeight(60);
    auto* amountLine = new QHBoxLayout(amountRow);
    amountLine->setContentsMargins(0, 0, 8, 0);
    m_amountCaption = plainLabel(QStringLiteral("EbtViewAmountCaption"), 18, amountRow);
    m_amountCaption->setContentsMargins(12, 0, 12, 0);
    m_amountCaption->setAutoFillBackground(true);
    m_amountCaption->setFixedHeight(60);
    amountLine->addWidget(m_amountCaption);
    amountLine->addStretch(1);
    m_amount = new QPushButton(amountRow);
    m_amount->setObjectName(QStringLiteral("EbtViewAmount"));
    m_amount->setFixedSize(200, 44);
    ::setKind(m_amount, "ebtAmount");
    setTextSize(m_amount, 18);
    connect(m_amount, &QPushButton::clicked, this, [this] { askAmount(); });
    amountLine->addWidget(m_amount);
    column->addWidget(amountRow);
    root->addWidget(box);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    m_check = new QPushButton(this);
    m_check->setObjectName(QStringLiteral("EbtViewCheckBalance"));
    m_check->setFixedSize(200, 60);
    ::setKind(m_check, "ebtCheckBalance");
    setTextSize(m_check, 18);
    connect(m_check, &QPushButton::clicked, this, [this] { checkBalance(); });
    m_pay = new QPushButton(this);
    m_pay->setObjectName(QStringLiteral("EbtViewPay"));
    m_pay->setFixedHeight(60);
    ::setKind(m_pay, "ebtPay");
    setTextSize(m_pay, 18);
    connect(m_pay, &QPushButton::clicked, this, [this] {
        // Guards the callback itself as well as the disabled look: an empty std::function would
        // throw when called, and an amount of zero or less is never handed on.
        if (m_amountCents <= 0 || !m_onPay) return;
        // The receiver gets a currency amount and not cents, so 1250 leaves here as 12.5.
        m_onPay(QVariantMap{{QStringLiteral("ebtType"), m_kind},
                            {QStringLiteral("ebtAmount"), double(m_amountCents) / 100}});
    });
    actions->addWidget(m_check);
    actions->addWidget(m_pay, 1);
    root->addLayout(actions);

    // The order argument is ignored because redraw() reads the current order from the container
    // itself. Only the shown figures change here; the chosen amount is left as it is.
    watch(takingOrderProvider, [this](const OrderPtr&) { redraw(); });
    // The groups and the line names follow the store's menu.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) {
        m_groups = EbtLineGroups::of(m_lines, storeData());
        redraw();
    });
    redraw();
}

QSize EbtView::sizeHint() const
{
    return sizeForWidth(600);
}

// Any kind other than food is treated as cash. The food amount comes from the line groups, the
// cash amount from the order's balance, which is 0 when there is no order.
qint64 EbtView::fullCents() const
{
    if (m_kind == QLatin1String("food")) return m_groups.foodCents;
    const OrderPtr order = container().read(takingOrderProvider);
    return order ? Cents::fromAmount(order->balanceAmount) : 0;
}

// Switching the kind drops a typed amount, since the full amounts of food and cash come from
// different sources. The kind must be stored first because fullCents() reads it. Pressing the kind
// that is already selected resets the amount as well.
void EbtView::setKind(const QString& kind)
{
    m_kind = kind;
    m_amountCents = fullCents();
    redraw();
}

// The comparison is with the current amount, not the full one. With a full amount of 50.00, typing
// 20.00 gives 20.00; typing 30.00 after that is not below 20.00 and returns to 50.00. Typing 0
// gives 0, which disables the pay button.
void EbtView::enterAmount(double amount)
{
    const qint64 cents = Cents::fromAmount(amount);
    m_amountCents = cents < m_amountCents ? cents : fullCents();
    redraw();
}

void EbtView::setLines(QList<OrderDetail> lines)
{
    m_lines = std::move(lines);
    m_groups = EbtLineGroups::of(m_lines, storeData());
    redraw();
}

// Rebuilds the rows from scratch. Taking an item from a layout hands its ownership to the caller,
// so the loop deletes both the widget and the item. The closing stretch is also taken out this
// way; it has no widget, and deleting a null pointer does nothing.
void EbtView::fillList(QVBoxLayout* list, const QList<OrderDetail>& lines)
{
    while (QLayoutItem* item = list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Fetched once per rebuild and used to resolve each line's name, so names are as current as
    // the last redraw().
    const StoreLookups store = storeLookups();
    for (const OrderDetail& d : lines) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("EbtViewLine"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        auto* quantity = plainLabel(QStringLiteral("EbtViewLineQuantity"), 16, row);
        quantity->setText(QString::number(d.quantity));
        quantity->setFixedWidth(40);
        auto* name = plainLabel(QStringLiteral("EbtViewLineName"), 16, row);
        name->setText(d.getName(store));
        auto* amount = plainLabel(QStringLiteral("EbtViewLineAmount"), 16, row);
        // The row shows the line's subtotal field, while the sum in the bar is worked out from
        // total less tax.
        amount->setText(money(Cents::fromAmount(d.subtotalAmount)));
        line->addWidget(quantity);
        line->addWidget(name, 1);
        line->addWidget(amount);
        list->addWidget(row);
    }
    // Takes up the space below the last row, so a short list stays at the top instead of spreading
    // over the panel.
    list->addStretch(1);
}

// Brings the widgets in line with the current state and changes none of it, so it can be called
// again at any time after construction. Both panels are refreshed, including the hidden one, so
// switching the page never shows old figures.
void EbtView::redraw()
{
    const bool food = m_kind == QLatin1String("food");
    m_panels->setCurrentIndex(food ? 0 : 1);
    m_stampHeader->setText(text(QStringLiteral("payment.ebtPage.stampItems")) + QStringLiteral(" (") +
                           QString::number(quantityOf(m_groups.foodStamp)) + QStringLiteral(")"));
    m_stampTotal->setText(text(QStringLiteral("payment.ebtPage.itemTotal")) + QStringLiteral(": ") +
                          money(m_groups.foodCents));
    m_otherHeader->setText(text(QStringLiteral("payment.ebtPage.otherItems")) + QStringLiteral(" (") +
                           QString::number(quantityOf(m_groups.other)) + QStringLiteral(")"));
    m_otherTotal->setText(text(QStringLiteral("payment.ebtPage.itemTotal")) + QStringLiteral(": ") +
                          money(m_groups.otherCents));
    fillList(m_stampList, m_groups.foodStamp);
    fillList(m_otherList, m_groups.other);
    const OrderPtr order = container().read(takingOrderProvider);
    m_total->setText(money(order ? Cents::fromAmount(order->totalAmount) : 0));
    m_balance->setText(money(order ? Cents::fromAmount(order->balanceAmount) : 0));
    m_amountCaption->setText(
        text(food ? QStringLiteral("payment.ebtPage.ebtFoodAmount") : QStringLiteral("payment.ebtPage.ebtCashAmount")));
    m_amount->setText(money(m_amountCents));
    // Nothing can be paid at zero, for instance when no line is eligible for food stamps or the
    // order has no balance left.
    m_pay->setEnabled(m_amountCents > 0);
    setLookState(m_food, food ? "selected" : "");
    setLookState(m_cash, food ? "" : "selected");
}

// Sets only the captions that depend on the language alone. The closing redraw() renews those that
// mix words with counts or sums, such as the bar headers.
void EbtView::retranslate()
{
    m_header->setTitle(text(QStringLiteral("payment.ebtPage.ebtTitle")));
    m_food->setText(text(QStringLiteral("payment.ebtPage.ebtFood")));
    m_cash->setText(text(QStringLiteral("payment.ebtPage.ebtCash")));
    m_totalCaption->setText(text(QStringLiteral("payment.ebtPage.total")) + QStringLiteral(": "));
    m_balanceCaption->setText(text(QStringLiteral("payment.ebtPage.balance")) + QStringLiteral(": "));
    m_check->setText(text(QStringLiteral("payment.ebtPage.checkEBT")));
    m_pay->setText(text(QStringLiteral("payment.ebtPage.payEBT")));
    redraw();
}

// Colours are set on the widgets directly, so they have to be applied again when the theme
// changes.
void EbtView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primaryDark);
    // The bars and the amount caption: white text on the primary colour.
    for (QLabel* label : {m_stampHeader, m_stampTotal, m_otherHeader, m_otherTotal, m_amountCaption})
        setTextColour(label, kit::white);
    for (auto* name : {"EbtViewStampBar", "EbtViewOtherBar"})
        fillBackground(findChild<QWidget*>(QString::fromLatin1(name)), theme.primary);
    fillBackground(m_amountCaption, theme.primary);
    redraw();
}

// Gives a pay callback that can be passed to the constructor as onPay. It keeps its own copy of
// the context, so it does not depend on a view, and it ignores the kind and amount it receives.
std::function<void(QVariantMap)> EbtView::salesUnavailable(const PageContext& context)
{
    return [context](const QVariantMap&) { FailedAlert::show(context, QString::fromLatin1(kSalesUnavailableText)); };
}

// Opens the number popup and waits for it. Ending without an answer leaves the amount untouched; a
// number goes through enterAmount() and its rule. The task is a named local, so it lives in the
// coroutine frame for as long as the wait lasts.
QCoro::Task<> EbtView::askAmount()
{
    auto* popup = new NumberInputPopup(context(), text(QStringLiteral("payment.ebtPage.enterAmount")),
                                       NumberInputPopup::Kind::Money);
    auto asking = popup->ask();
    const auto answer = co_await guarded(asking);
    if (!answer) co_return;
    enterAmount(answer->number);
}

// Asks the terminal for the card's balance while a busy mask is up. The view may be destroyed
// during the wait, so what is needed afterwards is copied into locals first, and no member is used
// once the wait is over.
QCoro::Task<> EbtView::checkBalance()
{
    QPointer<EbtView> self(this);
    const QString reference = UuidUtils::genUuid(LocalStorage::terminalName());
    const QString terminalType = container().read(posTerminalSettingsProvider).paymentSetting.terminalType;
    // With no terminal configured the check ends silently, before the busy mask appears.
    if (terminalType == QLatin1String("none")) co_return;
    // A copy, so the answer is read for the kind that was asked about even if the toggle is
    // switched during the inquiry.
    const QString kind = m_kind;
    const PageContext ctx = context();
    BusyHold busy =
        LoadingWidget::holdBusy(std::nullopt, LoadingMask::Black, text(QStringLiteral("kiosk.creditCard.insertCard")));
    PaymentTerminalApi api(terminalType);
    std::optional<EbtBalanceInquiry> answer;
    QString error;
    try {
        auto inquiring = api.getEBTBalance(kind, reference);
        answer = co_await inquiring;  // unguarded: through a pointer; the loading look goes once the view went (self)
    } catch (const std::exception& e) {
        // Keeps only the text, so that success and failure go through the same release of the mask
        // and the same check of the view below. An exception with an empty text is still reported,
        // through the branch for a missing answer.
        error = exceptionText(e);
    }
    // Released before the check of the view, so the mask goes away even when the view no longer
    // exists, and before an alert is shown.
    busy.release();
    if (!self) co_return;
    if (!error.isEmpty()) {
        FailedAlert::show(ctx, QStringLiteral("EBT check balance exception : ") + error);
    } else if (!answer) {
        FailedAlert::show(ctx, QStringLiteral("EBT check balance exception : no balance came back from the terminal"));
    } else if (answer->isSuccess) {
        const double balance = kind == QLatin1String("food") ? answer->ebtFoodBalance : answer->ebtCashBalance;
        InfoAlert::show(ctx, QStringLiteral("EBT balance is ") + MathUtils::currencyFormat(balance));
    } else {
        FailedAlert::show(ctx, answer->message);
    }
}
