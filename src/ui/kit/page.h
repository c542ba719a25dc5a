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
#include "ui/kit/page_context.h"
#include "ui/kit/run.h"
#include "utils/theme_utils.h"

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

protected:
    // Texts: called once before the page is first shown and after every language change.
    virtual void retranslate() {}
    // Colours: called once before the page is first shown and after every theme change.
    virtual void applyTheme(const AppTheme& theme) { Q_UNUSED(theme); }

    // The provider's value; `onChange` then runs on every change while the page lives. Watching
    // the same provider again replaces the earlier listener.
    template <class P, class F>
    typename P::Value watch(const P& provider, F&& onChange)
    {
        return container().watch(provider, this, std::function<void(const typename P::Value&)>(std::forward<F>(onChange)));
    }

    // Runs waiting work for this page; see ui/kit/run.h.
    template <class T, class OnValue>
    void run(QCoro::Task<T> task, OnValue onValue, RunOptions options = {})
    {
        runFor(this, std::move(task), std::move(onValue), std::move(options), overlayObject());
    }
    void run(QCoro::Task<> task, RunOptions options = {})
    {
        runFor(this, std::move(task), std::move(options), overlayObject());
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
    void setUp();
    QObject* overlayObject() const;

    PageContext m_context;
    AppTheme m_theme;
    bool m_setUp = false;
};
