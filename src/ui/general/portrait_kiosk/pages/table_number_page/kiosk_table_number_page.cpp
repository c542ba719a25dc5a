/*
 * Lets the guest key in the number of a table stand and then sends them on to payment. The number
 * pad feeds onKey, which edits m_number and copies it to the read-only field, so m_number is what
 * counts and the field only shows it. Confirm stores a non-empty number on the order through the
 * order service and then routes by the order's current state; an empty or refused number does not
 * stop the guest from paying.
 */
#include "ui/general/portrait_kiosk/pages/table_number_page/kiosk_table_number_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "services/orvo/order_service.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_checkout_routing.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "ui/shell/router.h"
#include "utils/assets.h"

KioskTableNumberPage::KioskTableNumberPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("KioskTableNumberPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TopAd(storeData().get(), this));
    column->addStretch(1);
    m_title = kiosklook::label(this, QStringLiteral("KioskTableNumberPageTitle"), 60, QFont::Bold, kit::black87,
                               Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    column->addSpacing(h(40));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("KioskTableNumberPagePicture"));
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap stand(assetPath(QStringLiteral("images/grabNumber.png")));
    // If the picture cannot be loaded the label stays empty and the page works without it.
    if (!stand.isNull())
        picture->setPixmap(stand.scaled(w(400), h(400), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(picture);
    column->addSpacing(h(40));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("KioskTableNumberPageNumber"));
    // Read-only and without focus, so the text changes only through onKey and cannot drift from
    // m_number.
    m_field->setReadOnly(true);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->setFixedSize(w(600), h(140));
    setKind(m_field, "outlinedField");
    setTextSize(m_field, 60, QFont::Bold);
    column->addWidget(m_field, 0, Qt::AlignHCenter);
    column->addSpacing(h(60));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(w(40));
    buttons->addStretch(1);
    const ButtonOptions back = kiosklook::outlinedButton(w(360), h(110), 40, kit::black, [this] { router().pop(); });
    m_back = new Button(back, this);
    m_back->setObjectName(QStringLiteral("KioskTableNumberPageBack"));
    // Starts as a copy of the back button's options to share its size and font. The action has to
    // be replaced along with the colours, or confirm would also pop the page.
    ButtonOptions confirm = back;
    confirm.color = currentTheme().primaryDark;
    confirm.borderColor = currentTheme().primaryDark;
    confirm.textColor = kit::white;
    confirm.action = [this] { _confirmClick(); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("KioskTableNumberPageConfirm"));
    buttons->addWidget(m_back);
    buttons->addWidget(m_confirm);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    auto* pad = new NumberKeyPad([this](const VirtualNumberKey& key) { onKey(key); }, this);
    pad->setObjectName(QStringLiteral("KioskTableNumberPagePad"));
    column->addWidget(pad);
}

void KioskTableNumberPage::retranslate()
{
    m_title->setText(text(QStringLiteral("kiosk.tracking.title")));
    setTextColour(m_title, theme().primary);
    m_field->setPlaceholderText(text(QStringLiteral("kiosk.tracking.number")));
    m_back->setLabel(text(QStringLiteral("back")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

// Applies one pad key to the number. Keys "1", "2" and backspace leave "1"; a key that is neither
// text nor backspace changes nothing.
void KioskTableNumberPage::onKey(const VirtualNumberKey& key)
{
    if (key.keyType == VirtualNumberKeyType::string && key.text) {
        // The length is tested before adding, so once kMaxDigits is reached further digits are
        // ignored while backspace still works.
        if (m_number.size() >= kMaxDigits) return;
        m_number += *key.text;
    } else if (key.keyType == VirtualNumberKeyType::action && key.actionResponse == VirtualNumberKeyAction::backspace) {
        // Chopping an empty string does nothing, so backspace needs no check of its own.
        m_number.chop(1);
    } else {
        return;
    }
    m_field->setText(m_number);
}

void KioskTableNumberPage::_confirmClick()
{
    if (m_confirming) return;
    run([this] { return confirm(); }, {}, {}, {.what = QStringLiteral("kiosk table number")});
}

QCoro::Task<> KioskTableNumberPage::confirm()
{
    m_confirming = true;
    // The number is optional: with nothing typed, no request is made and the guest goes straight
    // to payment.
    if (!m_number.isEmpty()) {
        auto storing = container().notifier(orderServiceProvider)->trackingNumber(m_number);
        try {
            co_await guarded(storing);
        } catch (const std::exception&) {
            // A number the server refuses is not asked again: the guest goes on to pay.
        }
    }
    // Read only after the storing has ended, so routing sees the order as the service holds it by
    // then.
    const Order order = container().notifier(orderServiceProvider)->state();
    auto routing = kioskcheckoutui::routeToPayment(context(), order);
    co_await guarded(routing);
    // Cleared once routing is done, so a guest who comes back to this page can change the number
    // and confirm again.
    m_confirming = false;
}
