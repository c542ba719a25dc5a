/*
 * Lets the customer key in a short number on an on-screen keypad, records it on the order and then
 * moves on to payment. The text field is the only store for what is typed: the keypad callback
 * edits it and confirm() reads it. confirm() first tries to record the number, then chooses the
 * payment route from the store's cash setting and the terminal's card setting. m_confirming stops
 * a second press of the button while that is under way.
 */
#include "ui/general/tablet_order/pages/tracking_number_page/tablet_order_tracking_number_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "models/orvo/data/data.h"
#include "providers/device_mode_providers.h"
#include "services/orvo/order_service.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "ui/shared_widgets/simple_header.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"

TabletOrderTrackingNumberPage::TabletOrderTrackingNumberPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TabletOrderTrackingNumberPage"));
    setKind(this, "panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new LandscapeModeSimpleHeader(
        text(QStringLiteral("kiosk.tracking.header")), [this] { router().pop(); }, this);
    header->setObjectName(QStringLiteral("TrackingNumberPageHeader"));
    header->applyTheme(currentTheme().primary);
    column->addWidget(header);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addStretch(1);
    m_title = tablet_payment::centredText(this, QStringLiteral("TrackingNumberPageTitle"), 40, QFont::Bold);
    setTextColour(m_title, currentTheme().primary);
    left->addWidget(m_title);
    left->addSpacing(h(50));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("TrackingNumberPageField"));
    // Read-only and without focus, so the keypad callback is what changes the text while the page
    // is open.
    m_field->setReadOnly(true);
    // QLineEdit cuts text set from code to this length too, so a stored number is shown with at
    // most 11 characters. Typing stops earlier, at kMaxTyped.
    m_field->setMaxLength(11);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFixedWidth(w(600));
    m_field->setFocusPolicy(Qt::NoFocus);
    setKind(m_field, "textInput");
    setTextSize(m_field, 37, QFont::DemiBold);
    m_field->setText(container().read(orderServiceProvider).trackingNumber.value_or(QString()));
    left->addWidget(m_field, 0, Qt::AlignHCenter);
    left->addStretch(1);
    body->addLayout(left, 1);

    NumberKeyGrid::Look look;
    look.keyHeight = r(150);
    look.keyWidth = r(150);
    look.spacing = r(40);
    look.digit.radius = 50;
    look.backspace.iconSize = r(80);
    look.backspace.iconColor = kit::black54;
    look.backspace.backgroundColor = kit::white;
    const VirtualNumberKeyRows rows{
        {VirtualNumberKey::digit("1"), VirtualNumberKey::digit("2"), VirtualNumberKey::digit("3")},
        {VirtualNumberKey::digit("4"), VirtualNumberKey::digit("5"), VirtualNumberKey::digit("6")},
        {VirtualNumberKey::digit("7"), VirtualNumberKey::digit("8"), VirtualNumberKey::digit("9")},
        {VirtualNumberKey::blank(), VirtualNumberKey::digit("0"),
         VirtualNumberKey::action(VirtualNumberKeyAction::backspace)}};
    auto* keys = new NumberKeyGrid(
        rows,
        [this](const VirtualNumberKey& key) {
            // With "1234" in the field a 5 gives "12345", and a further digit is ignored because
            // the length is no longer below 5. Backspace on an empty field does nothing, and the
            // blank key matches neither branch.
            const QString typed = m_field->text();
            if (key.keyType == VirtualNumberKeyType::string && key.text) {
                // Only short numbers grow; a longer stored one can only be shortened.
                if (typed.size() < kMaxTyped) m_field->setText(typed + *key.text);
            } else if (key.actionResponse == VirtualNumberKeyAction::backspace && !typed.isEmpty()) {
                m_field->setText(typed.left(typed.size() - 1));
            }
        },
        look, this);
    keys->setObjectName(QStringLiteral("TrackingNumberPageKeyboard"));
    auto* right = new QVBoxLayout;
    right->setContentsMargins(w(200), h(200), w(200), h(200));
    right->addWidget(keys, 0, Qt::AlignCenter);
    body->addLayout(right, 1);
    column->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(w(60), 0, w(60), h(25));
    bottom->addStretch(1);
    ButtonOptions confirmLook;
    confirmLook.width = w(400);
    confirmLook.height = h(150);
    confirmLook.radius = 8;
    confirmLook.fontSize = 44;
    confirmLook.fontWeight = QFont::Bold;
    confirmLook.color = currentTheme().primaryDark;
    confirmLook.action = [this] {
        // The flag is tested here and set inside confirm(), so code that calls confirm() directly
        // has to do its own check.
        if (!m_confirming) run([this] { return confirm(); });
    };
    m_confirm = new Button(confirmLook, this);
    m_confirm->setObjectName(QStringLiteral("TrackingNumberPageConfirm"));
    bottom->addWidget(m_confirm);
    column->addLayout(bottom);
}

QCoro::Task<> TabletOrderTrackingNumberPage::confirm()
{
    m_confirming = true;
    const QString number = m_field->text();
    // An empty field records nothing and goes straight to payment; it does not clear a number the
    // order already has.
    if (!number.isEmpty()) {
        auto recording = container().notifier(orderServiceProvider)->trackingNumber(number);
        try {
            co_await guarded(recording);
        } catch (const std::exception& e) {
            // The order keeps its earlier number; payment goes on.
            LogService::info(QStringLiteral("tracking number not recorded: ") + QString::fromUtf8(e.what()));
        }
    }
    const auto data = storeData();
    // Missing store data, a missing self-order setting and an unset cash option all count as cash
    // not accepted, which leads to the card page.
    const bool cash = data && data->selfOrderSetting && data->selfOrderSetting->acceptCashPmt.value_or(false);
    if (!cash) {
        // Released before the push, or the button would stay dead for a customer who comes back to
        // this page.
        m_confirming = false;
        router().push(QStringLiteral("/cc-payment"));
        co_return;
    }
    // Cash is accepted from here on. If cards are too, the customer chooses on the payment page;
    // with cash alone there is nothing to choose and the order is settled at once.
    if (container().read(tabletOrderModeProvider).acceptCreditCardPayment) {
        m_confirming = false;
        router().push(QStringLiteral("/payment"));
        co_return;
    }
    LogService::info(QStringLiteral("cash payment pressed on payment page"));
    // m_confirming stays set during the settlement, so another press cannot start a second one.
    auto settling = tablet_payment::settleInCash(context(), QStringLiteral("/home"));
    co_await guarded(settling);
    m_confirming = false;
}

void TabletOrderTrackingNumberPage::retranslate()
{
    // The constructor makes these three without their texts, so they are filled here. The typed
    // number is left alone, since only the placeholder is translated.
    m_title->setText(text(QStringLiteral("kiosk.tracking.title")));
    m_field->setPlaceholderText(text(QStringLiteral("kiosk.tracking.number")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}
