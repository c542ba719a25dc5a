#include "ui/general/landscape_pos/widgets/reload_pos_request_popup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "services/http/api_service/data_api/data_api.h"
#include "services/orvo/data_service.h"
#include "services/orvo/staff_service.h"
#include "services/theme/theme_service.h"
#include "ui/general/landscape_pos/widgets/pos_frame_actions.h"
#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

namespace {

constexpr int kWidth = 500;
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 60;
constexpr double kButtonFont = 19;

// The reload itself: it runs for the window's router, since the popup is gone by the first step.
QCoro::Task<> reloadPos(PageContext context, NotifierHandle<DataService> data, NotifierHandle<PosThemeService> theme,
                        NotifierHandle<StaffService> staff)
{
    QPointer<OverlayHost> overlays(context.overlays);
    QPointer<Router> router(context.router);
    if (overlays) overlays->showReloadPos();
    // A failed fetch reports itself; the terminal is signed out and sent home all the same.
    auto fetching = data->getDataFromPos();
    co_await fetching;  // unguarded: not a member; a free function; the window only through its pointers
    auto refreshing = theme->refreshTheme();
    co_await refreshing;  // unguarded: not a member; a free function; the window only through its pointers
    auto signingOut = staff->setStaff(std::nullopt);
    co_await signingOut;  // unguarded: not a member; a free function; the window only through its pointers
    if (overlays) overlays->dismiss();
    if (!router) co_return;
    const auto current = router->current();
    if (current && current->name == QLatin1String("MainRoute")) co_return;
    // The order this terminal holds stays locked on the server unless it is given back first.
    context.container->read(releaseHeldOrderProvider)();
    router->replaceAll(RouteRequest::byName(QStringLiteral("MainRoute")));
}

}  // namespace

ReloadPosRequestPopup::ReloadPosRequestPopup(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("ReloadPosRequestPopup"));
    setDismissible(false);
    setKind(this, "card5");

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("ReloadPosRequestPopupTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    setTextLook(m_title, kit::black, 25, QFont::Bold);
    m_content = new QLabel(this);
    m_content->setObjectName(QStringLiteral("ReloadPosRequestPopupContent"));
    m_content->setWordWrap(true);
    setTextLook(m_content, kit::black, 25);

    // The colours of the theme in force now; they stay while the popup is open.
    const QColor primary = container().read(appThemeProvider).primary;
    auto button = [&](const QString& name, bool filled, std::function<void()> action) {
        ButtonOptions o;
        o.width = w(kButtonWidth);
        o.height = h(kButtonHeight);
        o.fontSize = kButtonFont;
        o.radius = 5;
        o.color = filled ? primary : kit::white;
        o.borderColor = filled ? primary : kit::outlineGrey;
        o.textColor = filled ? kit::white : primary;
        o.action = std::move(action);
        auto* made = new Button(o, this);
        made->setObjectName(name);
        return made;
    };
    m_cancel = button(QStringLiteral("ReloadPosRequestPopupCancelButton"), false,
                      [this] { Debouncer::run(kDebounceTag, kDebounceMs, this, [this] { cancel(); }); });
    m_confirm = button(QStringLiteral("ReloadPosRequestPopupConfirmButton"), true,
                       [this] { Debouncer::run(kDebounceTag, kDebounceMs, this, [this] { confirm(); }); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, h(32), 0, h(16));
    column->setSpacing(0);
    column->addWidget(m_title);
    auto* block = new QVBoxLayout;
    block->setContentsMargins(w(32), h(16), w(32), h(16));
    block->setSpacing(h(16));
    block->addWidget(m_content);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addStretch(1);
    row->addWidget(m_confirm);
    row->addStretch(1);
    block->addLayout(row);
    column->addLayout(block);

    m_countdown = uiClock()->start("reloadCountdown", kTickMs, true, [this] { tick(); });
    // Closed any other way (a new page stack took it away): nothing is reloaded or declined.
    connect(this, &Overlay::finished, this, [this] { stopCountdown(); });
}

ReloadPosRequestPopup::~ReloadPosRequestPopup() = default;

bool ReloadPosRequestPopup::isCounting() const
{
    return m_countdown && m_countdown->isActive();
}

QSize ReloadPosRequestPopup::sizeHint() const
{
    return sizeForWidth(w(kWidth));
}

void ReloadPosRequestPopup::tick()
{
    if (m_secondsLeft > 0) {
        --m_secondsLeft;
        retranslate();
        return;
    }
    Debouncer::run(kDebounceTag, kDebounceMs, this, [this] { confirm(); });
}

void ReloadPosRequestPopup::stopCountdown()
{
    if (m_countdown) m_countdown->cancel();
}

void ReloadPosRequestPopup::confirm()
{
    if (isFinished()) return;
    stopCountdown();
    const PageContext where = context();
    auto data = container().notifier(dataServiceProvider);
    auto theme = container().notifier(posThemeServiceProvider);
    auto staff = container().notifier(staffServiceProvider);
    finish();
    if (!where.router) return;
    runFor(where.router, [where, data, theme, staff] { return reloadPos(where, data, theme, staff); }, {}, {},
           {.what = QStringLiteral("reload"), .container = where.container});
}

void ReloadPosRequestPopup::cancel()
{
    if (isFinished()) return;
    stopCountdown();
    // Not waited for; a failure is logged by the request family. The request belongs to the
    // window, not to this popup, which closes at once.
    if (auto* router = context().router)
        runFor(router, [api = std::make_shared<DataApi>()] { return api->cancelReload(); }, {}, {},
               {.what = QStringLiteral("cancel reload"), .container = context().container});
    finish();
}

void ReloadPosRequestPopup::retranslate()
{
    m_title->setText(text(QStringLiteral("pos.reloadRequestPopup.title")));
    m_content->setText(text(QStringLiteral("pos.reloadRequestPopup.content")));
    m_cancel->setLabel(text(QStringLiteral("pos.reloadRequestPopup.cancel")));
    m_confirm->setLabel(text(QStringLiteral("pos.reloadRequestPopup.confirm")) + QStringLiteral("(") +
                        QString::number(m_secondsLeft) + QStringLiteral(" s)"));
}
