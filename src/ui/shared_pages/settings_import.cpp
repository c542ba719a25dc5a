#include "ui/shared_pages/settings_import.h"

#include <nlohmann/json.hpp>

#include <climits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "platform/provider/provider.h"
#include "providers/pos_terminal_settings.h"
#include "tillprint/builder/worker_task.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

using Json = nlohmann::ordered_json;

// The earlier installation's Windows package folder; the file is named "terminal".
constexpr auto kRelativePath = "AppData/Local/Packages/KORVESSA-VANTIS-Package_q7w2mzkp9t3xr/LocalState/terminal";

[[noreturn]] void fail(const char* key, const char* what)
{
    throw SettingsImportError(QStringLiteral("\"%1\" %2").arg(QLatin1String(key), QLatin1String(what)).toStdString());
}

// A present null counts as absent.
const Json* find(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::optional<QString> textOr(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) fail(key, "is not a text");
    return QString::fromStdString(value->get<std::string>());
}

bool flagOr(const Json& object, const char* key, bool absent)
{
    const Json* value = find(object, key);
    if (!value) return absent;
    if (!value->is_boolean()) fail(key, "is not a flag");
    return value->get<bool>();
}

// Whole numbers only, and only those an int holds (a bool or a real is another type).
int integerOf(const Json& value, const char* key)
{
    if (!value.is_number_integer()) fail(key, "is not an integer");
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > std::uint64_t(INT_MAX)) fail(key, "is out of range");
        return int(n);
    }
    const auto n = value.get<std::int64_t>();
    if (n < INT_MIN || n > INT_MAX) fail(key, "is out of range");
    return int(n);
}

int integerOr(const Json& object, const char* key, int absent)
{
    const Json* value = find(object, key);
    return value ? integerOf(*value, key) : absent;
}

int requiredInteger(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    if (!value) fail(key, "is missing");
    return integerOf(*value, key);
}

QString destinationOf(int value)
{
    switch (value) {
        case 1:
            return QStringLiteral("Home");
        case 2:
            return QStringLiteral("Previous Page");
        default:
            return QStringLiteral("New Order");
    }
}

std::function<void()>& beforeRead()
{
    static std::function<void()> hook;
    return hook;
}

// The file as the worker read it: its parsed text, or why there is none.
struct FileRead {
    enum class Outcome { Unreadable, TooLarge, Read } outcome = Outcome::Unreadable;
    Json json;  // discarded when the text is not JSON
};

// At most kMaxFileBytes, checked before and while reading (the file may grow meanwhile).
std::optional<QByteArray> readBytes(const QString& path, bool* tooLarge)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (file.size() > SettingsImport::kMaxFileBytes) {
        *tooLarge = true;
        return std::nullopt;
    }
    QByteArray bytes = file.read(SettingsImport::kMaxFileBytes + 1);
    if (bytes.size() > SettingsImport::kMaxFileBytes) {
        *tooLarge = true;
        return std::nullopt;
    }
    return bytes;
}

// On the worker: values in, a value out.
FileRead readFile(const QString& path, const std::function<void()>& hook)
{
    if (hook) hook();
    FileRead read;
    bool tooLarge = false;
    const auto bytes = readBytes(path, &tooLarge);
    if (!bytes) {
        read.outcome = tooLarge ? FileRead::Outcome::TooLarge : FileRead::Outcome::Unreadable;
        return read;
    }
    read.outcome = FileRead::Outcome::Read;
    read.json = Json::parse(bytes->constData(), bytes->constData() + bytes->size(), nullptr, false);
    return read;
}

QString terminalTypeOf(int value)
{
    static const char* const kTypes[] = {"dejavoo", "pax",    "clover", "cardconnect", "adyenTerminal",
                                         "sunmi",   "magtek", "spin",   "codepay"};
    if (value >= 1 && value <= int(std::size(kTypes))) return QString::fromLatin1(kTypes[value - 1]);
    return QStringLiteral("none");
}

