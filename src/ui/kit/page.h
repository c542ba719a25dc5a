#pragma once

// The base of every page. A page is a view over the window's providers: it watches what it shows
// (once per provider), runs its waiting work through `run` (callbacks only while the page lives),
// takes its texts from the translation tables in `retranslate()` and its colours from the theme
// in `applyTheme()`, and sizes everything through the design-size scaling.
//
//   class LoginPage : public Page {
//   public:
//       explicit LoginPage(const PageContext& context) : Page(context) { build...; }
//   protected:
//       void retranslate() override { m_title->setText(text("login.title")); }
//       void applyTheme(const AppTheme& theme) override { ... }
//   };

#include <exception>
#include <functional>
#include <type_traits>

#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include "platform/provider/provider.h"
#include "platform/run_for.h"
#include "services/theme/theme_utils.h"
#include "ui/kit/guarded.h"
#include "ui/kit/page_context.h"

// What a piece of work hands back: a task's value, or the value of the task a callable starts.
template <class Work, class = void>
struct WorkValue {
    using type = typename run_for_detail::IsTask<std::invoke_result_t<Work&>>::Value;
};
template <class T>
struct WorkValue<QCoro::Task<T>> {
    using type = T;
};

class StoreSnapshot;
struct StoreLookups;
struct Data;

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(const PageContext& context, QWidget* parent = nullptr);

    const PageContext& context() const { return m_context; }
    ProviderContainer& container() const { return *m_context.container; }
    Router& router() const { return *m_context.router; }
    OverlayHost& overlays() const { return *m_context.overlays; }

    // The role's theme as the page last drew with it.
    const AppTheme& theme() const { return m_theme; }

    // The window's applied store configuration (none before the first apply), its document, and
    // the lookups records take over it, in the window's language: every name a screen shows comes
    // from these. A page that shows any of it watches storeSnapshotProvider and draws again when
    // an apply replaces it.
    std::shared_ptr<const StoreSnapshot> store() const;
    std::shared_ptr<const Data> storeData() const;
    StoreLookups storeLookups() const;
    // The page a widget sits in (the widget itself when it is one); none outside every page.
    // Only for a widget already placed: asking from a constructor, before the widget has its
    // parent, stops a debug or test build.
    static Page* of(QWidget* widget);

    // While one lives, the first page made without a parent is made in `place`, hidden: the
    // router builds its pages in the window's page stack this way, so the page and every widget
    // made under it take the window's sheet as they are made, rather than all being restyled
    // (and the ones already polished polished again) when the page enters the stack.
    class MadeIn {
    public:
        explicit MadeIn(QWidget* place);
        ~MadeIn();
        MadeIn(const MadeIn&) = delete;
        MadeIn& operator=(const MadeIn&) = delete;
        // The page made there; none yet.
        Page* page() const { return m_page; }

    private:
        friend class Page;
        QWidget* m_place;
        Page* m_page = nullptr;
        MadeIn* m_outer;
    };

protected:
    // Texts: called once before the page is first shown and after every language change.
    virtual void retranslate() {}
    // Colours: called once before the page is first shown and after every theme change.
    virtual void applyTheme(const AppTheme& theme) { Q_UNUSED(theme); }
    // True while the first applyTheme() and retranslate() run: a page that draws the same way
    // for both need only draw in retranslate(), which comes second.
    bool settingUp() const { return m_settingUp; }

    // The provider's value; `onChange` then runs on every change while the page lives. Watching
    // the same provider again replaces the earlier listener.
    template <class P, class F>
    typename P::Value watch(const P& provider, F&& onChange)
    {
        return container().watch(provider, this,
                                 std::function<void(const typename P::Value&)>(std::forward<F>(onChange)));
    }

    // Runs waiting work for this page (see platform/run_for.h): a callable that starts it, so its
    // order-server requests end with the page, or a started task. Callbacks run only while the
    // page lives; failures are logged (and shown when `options.showFailure` is set).
    template <class Work>
    void run(Work&& work, run_for_detail::OnValue<typename WorkValue<std::decay_t<Work>>::type> onValue = {},
             RunErrorCallback onError = {}, RunOptions options = {})
    {
        if (!options.container) options.container = m_context.container;
        runFor(this, std::forward<Work>(work), std::move(onValue), std::move(onError), std::move(options));
    }

    // Awaits work in a member coroutine (see ui/kit/guarded.h): after it the coroutine goes on only
    // while the page lives, with the page current for its requests; once the page went it ends
    // there quietly. `auto saving = save(); co_await guarded(saving);`
    template <class Awaitable>
    auto guarded(Awaitable&& awaitable)
    {
        return guardedBy(this, std::forward<Awaitable>(awaitable));
    }

    // The text of a dotted translation key in the current language.
    static QString text(const QString& key);

    // Design-size scaling (w: width ratio, h: height ratio, r: the smaller, sp: text).
    static int w(double v);
    static int h(double v);
    static int r(double v);
    static int sp(double v);

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The place of the innermost MadeIn not yet taken; none otherwise.
    static QWidget* takePlace();
    void setUp();

    PageContext m_context;
    AppTheme m_theme;
    bool m_setUp = false;
    bool m_settingUp = false;
};
