/*
 * Joins a row of settings tabs to a footer whose buttons run coroutines. Tabs and footer share one
 * state, the live settings in posTerminalSettingsProvider: the page resets them before any tab
 * view is made, and the footer reads them back at save time. Saving runs in a fixed order: held
 * typing is flushed, the settings are read, name, payment terminal and local server are checked,
 * and only then is the result stored. Shortly after opening, the page also fills an empty branch
 * name from local storage.
 */
#include "ui/general/landscape_pos/pages/terminal_page/terminal_page.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <qcorotimer.h>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "providers/pos_terminal_settings.h"
#include "providers/terminal_service.h"
#include "services/orvo/data_service.h"
#include "services/orvo/staff_service.h"
#include "services/theme/theme_service.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_controls.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/loading_widget.h"
#include "ui/shared_widgets/settings_tabs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

namespace {

// Shared by all pages of the process and read when openPage() runs, so a change has to come before
// the page is built.
int g_branchCheckDelayMs = 100;

QCoro::Task<> pause(int ms)
{
    // The timer lives in the coroutine's frame, so it outlasts the suspension and goes away with
    // the task.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;  // unguarded: not a member; a free function; touches only its arguments
}

// An absent text and an empty one count alike; the checks below rely on this before they
// dereference the optional.
bool blank(const std::optional<QString>& text)
{
    return !text || text->isEmpty();
}

}  // namespace

// ---- footer ----

