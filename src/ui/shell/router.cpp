#include "ui/shell/router.h"

#include <cassert>

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QStackedWidget>

#include "ui/kit/page.h"
#include "ui/shell/result_slot.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

// Off unless asked for (QT_LOGGING_RULES="korvessa.router.debug=true"): which page shows, for a
// look at a running program from outside.
Q_LOGGING_CATEGORY(routerLog, "korvessa.router", QtInfoMsg)

namespace {

QString describe(const RouteRequest& request)
{
    return request.name.isEmpty() ? request.path : request.name;
}

}  // namespace

struct Router::Entry {
    RouteInfo info;
    QPointer<Page> page;
    std::shared_ptr<ResultSlot> result = std::make_shared<ResultSlot>();
};

Router::Router(std::vector<RouteEntry> routes, QStackedWidget* stack, std::function<PageContext()> context,
               QObject* parent)
    : QObject(parent), m_routes(std::move(routes)), m_widgets(stack), m_context(std::move(context))
{
}

Router::~Router()
{
    for (auto& entry : m_stack) entry->result->complete(std::nullopt);
}

const RouteEntry* Router::find(const RouteRequest& request) const
{
    for (const auto& route : m_routes) {
        if (!request.name.isEmpty() ? route.name == request.name
                                    : (!route.path.isEmpty() && route.path == request.path))
            return &route;
    }
    return nullptr;
}

void Router::start()
{
    if (m_routes.empty() || !m_stack.empty()) return;
    const RouteEntry* initial = &m_routes.front();
    for (const auto& route : m_routes)
        if (route.initial) initial = &route;
    push(RouteRequest::byName(initial->name));
}

bool Router::deferred(std::function<void()> navigation)
{
    if (m_navigating == 0) return false;
    QMetaObject::invokeMethod(this, std::move(navigation), Qt::QueuedConnection);
    return true;
}

std::unique_ptr<Router::Entry> Router::build(const RouteRequest& request)
{
    ++m_navigating;
    const auto done = qScopeGuard([this] { --m_navigating; });
    const RouteEntry* route = find(request);
    if (!route) {
        LogService::error(QStringLiteral("router: no route for ") + describe(request));
        return nullptr;
    }
    auto entry = std::make_unique<Entry>();
    entry->info = RouteInfo{route->path, route->name, request.args};
    for (const auto& guard : route->guards) {
        try {
            if (!guard(entry->info)) return nullptr;
        } catch (const std::exception& e) {
            // A guard that fails lets the navigation go on, as the guards of these roles do.
            LogService::error(QStringLiteral("router: guard of %1 failed: %2").arg(route->name, exceptionText(e)));
        }
    }
    try {
        // Made in the stack from its first widget where the route asks: a page made apart and
        // added there afterwards has every one of its widgets restyled for the sheet as it enters.
        Page::MadeIn inStack(route->madeInPlace ? m_widgets.data() : nullptr);
        entry->page = route->build(entry->info, m_context());
        // Only the page the factory hands back may take the place.
        assert(!inStack.page() || inStack.page() == entry->page);
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("router: cannot open %1: %2").arg(route->name, exceptionText(e)));
        return nullptr;
    }
    if (!entry->page) return nullptr;
    entry->page->setProperty("routeName", route->name);
    entry->page->setProperty("routePath", route->path);
    return entry;
}

void Router::finish(Entry& entry, RouteResult result)
{
    entry.result->complete(std::move(result));
    if (entry.page) {
        if (m_widgets) m_widgets->removeWidget(entry.page);
        entry.page->hide();
        entry.page->deleteLater();
    }
}

