/*
 * Drives the Router of a plain RoleWindow whose table holds stub pages, and compares the names on
 * its stack after each call. Refusals come from a missing record, an unknown route or a guard, and
 * are seen as a false return and an unchanged stack. EagerPage and NestingPage note what their
 * constructors see in static fields, because the test gets hold of a page only after it is built.
 * The result tests await a route in a coroutine and end that route from outside.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QStackedWidget>

#include "ui/kit/page.h"
#include "ui/shell/route_args.h"
#include "ui_fixture.h"

// The router itself, on a table of small pages: stack operations, awaited results, navigations
// asked for while a page is being built, and routes that cannot be opened.
namespace {

struct NoteArgs final : RouteArgs {
    QString note;
    QString toString() const override { return route_args::record("NoteArgs", {{"note", note}}); }
};

class StubPage : public Page {
public:
    StubPage(const PageContext& context, const QString& name) : Page(context) { setObjectName(name); }
};

// Navigates as it is built, the way a home page sends a new device to sign-in.
class EagerPage : public StubPage {
public:
    explicit EagerPage(const PageContext& context) : StubPage(context, QStringLiteral("EagerPage"))
    {
        // Called while the router is still opening EagerRoute. The return value says the push was
        // accepted, not that it has been carried out.
        pushedAtOnce = router().push(QStringLiteral("/b"));
        depthWhileBuilt = router().depth();
    }
    static inline bool pushedAtOnce = false;
    // -1 is no possible depth, so it shows that the constructor never ran.
    static inline int depthWhileBuilt = -1;
};

// Looks at where it is made: a page that holds a page of its own, as the payment columns do.
class NestingPage : public StubPage {
public:
    explicit NestingPage(const PageContext& context) : StubPage(context, QStringLiteral("NestingPage"))
    {
        // Read before the inner page is made, so it shows what the router gave to the route's own
        // page.
        parentWhileBuilt = parentWidget();
        shownWhileBuilt = isVisible();
        // Built from the same context while the outer page is still under construction. If the
        // place in the stack were still on offer, this page would take it too.
        inner = new StubPage(context, QStringLiteral("InnerPage"));
        innerParentWhileBuilt = inner->parentWidget();
    }
    // The inner page has no parent to delete it, and a QPointer does not own what it points to.
    ~NestingPage() override { delete inner; }
    static inline QWidget* parentWhileBuilt = nullptr;
    static inline QWidget* innerParentWhileBuilt = nullptr;
    // Starts as true, so a later false proves that the constructor wrote it.
    static inline bool shownWhileBuilt = true;
    QPointer<StubPage> inner;
};

// The factory keeps the pointer and not a copy of the text, so the name must outlive the route
// table. String literals do.
PageFactory stub(const char* name)
{
    return
        [name](const RouteInfo&, const PageContext& c) -> Page* { return new StubPage(c, QString::fromLatin1(name)); };
}

class RouterTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Each entry gives path, name, page factory, guards and whether it is the initial route.
        // The further flag on "/nesting" asks for the page to be made inside the stack;
        // "/nesting-apart" uses the same page without it, for comparison.
        std::vector<RouteEntry> routes{
            {"/", "HomeRoute", stub("HomePage"), {}, true},
            {"/a", "ARoute", stub("APage"), {}, false},
            {"/b", "BRoute", stub("BPage"), {}, false},
            {"/c", "CRoute", stub("CPage"), {}, false},
            {"/needs",
             "NeedsRoute",
             [](const RouteInfo& route, const PageContext& c) -> Page* {
                 // Stands before the page is made: without a NoteArgs record no page is created,
                 // and the push returns false.
                 requireArgs<NoteArgs>(route);
                 return new StubPage(c, QStringLiteral("NeedsPage"));
             },
             {},
             false},
            {"", "NoPathRoute", stub("NoPathPage"), {}, false},
            {"/eager", "EagerRoute", route_args::page<EagerPage>(), {}, false},
            {"/nesting", "NestingRoute", route_args::page<NestingPage>(), {}, false, true},
            {"/nesting-apart", "NestingApartRoute", route_args::page<NestingPage>(), {}, false},
            {"/closed",
             "ClosedRoute",
             stub("ClosedPage"),
             {[this](const RouteInfo&) { return ++guardCalls, false; }},
             false},
            {"/faulty",
             "FaultyRoute",
             stub("FaultyPage"),
             {[](const RouteInfo&) -> bool { throw std::runtime_error("boom"); }},
             false},
        };
        openWindow<RoleWindow>(Role::None, QSizeF(800, 600), std::move(routes), overlayUiFeedback);
    }
    Router& router() { return window->router(); }
    QStringList stack() { return router().stackNames(); }

    // Raised by the guard of "/closed", whose comma expression counts the call and then returns
    // false.
    int guardCalls = 0;
};

TEST_F(RouterTest, StackOperations)
{
    EXPECT_EQ(stack(), QStringList{"HomeRoute"});
    struct Step {
        const char* what;
        std::function<bool(Router&)> act;
        bool navigated;
        QStringList after;
    };
    // The steps share one router, so each starts from the stack the previous one left, and a step
    // moved or inserted changes those after it. popUntil gives no result, so a comma supplies the
    // true. With an absent name, "/a" and "/b" go on top of HomeRoute and both come off again, as
    // the first page is never removed.
    const QList<Step> steps{
        {"push", [](Router& r) { return r.push("/a"); }, true, {"HomeRoute", "ARoute"}},
        {"push by name",
         [](Router& r) { return r.push(RouteRequest::byName("BRoute")); },
         true,
         {"HomeRoute", "ARoute", "BRoute"}},
        {"replace", [](Router& r) { return r.replace("/c"); }, true, {"HomeRoute", "ARoute", "CRoute"}},
        {"push a route without a path",
         [](Router& r) { return r.push(RouteRequest::byName("NoPathRoute")); },
         true,
         {"HomeRoute", "ARoute", "CRoute", "NoPathRoute"}},
        {"popUntil", [](Router& r) { return r.popUntil("ARoute"), true; }, true, {"HomeRoute", "ARoute"}},
        {"pop", [](Router& r) { return r.pop(); }, true, {"HomeRoute"}},
        {"the last page stays", [](Router& r) { return r.pop(); }, false, {"HomeRoute"}},
        {"popUntil an absent name leaves the first",
         [](Router& r) { return r.push("/a") && r.push("/b") && (r.popUntil("Nope"), true); },
         true,
         {"HomeRoute"}},
        {"replaceAll", [](Router& r) { return r.push("/a") && r.replaceAll("/c"); }, true, {"CRoute"}},
        {"unknown path", [](Router& r) { return r.push("/nowhere"); }, false, {"CRoute"}},
        {"a path-less route is not reached by an empty path",
         [](Router& r) { return r.push(QString()); },
         false,
         {"CRoute"}},
        {"required record missing", [](Router& r) { return r.push("/needs"); }, false, {"CRoute"}},
        {"required record given",
         [](Router& r) { return r.push(route_args::request("NeedsRoute", NoteArgs{})); },
         true,
         {"CRoute", "NeedsRoute"}},
        {"a guard that says no", [](Router& r) { return r.push("/closed"); }, false, {"CRoute", "NeedsRoute"}},
        {"a failing guard lets the route open",
         [](Router& r) { return r.push("/faulty"); },
         true,
         {"CRoute", "NeedsRoute", "FaultyRoute"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.act(router()), step.navigated);
        EXPECT_EQ(stack(), step.after);
        // The page shown is the top route's.
        ASSERT_NE(router().currentPage(), nullptr);
        EXPECT_TRUE(router().currentPage()->isVisible());
        // The router puts the route's name on the page as a property; it must match the last name
        // in the expected stack.
        EXPECT_EQ(router().currentPage()->property("routeName").toString(), step.after.back());
    }
    // "/closed" is pushed once, so its guard must have been asked exactly once.
    EXPECT_EQ(guardCalls, 1);
    EXPECT_TRUE(log.all().contains("router: no route for /nowhere"));
    EXPECT_TRUE(log.all().contains("router: cannot open NeedsRoute")) << log.all().toStdString();
}

TEST_F(RouterTest, RouteInfoCarriesTheRecord)
{
    NoteArgs args;
    args.note = QStringLiteral("hello");
    ASSERT_TRUE(router().push(route_args::request("NeedsRoute", args)));
    const auto current = router().current();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->path, "/needs");
    ASSERT_NE(current->argsAs<NoteArgs>(), nullptr);
    EXPECT_EQ(current->args->toString(), "NoteArgs{note: hello}");
}

TEST_F(RouterTest, PoppedPagesAreDeleted)
{
    ASSERT_TRUE(router().push("/a"));
    // A QPointer turns null when its object is deleted, which makes the deletion visible without
    // touching the page.
    QPointer<Page> a = router().currentPage();
    ASSERT_TRUE(router().replace("/b"));
    QPointer<Page> b = router().currentPage();
    ASSERT_TRUE(router().push("/c"));
    QPointer<Page> c = router().currentPage();
    ASSERT_TRUE(router().pop());
    // Pages are deleted through deleteLater, so nothing goes until the DeferredDelete events are
    // delivered. By now "/b" has replaced "/a", and "/c" was pushed and popped, so "/b" is on top
    // and must live.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(a) << "replaced";
    EXPECT_FALSE(c) << "popped";
    EXPECT_TRUE(b) << "a page below the top stays alive";
    ASSERT_TRUE(router().replaceAll("/"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(b);
}

// How the awaited route of pushForResult ends.
TEST_F(RouterTest, PushForResult)
{
    struct Case {
        const char* what;
        QString path;
        std::function<void(Router&)> end;
        RouteResult expected;
    };
    // A QVariant comes back only when pop is given one. In each other ending the awaiting code
    // still resumes, with nullopt, even when the route never opened.
    const QList<Case> cases{
        {"popped with a value", "/a", [](Router& r) { r.pop(QVariant(42)); }, QVariant(42)},
        {"popped without a value", "/a", [](Router& r) { r.pop(); }, std::nullopt},
        {"replaced", "/a", [](Router& r) { r.replace("/b"); }, std::nullopt},
        {"the stack replaced", "/a", [](Router& r) { r.replaceAll("/c"); }, std::nullopt},
        {"popped past by popUntil", "/a", [](Router& r) { r.push("/b"), r.popUntil("HomeRoute"); }, std::nullopt},
        {"never opened", "/nowhere", [](Router&) {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        router().replaceAll("/");
        // Two optionals in one: the outer is set once the await has ended, the inner is the
        // route's result. This keeps "ended without a value" apart from "still waiting".
        std::optional<RouteResult> got;
        // The coroutine uses the lambda's captures after its first suspension, so the lambda has
        // to stay alive in a named variable until the result has arrived.
        auto awaitRoute = [&]() -> QCoro::Task<> {
            auto opened = router().pushForResult(RouteRequest::byPath(c.path));
            got = co_await opened;
        };
        // The task starts running at once, so the route is already pushed when c.end acts on the
        // stack.
        auto running = awaitRoute();
        c.end(router());
        ASSERT_TRUE(testutil::waitUntil([&] { return got.has_value(); }, 2000));
        EXPECT_EQ(*got, c.expected);
    }
}

TEST_F(RouterTest, ResultOfARouteWhoseWindowCloses)
{
    std::optional<RouteResult> got;
    auto awaitRoute = [&]() -> QCoro::Task<> {
        auto opened = window->router().pushForResult(RouteRequest::byPath("/a"));
        got = co_await opened;
    };
    auto running = awaitRoute();
    // Destroys the window, and its router with it, while the coroutine is suspended. The await
    // must end with nullopt and not hang.
    window.reset();
    ASSERT_TRUE(testutil::waitUntil([&] { return got.has_value(); }, 2000));
    EXPECT_EQ(*got, std::nullopt);
}

TEST_F(RouterTest, ANavigationAskedForWhileAPageIsBuiltGoesAfterIt)
{
    // The fields are static and outlive a test, so they are reset before the page is built.
    EagerPage::pushedAtOnce = false;
    EagerPage::depthWhileBuilt = -1;
    ASSERT_TRUE(router().push("/eager"));
    EXPECT_TRUE(EagerPage::pushedAtOnce) << "accepted";
    // Only HomeRoute is on the stack at that moment. The depth becomes 2 when EagerRoute is in
    // place and 3 once the event loop has run the postponed push of "/b".
    EXPECT_EQ(EagerPage::depthWhileBuilt, 1) << "not run inside the page's construction";
    EXPECT_EQ(stack(), (QStringList{"HomeRoute", "EagerRoute"}));
    ASSERT_TRUE(testutil::waitUntil([&] { return router().depth() == 3; }, 2000));
    EXPECT_EQ(stack(), (QStringList{"HomeRoute", "EagerRoute", "BRoute"}));
}

TEST_F(RouterTest, APageIsMadeInTheStackAndShownAtItsSize)
{
    auto* pages = window->findChild<QStackedWidget*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(router().push("/nesting"));
    auto* page = dynamic_cast<NestingPage*>(router().currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(NestingPage::parentWhileBuilt, pages) << "in its place from its constructor on";
    EXPECT_FALSE(NestingPage::shownWhileBuilt);
    EXPECT_EQ(NestingPage::innerParentWhileBuilt, nullptr) << "only the route's page takes the place";
    EXPECT_TRUE(page->isVisible());
    // The page must fill the stack's contents area as soon as push returns, with no event loop
    // turn in between.
    EXPECT_EQ(page->geometry(), pages->contentsRect());

    // A route that does not ask has its page made apart.
    ASSERT_TRUE(router().push("/nesting-apart"));
    // The second NestingPage has overwritten the static field. Null means its constructor saw no
    // parent, although the page ends up visible and at full size just as the first did.
    EXPECT_EQ(NestingPage::parentWhileBuilt, nullptr);
    EXPECT_TRUE(router().currentPage()->isVisible());
    EXPECT_EQ(router().currentPage()->geometry(), pages->contentsRect());
    ASSERT_TRUE(router().pop());

    // A page made outside a navigation is made apart, as before.
    auto* apart = new StubPage(window->context(), QStringLiteral("ApartPage"));
    // The context comes from the same window, yet the page gets no parent: the place in the stack
    // is given during a navigation only.
    EXPECT_EQ(apart->parentWidget(), nullptr);
    // Without a parent nothing else would delete it.
    delete apart;

    // The page below shows again at the stack's size after a pop.
    ASSERT_TRUE(router().pop());
    EXPECT_TRUE(router().currentPage()->isVisible());
    EXPECT_EQ(router().currentPage()->geometry(), pages->contentsRect());
}

}  // namespace
