#include "ui/shared_pages/start_up_page.h"

#include <chrono>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <qcorotimer.h>

#include "local_storage/local_storage.h"
#include "local_storage/server_choice.h"
#include "models/general/branch/branch.h"
#include "platform/ui_feedback.h"
#include "providers/device_mode_providers.h"
#include "providers/taking_order.h"
#include "providers/terminal_service.h"
#include "providers/udp_event_manager.h"
#include "services/cloud/cloud_service.h"
#include "services/http/order_server.h"
#include "services/orvo/data_service.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_pages/settings_import.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/start_up_background.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

constexpr int kCardWidth = 840;
constexpr int kHeaderHeight = 96;
constexpr int kSlideMs = 500;

std::optional<LanScan::Options>& scanOverride()
{
    static std::optional<LanScan::Options> options;
    return options;
}

int g_beforeTerminalMs = 100;
int g_beforeDownloadMs = 200;

// A text value of a map, or the number written as text; empty otherwise.
QString startTextOf(const Json& object, const char* key)
{
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer()) return QString::number(it->get<qint64>());
    return {};
}

// A branch and server choice stored (see ServerChoice), and told to the window's holders.
void storeChoice(const ServerChoice& choice, ProviderContainer* container)
{
    choice.store();
    if (!container) return;
    // No holder keeps the previous address.
    container->set(localServerIpProvider, choice.serverIp);
    container->set(enableLocalServerProvider, choice.enableLocalServer);
    container->invalidate(serverIpProvider);
}

// Puts back the terminal name that a failed server choice may have fetched from that server.
// A fetch still under way is waited for first, so that it cannot write its name afterwards; the
// holder is dropped, so the next choice fetches from its own server again.
QCoro::Task<> restoreTerminalName(QPointer<ProviderContainer> container, QString previous)
{
    if (container && container->contains(terminalServiceProvider)) {
        try {
            auto fetching = container->future(terminalServiceProvider);
            co_await fetching;  // unguarded: not a member; a free function; touches only its arguments
        } catch (const std::exception&) {
        }
    }
    LocalStorage::setTerminalName(previous);
    if (container && container->contains(terminalServiceProvider)) container->invalidate(terminalServiceProvider);
}

// One tappable row of the card's list.
class StartUpRow : public QAbstractButton {
public:
    StartUpRow(const QString& label, QWidget* parent) : QAbstractButton(parent)
    {
        setText(label);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return {qRound(kit::wf(kCardWidth)), qRound(kit::hf(StartUpPage::kRowHeight))}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), isDown() ? kit::grey200 : kit::white);
        p.fillRect(QRect(0, height() - 1, width(), 1), kit::grey300);
        QFont font = p.font();
        font.setPixelSize(qRound(kit::spf(36)));
        p.setFont(font);
        p.setPen(kit::black87);
        const int inset = qRound(kit::wf(24));
        p.drawText(rect().adjusted(inset, 0, -inset, 0), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

}  // namespace

void StartUpPage::setScanOptionsForTesting(std::optional<LanScan::Options> options)
{
    scanOverride() = std::move(options);
}

void StartUpPage::setStepDelaysForTesting(int beforeTerminalMs, int beforeDownloadMs)
{
    g_beforeTerminalMs = beforeTerminalMs;
    g_beforeDownloadMs = beforeDownloadMs;
}

StartUpPage::StartUpPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("StartUpPage"));
    setFocusPolicy(Qt::StrongFocus);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("StartUpCard"));
    m_viewport = new QWidget(m_card);  // clips the page that slides out

    m_branchColumn = makeColumn(QStringLiteral("StartUpBranch"), nullptr);
    KORIconTextButton::Icon refresh;
    refresh.isSVGIcon = true;
    refresh.iconPath = QStringLiteral("icons/refresh.svg");
    refresh.iconColor = kit::white;
    refresh.iconFontSize = 48;
    refresh.borderColor = kit::transparent;
    refresh.hoverColor = kit::transparent;
    m_refresh = new KORIconTextButton(
        0, [this] { discoverServer(); }, refresh);
    m_refresh->setObjectName(QStringLiteral("StartUpRefreshButton"));
    m_serverColumn = makeColumn(QStringLiteral("StartUpServer"), m_refresh);

    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::InCubic);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_offset = value.toDouble();
        layOutCard();
    });

    const Json& login = CloudService::loginResult();
    const auto list = login.is_object() ? login.find("availableBranches") : login.end();
    if (login.is_object() && list != login.end() && list->is_array())
        for (const auto& branch : *list)
            if (branch.is_object()) m_branches << branch;
    showBranches();
    showServers();
    discoverServer();  // runs while the branch is being chosen
}

