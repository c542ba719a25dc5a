/*
 * Builds two dialogs as scaled card columns of a wrapping text over one button. The constructors
 * create the labels without wording; retranslate fills it in, so a change of language only needs
 * that call. The idle prompt answers through its overlay, while the closed-order notice runs a
 * callback and redraws its countdown from a timer.
 */
#include "ui/general/tablet_order/widgets/tablet_order_alerts.h"

#include <QBoxLayout>
#include <QLabel>

#include "providers/event_clock.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"

TabletIdlePrompt::TabletIdlePrompt(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("TabletIdlePrompt"));
    auto* column = cardColumn({w(30), h(40), w(30), h(40)}, h(30));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("TabletIdlePromptText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    setTextSize(m_text, 36);
    setTextColour(m_text, currentTheme().textSelection);
    column->addWidget(m_text, 1);
    ButtonOptions yes;
    yes.height = h(90);
    yes.width = w(300);
    yes.color = kit::white;
    yes.textColor = currentTheme().primary;
    yes.borderColor = currentTheme().primary;
    yes.fontSize = 32;
    yes.action = [this] { answer(true); };
    m_yes = new Button(yes, this);
    m_yes->setObjectName(QStringLiteral("TabletIdlePromptYes"));
    column->addWidget(m_yes, 0, Qt::AlignHCenter);
}

QSize TabletIdlePrompt::sizeHint() const
{
    return {w(500), h(300)};
}

void TabletIdlePrompt::retranslate()
{
    m_text->setText(text(QStringLiteral("kiosk.youThere")));
    m_yes->setLabel(text(QStringLiteral("yes")));
}

OrderClosedAlert::OrderClosedAlert(const PageContext& context, std::function<void()> onOk)
    : OverlayOf(context), m_onOk(std::move(onOk))
{
    setObjectName(QStringLiteral("OrderClosedAlert"));
    auto* column = cardColumn({w(40), h(50), w(40), h(50)}, h(40));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("OrderClosedAlertText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    setTextSize(m_text, 40);
    setTextColour(m_text, currentTheme().textSelection);
    column->addWidget(m_text, 1);
    ButtonOptions ok;
    ok.height = h(100);
    ok.width = w(300);
    ok.fontSize = 34;
    // Pressing OK only runs the callback; closing is left to whoever supplied it, and an empty
    // callback makes the press do nothing.
    ok.action = [this] {
        if (m_onOk) m_onOk();
    };
    m_ok = new Button(ok, this);
    m_ok->setObjectName(QStringLiteral("OrderClosedAlertOk"));
    column->addWidget(m_ok, 0, Qt::AlignHCenter);
    m_countdown = uiClock()->start("orderClosedCountdown", 1000, true, [this] { tick(); });
}

OrderClosedAlert::~OrderClosedAlert()
{
    // The timer's action captures this, so it has to be cancelled before the object goes, or a
    // later tick would reach a destroyed alert.
    if (m_countdown) m_countdown->cancel();
}

QSize OrderClosedAlert::sizeHint() const
{
    return {w(800), h(400)};
}

void OrderClosedAlert::tick()
{
    // Stops at zero: from 5 the label runs 4, 3, 2, 1, 0 and then stays at "OK (0s)". Reaching
    // zero neither closes the alert nor runs the callback.
    if (m_seconds > 0) --m_seconds;
    retranslate();
}

void OrderClosedAlert::retranslate()
{
    m_text->setText(text(QStringLiteral("kiosk.orderClosed")));
    m_ok->setLabel(QStringLiteral("OK (") + QString::number(m_seconds) + QStringLiteral("s)"));
}
