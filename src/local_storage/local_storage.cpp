/*
 * Reads and writes typed device settings through SpUtil, one preference key per setting, with the
 * default supplied by the getter. Plain values pass through small helpers that turn the key
 * constant into a QString. Records pass through readRecord or readMap, which catch a failed read,
 * set the text aside and fall back to the default. One static RunState holds what lives in memory:
 * the device address, which is also stored, and the notified terminals, which are not. The other
 * getters keep nothing here and ask SpUtil on each call.
 */
#include "local_storage/local_storage.h"

#include <nlohmann/json.hpp>

#include "local_storage/sp_util.h"
#include "models/floor_plan_setting/floor_plan_setting.h"
#include "models/general/branch/branch.h"
#include "models/general/device/magtek_device.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/terminal/credit_card_terminal.h"
#include "models/general/terminal/device_setting.h"
#include "models/general/terminal/handpos_setting.h"
#include "models/general/terminal/tablet_order_setting.h"
#include "utils/log_service.h"

namespace {

// Latin-1 maps each byte to one character, so the PrefKey texts have to stay within that range.
QString key(const char* k)
{
    return QString::fromLatin1(k);
}

// An absent deviceIP means no address was set in this run, which is different from an address set
// to an empty string.
struct RunState {
    std::optional<QString> deviceIP;
    QStringList notifierPOSs;
};

// The state is built on the first call, so it does not depend on the initialisation order of other
// statics. Nothing here locks it.
RunState& runState()
{
    static RunState s;
    return s;
}

// A stored record that cannot be read must not stop the program: its text is kept under
// "<key>.unreadable" for a later look, the key is cleared, and the default is used. The
// failure text is not logged, as it may quote the stored value.
void keepUnreadableAside(const QString& k)
{
    // For the key "branch" this gives "branch.unreadable". There is one such slot per key, so a
    // second unreadable record replaces the text kept from the first.
    const QString aside = k + QStringLiteral(".unreadable");
    try {
        // If this read throws, neither write below has happened: the key keeps its value and the
        // catch only logs.
        const QString text = SpUtil::getString(k);
        // The copy is written before the key is cleared; the other order could lose the text if
        // the second write failed.
        SpUtil::putString(aside, text);
        SpUtil::putString(k, QString());
        LogService::error(QStringLiteral("Preference \"%1\" held a record that could not be read; it was kept as "
                                         "\"%2\" and the default is used")
                              .arg(k, aside));
    } catch (const std::exception&) {
        LogService::error(QStringLiteral("Preference \"%1\" holds no record text; the default is used").arg(k));
    }
}

// The parse and T::fromJson both run inside the try, so a record with valid JSON but a field that
// fromJson rejects by throwing is set aside just like broken text. On failure def comes back
// unchanged, which lets callers that pass a value dereference the result.
template <class T>
std::optional<T> readRecord(const char* k, std::optional<T> def = std::nullopt)
{
    try {
        return SpUtil::getObj(
            key(k), [](const Json& j) { return T::fromJson(j); }, def);
    } catch (const std::exception&) {
        keepUnreadableAside(key(k));
        return def;
    }
}

// The counterpart of readRecord for a setting without a model type: the JSON is handed out as it
// is, and a failed read gives nullopt.
std::optional<Json> readMap(const char* k)
{
    try {
        return SpUtil::getObjectAwait(key(k));
    } catch (const std::exception&) {
        keepUnreadableAside(key(k));
        return std::nullopt;
    }
}

template <class T>
void writeRecord(const char* k, const std::optional<T>& v)
{
    SpUtil::putObject(key(k), v);
}

// Getters that pass no default give an empty string for an unset preference, so unset and stored
// empty look alike to their callers.
QString text(const char* k, const QString& def = QString())
{
    return SpUtil::getString(key(k), def);
}
bool flag(const char* k, bool def)
{
    return SpUtil::getBool(key(k), def);
}
// Integers are stored as 64 bits; the getters that return int narrow the value themselves.
qint64 integer(const char* k, qint64 def)
{
    return SpUtil::getInt(key(k), def);
}
void putText(const char* k, const QString& v)
{
    SpUtil::putString(key(k), v);
}
void putFlag(const char* k, bool v)
{
    SpUtil::putBool(key(k), v);
}
void putInteger(const char* k, qint64 v)
{
    SpUtil::putInt(key(k), v);
}

}  // namespace

