/*
 * Fills three tabs of the terminal page: device ports, the local server address with a log upload,
 * and a batch action with a print delay. In the device tab an edit goes from a control to the
 * settings notifier, and the provider's listener then redraws both columns from the new settings.
 * The server tab sets up no such listener and replaces its input itself when the address is set by
 * button. Upload and batch run as coroutines started by a press. The port lists join fixed names
 * with the machine's serial ports, which a file-wide value can replace.
 */
#include <libserialport.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "constants/staff_permission.h"
#include "extensions/string_extension.h"
#include "local_storage/local_storage.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "platform/run_for.h"
#include "providers/pos_terminal_settings.h"
#include "services/flows/card_batch.h"
#include "services/orvo/log_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_controls.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/palette.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/status_alerts.h"

namespace {

// Unset means the hardware is asked. A set value takes its place even when it is an empty list,
// which then stands for a machine without serial ports.
std::optional<QStringList> g_systemPorts;

// An error from the library gives an empty list, so the port dropdowns still offer their fixed
// names.
QStringList systemPorts()
{
    if (g_systemPorts) return *g_systemPorts;
    QStringList out;
    sp_port** list = nullptr;
    if (sp_list_ports(&list) != SP_OK || !list) return out;
    // The array ends with a null entry, so no count is needed. A port without a name is skipped.
    for (int i = 0; list[i]; ++i)
        if (const char* name = sp_get_port_name(list[i])) out << QString::fromLocal8Bit(name);
    // The names belong to the list, so they are copied into QStrings before it is freed.
    sp_free_port_list(list);
    return out;
}

QString solutionsKey(const char* k)
{
    return QString::fromLatin1(k);
}

}  // namespace

// ---- device ----

void TerminalPageDeviceSetting::setSystemPortsForTesting(std::optional<QStringList> ports)
{
    // Passing nullopt brings the hardware query back. A tab already drawn keeps its items until
    // its next redraw, because the ports are read there.
    g_systemPorts = std::move(ports);
}

// The thirteen fixed names come first, then the system ports not yet among them. If the system
// reports COM3 and COM12, only COM12 is added, as the last entry.
QStringList TerminalPageDeviceSetting::ports()
{
    QStringList out{QStringLiteral("NONE"), QStringLiteral("COM1"), QStringLiteral("COM2"),  QStringLiteral("COM3"),
                    QStringLiteral("COM4"), QStringLiteral("COM5"), QStringLiteral("COM6"),  QStringLiteral("COM7"),
                    QStringLiteral("COM8"), QStringLiteral("COM9"), QStringLiteral("COM10"), QStringLiteral("USB"),
                    QStringLiteral("UDP")};
    for (const QString& port : systemPorts())
        if (!out.contains(port)) out << port;
    return out;
}

TerminalPageDeviceSetting::TerminalPageDeviceSetting(const PageContext& context, QWidget* parent)
    : TerminalTab(context, parent)
{
    setObjectName(QStringLiteral("TerminalPageDeviceSetting"));
    // Both sections are made once and stay; a redraw only empties and refills them.
    m_left = new TerminalPageSection(this);
    m_right = new TerminalPageSection(this);
    left()->add(m_left);
    right()->add(m_right);
    const PosTerminalDeviceSetting first = settings().deviceSetting;
    m_shown = first;
    // What was drawn lives in the tab: the provider calls a copy of this listener.
    watch(posTerminalSettingsProvider, [this](const PosTerminalSetting& s) {
        const PosTerminalDeviceSetting now = s.deviceSetting;
        // The listener also hears of changes to other settings. Leaving here when the device slice
        // is equal keeps the dropdowns from being rebuilt for those.
        if (now == m_shown) return;
        m_shown = now;
        redraw(now);
    });
    redraw(first);
}