StartUpPage::Column StartUpPage::makeColumn(const QString& name, QWidget* headerButton)
{
    Column column;
    column.page = new QWidget(m_viewport);
    column.page->setObjectName(name + QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(column.page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget(column.page);
    header->setObjectName(QStringLiteral("StartUpHeader"));
    setKind(header, "startUpHeader");
    header->setFixedHeight(h(kHeaderHeight));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(w(32), 0, w(16), 0);
    column.title = new QLabel(header);
    column.title->setObjectName(name + QStringLiteral("Title"));
    column.title->setTextFormat(Qt::PlainText);
    setTextColour(column.title, kit::white);
    headerRow->addWidget(column.title, 1);
    if (headerButton) {
        headerButton->setParent(header);
        headerRow->addWidget(headerButton, 0, Qt::AlignVCenter);
    }
    layout->addWidget(header);
    column.scroll = new QScrollArea(column.page);
    column.scroll->setObjectName(name + QStringLiteral("List"));
    column.scroll->setFrameShape(QFrame::NoFrame);
    column.scroll->setWidgetResizable(true);
    column.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setKind(column.scroll, "panel");
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("StartUpRows"));
    setKind(rows, "panel");
    column.rows = new QVBoxLayout(rows);
    column.rows->setContentsMargins(0, 0, 0, 0);
    column.rows->setSpacing(0);
    column.rows->addStretch(1);
    column.scroll->setWidget(rows);
    layout->addWidget(column.scroll, 1);
    return column;
}

void StartUpPage::fillRows(Column& column, const QStringList& labels, const std::function<QString(int)>& nameOf,
                           const std::function<void(int)>& onTap)
{
    while (column.rows->count() > 1) {
        QLayoutItem* item = column.rows->takeAt(0);
        if (QWidget* row = item->widget()) row->deleteLater();
        delete item;
    }
    for (int i = 0; i < labels.size(); ++i) {
        auto* row = new StartUpRow(labels[i], column.rows->parentWidget());
        row->setObjectName(nameOf(i));
        row->setFixedHeight(h(kRowHeight));
        connect(row, &QAbstractButton::clicked, this, [onTap, i] { onTap(i); });
        column.rows->insertWidget(i, row);
    }
    column.count = int(labels.size());
    layOutCard();
}

void StartUpPage::showBranches()
{
    QStringList names;
    for (const auto& branch : m_branches) names << startTextOf(branch, "name");
    fillRows(
        m_branchColumn, names, [](int i) { return QStringLiteral("StartUpBranchRow%1").arg(i); },
        [this](int i) { chooseBranch(i); });
}

void StartUpPage::showServers()
{
    fillRows(
        m_serverColumn, m_servers, [this](int i) { return QStringLiteral("StartUpServerRow_") + m_servers[i]; },
        [this](int i) { chooseServer(m_servers.value(i)); });
}

void StartUpPage::addServer(const QString& address)
{
    if (m_servers.contains(address)) return;
    m_servers << address;
    showServers();
}

void StartUpPage::discoverServer()
{
    std::unique_ptr<LanScan> scan;
    try {
        scan = scanOverride() ? std::make_unique<LanScan>(*scanOverride()) : discoverIpService(orderserver::kOrderPort);
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("ping network error: ") + exceptionText(e));
        return;
    }
    m_servers.clear();
    showServers();
    LanScan* running = scan.release();
    running->setParent(this);
    connect(running, &LanScan::hostScanned, this, [this](const DiscoveredHost& host) {
        if (host.reachable) addServer(host.address);
    });
    connect(running, &LanScan::finished, running, &QObject::deleteLater);
    running->start();
}

void StartUpPage::chooseBranch(int index)
{
    if (m_confirming || index < 0 || index >= m_branches.size() || m_step != 0) return;
    m_confirming = true;
    run([this, branch = m_branches[index]] { return confirmBranch(branch); }, [this] { m_confirming = false; },
        [this](const RunFailure&) { m_confirming = false; }, {.what = QStringLiteral("branch confirmation")});
}

QCoro::Task<> StartUpPage::confirmBranch(Json branch)
{
    if (context().role != Role::HandPos) {
        CloudService cloud(container().read(uiFeedbackProvider));
        auto confirming =
            cloud.kioskPostLogin(startTextOf(CloudService::loginResult(), "companyID"), startTextOf(branch, "id"));
        const std::optional<Json> answer = co_await guarded(confirming);
        if (!answer || !answer->is_object()) co_return;
        const auto code = answer->find("code");
        const bool accepted = code != answer->end() && code->is_number() && code->get<double>() == 0;
        if (!accepted) {
            overlays().showMessage(startTextOf(*answer, "message"), ToastPosition::Center);
            co_return;
        }
    }
    m_branch = std::move(branch);
    moveToServers();
}