PosTerminalSetting importedFrom(const PosTerminalSetting& current, const Json& file)
{
    if (file.is_discarded() || !file.is_object()) throw SettingsImportError("the file is not a JSON object");

    PosTerminalSetting next = current;
    auto& general = next.generalSetting;
    general.general.googleAPIKey = textOr(file, "GoogleAPIKey");
    general.home.autoLogout = flagOr(file, "HomeLogout", false);

    auto& menu = general.menu;
    menu.showCategoryIcons = flagOr(file, "ShowMenuIcons", true);
    menu.showItemImages = flagOr(file, "ShowMenuImages", true);
    menu.showItemPrices = flagOr(file, "ShowMenuPrices", true);
    menu.menuFontSize = integerOr(file, "MenuFontSize", 14);
    menu.categoryFontSize = integerOr(file, "CategoryFontSize", 14);
    menu.itemFontSize = integerOr(file, "ItemFontSize", 14);
    menu.modifierFontSize = integerOr(file, "ModifierFontSize", 14);

    general.notification.notificationSound = flagOr(file, "ShowOONotification", true);
    const int playCount = requiredInteger(file, "NotificationPlayCount");
    if (playCount == INT_MAX) fail("NotificationPlayCount", "is out of range");
    general.notification.notificationPlayCount = playCount + 1;

    general.order.showSendTime = flagOr(file, "ShowItemSendTime", false);
    general.order.showCombinedSplits = flagOr(file, "ShowCombinedSplits", false);

    general.other.destinationAfterOrder = destinationOf(requiredInteger(file, "JumpToAfterOrder"));
    general.other.stayOnOrderAfterSend = flagOr(file, "StayOnPageAfterSend", false);

    auto& device = next.deviceSetting;
    device.callerId = textOr(file, "CallerIDPort");
    device.secondDisplay = textOr(file, "SecondDisplayPort");
    device.weightScale = textOr(file, "WeightScalePort");
    device.lineDisplay = textOr(file, "LineDisplayPort");
    device.lineDisplayCommandSet = textOr(file, "LineDisplayCommandSet");

    auto& payment = next.paymentSetting;
    payment.ipAddress = textOr(file, "CreditTerminalIP");
    payment.hardwareSerialNumber = textOr(file, "CreditTerminalNumber");
    payment.terminalType = terminalTypeOf(requiredInteger(file, "CreditTerminalType"));
    payment.requestTip = flagOr(file, "RequestCCTip", false);
    payment.requestSignature = flagOr(file, "RequestCCSignature", false);
    return next;
}

// Replaces the groups that `next` holds from the file, then saves once.
void save(ProviderContainer& container, const PosTerminalSetting& next)
{
    auto settings = container.notifier(posTerminalSettingsProvider);
    const auto& general = next.generalSetting;
    settings->setGeneralSettingGeneral(general.general);
    settings->setGeneralSettingHome(general.home);
    settings->setGeneralSettingMenu(general.menu);
    settings->setGeneralSettingNotification(general.notification);
    settings->setGeneralSettingOrder(general.order);
    settings->setGeneralSettingOther(general.other);
    settings->setDeviceSetting(next.deviceSetting);
    settings->setPaymentSetting(next.paymentSetting);
    settings->savePosTerminalSetting();
}

}  // namespace

namespace SettingsImport {

QString filePath()
{
    const QString profile = qEnvironmentVariable("USERPROFILE");
    if (profile.isEmpty()) return {};
    return QDir::cleanPath(QDir(profile).filePath(QString::fromLatin1(kRelativePath)));
}

std::optional<QString> readText()
{
    const QString path = filePath();
    if (path.isEmpty()) return std::nullopt;
    bool tooLarge = false;
    const auto bytes = readBytes(path, &tooLarge);
    if (!bytes) return std::nullopt;
    return QString::fromUtf8(*bytes);
}

PosTerminalSetting imported(const PosTerminalSetting& current, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return importedFrom(current, Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false));
}

