/*
 * Holds the terminal's settings tree, loads it from local storage or creates it there, and spreads
 * a stored change to whatever depends on it. Edits replace the state in memory; a later store goes
 * through apply, which writes the tree, updates the sound and the customer display, and takes over
 * a new server address. A changed shared-printer mapping is tracked by one flag and uploaded
 * separately, either detached or awaited. The flag has to be set by the edit before the store, or
 * no upload follows.
 */
#include "providers/pos_terminal_settings.h"

#include <QPointer>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/orvo/print/print_request.h"
#include "providers/device_mode_providers.h"
#include "services/http/api_service/printer_api/printer_api.h"
#include "services/http/client/http_client.h"
#include "services/orvo/customer_facing_display_relay.h"
#include "services/orvo/log_service.h"
#include "utils/bounded_text.h"

PosTerminalSetting PosTerminalSettings::build()
{
    m_sharedPrintersChanged = false;
    return getPosTerminalSetting();
}

PosTerminalSetting PosTerminalSettings::getPosTerminalSetting()
{
    std::optional<PosTerminalSetting> stored = LocalStorage::posTerminalSetting();
    if (!stored) return initPosTerminalSetting();
    const QString serverIp = LocalStorage::serverIp();
    // The preference wins over the address in the stored tree. The whole server group is replaced,
    // and only in the returned copy; storage is not rewritten here.
    if (stored->serverSetting.localServer != serverIp) stored->serverSetting = PosTerminalServerSetting{serverIp};
    return *stored;
}

PosTerminalSetting PosTerminalSettings::initPosTerminalSetting()
{
    const std::optional<Branch> branch = LocalStorage::branch();
    PosTerminalSetting setting = PosTerminalSetting::initial(branch ? branch->name.value_or(QString()) : QString(),
                                                             LocalStorage::terminalName(), LocalStorage::serverIp());
    // Written at once, so the next getPosTerminalSetting finds a tree and does not build the
    // initial one again. A missing branch or branch name gives an empty name.
    LocalStorage::setPosTerminalSetting(setting);
    return setting;
}

void PosTerminalSettings::resetPosTerminalSetting()
{
    // The stored tree holds no unsent mapping edits.
    m_sharedPrintersChanged = false;
    setState(getPosTerminalSetting());
}

void PosTerminalSettings::syncOnlineOrderSound(const PosTerminalSetting& setting)
{
    // The holder starts with an empty function, and calling that would throw, hence the test.
    if (auto sync = ref().container().read(onlineOrderSoundSyncProvider))
        sync(setting.generalSetting.notification.onlineOrderSound);
}

void PosTerminalSettings::setPosTerminalSetting(PosTerminalSetting setting)
{
    apply(setting);
    if (m_sharedPrintersChanged) {
        // Cleared before the upload starts, since its outcome is not awaited here. A caller that
        // has to know the outcome uses storePosTerminalSetting.
        m_sharedPrintersChanged = false;
        // The printers are passed as an argument and not captured: a coroutine copies its
        // parameters into its own frame, while captures live in the lambda object, which is gone
        // once this statement ends.
        detachTask(
            [](QList<PosTerminalLocalPrinterSettingOption> printers) -> QCoro::Task<> {
                co_await saveSharedPrintersMapping(std::move(printers));
            }(setting.sharedPrinterSetting),
            "shared printer mapping");
    }
}

QCoro::Task<bool> PosTerminalSettings::storePosTerminalSetting(PosTerminalSetting setting)
{
    const auto alive = keepAlive();  // resume into a live notifier
    // Turns null if the notifier is destroyed during the await, so the flag is touched only on a
    // living object.
    QPointer<PosTerminalSettings> self(this);
    apply(setting);
    // An unchanged mapping counts as success without any request.
    if (!m_sharedPrintersChanged) co_return true;
    auto sending = saveSharedPrintersMapping(setting.sharedPrinterSetting);
    const bool sent = co_await sending;
    // A failed send leaves the flag set, so the next store tries the mapping again.
    if (sent && self) self->m_sharedPrintersChanged = false;
    co_return sent;
}

// Shared by both ways of storing. The state is set first because the address check at the end
// reads it back from state().
void PosTerminalSettings::apply(const PosTerminalSetting& setting)
{
    setState(setting);
    LocalStorage::setPosTerminalSetting(setting);
    syncOnlineOrderSound(setting);

    // The display has no use for the maps key, so it never leaves this window.
    PosTerminalSetting forDisplay = setting;
    // Reset on a copy, so the state and the stored tree keep the key.
    forDisplay.generalSetting.general.googleAPIKey.reset();
    ref().container().read(customerFacingDisplayRelayProvider)->updateSettings(forDisplay);

    const std::optional<QString>& localServer = state().serverSetting.localServer;
    // A missing or empty address never overwrites the preference, and an unchanged one leaves the
    // address providers alone.
    if (localServer && !localServer->isEmpty() && *localServer != LocalStorage::serverIp()) {
        // The preference is written before the providers are touched, so anything that recomputes
        // from it already finds the new address.
        LocalStorage::setServerIp(*localServer);
        // No holder keeps the previous address.
        auto& container = ref().container();
        container.set(localServerIpProvider, *localServer);
        container.invalidate(serverIpProvider);
    }
}

