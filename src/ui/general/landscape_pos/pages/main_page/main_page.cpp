#include "ui/general/landscape_pos/pages/main_page/main_page.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <qcorotimer.h>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "platform/ui_feedback.h"
#include "providers/config_sync.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "providers/terminal_service.h"
#include "services/orvo/data_service.h"
#include "services/orvo/secondary_screen_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/theme_service.h"
#include "ui/general/landscape_pos/pages/main_page/widgets/main_page_buttons.h"
#include "ui/general/landscape_pos/pages/main_page/widgets/main_page_content.h"
#include "ui/general/landscape_pos/widgets/customer_display_opener.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/retry_popup.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/language_switch.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

namespace {
bool g_firstLoad = true;
int g_retryDelayMs = 2000;
constexpr int kFetchTries = 3;

// The popup's retry: one download through the window's data service.
QCoro::Task<bool> loadFromPos(QPointer<ProviderContainer> container)
{
    if (!container) co_return false;
    auto data = container->notifier(dataServiceProvider);
    auto loading = data->getDataFromPos();
    co_return co_await loading;  // unguarded: not a member; a free function; touches only its arguments
}

QCoro::Task<> pause(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;  // unguarded: not a member; a free function; touches only its arguments
}
}  // namespace

void MainPage::setRetryDelayForTesting(int ms)
{
    g_retryDelayMs = ms;
}
void MainPage::resetFirstLoadForTesting()
{
    g_firstLoad = true;
}

std::function<void(int)>& MainPage::exitAction()
{
    static std::function<void(int)> action = [](int code) { QCoreApplication::exit(code); };
    return action;
}

MainPage::MainPage(const PageContext& context) : Page(context), m_serverIp(LocalStorage::serverIp())
{
    setObjectName(QStringLiteral("MainPage"));
    setKind(this, "homePage");
    auto* body = new QWidget;
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("MainPageBody"));
    auto* column = new QVBoxLayout(m_content);
    m_storeName = new QLabel(m_content);
    m_storeName->setObjectName(QStringLiteral("MainPageStoreName"));
    m_storeName->setTextFormat(Qt::PlainText);
    m_storeName->setAlignment(Qt::AlignCenter);
    setKind(m_storeName, "homeStoreName");
    column->addWidget(m_storeName, 0);
    column->addWidget(new MainPageContent(context, m_content), 1);
    auto* corners = new QHBoxLayout;
    m_exit = new MainPageExitButton(m_content);
    connect(m_exit, &QAbstractButton::clicked, this,
            [this] { run([this] { return exitPos(); }, {}, {}, {.what = QStringLiteral("exit")}); });
    m_signOut = new MainPageSignOutButton(m_content);
    connect(m_signOut, &QAbstractButton::clicked, this, [this] { signOut(); });
    corners->addWidget(m_exit, 0, Qt::AlignLeft | Qt::AlignBottom);
    corners->addWidget(m_signOut, 0, Qt::AlignLeft | Qt::AlignBottom);
    corners->addStretch(1);
    m_lastSync = new QLabel(m_content);
    m_lastSync->setObjectName(QStringLiteral("MainPageLastSync"));
    m_lastSync->setTextFormat(Qt::PlainText);
    QPalette grey = m_lastSync->palette();
    grey.setColor(QPalette::WindowText, kit::midGrey);
    m_lastSync->setPalette(grey);
    corners->addWidget(m_lastSync, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addLayout(corners, 0);
    watch(staffServiceProvider, [this](const AsyncValue<std::optional<Staff>>&) { showSignedIn(); });
    showSignedIn();
    // The store's configuration loads in the home page's place, with the kit's bound; a load that
    // fails after its tries is told by the retry popup, and the place behind it says so too.
    m_load = new LoadState(m_content, body);
    m_load->setObjectName(QStringLiteral("MainPageLoad"));
    m_load->setRetry([this] { startLoad(); });
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_load);

    // The home page has no back button, and its home button does nothing.
    PosMainContent::Options frame;
    frame.body = body;
    frame.showBack = false;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));

    startLoad();
}

void MainPage::startLoad()
{
    m_load->begin();
    run([this] { return loadData(); }, [this](bool loaded) { showLoaded(loaded); },
        [this](const RunFailure& failure) {
            m_load->fail({failure, text(QStringLiteral("pos.fetchDataErrorPopup.title"))});
        },
        {.what = QStringLiteral("home page load")});
}

void MainPage::showLoaded(bool loaded)
{
    m_loaded = loaded;
    if (loaded) {
        m_load->finish();
        // A retry that worked: the start's "could not be reached" is over.
        StatusAlert::closeReports(&overlays());
    } else if (!m_load->hasFailed())
        m_load->fail(text(QStringLiteral("pos.fetchDataErrorPopup.title")));
    // The last sync time is asked for only once the store is in: before that there may be no
    // order server to ask.
    if (loaded) watch(lastSyncTimeProvider, [this](const AsyncValue<QString>&) { retranslate(); });
    retranslate();
}

void MainPage::showSignedIn()
{
    const AsyncValue<std::optional<Staff>> staff = container().read(staffServiceProvider);
    const bool signedIn = staff.hasData() && staff.requireValue().has_value();
    m_signOut->setVisible(signedIn);
    m_exit->setVisible(!signedIn);
}

