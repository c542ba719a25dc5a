#include "ui/general/landscape_pos/pages/customer_facing_display/customer_facing_display_page.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "models/record_impl.h"
#include "platform/run_for.h"
#include "services/customer_display/card_run.h"
#include "services/customer_display/display_card_charge.h"
#include "services/customer_display/display_window_link.h"
#include "services/flows/card_sale.h"
#include "services/flows/customer_display_amounts.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/customer_facing_display/card_run_page.h"
#include "ui/general/landscape_pos/widgets/customer_display/ad_images.h"
#include "ui/general/landscape_pos/widgets/customer_display/cfd_order_widgets.h"
#include "ui/general/landscape_pos/widgets/customer_display/display_headers.h"
#include "ui/kit/icons.h"
#include "ui/kit/style.h"
#include "utils/log_service.h"

namespace {

constexpr int kCardGlyph = 0xF351;
constexpr double kFooterHeight = 70;

std::optional<Order> orderOf(const std::optional<QString>& argument)
{
    if (!argument) return std::nullopt;
    try {
        // Read straight from the text, as the order server's answers are: an order of a few
        // hundred lines built as a JSON tree first took longer than drawing it.
        const QByteArray text = argument->toUtf8();
        Order order;
        if (!kv::readRecordText(text.constData(), std::size_t(text.size()), kv::readableBytes(text), typeid(Order),
                                &kv::domInto<Order>, &order))
            return std::nullopt;
        return order;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("customer display: the order cannot be read: ") + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

QWidget* whitePanel(const QString& name)
{
    auto* panel = new QWidget;
    panel->setObjectName(name);
    setKind(panel, "panel");
    panel->setAttribute(Qt::WA_StyledBackground);
    return panel;
}

}  // namespace

CustomerFacingDisplayPage::CustomerFacingDisplayPage(const PageContext& context, QStringList adImageUrls)
    : Page(context), m_adImageUrls(std::move(adImageUrls))
{
    setObjectName(QStringLiteral("CustomerFacingDisplayPage"));
    setKind(this, "panel");
    setAttribute(Qt::WA_StyledBackground);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    container()
        .read(displayWindowLinkProvider)
        ->setListener(this, [this](const QString& method, const std::optional<QString>& argument) {
            return onEventFromWindow(method, argument);
        });
    // The store's display type sets the order view's text sizes once its configuration is in.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) {
        if (m_view == View::Order) redraw();
    });
    redraw();
    // After the first frame: this window's own copy of the store configuration.
    QTimer::singleShot(0, this, [this] {
        // The order server's, or the configuration that ships with the program.
        run([container = &container()] { return container->notifier(dataServiceProvider)->loadStore(); }, {}, {},
            {.what = QStringLiteral("customer display configuration")});
    });
}

CustomerFacingDisplayPage::~CustomerFacingDisplayPage()
{
    container().read(displayWindowLinkProvider)->removeListener(this);
}

CustomerFacingDisplaySecondaryPage* CustomerFacingDisplayPage::cardRun() const
{
    return m_cardRun;
}

QString CustomerFacingDisplayPage::onEventFromWindow(const QString& method, const std::optional<QString>& argument)
{
    const QString reply =
        QStringLiteral("Hello from window %1").arg(container().read(displayWindowLinkProvider)->windowId());
    if (method == QLatin1String("update_settings")) {
        try {
            const Json json = Json::parse(argument.value_or(QString()).toStdString());
            // Window 0 stored its settings in the same file before it sent them: written again (under
            // the file's lock, and synced) only when this window holds others.
            if (json.is_object()) {
                const PosTerminalSetting setting = PosTerminalSetting::fromJson(json);
                if (LocalStorage::posTerminalSetting() != setting) LocalStorage::setPosTerminalSetting(setting);
            }
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("customer display: the terminal settings cannot be read: ") +
                              QString::fromUtf8(e.what()));
        }
        return reply;
    }
    m_message = MessageItem{argument, method};
    // Read once per message; a redraw for a new theme or configuration reuses it.
    const bool carriesOrder = method == QLatin1String("order") || method == QLatin1String("credit_card_payment");
    m_order = carriesOrder ? orderOf(m_message.content) : std::nullopt;
    if (method == QLatin1String("order") && m_order && m_view == View::Order && m_orderColumn && m_orderBody)
        showNextOrder(*m_order);
    else
        redraw();
    return reply;
}

void CustomerFacingDisplayPage::applyTheme(const AppTheme&)
{
    if (!settingUp()) redraw();
}

