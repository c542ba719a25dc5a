#include "ui/shell/role_window.h"

#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QWindow>

#include "local_storage/device_role.h"
#include "platform/ui_feedback.h"
#include "services/http/interceptor/http_interceptor.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/page.h"
#include "ui/kit/role_sheet.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/touch_scroll.h"
#include "ui/shell/overlay_host.h"

namespace {
QPointer<RoleWindow> g_primary;
}

RoleWindow::RoleWindow(Role role, QSizeF designSize, std::vector<RouteEntry> routes,
                       const UiFeedbackFactory& uiFeedback, ProviderContainer* container, QWidget* parent)
    : QWidget(parent), m_role(role), m_designSize(designSize)
{
    setObjectName(QStringLiteral("RoleWindow"));
    if (!container) {
        m_ownContainer = std::make_unique<ProviderContainer>();
        container = m_ownContainer.get();
    }
    m_container = container;
    if (role != Role::None) m_container->set(windowRoleProvider, role);
    kit::setDesignSize(designSize);
    // Before any of the window's lists is polished: a finger drags them all.
    kit::installTouchScrolling();

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("RoleContent"));
    m_pages = new QStackedWidget(m_content);
    m_pages->setObjectName(QStringLiteral("PageStack"));
    m_overlays = new OverlayHost(m_content);
    m_router = new Router(
        std::move(routes), m_pages, [this] { return context(); }, this);
    // Dialogs belong to the pages under them: a new stack takes them away.
    connect(m_router, &Router::aboutToReplaceAll, m_overlays, &OverlayHost::closeAll);
    connect(m_router, &Router::routeChanged, m_overlays,
            [this] { m_overlays->setCurrentPage(m_router->currentPage()); });
    // The one way services reach the user: this window's overlays.
    if (uiFeedback) m_container->set(uiFeedbackProvider, uiFeedback(context()));

    // One sheet for every look in the window, made again when the theme or the scale changes.
    // It is first set when something is about to be polished against it (the window shown or
    // drawn, a page or overlay put in): the role root sets its theme after this constructor, and
    // each sheet set on the way would be parsed and matched for nothing.
    m_theme = m_container->watch(appThemeProvider, this, [this](const AppTheme& theme) {
        m_theme = theme;
        applyLooks();
    });
    m_pages->installEventFilter(this);
    m_overlays->installEventFilter(this);

    resize(designSize.toSize());
    if (!g_primary) {
        g_primary = this;
        HttpInterceptor::setUiContainer(m_container);
        HttpInterceptor::setLeaveUnsaid([] { failure_notice::spoke(); });
    }
}

RoleWindow::~RoleWindow()
{
    if (HttpInterceptor::uiContainer() == m_container) HttpInterceptor::setUiContainer(nullptr);
    // Pages and overlays watch the container: they go before it does.
    delete m_router;
    m_router = nullptr;
    delete m_content;
    m_content = nullptr;
}

PageContext RoleWindow::context() const
{
    return PageContext{m_container, m_router, m_overlays, m_role};
}

void RoleWindow::start()
{
    m_router->start();
}

RoleWindow* RoleWindow::primary()
{
    return g_primary.data();
}

void RoleWindow::showOnScreen()
{
    const QScreen* screen =
        windowHandle() && windowHandle()->screen() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        show();
        return;
    }
    const QRect whole = screen->geometry();
    const QRect place = placeOn(whole);
    setGeometry(place);
    if (place == whole)
        showFullScreen();
    else
        show();
}

void RoleWindow::looksNeeded()
{
    if (m_looksNeeded) return;
    m_looksNeeded = true;
    applyLooks();
}

void RoleWindow::applyLooks()
{
    if (!m_looksNeeded) return;
    LooksInputs inputs{m_theme, kit::designSize(), kit::screenSize()};
    if (m_looksMadeFrom == inputs) return;
    m_looksMadeFrom = std::move(inputs);
    QString sheet = styleSheetFor(m_theme, m_role);
    // Setting a sheet polishes every widget again: only when it changed.
    if (sheet != styleSheet()) setStyleSheet(sheet);
}

void RoleWindow::setVisible(bool visible)
{
    // Before the window and its children are polished for showing.
    if (visible) looksNeeded();
    QWidget::setVisible(visible);
}

bool RoleWindow::event(QEvent* event)
{
    // Drawn without being shown (a grab).
    if (event->type() == QEvent::Polish) looksNeeded();
    return QWidget::event(event);
}

bool RoleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded && (watched == m_pages || watched == m_overlays)) looksNeeded();
    return QWidget::eventFilter(watched, event);
}

void RoleWindow::setDesignSize(const QSizeF& size)
{
    m_designSize = size;
    kit::setDesignSize(size);
}

void RoleWindow::resizeEvent(QResizeEvent* event)
{
    kit::setScreenSize(event->size());
    applyLooks();
    m_content->setGeometry(rect());
    m_pages->setGeometry(m_content->rect());
    QWidget::resizeEvent(event);
}
