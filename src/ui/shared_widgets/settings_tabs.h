#pragma once

// A settings page of tabs: each tab is described once (title, who may see it, how its view is
// made, what it checks or stores at save) and the page does the rest: the tab bar, building a
// view the first time its tab is chosen and keeping it afterwards (edits survive switching
// tabs), asking before a tab change when the page says there is something unsaved, and running
// every tab's apply in order at save.
//
//   QList<SettingsTab> tabs;
//   tabs.append({.title = QStringLiteral("pos.terminalSettingPage.serverSetting.title"),
//                .permission = StaffPermission::terminalSetting,
//                .make = [](const PageContext& c) { return new ServerSettingTab(c); },
//                .apply = [](QWidget* view) { return static_cast<ServerSettingTab*>(view)->check(); }});
//   auto* page = new SettingsTabsPage(context, std::move(tabs));
//   page->setFooter(footer);   // save calls page->applyAll()

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>

#include <qcorotask.h>

#include "constants/staff_permission.h"
#include "ui/kit/page.h"

class QBoxLayout;
class QStackedWidget;
class SettingsTabBar;

struct SettingsTab {
    // A translation key; the text itself when `fixedTitle` is set (some pages label their
    // tabs in fixed English).
    QString title{};
    bool fixedTitle = false;
    // Left out unless the signed-in staff member holds it.
    std::optional<StaffPermission> permission{};
    // Left out when it answers false (a device without the hardware the tab sets up).
    std::function<bool()> shown{};
    // The tab's view, made the first time the tab is chosen; the page owns it.
    std::function<QWidget*(const PageContext&)> make{};
    // At save, in tab order, for the tabs whose view was made: false stops the save (the tab
    // has told the user why). None: the tab has nothing to check or store.
    std::function<QCoro::Task<bool>(QWidget* view)> apply{};
};

class SettingsTabsPage : public Page {
    Q_OBJECT
public:
    enum class Bar { Top, Left };

    SettingsTabsPage(const PageContext& context, QList<SettingsTab> tabs, Bar bar = Bar::Top,
                     QWidget* parent = nullptr);

    // The tabs shown (after the permission and `shown` filters), in order.
    const QList<SettingsTab>& tabs() const { return m_tabs; }
    int currentIndex() const { return m_current; }
    // The view of a tab, once it was made.
    QWidget* view(int index) const;

    // Asked before the page leaves the current tab; false keeps it (an unsaved-changes alert).
    using LeaveGuard = std::function<QCoro::Task<bool>(int from, int to)>;
    void setLeaveGuard(LeaveGuard guard) { m_leaveGuard = std::move(guard); }

    // Chooses a tab as a tap on the bar does; true when it is the current tab afterwards.
    QCoro::Task<bool> select(int index);
    // Runs the made tabs' apply in order and stops at the first that says false.
    QCoro::Task<bool> applyAll();

    // A bar under the tab view (save, cancel, ...); the page takes it.
    void setFooter(QWidget* footer);

signals:
    void currentChanged(int index);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void showTab(int index);
    QString titleOf(const SettingsTab& tab) const;

    QList<SettingsTab> m_tabs;
    QList<QPointer<QWidget>> m_views;
    SettingsTabBar* m_bar;
    QStackedWidget* m_stack;
    QBoxLayout* m_layout;
    QPointer<QWidget> m_footer;
    LeaveGuard m_leaveGuard;
    int m_current = -1;
    bool m_selecting = false;
};