// Rebuilds both columns from the given settings. The port list is read again each time, so a port
// plugged in since the last redraw is offered from now on.
void TerminalPageDeviceSetting::redraw(const PosTerminalDeviceSetting& device)
{
    m_left->clear();
    m_right->clear();
    const QStringList portList = ports();
    // Reads the current settings at the moment of the change, not those drawn, and alters one
    // field of that copy. An edit to one field therefore can't put back old values of the others.
    auto set = [this](const std::function<void(PosTerminalDeviceSetting&)>& change) {
        PosTerminalDeviceSetting next = settings().deviceSetting;
        change(next);
        notifier().setDeviceSetting(next);
    };
    // The member pointer picks the field, so one helper both shows it and writes it. It uses
    // references to locals of redraw and must be called only before redraw returns.
    auto choice = [&](TerminalPageSection* column, const char* label,
                      std::optional<QString> PosTerminalDeviceSetting::*field, const QStringList& items,
                      const QString& hint, const char* name) {
        TerminalPageDropdown::Options o;
        o.title = text(solutionsKey(label));
        for (const QString& item : items) o.items.append(item);
        // A field never chosen leaves the dropdown without a value. Choosing NONE is different: it
        // stores the text "NONE", not an empty optional.
        if (device.*field) o.value = *(device.*field);
        o.hint = hint;
        // This runs long after redraw has returned, so it holds copies. The inner change may use
        // references because set calls it at once.
        o.onChanged = [set, field](const QVariant& item, int) {
            set([&](PosTerminalDeviceSetting& d) { d.*field = item.toString(); });
        };
        auto* dropdown = new TerminalPageDropdown(o, column);
        dropdown->setObjectName(QString::fromLatin1(name));
        column->rows()->addWidget(dropdown);
    };
    const QString port = QStringLiteral("Port");
    choice(m_left, "pos.terminalSettingPage.deviceSetting.callerId", &PosTerminalDeviceSetting::callerId, portList,
           port, "TerminalPageCallerId");
    choice(m_left, "pos.terminalSettingPage.deviceSetting.secondDisplay", &PosTerminalDeviceSetting::secondDisplay,
           portList, port, "TerminalPageSecondDisplay");
    choice(m_left, "pos.terminalSettingPage.deviceSetting.weightScale", &PosTerminalDeviceSetting::weightScale,
           portList, port, "TerminalPageWeightScale");
    choice(m_right, "pos.terminalSettingPage.deviceSetting.lineDisplay", &PosTerminalDeviceSetting::lineDisplay,
           portList, port, "TerminalPageLineDisplay");
    // The same helper serves a list that isn't ports: two command sets with their own hint.
    choice(m_right, "pos.terminalSettingPage.deviceSetting.lineDisplayCommandSet",
           &PosTerminalDeviceSetting::lineDisplayCommandSet, {QStringLiteral("POS7300"), QStringLiteral("CD5220")},
           QStringLiteral("Command Set"), "TerminalPageLineDisplayCommandSet");
    TerminalPageSwitch::Options signature;
    signature.title = text(solutionsKey("pos.terminalSettingPage.deviceSetting.secondDisplaySignature"));
    signature.value = device.secondDisplaySignature;
    signature.onChanged = [set](bool v) { set([v](PosTerminalDeviceSetting& d) { d.secondDisplaySignature = v; }); };
    auto* signatureSwitch = new TerminalPageSwitch(signature, m_right);
    signatureSwitch->setObjectName(QStringLiteral("TerminalPageSecondDisplaySignature"));
    m_right->rows()->addWidget(signatureSwitch);
}

// ---- server ----

