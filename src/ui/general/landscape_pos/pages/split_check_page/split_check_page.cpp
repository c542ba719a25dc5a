#include "ui/general/landscape_pos/pages/split_check_page/split_check_page.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "providers/taking_order.h"
#include "services/flows/split_shares.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/split_order_service.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_check_state.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_custom_view.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_dish_view.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_evenly_view.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_seat_view.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

QString tabKey(ESplitMethod method)
{
    switch (method) {
        case ESplitMethod::evenly:
            return QStringLiteral("splitEvenly");
        case ESplitMethod::seat:
            return QStringLiteral("splitSeat");
        case ESplitMethod::item:
            return QStringLiteral("splitDish");
        case ESplitMethod::custom:
            return QStringLiteral("splitCustom");
    }
    return {};
}

QLabel* buttonLabel(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    setTextColour(label, kit::white);
    setTextSize(label, 22, QFont::DemiBold);
    return label;
}

// A split request that fails on the way counts as refused; the order-server client has
// reported the failure.
QCoro::Task<bool> refusedOnFailure(QCoro::Task<bool> request)
{
    try {
        const bool done = co_await request;  // unguarded: not a member; a free function; touches only its arguments
        co_return done;
    } catch (const std::exception&) {
        co_return false;
    }
}

// The confirm buttons only turn idle again on a failure: it is logged here.
QCoro::Task<> loggedOnFailure(QCoro::Task<> work)
{
    try {
        co_await work;  // unguarded: not a member; a free function; touches only its arguments
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Split check failed: ") + exceptionText(e));
    }
}

}  // namespace

SplitCheckPage2::SplitCheckPage2(const PageContext& context) : Page(context), m_state(new SplitCheckState(this))
{
    setObjectName(QStringLiteral("SplitCheckPage2"));

    // The offered methods are decided once, from the order held when the page opens.
    const OrderPtr held = container().read(takingOrderProvider);
    m_methods = offeredMethods(held.get());
    for (ESplitMethod method : m_methods) m_state->setOffered(method, true);
    if (held && held->isCustom.value_or(false)) m_state->setSplitMethod(ESplitMethod::custom);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("SplitCheckPageBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(w(16), h(8), w(16), h(16));
    column->setSpacing(h(12));

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(w(24));
    tabs->addStretch(1);
    for (ESplitMethod method : m_methods) tabs->addWidget(_tabHeader(method));
    tabs->addStretch(1);
    column->addLayout(tabs);

    m_viewArea = new QVBoxLayout;
    m_viewArea->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_viewArea, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(w(16));
    m_printLabel = buttonLabel(QStringLiteral("confirmSplitPrintLabel"));
    m_confirmLabel = buttonLabel(QStringLiteral("confirmSplitLabel"));
    FutureButton::Options print;
    print.child = m_printLabel;
    print.height = h(70);
    print.color = currentTheme().primaryDark;
    print.action = [this] { return loggedOnFailure(_confirmSplitOnClicked(true)); };
    m_printButton = new FutureButton(print, body);
    m_printButton->setObjectName(QStringLiteral("confirmSplitPrint"));
    FutureButton::Options confirm;
    confirm.child = m_confirmLabel;
    confirm.height = h(70);
    confirm.action = [this] { return loggedOnFailure(_confirmSplitOnClicked(false)); };
    m_confirmButton = new FutureButton(confirm, body);
    m_confirmButton->setObjectName(QStringLiteral("confirmSplit"));
    buttons->addWidget(m_printButton, 1);
    buttons->addWidget(m_confirmButton, 1);
    column->addLayout(buttons);

    connect(m_state, &SplitCheckState::splitMethodChanged, this, [this] {
        paintTabs();
        showMethodView();
    });
    showMethodView();

    PosMainContent::Options frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
}

QList<ESplitMethod> SplitCheckPage2::offeredMethods(const Order* order)
{
    if (order && order->isCustom.value_or(false)) return {ESplitMethod::custom};
    QList<ESplitMethod> methods{ESplitMethod::evenly};
    // The shared seat and at least two guest seats.
    if (order && order->seatList.size() > 2) methods.append(ESplitMethod::seat);
    methods.append(ESplitMethod::item);
    // An order already in a split group is not split by amount again.
    if (!order || order->orderGroupID.value_or(QString()).isEmpty()) methods.append(ESplitMethod::custom);
    return methods;
}

QString SplitCheckPage2::methodName(ESplitMethod method)
{
    switch (method) {
        case ESplitMethod::evenly:
            return QStringLiteral("evenly");
        case ESplitMethod::seat:
            return QStringLiteral("seat");
        case ESplitMethod::item:
            return QStringLiteral("item");
        case ESplitMethod::custom:
            return QStringLiteral("custom");
    }
    return {};
}

QWidget* SplitCheckPage2::_tabHeader(ESplitMethod method)
{
    auto* tab = new QPushButton;
    tab->setObjectName(QStringLiteral("SplitCheckTab_") + methodName(method));
    tab->setCursor(Qt::PointingHandCursor);
    tab->setFlat(true);
    tab->setMinimumWidth(w(180));
    tab->setFixedHeight(h(56));
    setKind(tab, "splitCheckTab");
    connect(tab, &QPushButton::clicked, this, [this, method] { m_state->setSplitMethod(method); });
    m_tabs.append(tab);
    return tab;
}

void SplitCheckPage2::paintTabs()
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        const bool chosen = m_methods[i] == m_state->splitMethod();
        m_tabs[i]->setProperty("chosen", chosen);
        setTextSize(m_tabs[i], 22, chosen ? QFont::Bold : QFont::Normal);
        setLookState(m_tabs[i], chosen ? "selected" : "");
    }
}

