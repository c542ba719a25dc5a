/*
 * Joins the scattered device preferences into one DeviceSetting record and spreads an edited
 * record back over them. build lays the stored record over values taken from the preferences, then
 * stores the result. setDeviceSetting works the other way: it publishes the record, writes the
 * single preferences, updates the card terminal, starts the terminal registration, rewrites two
 * parts of the terminal settings tree and finally stores the record. Order matters there, because
 * later steps read back what earlier ones wrote.
 */
#include "providers/device_setting_service.h"

#include <QPointer>

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/terminal/credit_card_terminal.h"
#include "providers/device_mode_providers.h"
#include "providers/pos_terminal_settings.h"
#include "providers/terminal_service.h"
#include "services/http/client/http_client.h"
#include "services/orvo/log_service.h"
#include "utils/bounded_text.h"

namespace {
// Takes a guarded pointer because the task is detached and may start or go on when the caller is
// gone.
QCoro::Task<> registerTerminalIn(QPointer<ProviderContainer> container)
{
    if (!container) co_return;
    const auto terminal = container->notifier(terminalServiceProvider);  // held while it registers
    auto registering = terminal->registerTerminal();
    co_await registering;
}
}  // namespace

DeviceSetting DeviceSettingService::fallbackSetting() const
{
    DeviceSetting s;
    s.localServerIp = LocalStorage::serverIp();
    s.isTesting = LocalStorage::creditCardTestMode();
    s.enableLocalServer = LocalStorage::enableLocalServer();
    s.isBOPrinterFormat = false;

    const auto stored = LocalStorage::creditCardTerminal();
    const QString type = stored && stored->type ? *stored->type : QString();
    DeviceSettingCCTerminal cc;
    cc.ccTerminalType = type;
    cc.requestSignature = true;
    // The type decides which details are filled: "cardconnect" takes the stored ID TECH data and
    // no address, while any other type, the empty one included, takes the held terminal's address
    // and the stored serial number.
    if (type == QLatin1String("cardconnect")) {
        cc.isIDTech = true;
        cc.idTechInfo = LocalStorage::idTech().value_or(Json());
    } else {
        const auto holder = ref().read(creditCardTerminalServiceProvider);
        if (holder) cc.terminalIp = holder->ip;
        cc.isIDTech = false;
        cc.hardwareSerialNumber = LocalStorage::hardwareSerialNumber();
    }
    s.creditCardTerminal = cc;
    return s;
}

DeviceSetting DeviceSettingService::build()
{
    const DeviceSetting fallback = fallbackSetting();
    DeviceSetting setting = fallback;
    std::optional<Json> stored;
    try {
        stored = SpUtil::getObjectAwait(QString::fromLatin1(PrefKey::tabletOrderDeviceSetting));
    } catch (const std::exception&) {
        LocalStorage::tabletOrderDeviceSetting();  // sets the unreadable text aside and logs it
    }
    if (stored) {
        // A stored field wins unless it is null; the record reader checks the kinds.
        Json merged = fallback.toJson();
        for (const auto& [key, value] : stored->items())
            if (!value.is_null()) merged[key] = value;
        try {
            setting = DeviceSetting::fromJson(merged);
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Device settings: the stored record could not be read (%1); the device "
                                             "preferences are used")
                                  .arg(exceptionText(e)));
            // One field of the wrong kind discards the entire stored record, not just that field.
            setting = fallback;
        }
    }
    // Set again after the merge, since the stored record may have brought in true.
    setting.isBOPrinterFormat = false;
    LocalStorage::setTabletOrderDeviceSetting(setting);
    return setting;
}

void DeviceSettingService::setDeviceSetting(DeviceSetting setting)
{
    setState(setting);
    const auto& cc = setting.creditCardTerminal;
    const QString type = cc && cc->ccTerminalType ? *cc->ccTerminalType : QString();
    const QString ip = cc && cc->terminalIp ? *cc->terminalIp : QString();

    // An absent address is stored as an empty one. This write has to precede the tree's server
    // setting and the invalidation of serverIpProvider below, which both take the address from the
    // preferences.
    LocalStorage::setServerIp(setting.localServerIp.value_or(QString()));
    LocalStorage::setEnableLocalServer(setting.enableLocalServer);
    LocalStorage::setCreditCardTestMode(setting.isTesting);
    LocalStorage::setHardwareSerialNumber(cc && cc->hardwareSerialNumber ? *cc->hardwareSerialNumber : QString());

    ProviderContainer& container = ref().container();
    auto terminal = container.notifier(creditCardTerminalServiceProvider);
    terminal->setType(type);
    terminal->setIp(ip);

    // Detached, so the steps below do not wait for the registration and its outcome does not reach
    // the caller.
    detachTask(registerTerminalIn(&container), "terminal registration");

    // Works on a copy of the tree in which only the payment and server parts are replaced. The
    // payment part is built afresh, so none of its earlier values carry over.
    PosTerminalSetting tree = container.read(posTerminalSettingsProvider);
    PosTerminalPaymentSetting payment;
    payment.terminalType = type;
    payment.ipAddress = ip;
    payment.hardwareSerialNumber = std::nullopt;
    payment.requestSignature = false;
    payment.requestTip = false;
    payment.clover2ndDisplay = false;
    payment.magtekSetting = QStringLiteral("None");
    tree.paymentSetting = payment;
    // The tree shows the server address of the preferences; an older one kept here would be
    // written back over the address just set.
    tree.serverSetting = PosTerminalServerSetting{LocalStorage::serverIp()};
    container.notifier(posTerminalSettingsProvider)->setPosTerminalSetting(std::move(tree));

    // The provider keeps the address it last read until it is invalidated, so readers would
    // otherwise go on seeing the old one.
    container.invalidate(serverIpProvider);
    LocalStorage::setTabletOrderDeviceSetting(state());
}

const NotifierProvider<DeviceSettingService> deviceSettingServiceProvider(
    QStringLiteral("deviceSettingServiceProvider"));