TerminalPageFooter::TerminalPageFooter(const PageContext& context, QWidget* page, QWidget* parent)
    : Page(context, parent), m_page(page)
{
    setObjectName(QStringLiteral("TerminalPageFooter"));
    setKind(this, "panel");
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(w(30), h(16), w(30), h(16));
    row->setSpacing(w(24));
    // Buttons are made without text; retranslate() fills it in, at the end of the constructor and
    // again on later calls.
    auto button = [this](const char* name, bool filled, std::function<void()> action) {
        SimpleButtonOptions look;
        const QColor primary = currentTheme().primary;
        look.backgroundColor = filled ? primary : kit::white;
        look.foregroundColor = filled ? kit::white : primary;
        look.borderColor = primary;
        look.borderRadius = r(8);
        look.fontSize = 22;
        look.fontWeight = QFont::Bold;
        look.width = w(240);
        look.height = h(72);
        auto* b = new SimpleButton(QString(), std::move(action), look, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    m_reload = button("TerminalPageReloadPOS", false,
                      [this] { run([this] { return _reloadPOS(); }, {}, {}, {.what = QStringLiteral("reload POS")}); });
    m_cancel = button("TerminalPageCancel", false, [this] { cancel(); });
    // The flag is tested only here, not in onSave(): a second press while the name check or the
    // store is awaited is dropped.
    m_save = button("TerminalPageSave", true, [this] {
        if (m_saving) return;
        run([this] { return onSave(); }, {}, {}, {.what = QStringLiteral("terminal settings save")});
    });
    row->addWidget(m_reload);
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addWidget(m_save);
    retranslate();
}

void TerminalPageFooter::retranslate()
{
    m_reload->setText(text(QStringLiteral("reloadPOS")));
    m_cancel->setText(text(QStringLiteral("cancel")));
    m_save->setText(text(QStringLiteral("save")));
}

void TerminalPageFooter::showFailedAlert(const QString& message)
{
    FailedAlert::show(context(), message);
}

// The setting is taken by value because the coroutine's frame must own it across the await. A
// blank name fails and a name equal to the stored one passes, both without asking the server: with
// "T1" stored, "T1" returns true at once while "T2" is sent.
QCoro::Task<bool> TerminalPageFooter::checkTerminalName(PosTerminalSetting setting)
{
    const std::optional<QString>& name = setting.generalSetting.general.terminalName;
    if (blank(name)) {
        showFailedAlert(text(QStringLiteral("pos.terminalSettingPage.generalSetting.missingTerminalName")));
        co_return false;
    }
    // With nothing stored yet the name counts as changed and is sent.
    const std::optional<PosTerminalSetting> stored = LocalStorage::posTerminalSetting();
    if (stored && stored->generalSetting.general.terminalName == name) co_return true;
    auto sending = TerminalService::setTerminalName(*name);
    const bool taken = co_await guarded(sending);
    // Said here whatever the refusal was (a status, an answer of false, no answer): nothing is stored.
    if (!taken) showFailedAlert(text(QStringLiteral("pos.terminalSettingPage.generalSetting.terminalNameRefused")));
    co_return taken;
}

// Gives the first problem only, the IP address before the serial number. "adyenTerminal" is in
// both groups: with both fields blank the answer is kIpMissing, and once the address is filled in
// it is kSerialMissing. A type in neither group needs nothing.
std::optional<QString> TerminalPageFooter::paymentSettingProblem(const PosTerminalSetting& setting)
{
    const PosTerminalPaymentSetting& payment = setting.paymentSetting;
    const QString& type = payment.terminalType;
    const bool needsIp =
        type == QLatin1String("pax") || type == QLatin1String("dejavoo") || type == QLatin1String("adyenTerminal");
    const bool needsSerial = type == QLatin1String("cardconnect") || type == QLatin1String("adyenTerminal");
    if (needsIp && blank(payment.ipAddress)) return kIpMissing;
    if (needsSerial && blank(payment.hardwareSerialNumber)) return kSerialMissing;
    return std::nullopt;
}

// True means the save may go on. The static function decides and this one only adds the alert;
// checkLocalServer() is split the same way.
bool TerminalPageFooter::checkPaymentSetting(const PosTerminalSetting& setting)
{
    const auto problem = paymentSettingProblem(setting);
    if (problem) showFailedAlert(*problem);
    return !problem;
}

// Unlike the payment check, this one applies whatever the terminal type is.
std::optional<QString> TerminalPageFooter::localServerProblem(const PosTerminalSetting& setting)
{
    if (blank(setting.serverSetting.localServer)) return kLocalServerMissing;
    return std::nullopt;
}

bool TerminalPageFooter::checkLocalServer(const PosTerminalSetting& setting)
{
    const auto problem = localServerProblem(setting);
    if (problem) showFailedAlert(*problem);
    return !problem;
}

QCoro::Task<> TerminalPageFooter::onSave()
{
    m_saving = true;
    // What was typed just now counts: the fields' pauses end here.
    TerminalPageTextInput::flushAll(m_page);
    // Must follow the flush, or the last typing would be missing. This copy is what gets checked
    // and stored, so edits made during the awaits below are not part of this save.
    const PosTerminalSetting setting = container().read(posTerminalSettingsProvider);
    auto naming = checkTerminalName(setting);
    const bool named = co_await guarded(naming);
    // Cleared before the results are looked at, so that each early return leaves the Save button
    // usable.
    m_saving = false;
    // The || stops at the first failure, so one press shows at most one of these alerts.
    if (!named || !checkPaymentSetting(setting) || !checkLocalServer(setting)) co_return;
    // The store-wide printer mapping goes with the save; a refusal keeps the page open.
    m_saving = true;
    auto storing = container().notifier(posTerminalSettingsProvider)->storePosTerminalSetting(setting);
    const bool stored = co_await guarded(storing);
    m_saving = false;
    if (!stored) {
        showFailedAlert(text(QStringLiteral("pos.terminalSettingPage.printerSetting.mappingRefused")));
        co_return;
    }
    auto* saved = new StatusAlert(context(), StatusAlert::Kind::Successful, kSaved);
    auto closing = saved->ask();
    // Going home waits here until the alert has been answered.
    co_await guarded(closing);
    router().replaceAll(QStringLiteral("/"));
}

// Does not flush, unlike onSave(): typing still held by a field's pause is to be dropped with the
// other edits.
void TerminalPageFooter::cancel()
{
    // The live settings go back to the stored ones at once: the rest of the counter reads them.
    container().notifier(posTerminalSettingsProvider)->resetPosTerminalSetting();
    router().pop();
}

// The order matters: the rebuild comes before the fetch, so that the fetch can bring the rebuilt
// data, and signing out comes after the data and the theme. The loading overlay stays up across
// all four awaits.
QCoro::Task<> TerminalPageFooter::_reloadPOS()
{
    LoadingWidget::showReloadPOS();
    auto data = container().notifier(dataServiceProvider);
    // Ends at the order-server client's time-out when nothing answers; the flow goes on either way.
    auto rebuilding = data->reloadData();
    co_await guarded(rebuilding);
    auto fetching = data->getDataFromPos();
    co_await guarded(fetching);
    auto theme = container().notifier(posThemeServiceProvider);
    auto refreshing = theme->refreshTheme();
    co_await guarded(refreshing);
    auto signingOut = container().notifier(staffServiceProvider)->setStaff(std::nullopt);
    co_await guarded(signingOut);
    LoadingWidget::dismiss();
    router().replaceAll(QStringLiteral("/"));
}

// ---- page ----

void TerminalPage::setBranchCheckDelayForTesting(int ms)
{
    g_branchCheckDelayMs = ms;
}

// The constructor pairs this list by index with terminalPageTabFactories(): the second key gets
// the second factory. A tab added, removed or moved here needs the same change there.
QStringList TerminalPage::tabKeys()
{
    return {QStringLiteral("pos.terminalSettingPage.generalSetting.title"),
            QStringLiteral("pos.terminalSettingPage.generalSetting.customization.title"),
            QStringLiteral("pos.terminalSettingPage.deviceSetting.title"),
            QStringLiteral("pos.terminalSettingPage.paymentSetting.title"),
            QStringLiteral("pos.terminalSettingPage.serverSetting.title"),
            QStringLiteral("pos.terminalSettingPage.printerSetting.title"),
            QStringLiteral("pos.terminalSettingPage.solutions.title")};
}

TerminalPage::TerminalPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TerminalPage"));
    setKind(this, "page");
    setAttribute(Qt::WA_StyledBackground);
    const QStringList keys = tabKeys();
    const QList<TerminalTabFactory> makers = terminalPageTabFactories();
    QList<SettingsTab> tabs;
    // Runs over the keys, so there must be at least as many factories as keys.
    for (int i = 0; i < keys.size(); ++i) {
        SettingsTab tab;
        tab.title = keys[i];
        tab.make = makers[i];
        tabs.append(std::move(tab));
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Edits of an earlier visit go before any tab view is made: a text field takes its value once.
    container().notifier(posTerminalSettingsProvider)->resetPosTerminalSetting();
    m_ready = true;
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("TerminalPageTabs"));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new SettingsTabsPage(context, std::move(tabs), SettingsTabsPage::Bar::Top, holder);
    holderLayout->addWidget(m_tabs);
    column->addWidget(holder, 1);
    // The page is passed twice: as the root that flushAll() searches for text inputs, and as the
    // footer's parent.
    m_footer = new TerminalPageFooter(context, this, this);
    column->addWidget(m_footer);
    run([this] { return openPage(); }, {}, {}, {.what = QStringLiteral("terminal settings open")});
}

QCoro::Task<> TerminalPage::openPage()
{
    auto settle = pause(g_branchCheckDelayMs);
    co_await guarded(settle);
    // Set ahead of the early returns, so it turns true whether or not a name gets filled in.
    m_branchChecked = true;
    // Read after the wait, with no await before the write below: the whole setting is written
    // back, and an older copy would undo edits made meanwhile.
    PosTerminalSetting setting = container().read(posTerminalSettingsProvider);
    if (!setting.generalSetting.general.branchName.isEmpty()) co_return;
    const std::optional<Branch> branch = LocalStorage::branch();
    // Without a usable stored branch name the live settings stay untouched.
    if (!branch || !branch->name || branch->name->isEmpty()) co_return;
    setting.generalSetting.general.branchName = *branch->name;
    auto settings = container().notifier(posTerminalSettingsProvider);
    // Set first, since savePosTerminalSetting() takes no argument and can only work from what the
    // provider holds. The footer's checks are not part of this path.
    settings->setPosTerminalSetting(setting);
    settings->savePosTerminalSetting();
}
