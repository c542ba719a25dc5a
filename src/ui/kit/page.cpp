#include "ui/kit/page.h"

#include <cassert>

#include <QEvent>

#include "models/orvo/data/data.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/store_lookups.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/kit/scale.h"
#include "utils/translator.h"

const StateProvider<AppTheme> appThemeProvider(QStringLiteral("appThemeProvider"),
                                               [](Ref&) { return ThemeUtils::getPosTheme(); });

StoreSnapshotPtr Page::store() const
{
    return container().read(storeSnapshotProvider);
}

std::shared_ptr<const Data> Page::storeData() const
{
    const StoreSnapshotPtr snapshot = store();
    return snapshot ? snapshot->data() : nullptr;
}

StoreLookups Page::storeLookups() const
{
    StoreLookups lookups = storeLookupsOver(store());
    // Names in the language this window shows, which its language toggle sets.
    lookups.language = container().read(languageCodeProvider);
    return lookups;
}

Page* Page::of(QWidget* widget)
{
    QWidget* top = nullptr;
    for (; widget; widget = widget->parentWidget()) {
        if (auto* page = qobject_cast<Page*>(widget)) return page;
        top = widget;
    }
    // A widget still being built, before it has its place, finds no page although it will sit in
    // one: whatever it needs of the page must be handed to it instead.
    assert(!top || top->isVisible());
    return nullptr;
}

namespace {

Page::MadeIn* innermostPlace = nullptr;

}  // namespace

Page::MadeIn::MadeIn(QWidget* place) : m_place(place), m_outer(innermostPlace)
{
    innermostPlace = this;
}

Page::MadeIn::~MadeIn()
{
    innermostPlace = m_outer;
}

QWidget* Page::takePlace()
{
    if (!innermostPlace || innermostPlace->m_page || !innermostPlace->m_place) return nullptr;
    return innermostPlace->m_place;
}

Page::Page(const PageContext& context, QWidget* parent) : QWidget(parent ? parent : takePlace()), m_context(context)
{
    if (!parent && parentWidget()) {
        // Hidden until the stack shows it, as a page made apart would be.
        innermostPlace->m_page = this;
        hide();
    }
    setAttribute(Qt::WA_StyledBackground, true);
}

QString Page::text(const QString& key)
{
    return Translator::tr(key);
}

int Page::w(double v)
{
    return kit::w(v);
}
int Page::h(double v)
{
    return kit::h(v);
}
int Page::r(double v)
{
    return kit::r(v);
}
int Page::sp(double v)
{
    return kit::sp(v);
}

void Page::setUp()
{
    if (m_setUp) return;
    m_setUp = true;
    m_theme = watch(appThemeProvider, [this](const AppTheme& theme) {
        m_theme = theme;
        applyTheme(theme);
    });
    m_settingUp = true;
    applyTheme(m_theme);
    retranslate();
    m_settingUp = false;
}

bool Page::event(QEvent* event)
{
    // Polish comes once before the first show (the router also asks for it when it opens the
    // page), after the derived constructor has built the widgets.
    if (event->type() == QEvent::Polish) setUp();
    return QWidget::event(event);
}

void Page::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_setUp) retranslate();
    QWidget::changeEvent(event);
}