QCoro::Task<> MainPage::exitPos()
{
    PosStaffPasscode::Options options;
    options.permissions = {StaffPermission::exitPos};
    auto asking = PosStaffPasscode::ask(context(), options);
    const std::optional<Staff> member = co_await guarded(asking);
    if (member) exitAction()(0);
}

void MainPage::signOut()
{
    runFor(this, container().notifier(staffServiceProvider)->setStaff(std::nullopt));
    if (container().read(toggleMoreSettingsProvider)) container().set(toggleMoreSettingsProvider, false);
}

void MainPage::retranslate()
{
    m_exit->setText(text(QStringLiteral("pos.exit")));
    m_signOut->setText(text(QStringLiteral("pos.signOut")));
    const auto branch = LocalStorage::branch();
    m_storeName->setText(branch && branch->name ? *branch->name : QString());
    if (!m_loaded) return;
    const AsyncValue<QString> sync = container().read(lastSyncTimeProvider);
    const QString label = text(QStringLiteral("home.lastSync"));
    if (sync.hasData())
        m_lastSync->setText(label + sync.requireValue());
    else if (sync.hasError())
        m_lastSync->setText(label);
    else
        m_lastSync->clear();
}

void MainPage::applyTheme(const AppTheme& theme)
{
    m_load->setSpinnerColor(theme.primary);
    m_exit->setColor(theme.primary);
    m_signOut->setColor(theme.primary);
    setTextSize(m_storeName, 48, QFont::Bold);
    setTextSize(m_lastSync, 20);
}

QCoro::Task<bool> MainPage::loadData()
{
    QPointer<MainPage> self(this);
    const auto branch = LocalStorage::branch();
    if (!branch || !branch->id) {
        router().replaceAll(QStringLiteral("/login"));
        co_return false;
    }
    auto data = container().notifier(dataServiceProvider);
    // A configuration that ships with the program has no server to fetch it from, nor a failure
    // to retry. A sign-in may have applied it already; a start on it has not.
    auto shipped = data->loadShippedStore(storeData() != nullptr);
    const bool onShipped = co_await guarded(shipped);
    if (onShipped) {
        // The store's theme colour, as a server store gets it: not only at a language switch.
        runFor(this, container().notifier(posThemeServiceProvider)->refreshTheme());
        auto after = afterGotData();
        co_await guarded(after);
        co_return true;
    }
    // A home page built again after the first completed load (home, a reload) finds the store
    // configuration already in: it shows the grid rather than a failure popup.
    bool result = m_loaded || (!g_firstLoad && storeData() != nullptr);
    for (int tries = 0; g_firstLoad && !result && tries < kFetchTries; ++tries) {
        auto fetching = data->getDataFromPos();
        result = co_await guarded(fetching);
        auto waiting = pause(g_retryDelayMs);
        co_await guarded(waiting);
    }
    m_loaded = result;
    auto theme = container().notifier(posThemeServiceProvider);
    runFor(this, theme->refreshTheme());
    if (result) {
        auto after = afterGotData();
        co_await guarded(after);
        co_return true;
    }

    // The user may correct the server address and retry until a load succeeds.
    m_load->fail(text(QStringLiteral("pos.fetchDataErrorPopup.title")));
    RetryPopupOptions popup;
    popup.title = text(QStringLiteral("pos.fetchDataErrorPopup.title"));
    popup.message = text(QStringLiteral("pos.fetchDataErrorPopup.content"));
    popup.retryText = text(QStringLiteral("pos.fetchDataErrorPopup.retry"));
    popup.editText = text(QStringLiteral("pos.fetchDataErrorPopup.edit"));
    popup.address = m_serverIp;
    popup.retry = [container = QPointer<ProviderContainer>(&container())] { return loadFromPos(container); };
    popup.onAddressChanged = [self](const QString& address) {
        LocalStorage::setServerIp(address);
        if (self) self->m_serverIp = address;
    };
    auto* retry = new RetryPopup(context(), std::move(popup));
    auto asking = retry->ask();
    const auto closed = co_await guarded(asking);
    if (!closed) co_return false;
    m_loaded = true;
    auto after = afterGotData();
    co_await guarded(after);
    co_return true;
}

QCoro::Task<> MainPage::afterGotData()
{
    // A second screen faces the customer once the store's images and theme are known (the demo
    // store's too: its display runs on this terminal alone).
    CustomerDisplayOpener::tryOpenSecondDisplay(container(), this);
    auto screen = container().notifier(secondaryScreenServiceProvider);
    runFor(this, screen->showSecondaryScreenMainPage());
    // This terminal's name as the order server has it; the shared name holder is left as it is.
    auto naming = TerminalService::fetchTerminalName(container().read(uiFeedbackProvider));
    co_await guarded(naming);
    if (g_firstLoad && LocalStorage::currentLanguage() > 1) {
        const auto data = storeData();
        if (data && data->posDisplaySetting && data->posDisplaySetting->secondLanguage)
            switchInterfaceLanguage(window(), *data->posDisplaySetting->secondLanguage);
    }
    g_firstLoad = false;
}
