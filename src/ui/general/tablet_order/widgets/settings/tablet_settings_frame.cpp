/*
 * Builds the shell that holds the settings tabs: a header on top, the tab pages below it, and an
 * exit bar as their footer. Subclasses supply the pages through setTabs, which also installs the
 * two hooks that govern a tab change. The leave guard runs first and can hold the change back
 * while edits are unsaved; once the change has happened, the views of the other tabs are deleted.
 * Apart from this, a short-lived refresh flag is raised by a call and lowered by a timer.
 */
#include "ui/general/tablet_order/widgets/settings/tablet_settings_frame.h"

#include <QBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "platform/usage_analytics.h"
#include "providers/event_clock.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/exit_warning_view.h"
#include "ui/shared_widgets/simple_header.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

TabletSettingsFrame::TabletSettingsFrame(const PageContext& context, QString backPath)
    : Page(context), m_backPath(std::move(backPath))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new LandscapeModeSimpleHeader(
        title(), [this] { goBack(); }, this);
    m_header->setObjectName(QStringLiteral("TabletSettingsHeader"));
    m_header->applyTheme(currentTheme().primary);
    column->addWidget(m_header);
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("SettingsPage")));
}

// Cancelling stops a pending timer from outliving the page; its callback also checks a QPointer
// before it touches the flag.
TabletSettingsFrame::~TabletSettingsFrame()
{
    if (m_refreshTimer) m_refreshTimer->cancel();
}

// A stored branch named "Harbour" gives "Settings (Harbour)"; with no branch, or one without a
// name, the brackets stay empty.
QString TabletSettingsFrame::title() const
{
    const auto branch = LocalStorage::branch();
    return QStringLiteral("Settings (") + (branch ? branch->name.value_or(QString()) : QString()) + QStringLiteral(")");
}

// m_tabs is null until this has run, so onLabelChange must not be called before it.
void TabletSettingsFrame::setTabs(QList<SettingsTab> tabs)
{
    m_tabs = new SettingsTabsPage(context(), std::move(tabs), SettingsTabsPage::Bar::Left, this);
    m_tabs->setObjectName(QStringLiteral("TabletSettingsTabs"));
    QPointer<TabletSettingsFrame> self(this);
    m_tabs->setLeaveGuard([self](int, int) -> QCoro::Task<bool> {
        if (!self || !self->m_unsaved) co_return true;
        auto* alert = new SettingsPageUnsavedAlert(self->context());
        auto asking = alert->ask();
        const std::optional<bool> leave = co_await guardedBy(self.data(), asking);
        // No answer counts as "stay", and this return comes before the page is touched again.
        if (!leave || !*leave) co_return false;
        // Leaving drops the edits, so the flag must go too, or the next tab change would ask about
        // changes that no longer exist.
        self->m_unsaved = false;
        co_return true;
    });
    // A tab starts again from the stored record each time it is chosen.
    connect(m_tabs, &SettingsTabsPage::currentChanged, this, [this](int current) {
        for (int i = 0; i < m_tabs->tabs().size(); ++i)
            if (i != current) delete m_tabs->view(i);  // not deferred: choosing it again must make it anew
    });
    layout()->addWidget(m_tabs);
    auto* exitBar = new QWidget(this);
    exitBar->setObjectName(QStringLiteral("TabletSettingsExitBar"));
    auto* row = new QHBoxLayout(exitBar);
    row->setContentsMargins(w(20), h(10), w(20), h(10));
    KORIconTextButtonIcon look;
    look.isSVGIcon = true;
    look.iconPath = QStringLiteral("images/sign-out.svg");
    look.iconColor = currentTheme().primary;
    look.text = QStringLiteral("Exit");
    look.textColor = currentTheme().primary;
    look.textFontSize = 26;
    look.fontWeight = QFont::Bold;
    look.direction = Qt::Horizontal;
    look.spacing = w(10);
    look.borderColor = kit::transparent;
    auto* exitButton = new KORIconTextButton(
        0, [this] { exit(); }, look, exitBar);
    exitButton->setObjectName(QStringLiteral("TabletSettingsExit"));
    row->addWidget(exitButton);
    row->addStretch(1);
    m_tabs->setFooter(exitBar);
}

QCoro::Task<bool> TabletSettingsFrame::onLabelChange(int index)
{
    // The task is kept in a named local so that it lives in this coroutine's frame while it is
    // awaited.
    auto selecting = m_tabs->select(index);
    co_return co_await guarded(selecting);
}

void TabletSettingsFrame::goBack()
{
    router().replaceAll(m_backPath);
}

void TabletSettingsFrame::exit()
{
    overlays().open(new ExitWarningView(context()));
}

void TabletSettingsFrame::raiseRefreshFlag()
{
    m_refresh = true;
    // Without this, an earlier timer would lower the flag too soon: raised at 0 ms and again at
    // 600 ms, it has to hold until 1600 ms, not 1000.
    if (m_refreshTimer) m_refreshTimer->cancel();
    QPointer<TabletSettingsFrame> self(this);
    m_refreshTimer = uiClock()->start("settingsRefresh", 1000, false, [self] {
        if (self) self->m_refresh = false;
    });
}
