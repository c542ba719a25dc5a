/*
 * Filters the tab descriptions once at construction, then keeps m_tabs, m_views and the bar's
 * titles matched by index. A tap on the bar starts select(), which may wait for the leave guard
 * before showTab() builds the view if needed, brings it to the front and emits currentChanged. At
 * save, applyAll() walks the same lists.
 */
#include "ui/shared_widgets/settings_tabs.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

#include "services/orvo/staff_service.h"
#include "ui/kit/scale.h"

// The row (or column) of tab titles: a band in the primary colour, the chosen tab on the
// theme's background in bold primary text, the others in the background colour. Painted in one
// pass: a settings page is opened rarely but redrawn on every tab change.
class SettingsTabBar : public QWidget {
public:
    SettingsTabBar(SettingsTabsPage::Bar bar, std::function<void(int)> onTap, QWidget* parent)
        : QWidget(parent), m_bar(bar), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("SettingsTabBar"));
        if (m_bar == SettingsTabsPage::Bar::Top)
            setFixedHeight(qRound(kit::hf(80)));
        else
            setFixedWidth(qRound(kit::wf(260)));
    }

    void setTitles(QStringList titles)
    {
        m_titles = std::move(titles);
        update();
    }
    void setCurrent(int index)
    {
        m_current = index;
        update();
    }
    void setTheme(const AppTheme& theme)
    {
        m_theme = theme;
        update();
    }
    QRect tabRect(int index) const
    {
        // At least 1, so that the division below holds while no titles are set.
        const int n = std::max<qsizetype>(1, m_titles.size());
        if (m_bar == SettingsTabsPage::Bar::Top) {
            const int w = width() / n;
            // The last tab takes what the integer division leaves over: 1000 pixels and three tabs
            // give 333, 333 and 334.
            return QRect(index * w, 0, index == n - 1 ? width() - index * w : w, height());
        }
        const int h = qRound(kit::hf(90));
        return QRect(0, index * h, width(), h);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_theme.primary);
        QFont font = p.font();
        font.setPixelSize(qRound(kit::spf(24)));
        for (int i = 0; i < m_titles.size(); ++i) {
            const QRect box = tabRect(i);
            const bool chosen = i == m_current;
            if (chosen) p.fillRect(box, m_theme.background);
            font.setBold(chosen);
            p.setFont(font);
            p.setPen(chosen ? m_theme.primary : m_theme.background);
            p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, m_titles[i]);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The tab under the release counts, wherever the press began; a release beside the tabs
        // does nothing.
        for (int i = 0; i < m_titles.size(); ++i)
            if (tabRect(i).contains(event->position().toPoint())) return m_onTap(i);
    }

private:
    SettingsTabsPage::Bar m_bar;
    std::function<void(int)> m_onTap;
    QStringList m_titles;
    int m_current = -1;
    AppTheme m_theme;
};

SettingsTabsPage::SettingsTabsPage(const PageContext& context, QList<SettingsTab> tabs, Bar bar, QWidget* parent)
    : Page(context, parent)
{
    setObjectName(QStringLiteral("SettingsTabsPage"));
    const std::optional<Staff> staff = container().notifier(staffServiceProvider)->currentStaff();
    for (SettingsTab& tab : tabs) {
        if (tab.permission && !StaffService::hasPermission(staff, *tab.permission)) continue;
        if (tab.shown && !tab.shown()) continue;
        m_tabs.append(std::move(tab));
    }
    // One empty slot per kept tab, filled by showTab(). Indexes count the tabs after filtering, so
    // they can differ from positions in the list the caller passed.
    m_views.resize(m_tabs.size());

    m_bar = new SettingsTabBar(
        bar,
        [this](int index) {
            run(
                [this, index]() -> QCoro::Task<> {
                    auto selecting = select(index);
                    co_await guarded(selecting);
                },
                {}, {}, {.what = QStringLiteral("settings tab change")});
        },
        this);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("SettingsTabView"));

    auto* body = new QBoxLayout(bar == Bar::Top ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_bar);
    body->addWidget(m_stack, 1);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addLayout(body, 1);

    // Opened without select(), as there is no tab to leave yet. currentChanged is emitted here
    // before a caller can connect to it, so the starting tab is read from currentIndex(), which
    // stays -1 when no tab was kept.
    if (!m_tabs.isEmpty()) showTab(0);
}

QWidget* SettingsTabsPage::view(int index) const
{
    return index >= 0 && index < m_views.size() ? m_views[index].data() : nullptr;
}

QString SettingsTabsPage::titleOf(const SettingsTab& tab) const
{
    return tab.fixedTitle ? tab.title : text(tab.title);
}

void SettingsTabsPage::retranslate()
{
    QStringList titles;
    for (const SettingsTab& tab : m_tabs) titles.append(titleOf(tab));
    m_bar->setTitles(titles);
}

void SettingsTabsPage::applyTheme(const AppTheme& theme)
{
    m_bar->setTheme(theme);
}

void SettingsTabsPage::showTab(int index)
{
    // The slots are QPointers, so a view deleted elsewhere reads as null and is made anew the next
    // time its tab is chosen.
    if (!m_views[index] && m_tabs[index].make) {
        if (QWidget* made = m_tabs[index].make(context())) {
            if (made->objectName().isEmpty()) made->setObjectName(QStringLiteral("SettingsTab%1").arg(index));
            m_stack->addWidget(made);
            m_views[index] = made;
        }
    }
    if (m_views[index]) m_stack->setCurrentWidget(m_views[index]);
    m_current = index;
    m_bar->setCurrent(index);
    emit currentChanged(index);
}

QCoro::Task<bool> SettingsTabsPage::select(int index)
{
    if (index < 0 || index >= m_tabs.size()) co_return false;
    // Choosing the current tab succeeds without a question and without another currentChanged.
    if (index == m_current) co_return true;
    // A second tap while the guard still asks is the same question again.
    if (m_selecting) co_return false;
    if (m_leaveGuard) {
        // Set before the wait, because further taps can arrive while this coroutine is suspended.
        m_selecting = true;
        auto asking = m_leaveGuard(m_current, index);
        bool leave = false;
        try {
            leave = co_await guarded(asking);
        } catch (const OwnerGone&) {
            // The owner is gone, so m_selecting is not written on this path; it would be a member
            // of a destroyed page.
            throw;
        } catch (...) {
            m_selecting = false;  // a failed question must not lock the bar
            throw;
        }
        m_selecting = false;
        if (!leave) co_return false;
    }
    showTab(index);
    co_return true;
}

QCoro::Task<bool> SettingsTabsPage::applyAll()
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        // A view that was never made holds no edits, so its tab has nothing to save.
        if (!m_tabs[i].apply || !m_views[i]) continue;
        auto applying = m_tabs[i].apply(m_views[i]);
        // Tabs that already ran are not undone: if tab 2 of four says false, tabs 0 and 1 have
        // been applied and tab 3 is not asked.
        if (!co_await guarded(applying)) co_return false;
    }
    co_return true;
}

void SettingsTabsPage::setFooter(QWidget* footer)
{
    // deleteLater() allows the footer to be replaced from a slot of one of its own buttons.
    // Passing null just removes the current footer.
    if (m_footer) m_footer->deleteLater();
    m_footer = footer;
    if (footer) m_layout->addWidget(footer);
}
