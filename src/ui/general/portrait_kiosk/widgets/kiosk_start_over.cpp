#include "ui/general/portrait_kiosk/widgets/kiosk_start_over.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>

#include "platform/run_for.h"
#include "providers/self_order_window.h"
#include "providers/shared_state_providers.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_dialogs.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/kit/guarded.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/language_switch.h"
#include "ui/shell/role_window.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

QCoro::Task<> voidedUnlessMoney(QPointer<ProviderContainer> container, QString reason)
{
    if (!container) co_return;
    auto abandoning = selforder::abandon(selfOrderWindow(*container), selforder::kioskSteps(), {},
                                         {.guestOrdering = true, .voidReason = std::move(reason), .guestAsked = true});
    co_await abandoning;  // unguarded: not a member; a free task over the window's container, checked inside
}

}  // namespace

namespace kioskstartover {

void resetToMain(const PageContext& context)
{
    context.router->replaceAll(kioskroute::kMain);
    switchInterfaceLanguage(RoleWindow::primary(), QStringLiteral("en_US"));
    context.container->notifier(languageCodeProvider)->setLanguageCode(1);
}

QCoro::Task<> cancelOrder(PageContext context)
{
    ProviderContainer* container = context.container;
    auto* dialog =
        new KioskConfirmDialog(context, QStringLiteral("kiosk.menu.deleteWholeOrder"), [container]() -> QCoro::Task<> {
            // Money first: an order holding an approval is never voided. The task keeps its own
            // copies of what it needs, whatever becomes of the dialog.
            return voidedUnlessMoney(container, QStringLiteral("kiosk cancel by user"));
        });
    auto asking = showPortraitKioskExclusiveDialog(dialog);
    const std::optional<bool> answer =
        co_await asking;  // unguarded: not a member; a free function over the window's parts
    if (answer && *answer) resetToMain(context);
}

}  // namespace kioskstartover

NewOrderButton::NewOrderButton(const PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("NewOrderButton"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    ButtonOptions o;
    o.height = qRound(kit::hf(100));
    o.width = qRound(kit::wf(400));
    o.fontSize = 34;
    o.action = [this] {
        if (!m_asking) runFor(this, [this] { return _newOrderClick(); });
    };
    m_button = new Button(o, this);
    m_button->setObjectName(QStringLiteral("NewOrderButtonButton"));
    m_button->setLabel(Translator::tr(QStringLiteral("kiosk.startNewOrder")));
    row->addWidget(m_button);
    row->addStretch(1);
}

void NewOrderButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_button->setLabel(Translator::tr(QStringLiteral("kiosk.startNewOrder")));
}

QCoro::Task<> NewOrderButton::_newOrderClick()
{
    m_asking = true;
    auto* dialog = new KioskConfirmDialog(m_context, QStringLiteral("kiosk.menu.deleteWholeOrder"));
    auto asking = showPortraitKioskExclusiveDialog(dialog);
    const std::optional<bool> answer = co_await guardedBy(this, asking);
    m_asking = false;
    if (!answer || !*answer) co_return;
    LogService::info(QStringLiteral("start new order click"));
    const PageContext context = m_context;
    // From the event loop, not from this button's await: its requests would end with the button,
    // which goes with the stack.
    ProviderContainer* container = context.container;
    QTimer::singleShot(0, container, [container] {
        runFor(container,
               selforder::abandon(selfOrderWindow(*container), selforder::kioskSteps(), {},
                                  {.guestOrdering = true, .guestAsked = true}),
               {}, {}, {.what = QStringLiteral("void on start over")});
    });
    kioskstartover::resetToMain(context);
}
