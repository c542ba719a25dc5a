#pragma once

// The role's navigation: a route table (path and route name → page factory, guards) over a stack
// of pages on a QStackedWidget. Pages below the top stay alive, as on a phone; a popped page is
// deleted. A route opened with `pushForResult` hands back what its page pops with.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <qcorotask.h>

#include "ui/kit/route_result.h"

class QStackedWidget;
class Page;
struct PageContext;

// The arguments record of a route ("DineInRouteArgs{floorType: dinein, key: null}").
struct RouteArgs {
    virtual ~RouteArgs() = default;
    virtual QString toString() const = 0;
};

// A route to open: by path (the name is looked up) or by route name with its arguments record.
struct RouteRequest {
    QString path;
    QString name;
    std::shared_ptr<const RouteArgs> args;

    static RouteRequest byPath(QString path) { return {std::move(path), {}, {}}; }
    static RouteRequest byName(QString name, std::shared_ptr<const RouteArgs> args = {})
    {
        return {{}, std::move(name), std::move(args)};
    }
};

// A route on the stack.
struct RouteInfo {
    QString path;
    QString name;
    std::shared_ptr<const RouteArgs> args;

    template <class A>
    const A* argsAs() const
    {
        return dynamic_cast<const A*>(args.get());
    }
};

// A page that cannot be built from what the route gave it (a required arguments record missing).
class RouteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs before a route is entered; false stops the navigation. The guards of these roles only
// look at or change state and always let the navigation continue.
using RouteGuard = std::function<bool(const RouteInfo&)>;
using PageFactory = std::function<Page*(const RouteInfo&, const PageContext&)>;

struct RouteEntry {
    QString path;  // empty for a route opened only by name
    QString name;
    PageFactory build;
    QList<RouteGuard> guards;
    bool initial = false;
    // Its page is made in the window's page stack (see Page::MadeIn) rather than apart. Only for
    // a page checked to look the same so: under the window's sheet a widget does not take the
    // palette its parent sets, which some pages' corners and grounds rely on.
    bool madeInPlace = false;
};

// The arguments record of a route, or a RouteError when the page needs one and none was given.
template <class A>
const A& requireArgs(const RouteInfo& route)
{
    if (const auto* args = route.argsAs<A>()) return *args;
    throw RouteError("route " + route.name.toStdString() + " needs its arguments");
}

// The arguments record of a route whose arguments are all optional: the given one, or one with
// every argument at its default.
template <class A>
A argsOrDefault(const RouteInfo& route)
{
    if (const auto* args = route.argsAs<A>()) return *args;
    return A{};
}

class Router : public QObject {
    Q_OBJECT
public:
    Router(std::vector<RouteEntry> routes, QStackedWidget* stack, std::function<PageContext()> context,
           QObject* parent = nullptr);
    ~Router() override;

    const std::vector<RouteEntry>& routes() const { return m_routes; }
    // The table is set once, before the first route opens.
    void setRoutes(std::vector<RouteEntry> routes) { m_routes = std::move(routes); }
    const RouteEntry* find(const RouteRequest& request) const;

    // Opens the initial route (the one marked initial, else the first).
    void start();

    // Each returns false when nothing was navigated (unknown route, page not buildable, a guard
    // said no); the reason is logged.
    bool push(const RouteRequest& request);
    bool push(const QString& path) { return push(RouteRequest::byPath(path)); }
    bool replace(const RouteRequest& request);
    bool replace(const QString& path) { return replace(RouteRequest::byPath(path)); }
    // Replaces the top page, and the page below it too when that one is an `opener` route: the new
    // page takes the place of the one the top was opened from instead of standing over it.
    bool replaceWithOpener(const QString& path, const QString& opener);
    // Replaces the whole stack with one route.
    bool replaceAll(const RouteRequest& request);
    bool replaceAll(const QString& path) { return replaceAll(RouteRequest::byPath(path)); }
    // Pops the top page with a result; the last page is never popped.
    bool pop(RouteResult result = std::nullopt);
    // Pops until the top route has this name (or only one page is left).
    void popUntil(const QString& routeName);

    // Opens a route and completes with what its page pops with (none when it is replaced or
    // removed, or could not be opened).
    QCoro::Task<RouteResult> pushForResult(RouteRequest request);

    std::optional<RouteInfo> current() const;
    Page* currentPage() const;
    QStringList stackNames() const;
    int depth() const { return int(m_stack.size()); }

signals:
    // After every change of the top route.
    void routeChanged(const QString& path, const QString& name);
    // Before the stack is replaced as a whole (dialogs over the pages close with it).
    void aboutToReplaceAll();

private:
    struct Entry;
    std::unique_ptr<Entry> build(const RouteRequest& request);
    // A navigation asked for while another one runs (a page that navigates as it is built) goes
    // after it, from the event loop.
    bool deferred(std::function<void()> navigation);
    void finish(Entry& entry, RouteResult result);
    void showTop();

    std::vector<RouteEntry> m_routes;
    QPointer<QStackedWidget> m_widgets;
    std::function<PageContext()> m_context;
    std::vector<std::unique_ptr<Entry>> m_stack;
    int m_navigating = 0;
};