void SplitCheckPage2::showMethodView()
{
    // Each method's view starts afresh whenever its tab is chosen.
    delete m_view;
    const OrderPtr held = container().read(takingOrderProvider);
    QWidget* view = nullptr;
    switch (m_state->splitMethod()) {
        case ESplitMethod::evenly:
            m_state->setEvenlyCount(int(std::max<qint64>(2, held ? held->numOfGuest : 0)));
            view = new SplitEvenlyView(context(), m_state, this);
            break;
        case ESplitMethod::seat:
            view = new SplitSeatView(context(), this);
            break;
        case ESplitMethod::item:
            view = new SplitDishView(context(), m_state, this);
            break;
        case ESplitMethod::custom:
            m_state->setCustomAmounts({});
            view = new SplitCustomView(context(), m_state, this);
            break;
    }
    m_view = view;
    m_viewArea->addWidget(view);
}

void SplitCheckPage2::retranslate()
{
    for (int i = 0; i < m_tabs.size(); ++i) m_tabs[i]->setText(text(tabKey(m_methods[i])));
    m_printLabel->setText(text(QStringLiteral("confirmSplitPrint")));
    m_confirmLabel->setText(text(QStringLiteral("confirmSplit")));
}

void SplitCheckPage2::applyTheme(const AppTheme& theme)
{
    Q_UNUSED(theme);
    paintTabs();
}

// ---- confirming ----

QCoro::Task<bool> SplitCheckPage2::sendSplit()
{
    switch (m_state->splitMethod()) {
        case ESplitMethod::evenly: {
            auto request = refusedOnFailure(SplitOrderService::evenlySplit(m_state->evenlyCount()));
            const bool done = co_await guarded(request);
            co_return done;
        }
        case ESplitMethod::seat: {
            auto request = refusedOnFailure(SplitOrderService::seatSplit());
            const bool done = co_await guarded(request);
            co_return done;
        }
        case ESplitMethod::custom: {
            // Cents become the order server's numbers here, at the boundary.
            QList<double> amounts;
            for (qint64 cents : m_state->customAmounts()) amounts.append(Cents::toAmount(cents));
            auto request = refusedOnFailure(SplitOrderService::custom(amounts));
            const bool done = co_await guarded(request);
            co_return done;
        }
        case ESplitMethod::item: {
            const OrderPtr held = container().read(takingOrderProvider);
            const QList<SplitOrderTrackerDto> checks = m_state->splitChecks();
            if (held && !ItemSplitCoverage::of(*held, checks).complete()) {
                auto* dialog = new NoticeDialog(context(), text(QStringLiteral("dialog.notice")),
                                                text(QStringLiteral("invalidSplitOrder")), QStringLiteral("No"),
                                                QStringLiteral("Yes"));
                dialog->setDismissible(false);
                auto asking = dialog->ask();
                const auto answer = co_await guarded(asking);
                if (!answer || !*answer) co_return false;
            }
            auto request = refusedOnFailure(SplitOrderService::itemSplit(ItemSplitCoverage::requests(checks)));
            const bool done = co_await guarded(request);
            co_return done;
        }
    }
    co_return false;
}

QCoro::Task<> SplitCheckPage2::printSplitGroup()
{
    QPointer<SplitCheckPage2> self(this);
    auto taking = container().notifier(takingOrderProvider);
    // The split itself leaves the held order as it was: this is the order from before it.
    const OrderPtr before = container().read(takingOrderProvider);
    const QString beforeId = before ? before->id : QString();
    QString group = before ? before->orderGroupID.value_or(QString()) : QString();
    if (group.isEmpty()) group = beforeId;

    auto listing = OrderApi().getSplitOrders(group);
    const QList<SimpleOrder> orders =
        co_await listing;  // unguarded: through a pointer; the held order is put back once the page went (self)
    for (const SimpleOrder& check : orders) {
        if (!self) co_return;
        std::optional<Order> whole;
        try {
            auto fetching = OrderApi().getOrderById(check.id);
            whole = co_await fetching;  // unguarded: through a pointer; the held order is put back once the page went
                                        // (self)
        } catch (const std::exception&) {
            whole.reset();  // reported by the order-server client; the other checks still print
        }
        if (!whole) continue;
        auto printing = PrinterService::printOrder(*whole);
        co_await printing;  // unguarded: through a pointer; the held order is put back once the page went (self)
        auto locking = taking->subscribeToOrder(whole->id);
        co_await locking;  // unguarded: through a pointer; the held order is put back once the page went (self)
        auto marking = PartyApi().checkRequested();
        co_await marking;  // unguarded: through a pointer; the held order is put back once the page went (self)
    }
    auto restoring = taking->subscribeToOrder(beforeId);
    co_await restoring;  // unguarded: through a pointer; the held order is put back once the page went (self)
}

QCoro::Task<> SplitCheckPage2::_confirmSplitOnClicked(bool doPrint)
{
    auto sending = sendSplit();
    const bool split = co_await guarded(sending);
    if (!split) co_return;

    auto taking = container().notifier(takingOrderProvider);
    // The mask goes whatever happens below; a failure has been reported by then.
    BusyHold busy =
        overlays().holdBusy(LoadingRequest{text(QStringLiteral("pleaseWait")), LoadingMask::Black, std::nullopt});

    if (doPrint) {
        auto printing = printSplitGroup();
        co_await guarded(printing);
    }
    auto reloading = taking->getOrderFromOrvo();
    co_await guarded(reloading);
    busy.release();
    // A payment page the split was opened from would stay below and go on answering the held
    // order's events with the checks as they were before the split.
    router().replaceWithOpener(QStringLiteral("/payment"), QStringLiteral("PaymentRoute"));
}