// Stores the state as it stands and syncs the sound, nothing more: the display, the server address
// and the printer mapping are not pushed from here.
void PosTerminalSettings::savePosTerminalSetting()
{
    LocalStorage::setPosTerminalSetting(state());
    syncOnlineOrderSound(state());
}

// The list is taken by value so that the coroutine owns it across the await. Being static, it
// leaves the changed flag to its callers.
QCoro::Task<bool> PosTerminalSettings::saveSharedPrintersMapping(QList<PosTerminalLocalPrinterSettingOption> options)
{
    QList<PrinterMapper> mappers;  // options without an id are not printers
    for (const auto& option : options) {
        if (option.id.isEmpty()) continue;
        PrinterMapper mapper;
        mapper.printerId = option.id;
        mapper.printerIp = option.ip;
        mapper.heightmm = option.heightMm();
        mapper.widthmm = option.widthMm();
        mapper.beeps = option.beep;
        mapper.commandSet = option.commandSet;
        mappers.append(mapper);
    }
    try {
        // Without the failure alert: a failed upload is not seen beyond the log.
        QCoro::Task<bool> request = PrinterApi().saveSharedPrintersMapping(std::move(mappers));
        co_return co_await std::move(request);
    } catch (const std::exception& e) {
        // Any standard exception becomes a plain false, so the detached upload does not throw and
        // storePosTerminalSetting can report the failure.
        LogService::error(
            QStringLiteral("PosTerminalSettings: shared printer mapping failed: %1").arg(exceptionText(e)));
        co_return false;
    }
}

void PosTerminalSettings::setGeneralSettingGeneral(PosTerminalGeneralSettingGeneral group)
{
    // Capturing by reference works because replace runs the change before it returns. The group is
    // moved into a copy of the state, so the other groups stay as they were; the setters below
    // work the same way.
    replace([&](PosTerminalSetting& s) { s.generalSetting.general = std::move(group); });
}

void PosTerminalSettings::setGeneralSettingMenu(PosTerminalGeneralSettingMenu group)
{
    replace([&](PosTerminalSetting& s) { s.generalSetting.menu = std::move(group); });
}

void PosTerminalSettings::setGeneralSettingOrder(PosTerminalGeneralSettingOrder group)
{
    replace([&](PosTerminalSetting& s) { s.generalSetting.order = std::move(group); });
}

void PosTerminalSettings::setGeneralSettingNotification(PosTerminalGeneralSettingNotification group)
{
    replace([&](PosTerminalSetting& s) { s.generalSetting.notification = std::move(group); });
}

void PosTerminalSettings::setGeneralSettingOther(PosTerminalGeneralSettingOther group)
{
    replace([&](PosTerminalSetting& s) { s.generalSetting.other = std::move(group); });
}

void PosTerminalSettings::setGeneralSettingHome(PosTerminalGeneralSettingHome group)
{
    replace([&](PosTerminalSetting& s) { s.generalSetting.home = std::move(group); });
}

void PosTerminalSettings::setActiveOrderActionsCustomizationSetting(const QString& actions)
{
    replace([&](PosTerminalSetting& s) { s.customizationSetting.activeOrderActions = actions; });
}

void PosTerminalSettings::setActiveMoreActionsCustomizationSetting(const QString& actions)
{
    replace([&](PosTerminalSetting& s) { s.customizationSetting.activeMoreActions = actions; });
}

void PosTerminalSettings::setDeviceSetting(PosTerminalDeviceSetting group)
{
    replace([&](PosTerminalSetting& s) { s.deviceSetting = std::move(group); });
}

void PosTerminalSettings::setPaymentSetting(PosTerminalPaymentSetting group)
{
    replace([&](PosTerminalSetting& s) { s.paymentSetting = std::move(group); });
}

void PosTerminalSettings::setServerSetting(PosTerminalServerSetting group)
{
    // A new address reaches the preference only through apply. After savePosTerminalSetting alone,
    // the next getPosTerminalSetting puts the preference's address back into the tree.
    replace([&](PosTerminalSetting& s) { s.serverSetting = std::move(group); });
}

void PosTerminalSettings::setLocalPrinterSetting(PosTerminalLocalPrinterSetting group)
{
    replace([&](PosTerminalSetting& s) { s.localPrinterSetting = std::move(group); });
}

void PosTerminalSettings::setSharedPrinterSetting(QList<PosTerminalLocalPrinterSettingOption> printers)
{
    // The one place that sets the flag, even when the list is equal to the old one. Printers
    // changed inside a tree handed straight to setPosTerminalSetting are stored but not uploaded.
    m_sharedPrintersChanged = true;
    replace([&](PosTerminalSetting& s) { s.sharedPrinterSetting = std::move(printers); });
}

const NotifierProvider<PosTerminalSettings> posTerminalSettingsProvider(QStringLiteral("posTerminalSettingsProvider"));

const StateProvider<std::function<void(const QString&)>> onlineOrderSoundSyncProvider(
    QStringLiteral("onlineOrderSoundSyncProvider"), std::function<void(const QString&)>());
