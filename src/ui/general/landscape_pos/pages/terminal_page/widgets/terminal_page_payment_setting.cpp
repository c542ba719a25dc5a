/*
 * Builds the payment tab of the terminal page, with the status dot and the MagTek reader row that
 * it uses. A control's edit goes through setPayment into the settings provider, and the provider's
 * watcher brings the new value back to redraw. There, a new terminal type swaps in another form,
 * while the same type just updates the controls recorded in m_parts. The dot takes its colour from
 * the shared health map by address. The MagTek row keeps its own state: its tasks search, connect
 * and disconnect, store the chosen device locally, and redraw the row from its fields.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "local_storage/local_storage.h"
#include "platform/run_for.h"
#include "providers/pos_terminal_settings.h"
#include "services/device/device_health_check_service.h"
#include "services/http/api_service/magtek_api/magtek_bridge.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "services/orvo/log_service.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_controls.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/terminal_settings_colours.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/magtek_connect_state.h"

namespace {

const QString kIpKey = QStringLiteral("pos.terminalSettingPage.paymentSetting.ipAddress");
const QString kSignatureKey = QStringLiteral("pos.terminalSettingPage.paymentSetting.requestSignature");
const QString kTipKey = QStringLiteral("pos.terminalSettingPage.paymentSetting.requestTip");
const QString kTipAndSignature = QStringLiteral("Tip and Signature Setting");
constexpr int kDeleteGlyph = 0xF2BA;

QWidget* gap(QWidget* parent)
{
    auto* space = new QWidget(parent);
    space->setFixedHeight(qRound(kit::hf(24)));
    return space;
}

}  // namespace

// ---- the status dot ----

TerminalPagePrinterHealthStatus::TerminalPagePrinterHealthStatus(const PageContext& context, QString address,
                                                                 QWidget* parent)
    : Page(context, parent), m_address(std::move(address))
{
    setObjectName(QStringLiteral("TerminalPagePrinterHealthStatus"));
    const int side = r(28);
    setFixedSize(side, side);
    // The animated value is a fraction of half the widget's width and sets the halo radius in
    // paintEvent. At a width of 28 the halo runs from 0.4 * 14 = 5.6 to 14, while the core stays
    // at 0.3 * 28 = 8.4, so the halo shows outside the core once the value passes 0.6.
    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(0.4);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(1000);
    m_pulse->setEasingCurve(QEasingCurve::InOutCubic);
    // Grows for a second, shrinks for a second, and again.
    connect(m_pulse, &QVariantAnimation::finished, this, [this] {
        // The direction has to be turned before start(), because a stopped animation starts from
        // the end its direction implies. A stop() in mid-run does not emit finished, so refresh()
        // can end the loop without this handler starting it again.
        m_pulse->setDirection(m_pulse->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                  : QAbstractAnimation::Forward);
        m_pulse->start();
    });
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this] { update(); });
    watch(deviceHealthCheckServiceProvider, [this](const AsyncValue<HealthMap>&) { refresh(); });
    // Sets the first dot from the health known right now, without waiting for the next change of
    // the provider.
    refresh();
}

// Maps the health map and one address to a dot. The order of the tests matters: no address shows
// nothing even during a check, and a value that is loading shows Checking whatever data it may
// hold.
TerminalPagePrinterHealthStatus::Dot TerminalPagePrinterHealthStatus::dotFor(const AsyncValue<HealthMap>& health,
                                                                             const QString& address)
{
    if (address.isEmpty()) return Dot::None;
    if (health.isLoading()) return Dot::Checking;
    if (!health.hasData()) return Dot::None;
    // find gives a pointer, so three answers stay apart: true is Reachable, false is Unreachable,
    // and no entry for this address falls through to None instead of counting as a failure.
    if (const bool* answered = health.requireValue().find(address))
        return *answered ? Dot::Reachable : Dot::Unreachable;
    return Dot::None;
}

void TerminalPagePrinterHealthStatus::setAddress(const QString& address)
{
    m_address = address;
    refresh();
}

void TerminalPagePrinterHealthStatus::refresh()
{
    // Reads the provider again instead of taking the value from the watcher, so that a new address
    // and a new health map go through the same path.
    m_dot = dotFor(container().read(deviceHealthCheckServiceProvider), m_address);
    if (m_dot == Dot::Reachable) {
        // A pulse that is already running keeps its place in the cycle when the health map changes
        // but the dot stays Reachable.
        if (m_pulse->state() != QAbstractAnimation::Running) m_pulse->start();
    } else {
        m_pulse->stop();
    }
    update();
}

void TerminalPagePrinterHealthStatus::paintEvent(QPaintEvent*)
{
    // Nothing is painted, but the widget keeps its fixed size, so the neighbours in the row do not
    // move when a dot appears.
    if (m_dot == Dot::None) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    const double core = width() * 0.3;
    if (m_dot == Dot::Reachable) {
        // The halo is painted before the core, so the solid core covers its middle. kit::green is
        // copied first, and the alpha change stays in the copy.
        QColor halo = kit::green;
        halo.setAlphaF(0.35);
        p.setBrush(halo);
        const double grown = width() / 2.0 * m_pulse->currentValue().toDouble();
        p.drawEllipse(centre, grown, grown);
    }
    // None has already returned above, so the last branch here stands for Checking.
    p.setBrush(m_dot == Dot::Reachable ? kit::green : m_dot == Dot::Unreachable ? kit::red : kit::statusChecking);
    p.drawEllipse(centre, core, core);
}

TerminalPagePaymentSettingTerminalStatus::TerminalPagePaymentSettingTerminalStatus(const PageContext& context,
                                                                                   QString address, QWidget* parent)
    : Page(context, parent)
{
    setObjectName(QStringLiteral("TerminalPagePaymentSettingTerminalStatus"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(w(20), h(8), w(20), h(8));
    row->setSpacing(w(16));
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    // The fixed title width keeps the dot at the same distance from the left edge whatever the
    // length of the translated label.
    m_label->setFixedWidth(terminalpage::titleWidth());
    setTextSize(m_label, 20);
    row->addWidget(m_label);
    m_indicator = new TerminalPagePrinterHealthStatus(context, std::move(address), this);
    row->addWidget(m_indicator);
    row->addStretch(1);
    retranslate();
}

void TerminalPagePaymentSettingTerminalStatus::retranslate()
{
    m_label->setText(text(QStringLiteral("pos.terminalSettingPage.paymentSetting.terminalStatus")));
}

void TerminalPagePaymentSettingTerminalStatus::setAddress(const QString& address)
{
    m_indicator->setAddress(address);
}

// ---- the tab ----

struct TerminalPagePaymentSetting::FormParts {
    // Pairs each switch of the current form with the setting member it edits, so redraw can update
    // them all in one loop without knowing the form. The QPointers turn null when the widgets are
    // deleted with their form.
    QList<std::pair<QPointer<TerminalPageSwitch>, bool PosTerminalPaymentSetting::*>> switches;
    QPointer<TerminalPagePaymentSettingTerminalStatus> status;
    QPointer<TerminalPageDropdown> tipAndSignature;
};

// The codes are both the dropdown's items, in this order, and the values stored as terminalType. A
// code that needs rows also has to be handled in formNameFor and getPaymentTerminalSetting.
QStringList TerminalPagePaymentSetting::terminalTypes()
{
    return {QStringLiteral("none"),   QStringLiteral("pax"),         QStringLiteral("dejavoo"),
            QStringLiteral("clover"), QStringLiteral("cardconnect"), QStringLiteral("adyenTerminal"),
            QStringLiteral("magtek"), QStringLiteral("spin"),        QStringLiteral("local"),
            QStringLiteral("codepay")};
}

// Gives the object name of the form for a code, or an empty string when the code has none. "none",
// "local" and unknown codes take the empty path, which makes getPaymentTerminalSetting return a
// section without rows.
QString TerminalPagePaymentSetting::formNameFor(const QString& code)
{
    static const std::pair<const char*, const char*> forms[] = {
        {"pax", "TerminalPagePaymentSettingPax"},
        {"dejavoo", "TerminalPagePaymentSettingDejavoo"},
        {"clover", "TerminalPagePaymentSettingClover"},
        {"cardconnect", "TerminalPagePaymentSettingCardConnect"},
        {"adyenTerminal", "TerminalPagePaymentSettingAdyen"},
        {"magtek", "TerminalPagePaymentSettingMagtek"},
        {"spin", "TerminalPagePaymentSettingSPin"},
        {"codepay", "TerminalPagePaymentSettingCodepay"},
    };
    for (const auto& [type, form] : forms)
        if (code == QLatin1String(type)) return QString::fromLatin1(form);
    return {};
}

TerminalPagePaymentSetting::TerminalPagePaymentSetting(const PageContext& context, QWidget* parent)
    : TerminalTab(context, parent)
{
    setObjectName(QStringLiteral("TerminalPagePaymentSetting"));
    // m_shown holds the payment setting last drawn. It is set before the watcher is registered,
    // because the watcher compares against it.
    m_shown = settings().paymentSetting;
    QList<QVariant> types;
    for (const QString& code : terminalTypes()) types.append(code);
    TerminalPageDropdown::Options choice;
    choice.title = text(QStringLiteral("pos.terminalSettingPage.paymentSetting.terminalType"));
    choice.items = types;
    choice.value = m_shown.terminalType;
    choice.onChanged = [this](const QVariant& item, int) { setTerminalType(item.toString()); };
    m_type = new TerminalPageDropdown(choice, this);
    m_type->setObjectName(QStringLiteral("TerminalPagePaymentSettingTerminalType"));
    left()->add(m_type);
    watch(posTerminalSettingsProvider, [this](const PosTerminalSetting& s) {
        // The provider also reports changes to other terminal settings; the comparison keeps those
        // from touching this form.
        if (s.paymentSetting != m_shown) redraw(s.paymentSetting);
    });
    // "-" matches none of the terminal codes, so the redraw below sees a change of type and builds
    // the first form, also for "none".
    m_formType = QStringLiteral("-");
    redraw(m_shown);
}

// Applies one edit to a fresh copy of the current payment setting and stores the whole copy.
// Starting from settings() and not from values captured when the form was built keeps the edits
// made to other fields since then.
void TerminalPagePaymentSetting::setPayment(const std::function<void(PosTerminalPaymentSetting&)>& change)
{
    PosTerminalPaymentSetting payment = settings().paymentSetting;
    change(payment);
    notifier().setPaymentSetting(payment);
}

void TerminalPagePaymentSetting::setTerminalType(const QString& code)
{
    setPayment([&](PosTerminalPaymentSetting& p) { p.terminalType = code; });
}

// Brings the tab in line with a payment setting. A changed type replaces the form and returns; for
// example, going from "pax" to "clover" drops the address row, while a flipped tip switch under
// "pax" leaves every widget in place.
void TerminalPagePaymentSetting::redraw(const PosTerminalPaymentSetting& payment)
{
    m_shown = payment;
    m_type->setValue(payment.terminalType);
    if (payment.terminalType != m_formType) {
        // Another type: another form (a MagTek form searches again).
        if (m_form) {
            // Hiding and detaching take the old form out of the column at once, while deleteLater
            // puts off its destruction until control is back in the event loop.
            m_form->hide();
            m_form->setParent(nullptr);
            m_form->deleteLater();
        }
        // The new record must exist before the form is built, because the builder's lambdas
        // register their controls in it.
        m_parts = std::make_shared<FormParts>();
        m_form = getPaymentTerminalSetting(payment);
        m_formType = payment.terminalType;
        left()->add(m_form);
        return;
    }
    // The same form: its text fields keep what is typed; switches and the status row follow.
    for (const auto& [control, field] : m_parts->switches)
        if (control) control->setValue(payment.*field);
    // Set just for the forms that have this dropdown, those of "codepay" and "magtek".
    if (m_parts->tipAndSignature) m_parts->tipAndSignature->setValue(payment.magtekSetting);
    if (m_parts->status) {
        const QString address = payment.ipAddress.value_or(QString());
        // Forms with a status row follow the address as it changes: clearing it hides the row, and
        // a new one shows the row and points the dot at it.
        m_parts->status->setVisible(!address.isEmpty());
        m_parts->status->setAddress(address);
    }
}

// Builds the rows for the payment's terminal type and registers the controls that redraw updates
// later. The section is created without a parent, and redraw hands it to the left column. The
// local lambdas each add one kind of row, and the branches below pick and order them.
QWidget* TerminalPagePaymentSetting::getPaymentTerminalSetting(const PosTerminalPaymentSetting& payment)
{
    auto* form = new TerminalPageSection;
    const QString name = formNameFor(payment.terminalType);
    form->setObjectName(name.isEmpty() ? QStringLiteral("TerminalPagePaymentSettingNone") : name);
    if (name.isEmpty()) return form;
    const QString code = payment.terminalType;
    auto rows = form->rows();
    // The member pointer says which optional text field the input shows and edits, so one lambda
    // serves both the address and the serial number. These inputs are not put in m_parts, which is
    // why redraw leaves typed text alone.
    auto textInput = [&](const QString& label, std::optional<QString> PosTerminalPaymentSetting::*field,
                         const QString& hint, const char* object) {
        TerminalPageTextInput::Options o;
        o.title = label;
        o.value = payment.*field;
        o.hintText = hint;
        // Captures the member pointer by value, because the handler runs long after this function
        // and its local lambdas are gone. The inner lambda may capture by reference, since
        // setPayment calls it before returning.
        o.onChanged = [this, field](const QString& value) {
            setPayment([&](PosTerminalPaymentSetting& p) { p.*field = value; });
        };
        auto* input = new TerminalPageTextInput(o, form);
        input->setObjectName(QString::fromLatin1(object));
        rows->addWidget(input);
    };
    auto toggle = [&](const QString& key, bool PosTerminalPaymentSetting::*field, const char* object) {
        TerminalPageSwitch::Options o;
        o.title = text(key);
        o.value = payment.*field;
        o.onChanged = [this, field](bool value) {
            setPayment([&](PosTerminalPaymentSetting& p) { p.*field = value; });
        };
        auto* control = new TerminalPageSwitch(o, form);
        control->setObjectName(QString::fromLatin1(object));
        // Without this entry the switch would keep its old position when the setting changes
        // elsewhere.
        m_parts->switches.append({control, field});
        rows->addWidget(control);
    };
    auto status = [&] {
        const QString address = payment.ipAddress.value_or(QString());
        auto* row = new TerminalPagePaymentSettingTerminalStatus(context(), address, form);
        // The row is created even without an address and just hidden, so redraw can show it once
        // one is typed.
        row->setVisible(!address.isEmpty());
        m_parts->status = row;
        rows->addWidget(row);
    };
    // Both callers edit magtekSetting, also for "codepay"; they differ just in the choices they
    // offer. The chosen text itself is what gets stored.
    auto tipAndSignature = [&](QStringList choices) {
        TerminalPageDropdown::Options o;
        o.title = kTipAndSignature;
        for (const QString& c : choices) o.items.append(c);
        o.value = payment.magtekSetting;
        o.onChanged = [this](const QVariant& item, int) {
            setPayment([&](PosTerminalPaymentSetting& p) { p.magtekSetting = item.toString(); });
        };
        auto* dropdown = new TerminalPageDropdown(o, form);
        dropdown->setObjectName(QStringLiteral("TerminalPagePaymentSettingTipAndSignature"));
        m_parts->tipAndSignature = dropdown;
        rows->addWidget(dropdown);
    };
    const auto ip = &PosTerminalPaymentSetting::ipAddress;
    const auto serial = &PosTerminalPaymentSetting::hardwareSerialNumber;
    // These two types share one form: address, status dot, then the signature and tip switches.
    if (code == QLatin1String("pax") || code == QLatin1String("dejavoo")) {
        textInput(text(kIpKey), ip, text(kIpKey), "TerminalPagePaymentSettingIpAddress");
        status();
        rows->addWidget(gap(form));
        toggle(kSignatureKey, &PosTerminalPaymentSetting::requestSignature,
               "TerminalPagePaymentSettingRequestSignature");
        toggle(kTipKey, &PosTerminalPaymentSetting::requestTip, "TerminalPagePaymentSettingRequestTip");
    } else if (code == QLatin1String("codepay")) {
        textInput(text(kIpKey), ip, text(kIpKey), "TerminalPagePaymentSettingIpAddress");
        status();
        rows->addWidget(gap(form));
        tipAndSignature({QStringLiteral("None"), QStringLiteral("Current Screen"), QStringLiteral("On Terminal"),
                         QStringLiteral("On Terminal (Except Dinein)")});
    } else if (code == QLatin1String("magtek")) {
        rows->addWidget(new TerminalPagePaymentSettingMagtekReader(context(), form));
        tipAndSignature({QStringLiteral("None"), QStringLiteral("Current Screen")});
    } else if (code == QLatin1String("spin")) {
        // The TPN is kept in hardwareSerialNumber, the same field that the "adyenTerminal" and
        // "cardconnect" forms show as a serial number. A value entered in one of these forms
        // therefore appears in the others after a change of type.
        textInput(QStringLiteral("TPN"), serial, QStringLiteral("TPN"), "TerminalPagePaymentSettingTpn");
        toggle(kSignatureKey, &PosTerminalPaymentSetting::requestSignature,
               "TerminalPagePaymentSettingRequestSignature");
    } else if (code == QLatin1String("adyenTerminal")) {
        textInput(text(kIpKey), ip, text(kIpKey), "TerminalPagePaymentSettingIpAddress");
        textInput(text(QStringLiteral("pos.terminalSettingPage.paymentSetting.hardwareSerialNumber")), serial,
                  QStringLiteral("HSN"), "TerminalPagePaymentSettingHardwareSerialNumber");
        toggle(kTipKey, &PosTerminalPaymentSetting::requestTip, "TerminalPagePaymentSettingRequestTip");
    } else if (code == QLatin1String("cardconnect")) {
        textInput(QStringLiteral("Hardware Serial Number"), serial, QStringLiteral("HSN"),
                  "TerminalPagePaymentSettingHardwareSerialNumber");
        rows->addWidget(gap(form));
        toggle(kSignatureKey, &PosTerminalPaymentSetting::requestSignature,
               "TerminalPagePaymentSettingRequestSignature");
        toggle(kTipKey, &PosTerminalPaymentSetting::requestTip, "TerminalPagePaymentSettingRequestTip");
    } else if (code == QLatin1String("clover")) {
        rows->addWidget(gap(form));
        toggle(kSignatureKey, &PosTerminalPaymentSetting::requestSignature,
               "TerminalPagePaymentSettingRequestSignature");
        toggle(kTipKey, &PosTerminalPaymentSetting::requestTip, "TerminalPagePaymentSettingRequestTip");
        toggle(QStringLiteral("pos.terminalSettingPage.paymentSetting.clover2ndDisplay"),
               &PosTerminalPaymentSetting::clover2ndDisplay, "TerminalPagePaymentSettingClover2ndDisplay");
    }
    return form;
}

// ---- the MagTek reader row ----

TerminalPagePaymentSettingMagtekReader::TerminalPagePaymentSettingMagtekReader(const PageContext& context,
                                                                               QWidget* parent)
    : Page(context, parent), m_chosen(LocalStorage::magtekDevice())
{
    setObjectName(QStringLiteral("TerminalPagePaymentSettingMagtekReader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_row = new TerminalPageSection(this);
    column->addWidget(m_row);
    // Draws the row before either task has answered. Both tasks then redraw from the fields when
    // they finish, so it does not matter which one ends first.
    redraw();
    run([this] { return _searchDevices(); }, {}, {}, {.what = QStringLiteral("MagTek reader search")});
    run([this] { return askConnected(); }, {}, {}, {.what = QStringLiteral("MagTek connection state")});
}

// Asks the bridge for reader names and replaces m_found with them. The constructor and the Retry
// of the searching row both start it.
QCoro::Task<> TerminalPagePaymentSettingMagtekReader::_searchDevices()
{
    MagtekBridge bridge;
    // The bridge and the pending request are locals of the coroutine, so they stay alive while it
    // is suspended in the await below.
    auto asking = bridge.getDevices();
    QStringList names;
    try {
        names = co_await guarded(asking);
    } catch (const std::exception&) {
        // The bridge is not running: no readers to offer.
    }
    m_found.clear();
    for (const QString& name : names) m_found.append(MagtekDevice{name, QString()});
    // Set after a failed search too: the row then leaves its searching state and shows a dropdown
    // with no readers.
    m_searched = true;
    redraw();
}

QCoro::Task<> TerminalPagePaymentSettingMagtekReader::askConnected()
{
    // Stays false when the question throws, so a failure counts as not connected.
    bool connected = false;
    try {
        auto asking = MagtekService::isConnected();
        connected = co_await guarded(asking);
    } catch (const std::exception&) {
    }
    m_connected = connected;
    redraw();
}

// Takes an index into m_found, which has the same order as the dropdown's items. An index outside
// the list, such as -1, is ignored.
void TerminalPagePaymentSettingMagtekReader::chooseReader(int index)
{
    if (index < 0 || index >= m_found.size()) return;
    // A copy, because a later search may clear m_found while the connection is still being made.
    const MagtekDevice device = m_found[index];
    // Stored at once, also when the connection then fails.
    LocalStorage::setMagtekDevice(device);
    m_chosen = device;
    redraw();
    run([this, device] { return connectTo(device); }, {}, {}, {.what = QStringLiteral("MagTek connect")});
}

// The device is taken by value: a coroutine keeps its parameters in its own frame, so the copy
// survives each suspension, which a reference might not.
QCoro::Task<> TerminalPagePaymentSettingMagtekReader::connectTo(MagtekDevice device)
{
    bool connected = false;
    try {
        auto connecting = MagtekService::connect(device);
        connected = co_await guarded(connecting);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("MagTek connect failed: ") + QString::fromUtf8(e.what()));
    }
    if (connected) MagtekConnectState::show(context());
}

QCoro::Task<> TerminalPagePaymentSettingMagtekReader::disconnect()
{
    bool gone = false;
    try {
        auto leaving = MagtekService::disconnect();
        gone = co_await guarded(leaving);
    } catch (const std::exception&) {
    }
    // When the disconnect is refused or throws, the stored reader and the row stay as they are.
    // The reader is forgotten just after it has really been left.
    if (!gone) co_return;
    LocalStorage::setMagtekDevice(std::nullopt);
    m_chosen.reset();
    m_connected = false;
    redraw();
}

// Rebuilds the row for one of three states, tested in this order: a connected reader with its
// remove button, a running search, or the dropdown of found readers. A connected reader thus shows
// even while the search is still going on.
void TerminalPagePaymentSettingMagtekReader::redraw()
{
    m_row->clear();
    const QString label = QStringLiteral("Device Name");
    if (m_connected && m_chosen) {
        auto* row = new TerminalPageRow(label, m_row);
        auto* box = new QWidget(row);
        auto* inside = new QHBoxLayout(box);
        inside->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(m_chosen->name, box);
        // The name comes from the device, so it is shown as plain text and any markup characters
        // in it stay visible.
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("TerminalPageMagtekReaderName"));
        name->setAlignment(Qt::AlignCenter);
        setTextSize(name, 20);
        inside->addWidget(name, 1);
        auto* remove = new GlyphButton(
            kDeleteGlyph, r(32),
            [this] { run([this] { return disconnect(); }, {}, {}, {.what = QStringLiteral("MagTek disconnect")}); },
            box);
        remove->setObjectName(QStringLiteral("TerminalPageMagtekReaderRemove"));
        remove->setColor(kit::red);
        inside->addWidget(remove);
        box->setFixedWidth(terminalpage::boxWidth());
        static_cast<QHBoxLayout*>(row->layout())->addWidget(box);
        m_row->rows()->addWidget(row);
        return;
    }
    if (!m_searched) {
        auto* row = new TerminalPageRow(label, m_row);
        // The search shows in the row, with the kit's bound and a Retry that searches again.
        auto* searching = new LoadState(nullptr, row);
        searching->setObjectName(QStringLiteral("TerminalPageMagtekSearching"));
        searching->setSpinnerColor(currentTheme().primary);
        // m_searched is still false during a retry, so the row stays in this state until the new
        // search finishes.
        searching->setRetry([this] {
            run([this] { return _searchDevices(); }, {}, {}, {.what = QStringLiteral("MagTek reader search")});
        });
        searching->begin();
        static_cast<QHBoxLayout*>(row->layout())->addWidget(searching);
        m_row->rows()->addWidget(row);
        return;
    }
    TerminalPageDropdown::Options o;
    o.title = label;
    for (const MagtekDevice& d : m_found) o.items.append(d.name);
    // An empty QVariant means that nothing is chosen yet.
    o.value = m_chosen ? QVariant(m_chosen->name) : QVariant();
    // The index and not the item is passed on, so two readers with the same name stay distinct.
    o.onChanged = [this](const QVariant&, int index) { chooseReader(index); };
    auto* dropdown = new TerminalPageDropdown(o, m_row);
    dropdown->setObjectName(QStringLiteral("TerminalPageMagtekReaders"));
    m_row->rows()->addWidget(dropdown);
}