void Router::showTop()
{
    if (m_stack.empty() || !m_widgets) return;
    Page* page = m_stack.back()->page;
    if (!page) return;
    if (m_widgets->indexOf(page) < 0) m_widgets->addWidget(page);
    const bool showing = !page->isVisible();
    // At the stack's size before it shows: the stack would size it only once shown, and its
    // widgets would be laid out at the old size first.
    if (showing) page->setGeometry(m_widgets->contentsRect());
    m_widgets->setCurrentWidget(page);
    if (showing) {
        // The page's area marked for painting as a whole. The stack re-enables updates as it
        // switches, which marks each shown widget dirty on its own; Qt paints an opaque one of
        // those apart, and then again under its dirty children.
        page->lower();
        page->raise();
    }
    const auto& info = m_stack.back()->info;
    qCDebug(routerLog).noquote() << "showing" << info.name;
    emit routeChanged(info.path, info.name);
}

bool Router::push(const RouteRequest& request)
{
    if (deferred([this, request] { push(request); })) return true;
    auto entry = build(request);
    if (!entry) return false;
    m_stack.push_back(std::move(entry));
    showTop();
    return true;
}

bool Router::replace(const RouteRequest& request)
{
    if (deferred([this, request] { replace(request); })) return true;
    auto entry = build(request);
    if (!entry) return false;
    if (!m_stack.empty()) {
        auto old = std::move(m_stack.back());
        m_stack.pop_back();
        m_stack.push_back(std::move(entry));
        showTop();
        finish(*old, std::nullopt);
    } else {
        m_stack.push_back(std::move(entry));
        showTop();
    }
    return true;
}

bool Router::replaceWithOpener(const QString& path, const QString& opener)
{
    if (deferred([this, path, opener] { replaceWithOpener(path, opener); })) return true;
    auto entry = build(RouteRequest::byPath(path));
    if (!entry) return false;
    std::vector<std::unique_ptr<Entry>> gone;
    if (!m_stack.empty()) {
        gone.push_back(std::move(m_stack.back()));
        m_stack.pop_back();
    }
    if (!m_stack.empty() && m_stack.back()->info.name == opener) {
        gone.push_back(std::move(m_stack.back()));
        m_stack.pop_back();
    }
    m_stack.push_back(std::move(entry));
    showTop();
    for (auto& old : gone) finish(*old, std::nullopt);
    return true;
}

bool Router::replaceAll(const RouteRequest& request)
{
    if (deferred([this, request] { replaceAll(request); })) return true;
    emit aboutToReplaceAll();
    auto entry = build(request);
    if (!entry) return false;
    auto old = std::move(m_stack);
    m_stack.clear();
    m_stack.push_back(std::move(entry));
    showTop();
    for (auto it = old.rbegin(); it != old.rend(); ++it) finish(**it, std::nullopt);
    return true;
}

bool Router::pop(RouteResult result)
{
    if (deferred([this, result] { pop(result); })) return true;
    if (m_stack.size() < 2) return false;
    auto top = std::move(m_stack.back());
    m_stack.pop_back();
    showTop();
    finish(*top, std::move(result));
    return true;
}

void Router::popUntil(const QString& routeName)
{
    if (deferred([this, routeName] { popUntil(routeName); })) return;
    while (m_stack.size() > 1 && m_stack.back()->info.name != routeName) {
        auto top = std::move(m_stack.back());
        m_stack.pop_back();
        finish(*top, std::nullopt);
    }
    showTop();
}

QCoro::Task<RouteResult> Router::pushForResult(RouteRequest request)
{
    auto entry = build(request);
    if (!entry) co_return std::nullopt;
    auto state = entry->result;
    m_stack.push_back(std::move(entry));
    showTop();
    // Only the shared state is touched after this point: the router may be gone when it resumes.
    co_await state->wait();  // unguarded: no this after the await; only the shared result, the router may be gone
    co_return state->result();
}

std::optional<RouteInfo> Router::current() const
{
    if (m_stack.empty()) return std::nullopt;
    return m_stack.back()->info;
}

Page* Router::currentPage() const
{
    return m_stack.empty() ? nullptr : m_stack.back()->page.data();
}

QStringList Router::stackNames() const
{
    QStringList names;
    for (const auto& entry : m_stack) names << entry->info.name;
    return names;
}