QString LocalStorage::terminalName()
{
    return text(PrefKey::terminalName);
}
void LocalStorage::setTerminalName(const QString& v)
{
    putText(PrefKey::terminalName, v);
}
QString LocalStorage::posMode()
{
    return text(PrefKey::posMode);
}
void LocalStorage::setPosMode(const QString& v)
{
    putText(PrefKey::posMode, v);
}
QString LocalStorage::deviceId()
{
    return text(PrefKey::deviceId);
}
void LocalStorage::setDeviceId(const QString& v)
{
    putText(PrefKey::deviceId, v);
}
QString LocalStorage::serverIp()
{
    return text(PrefKey::serverIp, kDefaultServerIp);
}
void LocalStorage::setServerIp(const QString& v)
{
    putText(PrefKey::serverIp, v);
}
bool LocalStorage::enableLocalServer()
{
    return flag(PrefKey::enableLocalServer, false);
}
void LocalStorage::setEnableLocalServer(bool v)
{
    putFlag(PrefKey::enableLocalServer, v);
}
QString LocalStorage::companyId()
{
    return text(PrefKey::companyId);
}
void LocalStorage::setCompanyId(const QString& v)
{
    putText(PrefKey::companyId, v);
}
QString LocalStorage::branchId()
{
    return text(PrefKey::branchId);
}
void LocalStorage::setBranchId(const QString& v)
{
    putText(PrefKey::branchId, v);
}
std::optional<Branch> LocalStorage::branch()
{
    return readRecord<Branch>(PrefKey::branch);
}
void LocalStorage::setBranch(const std::optional<Branch>& v)
{
    writeRecord(PrefKey::branch, v);
}
bool LocalStorage::isDemoMode()
{
    return flag(PrefKey::isDemoMode, false);
}
void LocalStorage::setIsDemoMode(bool v)
{
    putFlag(PrefKey::isDemoMode, v);
}
// Unset reads as 1. The stored number is not checked against the known languages.
int LocalStorage::currentLanguage()
{
    return int(integer(PrefKey::currentLanguage, 1));
}
void LocalStorage::setCurrentLanguage(int v)
{
    putInteger(PrefKey::currentLanguage, v);
}

std::optional<PosTerminalSetting> LocalStorage::posTerminalSetting()
{
    return readRecord<PosTerminalSetting>(PrefKey::posTerminalSetting);
}
void LocalStorage::setPosTerminalSetting(const std::optional<PosTerminalSetting>& v)
{
    writeRecord(PrefKey::posTerminalSetting, v);
}

// The older preferences are read even when a record is stored, because the default must exist
// before readRecord runs. Once a record is stored, a later setPrinterId no longer shows up here,
// and setHandposSetting does not write back to the older keys.
HandposSetting LocalStorage::handposSetting()
{
    // Built from the older single preferences on every read; a stored record replaces it whole.
    const HandposSetting def = HandposSetting::fromLegacyPreferences(
        text(PrefKey::printerType, QStringLiteral("localPrinter")), text(PrefKey::printerId), text(PrefKey::printerIP),
        Json(allowAutoClockInOnLogin()));
    return *readRecord<HandposSetting>(PrefKey::handposSetting, def);
}
void LocalStorage::setHandposSetting(const std::optional<HandposSetting>& v)
{
    writeRecord(PrefKey::handposSetting, v);
}

// The fixed default: self-order mode, notes allowed, everything else off or absent.
TabletOrderSetting LocalStorage::tabletOrderSetting()
{
    // The default is a real value, so an unreadable record still leaves something to dereference.
    // Passing no default here would make the dereference undefined in that case.
    return *readRecord<TabletOrderSetting>(PrefKey::tabletOrderSetting, TabletOrderSetting{});
}
void LocalStorage::setTabletOrderSetting(const std::optional<TabletOrderSetting>& v)
{
    writeRecord(PrefKey::tabletOrderSetting, v);
}

std::optional<DeviceSetting> LocalStorage::tabletOrderDeviceSetting()
{
    return readRecord<DeviceSetting>(PrefKey::tabletOrderDeviceSetting);
}
void LocalStorage::setTabletOrderDeviceSetting(const std::optional<DeviceSetting>& v)
{
    writeRecord(PrefKey::tabletOrderDeviceSetting, v);
}

FloorPlanSetting LocalStorage::floorPlanSetting()
{
    // As with the tablet setting, the default-constructed value keeps the dereference valid after
    // a failed read.
    return *readRecord<FloorPlanSetting>(PrefKey::floorPlanSetting, FloorPlanSetting{});
}
void LocalStorage::setFloorPlanSetting(const std::optional<FloorPlanSetting>& v)
{
    writeRecord(PrefKey::floorPlanSetting, v);
}

std::optional<MagtekDevice> LocalStorage::magtekDevice()
{
    return readRecord<MagtekDevice>(PrefKey::magtekDevice);
}
void LocalStorage::setMagtekDevice(const std::optional<MagtekDevice>& v)
{
    writeRecord(PrefKey::magtekDevice, v);
}

std::optional<CreditCardTerminal> LocalStorage::creditCardTerminal()
{
    return readRecord<CreditCardTerminal>(PrefKey::creditCardTerminal);
}
void LocalStorage::setCreditCardTerminal(const std::optional<CreditCardTerminal>& v)
{
    writeRecord(PrefKey::creditCardTerminal, v);
}