void CustomerFacingDisplayPage::redraw()
{
    const QString& method = m_message.method;

    // A card run on screen keeps its state when window 0 sends it the order again.
    if (method == QLatin1String("credit_card_payment") && m_view == View::CardRun && m_cardRun && m_order) {
        m_cardRun->setOrder(*m_order);
        return;
    }

    // A run replaced while its card may be charged: recorded, or handed to window 0, without it.
    if (m_cardRun && m_cardRun->holdsCharge())
        runFor(&container(), m_cardRun->settleWithoutPage(), {}, {}, {.what = QStringLiteral("display card left")});
    m_cardRun = nullptr;
    if (m_ads) m_ads->setParent(nullptr);
    if (m_body) {
        m_layout->removeWidget(m_body);
        m_body->hide();  // gone from the screen now, deleted at the next turn of the loop
        m_body->deleteLater();
    }
    QWidget* body = nullptr;
    if (method == QLatin1String("swipe_card")) {
        m_view = View::SwipeCard;
        body = buildSwipeCard();
    } else if (method == QLatin1String("credit_card_payment") && m_order) {
        m_view = View::CardRun;
        body = buildCardRun(*m_order);
    } else if (method == QLatin1String("order") && m_order) {
        m_view = View::Order;
        body = buildOrder(*m_order);
    } else {
        // "reset", the start, a name the display does not know, or an order it cannot read.
        m_view = View::Idle;
        body = buildIdle();
    }
    m_body = body;
    m_layout->addWidget(body);
    // Shown now, not at the next turn of the loop: the frame without the old view and the one
    // with the new come as one paint.
    if (isVisible()) body->show();
    if (m_ads && !m_ads->parent()) {
        m_ads->deleteLater();
        m_ads = nullptr;
    }
}

QWidget* CustomerFacingDisplayPage::ads()
{
    if (m_adImageUrls.isEmpty()) return nullptr;
    if (!m_ads) m_ads = new AdImages(m_adImageUrls, AdImages::Form::Paged);
    return m_ads;
}

QWidget* CustomerFacingDisplayPage::buildIdle()
{
    QWidget* panel = whitePanel(QStringLiteral("CustomerFacingDisplayIdle"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget* pictures = ads()) {
        layout->addWidget(pictures);
        pictures->show();
    }
    return panel;
}

QWidget* CustomerFacingDisplayPage::buildOrder(const Order& order)
{
    QWidget* page = whitePanel(QStringLiteral("CustomerFacingDisplayOrder"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SecondaryScreenHeader(theme(), page));

    QWidget* body = whitePanel(QStringLiteral("CustomerFacingDisplayOrderBody"));
    auto* stack = new QGridLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* content = new QWidget(body);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto data = storeData();
    const std::optional<int> displayType =
        data && data->posDisplaySetting ? data->posDisplaySetting->customerDisplayType : std::nullopt;
    m_orderColumn = new CFDOrderPreviewWidget(context(), order, theme(), displayType, content);
    row->addWidget(m_orderColumn);
    if (QWidget* pictures = ads()) {
        row->addWidget(pictures, 1);
        pictures->show();
    } else {
        row->addStretch(1);
    }
    contentColumn->addLayout(row, 1);
    contentColumn->addWidget(new CFDFooterWidget(theme(), kFooterHeight, content));
    stack->addWidget(content, 0, 0);
    m_orderBody = body;
    m_completion = nullptr;
    showCompletion(order);
    column->addWidget(body, 1);
    return page;
}

void CustomerFacingDisplayPage::showNextOrder(const Order& order)
{
    m_orderColumn->setOrder(order);
    showCompletion(order);
}

void CustomerFacingDisplayPage::showCompletion(const Order& order)
{
    delete m_completion;
    if (!orderPaid(order)) return;
    m_completion =
        new CFDOrderCompleteWidget(theme(), QStringLiteral("#") + order.getOrderNumber(), order.totalAmount,
                                   order.paidAmount, order.getPaymentString(), order.changeAmount, m_orderBody);
    static_cast<QGridLayout*>(m_orderBody->layout())->addWidget(m_completion, 0, 0);
    if (m_orderBody->isVisible()) m_completion->show();
}

QWidget* CustomerFacingDisplayPage::buildSwipeCard()
{
    QWidget* page = whitePanel(QStringLiteral("CustomerFacingDisplaySwipeCardPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SecondaryScreenSecondaryHeader(theme(), QStringLiteral("Credit Card"), page));
    column->addStretch(1);
    auto* icon = new QLabel(page);
    icon->setObjectName(QStringLiteral("CustomerFacingDisplaySwipeCardIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(icons::korGlyph(kCardGlyph, h(108), theme().primary));
    column->addWidget(icon);
    auto* text = new QLabel(QStringLiteral("Please swipe or insert your card"), page);
    text->setObjectName(QStringLiteral("CustomerFacingDisplaySwipeCardText"));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    setTextSize(text, 32, QFont::DemiBold);
    column->addWidget(text);
    column->addStretch(1);
    return page;
}

QWidget* CustomerFacingDisplayPage::buildCardRun(const Order& order)
{
    // The window's sale of the order: a new run settles what an earlier one left (an approval not
    // yet recorded) instead of charging again.
    auto* run = new CustomerFacingDisplaySecondaryPage(context(), order, displaycard::saleFor(container(), order.id));
    m_cardRun = run;
    return run;
}
