/*
 * Holds the pages behind the settings tabs and the switch they share. Controls write each change
 * to LocalStorage, a provider or both, with no separate save step. Switches and conditional rows
 * do not update themselves: a handler stores the value, then build() clears the rows and makes
 * them again from what is stored, in most cases on the next turn of the event loop so that the
 * handler has returned first. Slower answers (server scan, reader list, reader connection, card
 * reader support) come through coroutines that set members and then redraw.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_setting/kiosk_setting_tabs.h"
#include "utils/translator.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "providers/device_mode_providers.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/terminal_service.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/load_state.h"
#include "ui/kit/load_state_look.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/magtek_connect_state.h"
#include "utils/flavor_utils.h"
#include "utils/log_service.h"
#include "utils/terminal_type_utils.h"

namespace {

// A row: the label at the left, the control at the right, a divider under it when asked.
QWidget* settingRow(QWidget* parent, const QString& name, const QString& label, QWidget* control, bool divider = true)
{
    // The control may be null, which gives a row with just its label; PaymentView uses this while
    // it waits to learn which terminal types to offer. A control passed in without a parent is
    // owned by the row from here on, so deleting the row deletes it too.
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, kit::h(18), 0, kit::h(18));
    auto* text = kiosklook::label(row, name + QStringLiteral("Label"), 26, QFont::Medium);
    text->setText(label);
    line->addWidget(text, 1);
    if (control) {
        control->setParent(row);
        line->addWidget(control);
    }
    column->addLayout(line);
    if (divider) {
        auto* rule = new QWidget(row);
        setKind(rule, "divider");
        rule->setFixedHeight(1);
        column->addWidget(rule);
    }
    return row;
}

// Made without a parent, for the row or layout it is put in to adopt. Callers listen to activated,
// which fires for a choice by the user and not for setCurrentIndex(), so filling the list stores
// nothing.
QComboBox* dropdown(const QString& name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setFixedWidth(kit::w(330));
    setTextSize(box, 28);
    return box;
}

// The text is set before the caller connects, and callers use textEdited, which setText() does not
// emit; showing a stored value thus never saves it again.
QLineEdit* textField(const QString& name, const QString& text)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setFixedWidth(kit::w(330));
    edit->setAlignment(Qt::AlignCenter);
    setKind(edit, "textInput");
    setTextSize(edit, 28);
    edit->setText(text);
    return edit;
}

// Empties the layout for a rebuild. The widgets are deleted later because a rebuild can be started
// from a handler of one of them, which is still running at this point. Spacings and stretches have
// no widget, and their items are simply freed.
void clear(QVBoxLayout* rows)
{
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

}  // namespace

// ---- KioskSwitch ----

KioskSwitch::KioskSwitch(bool on, std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent), m_on(on), m_onToggle(std::move(onToggle))
{
    // Fixed once, at the scale in force when the switch is made.
    setFixedSize(sizeHint());
}

void KioskSwitch::setOn(bool on)
{
    m_on = on;
    update();
}

QSize KioskSwitch::sizeHint() const
{
    return {kit::w(100), kit::h(56)};
}

// Reports the opposite of the current state but does not change it. The owner stores the value and
// rebuilds the row or calls setOn(); an owner that refuses the change does nothing, and the switch
// stays as it was. Letting go outside the switch cancels the tap.
void KioskSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()) && m_onToggle) m_onToggle(!m_on);
}

void KioskSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At 100 x 56 the track loses 11.2 above and below and is 33.6 high, while the knob is 52
    // across and stands out over it.
    const QRectF track = QRectF(rect()).adjusted(2, height() * 0.2, -2, -height() * 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(m_on ? currentTheme().primaryLight : kit::grey300);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double d = height() - 4;
    p.setBrush(m_on ? currentTheme().primary : kit::grey50);
    // Two pixels are kept to the edge on either side: with a width of 100 the knob starts at x =
    // 46 when on and at x = 2 when off.
    p.drawEllipse(QRectF(m_on ? width() - d - 2 : 2, 2, d, d));
}

// ---- TerminalView ----

TerminalView::ScanOptions& TerminalView::scanOptions()
{
    // One function object shared by all terminal views. It is returned by reference, so a caller
    // can put another source of scan options in its place, and that holds until it is replaced
    // again.
    static ScanOptions options = []() -> std::optional<LanScan::Options> {
        try {
            return subnetScanOptions(kServerPort);
        } catch (const std::exception&) {
            return std::nullopt;  // no address to scan from
        }
    };
    return options;
}

TerminalView::TerminalView(const PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("TerminalView"));
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // Lists the stored server first, so the dropdown has its current entry before the scan has
    // found anything. The rows are built before the scan starts and once more when it ends.
    m_addresses << m_context.container->read(localServerIpProvider);
    build();
    runFor(this, _discoverServer(), {}, {}, {.what = QStringLiteral("kiosk server scan")});
}

void TerminalView::build()
{
    clear(m_rows);
    ProviderContainer& c = *m_context.container;
    const bool local = c.read(enableLocalServerProvider);
    // clear() has just sent the old widgets to deletion. These pointers stay null while the local
    // server is off, when no server row is made.
    m_servers = nullptr;
    m_serverRow = nullptr;
    if (local) {
        m_servers = dropdown(QStringLiteral("TerminalViewServer"));
        for (const QString& a : m_addresses) m_servers->addItem(a, a);
        // A stored address that is not in the list gives index -1, which leaves the dropdown blank
        // and the stored value untouched.
        m_servers->setCurrentIndex(m_servers->findData(c.read(localServerIpProvider)));
        connect(m_servers, &QComboBox::activated, this,
                [this](int index) { choose(m_servers->itemData(index).toString()); });
        m_serverRow = settingRow(this, QStringLiteral("TerminalViewServerRow"),
                                 Translator::tr(QStringLiteral("kiosk.settings.localServerIp")), m_servers);
        m_rows->addWidget(m_serverRow);
    }
    // The card test mode is offered only in test builds, where payments honour it.
    if (FlavorUtils::isUAT()) {
        auto* test = new KioskSwitch(c.read(creditCardTestModeProvider), [this](bool on) {
            // The provider changes the running app and LocalStorage keeps the choice for the next
            // start; both have to be written.
            m_context.container->set(creditCardTestModeProvider, on);
            LocalStorage::setCreditCardTestMode(on);
            build();
        });
        test->setObjectName(QStringLiteral("TerminalViewTestMode"));
        m_rows->addWidget(settingRow(this, QStringLiteral("TerminalViewTestModeRow"),
                                     Translator::tr(QStringLiteral("kiosk.settings.cardTestingMode")), test));
    }
    auto* localSwitch = new KioskSwitch(local, [this](bool on) {
        m_context.container->set(enableLocalServerProvider, on);
        LocalStorage::setEnableLocalServer(on);
        // Rebuilds once the tap has been handled, which moves the switch and adds or removes the
        // server row.
        QTimer::singleShot(0, this, [this] { build(); });
    });
    localSwitch->setObjectName(QStringLiteral("TerminalViewLocalServer"));
    m_rows->addWidget(settingRow(this, QStringLiteral("TerminalViewLocalServerRow"),
                                 Translator::tr(QStringLiteral("kiosk.settings.enableLocalServer")), localSwitch,
                                 false));
    m_rows->addSpacing(kit::h(60));
    ButtonOptions set;
    set.width = kit::w(360);
    set.height = kit::h(100);
    set.fontSize = 32;
    set.label = Translator::tr(QStringLiteral("kiosk.settings.setTerminal"));
    set.action = [this] {
        // Run for the container and not for this view: the view is thrown away when its tab is
        // shown again, and the registration should not hang on that.
        runFor(m_context.container,
               m_context.container->notifier(terminalServiceProvider)->registerTerminal({.shouldDisplayToast = true}),
               {}, {}, {.what = QStringLiteral("set terminal")});
    };
    auto* button = new Button(set, this);
    button->setObjectName(QStringLiteral("TerminalViewSetTerminal"));
    m_rows->addWidget(button, 0, Qt::AlignHCenter);
    m_rows->addStretch(1);
}

// The address is kept in three places that have to agree: LocalStorage, the running provider and
// the terminal settings. The rows need no rebuild, since the dropdown already shows the choice.
void TerminalView::choose(const QString& address)
{
    LocalStorage::setServerIp(address);
    m_context.container->set(localServerIpProvider, address);
    // The terminal settings carry the server too; storing them later must not bring back an older one.
    auto settings = m_context.container->notifier(posTerminalSettingsProvider);
    // A copy of the whole server section with one field changed, so its other fields are written
    // back as they were.
    PosTerminalServerSetting server = settings->state().serverSetting;
    server.localServer = address;
    settings->setServerSetting(server);
    settings->savePosTerminalSetting();
}

QCoro::Task<> TerminalView::_discoverServer()
{
    // There are two ways to have nothing to scan: the options function is empty, or it finds no
    // address to start from. Either way the list built by the constructor stays.
    const auto options = scanOptions() ? scanOptions()() : std::nullopt;
    if (!options) co_return;
    m_scanning = true;
    // Held by the coroutine across the wait, so the scan lives until its results are in.
    auto scan = std::make_shared<LanScan>(*options);
    auto results = scan->finishedResults();
    const QList<DiscoveredHost> hosts = co_await guardedBy(this, results);
    m_scanning = false;
    QStringList found;
    for (const auto& host : hosts)
        if (host.reachable) found << host.address;
    // The list now holds just the hosts that were reachable: of three found with one unreachable,
    // two are offered. The rebuild selects the stored server if it is among them and changes no
    // stored value.
    m_addresses = found;
    build();
}

// ---- PrinterView ----

PrinterView::PrinterView(const PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("PrinterView"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Has to come before the dropdown is filled: it collects the entries and may store a first
    // choice, which the selection below then finds.
    _loadPrinter();
    m_printers = dropdown(QStringLiteral("PrinterViewPrinter"));
    for (const auto& [id, name] : m_entries) m_printers->addItem(name, id);
    m_printers->setCurrentIndex(m_printers->findData(LocalStorage::printerId()));
    connect(m_printers, &QComboBox::activated, this, [this](int index) {
        // The dropdown carries the id and shows the name. Both are stored, the name looked up by
        // id, so two printers of the same name are still told apart.
        const QString id = m_printers->itemData(index).toString();
        LocalStorage::setPrinterId(id);
        for (const auto& [entryId, name] : m_entries)
            if (entryId == id) {
                LocalStorage::setPrinterName(name);
                break;
            }
    });
    rows->addWidget(settingRow(this, QStringLiteral("PrinterViewPrinterRow"),
                               Translator::tr(QStringLiteral("kiosk.settings.receiptPrinter")), m_printers));
    m_sizes = dropdown(QStringLiteral("PrinterViewSize"));
    // The visible text is for people; the second value is the code that is stored and compared, so
    // the text can change without touching saved settings.
    m_sizes->addItem(QStringLiteral("80 mm (3 1/8 inches)"), QStringLiteral("80mm"));
    m_sizes->addItem(QStringLiteral("58 mm (2 1/4 inches)"), QStringLiteral("58mm"));
    m_sizes->addItem(QStringLiteral("48 mm"), QStringLiteral("48mm"));
    m_sizes->setCurrentIndex(m_sizes->findData(m_context.container->read(receiptSizeProvider)));
    connect(m_sizes, &QComboBox::activated, this, [this](int index) {
        const QString size = m_sizes->itemData(index).toString();
        if (!size.isEmpty()) m_context.container->notifier(receiptSizeProvider)->setPaperSize(size);
    });
    rows->addWidget(settingRow(this, QStringLiteral("PrinterViewSizeRow"),
                               Translator::tr(QStringLiteral("kiosk.settings.receiptSize")), m_sizes, false));
    rows->addStretch(1);
}

// Collects the printers marked for self ordering; an unset mark counts as no. Without store data
// the list stays empty.
void PrinterView::_loadPrinter()
{
    const auto data = storeDataOf(*m_context.container);
    if (!data) return;
    for (const auto& printer : data->printers)
        if (printer.selfOrderPrinter == true)
            m_entries << std::pair<QString, QString>{printer.id, printer.name.value_or(QString())};
    if (m_entries.isEmpty()) return;
    // Picks the first printer only when none was ever stored. An id already stored is kept even if
    // it is not among the entries; the dropdown is then blank until someone chooses.
    if (LocalStorage::printerId().isEmpty()) {
        LocalStorage::setPrinterId(m_entries.first().first);
        LocalStorage::setPrinterName(m_entries.first().second);
    }
}

// ---- KioskSettingsPagePaymentMagtek ----

KioskSettingsPagePaymentMagtek::KioskSettingsPagePaymentMagtek(const PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_saved(LocalStorage::magtekDevice())
{
    setObjectName(QStringLiteral("KioskSettingsPagePaymentMagtek"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_holder = new QWidget(this);
    auto* holderRow = new QHBoxLayout(m_holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    m_load = loadStateLooking(m_holder, this, QStringLiteral("KioskSettingsPagePaymentMagtekLoad"), qRound(kit::rf(50)),
                              currentTheme().primary);
    // Retry repeats only the search, with begin() first as at the start, so the row shows loading
    // again in place of the error.
    m_load->setRetry([this] {
        m_load->begin();
        runFor(this, _searchDevices(), {}, {}, {.what = QStringLiteral("magtek readers")});
    });
    row->addWidget(m_load);
    redraw();
    runFor(this, checkConnected(), {}, {}, {.what = QStringLiteral("magtek is connected")});
    m_load->begin();
    runFor(this, _searchDevices(), {}, {}, {.what = QStringLiteral("magtek readers")});
}

// Replaces the row's content: the saved reader's name and a delete button when connected, the list
// of readers otherwise.
void KioskSettingsPagePaymentMagtek::redraw()
{
    // Deleting the old box also takes it out of the holder's layout, so the new one does not end
    // up beside it. Deleting null on a first call is harmless.
    delete m_box;
    m_box = new QWidget(m_holder);
    auto* line = new QHBoxLayout(m_box);
    line->setContentsMargins(0, 0, 0, 0);
    if (m_connected) {
        auto* name = kiosklook::label(m_box, QStringLiteral("KioskSettingsPagePaymentMagtekName"), 28, QFont::Medium,
                                      kit::black87, Qt::AlignCenter);
        name->setText(m_saved ? m_saved->name : QString());
        line->addWidget(name);
        ButtonOptions remove;
        remove.width = kit::w(160);
        remove.height = kit::h(70);
        remove.fontSize = 26;
        remove.color = kit::red;
        remove.borderColor = kit::red;
        remove.label = Translator::tr(QStringLiteral("kiosk.settings.delete"));
        remove.action = [this] { runFor(this, disconnectReader()); };
        auto* button = new Button(remove, m_box);
        button->setObjectName(QStringLiteral("KioskSettingsPagePaymentMagtekDelete"));
        line->addWidget(button);
    } else {
        auto* list = dropdown(QStringLiteral("KioskSettingsPagePaymentMagtekList"));
        int selected = -1;
        for (int i = 0; i < m_readers.size(); ++i) {
            list->addItem(m_readers[i].name, i);
            // The saved reader is matched by name and the first match wins: if the second and
            // third readers both have the saved name, index 1 is selected. Without a match it
            // stays -1 and the list shows no choice.
            if (selected < 0 && m_saved && m_readers[i].name == m_saved->name) selected = i;
        }
        list->setCurrentIndex(selected);
        connect(list, &QComboBox::activated, this, [this](int index) {
            // The list is as old as the last redraw, so the index is checked against the readers
            // held now.
            if (index < 0 || index >= m_readers.size()) return;
            runFor(this, connectTo(m_readers[index]));
        });
        line->addWidget(list);
    }
    m_holder->layout()->addWidget(m_box);
}

QCoro::Task<> KioskSettingsPagePaymentMagtek::checkConnected()
{
    auto asking = MagtekService::isConnected();
    try {
        m_connected = co_await guardedBy(this, asking);
    } catch (const std::exception& e) {
        // No reader bridge (the device code answers "not implemented"): shown as not connected.
        m_connected = false;
    }
    if (m_connected && !m_saved) m_connected = false;  // a connection without a saved reader has no name to show
    redraw();
}

QCoro::Task<> KioskSettingsPagePaymentMagtek::_searchDevices()
{
    auto listing = MagtekService::getDeviceList();
    try {
        m_readers = co_await guardedBy(this, listing);
    } catch (const std::exception&) {
        // The reader bridge failed: said in the row, with Retry.
        m_readers.clear();
        // Has to be called inside the catch block, where current_exception() still refers to this
        // failure. The readers are cleared first, so names from an earlier search do not stay on
        // offer.
        m_load->fail(std::current_exception());
        redraw();
        co_return;
    }
    m_load->finish();
    redraw();
}

// Takes the reader by value: the coroutine goes on after m_readers may have been replaced by
// another search.
QCoro::Task<> KioskSettingsPagePaymentMagtek::connectTo(MagtekDevice device)
{
    // Stored before connecting, so the choice is remembered even when the connection fails; it can
    // then be selected again when the list is drawn.
    LocalStorage::setMagtekDevice(device);
    m_saved = device;
    auto connecting = MagtekService::connect(device);
    bool connected = false;
    try {
        connected = co_await guardedBy(this, connecting);
    } catch (const std::exception&) {
        // An error and a plain refusal are treated alike: no connection state is shown.
        connected = false;
    }
    if (connected) MagtekConnectState::show(m_context);
}

// The stored reader is forgotten only after the disconnect has succeeded. On an error or a false
// answer the row goes on showing the reader as connected, and delete can be tapped again.
QCoro::Task<> KioskSettingsPagePaymentMagtek::disconnectReader()
{
    auto disconnecting = MagtekService::disconnect();
    bool done = false;
    try {
        done = co_await guardedBy(this, disconnecting);
    } catch (const std::exception&) {
        done = false;
    }
    if (!done) co_return;
    LocalStorage::setMagtekDevice(std::nullopt);
    m_connected = false;
    redraw();
}

// ---- PaymentView ----

PaymentView::PaymentView(const PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("PaymentView"));
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // The view keeps its own copy of the address, because a rebuild makes a new field. Filled from
    // this copy, the field keeps text that was typed but not yet saved, or was refused.
    m_address = context.container->read(posTerminalSettingsProvider).paymentSetting.ipAddress.value_or(QString());
    build();
    context.container->watch(posTerminalSettingsProvider, this,
                             std::function<void(const PosTerminalSetting&)>([this](const PosTerminalSetting& setting) {
                                 // Another type brings other rows; an address saved while typing does not.
                                 if (setting.paymentSetting.terminalType == m_shownType) return;
                                 // The change usually comes from inside the type dropdown's own
                                 // handler, through chooseType(), so the rebuild waits until that
                                 // has returned.
                                 QTimer::singleShot(0, this, [this] { build(); });
                             }));
    runFor(this,
           [this]() -> QCoro::Task<> {
               auto asking = TerminalTypeUtils::supportAdyenCardReader();
               m_supportsCardReader = co_await guardedBy(this, asking);
               // Kept apart from the answer itself, so that "not asked yet" (no dropdown) differs
               // from "not supported" (a dropdown without that entry).
               m_supportAnswered = true;
               build();
           },
           {}, {}, {.what = QStringLiteral("adyen support")});
}

// Accepts an IPv4 address or a host name. Text that parses as IPv6 is refused at the first check.
// A host name has at most 253 characters, in dot-separated parts of 1 to 63 letters, digits and
// hyphens that neither start nor end with a hyphen: "term-1" passes, "-term" does not. Empty text
// is refused here, so callers that allow it test for it first.
bool PaymentView::isTerminalAddress(const QString& text)
{
    QHostAddress address;
    if (address.setAddress(text)) return address.protocol() == QAbstractSocket::IPv4Protocol;
    static const QRegularExpression host(
        QStringLiteral("^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}["
                       "A-Za-z0-9])?)*$"));
    // Digits and dots alone are meant as an address: one that is not a valid IPv4 address is refused.
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
    // The host pattern alone would let "1.2.3.4.5" through, since each part is a valid name; the
    // numeric check turns it away.
    return !numeric.match(text).hasMatch() && host.match(text).hasMatch();
}

// Makes all rows from the stored settings, so it can be called after any change. Which rows follow
// the terminal type depends on that type: an address for three of them, a serial number as well
// for one, the reader row for magtek.
void PaymentView::build()
{
    clear(m_rows);
    ProviderContainer& c = *m_context.container;
    const PosTerminalPaymentSetting payment = c.read(posTerminalSettingsProvider).paymentSetting;

    auto* accept = new KioskSwitch(LocalStorage::acceptCreditCardPayment(), [this](bool on) {
        // Read at the tap and not at the build, so the latest store settings decide. Unless cash
        // is explicitly accepted the tap is dropped in both directions, and without a rebuild the
        // switch does not move.
        const auto data = storeDataOf(*m_context.container);
        // A kiosk that takes no cash cannot stop taking cards.
        if (!data || !data->selfOrderSetting || data->selfOrderSetting->acceptCashPmt != true) return;
        LocalStorage::setAcceptCreditCardPayment(on);
        QTimer::singleShot(0, this, [this] { build(); });
    });
    accept->setObjectName(QStringLiteral("PaymentViewAcceptCard"));
    m_rows->addWidget(settingRow(this, QStringLiteral("PaymentViewAcceptCardRow"),
                                 Translator::tr(QStringLiteral("kiosk.settings.acceptCard")), accept));

    // Stays null until the support question is answered; the row then shows only its label, so no
    // type can be chosen from an incomplete list.
    QComboBox* types = nullptr;
    if (m_supportAnswered) {
        types = dropdown(QStringLiteral("PaymentViewTerminalType"));
        QStringList codes{QStringLiteral("pax"), QStringLiteral("dejavoo")};
        // Inserted at this point and not at the end, which fixes its place in the list between
        // dejavoo and adyenTerminal.
        if (m_supportsCardReader) codes << QStringLiteral("adyenCardReader");
        codes << QStringLiteral("adyenTerminal") << QStringLiteral("magtek");
        for (const QString& code : codes)
            types->addItem(TerminalTypeUtils::getSelfOrderDisplayTerminalType(code), code);
        // A stored type that is not on offer leaves the dropdown blank but stored, and the rows
        // below still follow it.
        types->setCurrentIndex(types->findData(payment.terminalType));
        connect(types, &QComboBox::activated, this,
                [this, types](int index) { chooseType(types->itemData(index).toString()); });
    }
    m_rows->addWidget(settingRow(this, QStringLiteral("PaymentViewTerminalTypeRow"),
                                 Translator::tr(QStringLiteral("kiosk.settings.terminalType")), types));

    const QString type = payment.terminalType;
    // Recorded for the settings watcher, which rebuilds only when the stored type differs from
    // this one.
    m_shownType = type;
    if (type == QLatin1String("pax") || type == QLatin1String("dejavoo") || type == QLatin1String("adyenTerminal")) {
        auto* address = textField(QStringLiteral("PaymentViewTerminalIp"), m_address);
        connect(address, &QLineEdit::textEdited, this, [this, address](const QString& text) {
            // Updated at each key press, ahead of the delayed save, so a rebuild in between does
            // not lose the last characters.
            m_address = text;
            // An empty field is not marked, because clearing the address is allowed.
            setLookState(address, text.isEmpty() || isTerminalAddress(text) ? "" : "error");
            // Saves once typing pauses, so half an address is not stored at each key. The text is
            // captured by value and is the one from the last key press. The serial number below
            // uses another key, which keeps the two delays apart.
            Debouncer::run(QStringLiteral("terminalIp"), kAddressPauseMs, this, [this, text] { saveAddress(text); });
        });
        m_rows->addWidget(settingRow(this, QStringLiteral("PaymentViewTerminalIpRow"),
                                     Translator::tr(QStringLiteral("kiosk.settings.terminalIp")), address));
    }
    if (type == QLatin1String("adyenTerminal")) {
        auto* serial = textField(QStringLiteral("KioskSettingsPagePaymentHsn"), LocalStorage::hardwareSerialNumber());
        connect(serial, &QLineEdit::textEdited, this, [this](const QString& text) {
            Debouncer::run(QStringLiteral("hardwareSerialNumber"), kSerialPauseMs, this,
                           [text] { LocalStorage::setHardwareSerialNumber(text); });
        });
        m_rows->addWidget(settingRow(this, QStringLiteral("PaymentViewSerialRow"),
                                     Translator::tr(QStringLiteral("kiosk.settings.serialNumber")), serial));
    }
    if (type == QLatin1String("magtek"))
        m_rows->addWidget(settingRow(this, QStringLiteral("PaymentViewMagtekRow"),
                                     Translator::tr(QStringLiteral("kiosk.settings.deviceName")),
                                     new KioskSettingsPagePaymentMagtek(m_context)));

    auto* signature = new KioskSwitch(LocalStorage::requestSignature(), [this](bool on) {
        LocalStorage::setRequestSignature(on);
        QTimer::singleShot(0, this, [this] { build(); });
    });
    signature->setObjectName(QStringLiteral("PaymentViewRequestSignature"));
    m_rows->addWidget(settingRow(this, QStringLiteral("PaymentViewRequestSignatureRow"),
                                 Translator::tr(QStringLiteral("kiosk.settings.requestSignature")), signature));
    m_rows->addStretch(1);
}

// Changes the type in a copy of the current payment section, leaving the address and other fields
// as they are. The watcher set up in the constructor sees the new type and brings the rows that
// belong to it.
void PaymentView::chooseType(const QString& code)
{
    auto settings = m_context.container->notifier(posTerminalSettingsProvider);
    PosTerminalPaymentSetting payment = settings->state().paymentSetting;
    payment.terminalType = code;
    settings->setPaymentSetting(payment);
    // The state is read back after the call above, so what is passed on already includes the new
    // type.
    settings->setPosTerminalSetting(settings->state());
}

// Refused text is not stored: the field keeps it with its error look, and the last accepted
// address stays in the settings. The log entry leaves the text out.
void PaymentView::saveAddress(const QString& text)
{
    // Only an address or a host name reaches the card terminal settings; "" clears it.
    if (!text.isEmpty() && !isTerminalAddress(text)) {
        LogService::info(QStringLiteral("card terminal address refused"));
        return;
    }
    auto settings = m_context.container->notifier(posTerminalSettingsProvider);
    // Copied at the time of saving and not when the field was made, so a terminal type chosen
    // during the typing pause is not overwritten.
    PosTerminalPaymentSetting payment = settings->state().paymentSetting;
    payment.ipAddress = text;
    settings->setPaymentSetting(payment);
    settings->setPosTerminalSetting(settings->state());
}

// ---- AboutView ----

AboutView::AboutView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AboutView"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    auto* name =
        kiosklook::label(this, QStringLiteral("AboutViewName"), 40, QFont::Bold, kit::black87, Qt::AlignCenter);
    name->setText(QStringLiteral("KORVESSA Self Order"));
    column->addWidget(name);
    auto* version = kiosklook::label(this, QStringLiteral("AboutViewVersion"), 34, QFont::Normal,
                                     currentTheme().primary, Qt::AlignCenter);
    version->setText(Translator::tr(QStringLiteral("kiosk.settings.version")) + QCoreApplication::applicationVersion() +
                     QStringLiteral(".1"));
    column->addWidget(version);
    column->addStretch(1);
}