void StartUpPage::moveToServers()
{
    m_step = 1;
    m_slide->start();
}

void StartUpPage::chooseServer(const QString& address)
{
    if (address.isEmpty() || !m_branch) return;
    m_choosing = overlays().holdBusy(LoadingRequest{std::nullopt, LoadingMask::Black, std::nullopt});
    // Taps in quick succession: only the last address goes on.
    Debouncer::run(QStringLiteral("setIp"), kSetIpDebounceMs, this, [this, address] {
        run([this, address] { return connectTo(address); }, {}, [this](const RunFailure&) { m_choosing.release(); },
            {.what = QStringLiteral("order server choice")});
    });
}

// The choice is stored only for the download; a failed one puts the earlier choice back.
QCoro::Task<> StartUpPage::connectTo(QString address)
{
    QPointer<StartUpPage> self(this);
    const QPointer<ProviderContainer> providers(&container());
    const QString companyId = startTextOf(CloudService::loginResult(), "companyID");
    Branch branch = Branch::fromJson(*m_branch);
    if (!branch.companyID || branch.companyID->isEmpty()) branch.companyID = companyId;

    const ServerChoice previous = ServerChoice::current();
    const QString previousTerminalName = LocalStorage::terminalName();
    storeChoice(ServerChoice::of(branch, branch.id.value_or(QString()), companyId, address), providers);
    bool downloaded = false;
    try {
        auto settling = QCoro::sleepFor(std::chrono::milliseconds(g_beforeTerminalMs));
        co_await settling;  // unguarded: through a pointer; a failed choice is put back once the page went (self)
        if (self) {
            // The terminal-name holder fetches this terminal's name when none is stored yet.
            (void)self->container().read(terminalServiceProvider);
            auto waiting = QCoro::sleepFor(std::chrono::milliseconds(g_beforeDownloadMs));
            co_await waiting;  // unguarded: through a pointer; a failed choice is put back once the page went (self)
        }
        if (self) {
            auto data = self->container().notifier(dataServiceProvider);
            auto downloading = data->getDataFromPos();
            downloaded = co_await downloading;  // unguarded: through a pointer; a failed choice is put back once the
                                                // page went (self)
        }
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Order server choice failed: ") + exceptionText(e));
    }
    if (!downloaded) {
        storeChoice(previous, providers);
        auto restoring = restoreTerminalName(providers, previousTerminalName);
        co_await restoring;  // unguarded: through a pointer; a failed choice is put back once the page went (self)
        if (self) self->m_choosing.release();
        co_return;
    }
    if (!self) co_return;

    const Role role = context().role;
    if (role == Role::Pos || role == Role::Kiosk) {
        auto opening = UdpEventManager::startWebSocket();
        co_await guarded(opening);
    }
    // The busy mask stays above every dialog, so it goes before the question.
    m_choosing.release();
    if (role == Role::Pos) {
        auto offering = SettingsImport::offer(context());
        co_await guarded(offering);
    }
    router().replace(QStringLiteral("/"));
}

void StartUpPage::layOutCard()
{
    const int width = w(kCardWidth);
    const auto listHeight = [this](const Column& c) { return std::min(c.count, kVisibleRows) * h(kRowHeight); };
    const int from = h(kHeaderHeight) + listHeight(m_branchColumn);
    const int to = h(kHeaderHeight) + listHeight(m_serverColumn);
    const int height = qRound(from + (to - from) * m_offset);
    m_card->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
    m_viewport->setGeometry(0, 0, width, height);
    const int shift = qRound(width * m_offset);
    m_branchColumn.page->setGeometry(-shift, 0, width, height);
    m_serverColumn.page->setGeometry(width - shift, 0, width, height);
    m_branchColumn.page->setVisible(m_offset < 1.0);
    m_serverColumn.page->setVisible(m_offset > 0.0);
}

void StartUpPage::retranslate()
{
    // Fixed English in every language.
    m_branchColumn.title->setText(QStringLiteral("Please select a branch"));
    m_serverColumn.title->setText(QStringLiteral("Please select a server IP address"));
}

void StartUpPage::applyTheme(const AppTheme&)
{
    for (QLabel* title : {m_branchColumn.title, m_serverColumn.title}) setTextSize(title, 36, QFont::Bold);
}

void StartUpPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    StartUpBackground::paint(p, rect());
}

void StartUpPage::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    layOutCard();
}

void StartUpPage::keyPressEvent(QKeyEvent* event)
{
    // The page is left only by its own choice: the back key does nothing.
    if (event->key() == Qt::Key_Back || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    Page::keyPressEvent(event);
}