std::optional<Json> LocalStorage::idTech()
{
    return readMap(PrefKey::idTech);
}

QString LocalStorage::deviceBrand()
{
    return text(PrefKey::deviceBrand);
}
void LocalStorage::setDeviceBrand(const QString& v)
{
    putText(PrefKey::deviceBrand, v);
}
QString LocalStorage::deviceModel()
{
    return text(PrefKey::deviceModel);
}

// The address set in this run wins even when it is an empty string, since the test is whether one
// was set and not whether it has text.
QString LocalStorage::deviceIP()
{
    if (runState().deviceIP) return *runState().deviceIP;
    return text(PrefKey::deviceIP);
}
void LocalStorage::setDeviceIP(const QString& v)
{
    // Memory is updated first, so deviceIP() returns the new address at once without depending on
    // the stored write.
    runState().deviceIP = v;
    putText(PrefKey::deviceIP, v);
}

QString LocalStorage::printerId()
{
    return text(PrefKey::printerId);
}
void LocalStorage::setPrinterId(const QString& v)
{
    putText(PrefKey::printerId, v);
}
QString LocalStorage::printerName()
{
    return text(PrefKey::printerName);
}
void LocalStorage::setPrinterName(const QString& v)
{
    putText(PrefKey::printerName, v);
}
QString LocalStorage::printerIP()
{
    return text(PrefKey::printerIP);
}
QString LocalStorage::printerType()
{
    // handposSetting repeats this default for the same key; change both together, or an unset
    // printer type reads differently in the two places.
    return text(PrefKey::printerType, QStringLiteral("localPrinter"));
}
// Also feeds the default that handposSetting builds, so changing this default changes that one
// too.
bool LocalStorage::allowAutoClockInOnLogin()
{
    return flag(PrefKey::allowAutoClockInOnLogin, false);
}

// The limits are applied on reading: unset gives 0 and so 500, 1200 stays 1200, and 9000 becomes
// 5000. Clamping before the cast keeps a large stored number from overflowing int.
int LocalStorage::printDelay()
{
    return int(qBound(qint64(500), integer(PrefKey::printDelay, 0), qint64(5000)));
}
// Stores the number as given, so the preference itself may lie outside the range that printDelay()
// returns.
void LocalStorage::setPrintDelay(int v)
{
    putInteger(PrefKey::printDelay, v);
}

QString LocalStorage::receiptPaperSize()
{
    return text(PrefKey::receiptPaperSize, QStringLiteral("80mm"));
}
void LocalStorage::setReceiptPaperSize(const QString& v)
{
    putText(PrefKey::receiptPaperSize, v);
}
// On unless turned off: a device with nothing stored asks for the signature.
bool LocalStorage::requestSignature()
{
    return flag(PrefKey::requestSignature, true);
}
void LocalStorage::setRequestSignature(bool v)
{
    putFlag(PrefKey::requestSignature, v);
}
bool LocalStorage::acceptCreditCardPayment()
{
    return flag(PrefKey::acceptCreditCardPayment, true);
}
void LocalStorage::setAcceptCreditCardPayment(bool v)
{
    putFlag(PrefKey::acceptCreditCardPayment, v);
}
bool LocalStorage::creditCardTestMode()
{
    return flag(PrefKey::creditCardTestMode, false);
}
void LocalStorage::setCreditCardTestMode(bool v)
{
    putFlag(PrefKey::creditCardTestMode, v);
}
// The key has no "Only" at its end, unlike the method, so code reading the preference directly
// needs the PrefKey constant.
bool LocalStorage::showCurrentStaffOrdersOnly()
{
    return flag(PrefKey::showCurrentStaffOrders, false);
}
void LocalStorage::setShowCurrentStaffOrdersOnly(bool v)
{
    putFlag(PrefKey::showCurrentStaffOrders, v);
}
QString LocalStorage::hardwareSerialNumber()
{
    return text(PrefKey::hardwareSerialNumber);
}
void LocalStorage::setHardwareSerialNumber(const QString& v)
{
    putText(PrefKey::hardwareSerialNumber, v);
}
// Stored under phoneVerificationToken; renaming the key to match the method would lose the tokens
// already stored.
QString LocalStorage::verifyCodeToken()
{
    return text(PrefKey::phoneVerificationToken);
}
void LocalStorage::setVerifyCodeToken(const QString& v)
{
    putText(PrefKey::phoneVerificationToken, v);
}
QString LocalStorage::logoUrl()
{
    return text(PrefKey::logoUrl);
}

QStringList LocalStorage::notifierPOSs()
{
    return runState().notifierPOSs;
}
// Nothing is written to the preferences, so the list starts empty on each run.
void LocalStorage::setNotifierPOSs(const QStringList& v)
{
    runState().notifierPOSs = v;
}

// Stored preferences are untouched: deviceIP() then falls back to the stored address.
void LocalStorage::resetRunStateForTesting()
{
    runState() = RunState{};
}