TerminalPageServerSetting::TerminalPageServerSetting(const PageContext& context, QWidget* parent)
    : TerminalTab(context, parent)
{
    setObjectName(QStringLiteral("TerminalPageServerSetting"));
    m_input = new TerminalPageSection(this);
    left()->add(m_input);
    // The section must exist before this call, which clears it first. The link below sits outside
    // the section, so pressing it doesn't remove the button being pressed.
    drawInput();
    SimpleButtonOptions link;
    link.foregroundColor = currentTheme().primary;
    link.fontSize = 20;
    auto* localhost = new SimpleButton(
        QStringLiteral("Set server to localhost"), [this] { setServerToLocalhost(); }, link, this);
    localhost->setObjectName(QStringLiteral("TerminalPageServerLocalhost"));
    auto* linkRow = new QWidget(this);
    auto* linkLayout = new QHBoxLayout(linkRow);
    linkLayout->setContentsMargins(0, 0, w(24), 0);
    linkLayout->addStretch(1);
    linkLayout->addWidget(localhost);
    left()->add(linkRow);
    SimpleButtonOptions upload;
    upload.backgroundColor = currentTheme().primary;
    upload.borderColor = currentTheme().primary;
    upload.foregroundColor = kit::white;
    upload.borderRadius = r(6);
    upload.fontSize = 20;
    upload.width = w(300);
    upload.height = terminalpage::rowHeight();
    auto* uploadButton = new SimpleButton(
        QStringLiteral("Upload Logs"),
        [this] { run([this] { return uploadLogs(); }, {}, {}, {.what = QStringLiteral("log upload")}); }, upload, this);
    uploadButton->setObjectName(QStringLiteral("TerminalPageUploadLogs"));
    auto* uploadRow = new QWidget(this);
    auto* uploadLayout = new QHBoxLayout(uploadRow);
    uploadLayout->setContentsMargins(w(20), h(20), 0, 0);
    uploadLayout->addWidget(uploadButton);
    uploadLayout->addStretch(1);
    left()->add(uploadRow);
    auto* note = new QLabel(text(solutionsKey("pos.terminalSettingPage.serverSetting.alertNote")), this);
    note->setObjectName(QStringLiteral("TerminalPageServerNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setContentsMargins(w(20), h(20), w(20), 0);
    setTextSize(note, 20);
    right()->add(note);
}

void TerminalPageServerSetting::drawInput()
{
    m_input->clear();
    TerminalPageTextInput::Options o;
    o.title = text(solutionsKey("pos.terminalSettingPage.serverSetting.localServer"));
    o.value = settings().serverSetting.localServer;
    // Each reported change goes straight to the settings; there is no save step.
    o.onChanged = [this](const QString& v) { notifier().setServerSetting(PosTerminalServerSetting{v}); };
    auto* input = new TerminalPageTextInput(o, m_input);
    // The counter makes the name of a replaced input differ from the one before it.
    input->setObjectName(QStringLiteral("localServer_") + QString::number(m_counter));
    m_input->rows()->addWidget(input);
}

void TerminalPageServerSetting::setServerToLocalhost()
{
    notifier().setServerSetting(PosTerminalServerSetting{QStringLiteral("127.0.0.1")});
    // A new input shows the new address: a text field takes its value once.
    ++m_counter;
    drawInput();
}

QCoro::Task<> TerminalPageServerSetting::uploadLogs()
{
    // The task is a named local so that it lives in the coroutine frame while it is awaited.
    auto uploading = LogUpload::upload();
    const bool uploaded = co_await guarded(uploading);
    if (uploaded)
        SuccessfulAlert::show(context(), QStringLiteral("Logs Uploaded!"));
    else
        FailedAlert::show(context(), QStringLiteral("Upload Failed."));
}

// ---- solutions ----

QStringList TerminalPageSolutions::terminalAddresses(const QList<CcTransactionResponse>& transactions)
{
    return CardBatch::terminalAddresses(transactions);
}

void TerminalPageSolutions::storePrintDelay(const QString& typed)
{
    LocalStorage::setPrintDelay(int(StringExtension::toInt(typed)));
}

TerminalPageSolutions::TerminalPageSolutions(const PageContext& context, QWidget* parent) : TerminalTab(context, parent)
{
    setObjectName(QStringLiteral("TerminalPageSolutions"));
    auto* batch = new TerminalPageButton(
        QStringLiteral("Verify CC Transactions"), QStringLiteral("Mark all batched"),
        [this] { run([this] { return markAllBatched(); }, {}, {}, {.what = QStringLiteral("mark all batched")}); },
        this);
    batch->setObjectName(QStringLiteral("TerminalPageMarkAllBatched"));
    left()->add(batch);
    TerminalPageTextInput::Options delay;
    delay.title = QStringLiteral("POS Print Delay");
    // Only the shown number is held to 500 to 5000: a stored 200 shows as 500, 1200 stays as it
    // is, and 9000 shows as 5000. Opening the tab writes nothing back.
    delay.value = QString::number(std::clamp(LocalStorage::printDelay(), 500, 5000));
    delay.onChanged = [](const QString& typed) { storePrintDelay(typed); };
    auto* delayInput = new TerminalPageTextInput(delay, this);
    delayInput->setObjectName(QStringLiteral("TerminalPagePrintDelay"));
    left()->add(delayInput);
}

// Goes through four gates in order: one run at a time, a passcode with the batch permission, a
// confirmation, then the posting itself. Leaving at one of the first three changes no transaction.
QCoro::Task<> TerminalPageSolutions::markAllBatched()
{
    // The hold is a local of the coroutine, so it lasts across all the waits below. A second press
    // in that time gets no hold and ends here.
    const std::optional<PressGuard::Hold> hold = m_batchPress.take();
    if (!hold) co_return;
    auto reading = container().future(staffServiceProvider);
    // The signed-in member is read before the passcode is asked, so the name used for the batch is
    // the one from the time of the press.
    const std::optional<Staff> signedIn = co_await guarded(reading);
    PosStaffPasscode::Options gate;
    gate.permissions = {StaffPermission::tipAdjustBatchClose};
    auto asking = PosStaffPasscode::ask(context(), gate);
    const std::optional<Staff> granted = co_await guarded(asking);
    if (!granted) co_return;
    auto* confirm = new ConfirmDialog(context(), text(solutionsKey("ccTransactionPage.notice")),
                                      text(solutionsKey("ccTransactionPage.sureBatchClose")));
    confirm->setDismissible(false);
    auto confirming = confirm->ask();
    const std::optional<bool> yes = co_await guarded(confirming);
    // An answer may be missing as well as no; both end the run.
    if (!yes || !*yes) co_return;
    // Nobody was signed in: the member who passed the gate answers for the batch.
    const Staff& by = signedIn ? *signedIn : *granted;
    auto closing = CardBatch::markAllBatched(by.nickName);
    const MoneyPosting::Outcome closed = co_await guarded(closing);
    // Success is announced only for Done. Other outcomes show no message from here.
    if (closed == MoneyPosting::Outcome::Done)
        SuccessfulAlert::show(context(), text(solutionsKey("ccTransactionPage.batchSuccess")));
}