void parseJsonAndSave(ProviderContainer& container, const QString& text)
{
    // Every key is read and checked first, so a bad file changes nothing.
    save(container, imported(container.read(posTerminalSettingsProvider), text));
}

QCoro::Task<> offer(PageContext context)
{
    const QString path = filePath();
    // Only the size is looked at here; the reading is the worker's.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() == 0 || !context.overlays || !context.container) co_return;
    // The window may close while the question is open or the file is read.
    const QPointer<OverlayHost> host(context.overlays);
    const QPointer<ProviderContainer> container(context.container);
    auto* dialog = new SettingsImportDialog(context);
    auto asking = dialog->ask();
    const auto answer = co_await asking;  // unguarded: not a member; a free function; touches only its arguments
    if (!answer || !*answer || !host || !container) co_return;

    BusyHold busy = host->holdBusy(LoadingRequest{std::nullopt, LoadingMask::Black, std::nullopt});
    auto reading = tillprint::runOnWorker<FileRead>([path, hook = beforeRead()] { return readFile(path, hook); });
    const FileRead read = co_await reading;  // unguarded: not a member; a free function; touches only its arguments
    busy.release();
    if (!host || !container) co_return;
    if (read.outcome == FileRead::Outcome::Unreadable) co_return;  // gone since it was asked about
    QString failure = QStringLiteral("startUp.settingImportFailed");
    try {
        if (read.outcome == FileRead::Outcome::TooLarge) {
            failure = QStringLiteral("startUp.settingImportTooLarge");
            throw SettingsImportError(
                QStringLiteral("the file is larger than %1 bytes").arg(kMaxFileBytes).toStdString());
        }
        // Every key is read and checked first, so a bad file changes nothing.
        save(*container, importedFrom(container->read(posTerminalSettingsProvider), read.json));
    } catch (const SettingsImportError& e) {
        LogService::error(QStringLiteral("Settings import failed: ") + exceptionText(e));
        FailedAlert::show(context, Translator::tr(failure));
    }
}

void setBeforeReadForTesting(std::function<void()> hook)
{
    beforeRead() = std::move(hook);
}

}  // namespace SettingsImport

SettingsImportDialog::SettingsImportDialog(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("SettingsImportDialog"));
    setDismissible(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(32), h(28), w(32), h(24));
    column->setSpacing(h(20));
    // The dialog's texts stand as they are in every language.
    m_title = new QLabel(QStringLiteral("Setting Import"), this);
    m_title->setObjectName(QStringLiteral("SettingsImportTitle"));
    m_content = new QLabel(QStringLiteral("Want to import current POS setting?"), this);
    m_content->setObjectName(QStringLiteral("SettingsImportContent"));
    m_content->setWordWrap(true);
    for (QLabel* label : {m_title, m_content}) {
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    }
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const auto button = [this](const QString& label, bool answer) {
        ButtonOptions o;
        o.label = label;
        o.width = w(160);
        o.height = h(70);
        o.fontSize = 22;
        o.action = [this, answer] { answer ? this->answer(true) : finish(); };
        return new Button(o, this);
    };
    m_no = button(QStringLiteral("No"), false);
    m_no->setObjectName(QStringLiteral("SettingsImportNoButton"));
    m_yes = button(QStringLiteral("Yes"), true);
    m_yes->setObjectName(QStringLiteral("SettingsImportYesButton"));
    row->addWidget(m_no);
    row->addWidget(m_yes);
    column->addLayout(row);
}

QSize SettingsImportDialog::sizeHint() const
{
    const int width = w(600);
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : layout()->sizeHint().height();
    return {width, height};
}

void SettingsImportDialog::applyTheme(const AppTheme&)
{
    setKind(this, "roundedDialog");
    setTextColour(m_title, kit::black);
    setTextSize(m_title, 28, QFont::Bold);
    setTextColour(m_content, kit::black);
    setTextSize(m_content, 24);
}
