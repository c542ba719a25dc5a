#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>

#include <QString>
#include <QStringList>

using Json = nlohmann::ordered_json;

struct Branch;
struct PosTerminalSetting;
struct HandposSetting;
struct TabletOrderSetting;
struct DeviceSetting;
struct FloorPlanSetting;
struct MagtekDevice;
struct CreditCardTerminal;

// The preference keys of the device settings. Code that reads a key directly uses these texts
// and the defaults of the LocalStorage getters.
namespace PrefKey {
inline constexpr char terminalName[] = "terminalName";
inline constexpr char posMode[] = "posMode";
inline constexpr char deviceId[] = "deviceId";
inline constexpr char serverIp[] = "serverIp";
inline constexpr char enableLocalServer[] = "enableLocalServer";
inline constexpr char companyId[] = "companyId";
inline constexpr char branchId[] = "branchId";
inline constexpr char branch[] = "branch";
inline constexpr char isDemoMode[] = "isDemoMode";
inline constexpr char currentLanguage[] = "currentLanguage";
inline constexpr char posTerminalSetting[] = "posTerminalSetting";
inline constexpr char handposSetting[] = "handposSetting";
inline constexpr char tabletOrderSetting[] = "tabletOrderSetting";
inline constexpr char tabletOrderDeviceSetting[] = "tabletOrderDeviceSetting";
inline constexpr char floorPlanSetting[] = "floorPlanSetting";
inline constexpr char magtekDevice[] = "magtekDevice";
inline constexpr char creditCardTerminal[] = "creditCardTerminal";
inline constexpr char idTech[] = "idTech";
inline constexpr char deviceBrand[] = "deviceBrand";
inline constexpr char deviceModel[] = "deviceModel";
inline constexpr char deviceIP[] = "deviceIP";
inline constexpr char printerId[] = "printerId";
inline constexpr char printerName[] = "printerName";
inline constexpr char printerIP[] = "printerIP";
inline constexpr char printerType[] = "printerType";
inline constexpr char allowAutoClockInOnLogin[] = "allowAutoClockInOnLogin";
inline constexpr char printDelay[] = "printDelay";
inline constexpr char receiptPaperSize[] = "receiptPaperSize";
inline constexpr char requestSignature[] = "requestSignature";
inline constexpr char acceptCreditCardPayment[] = "acceptCreditCardPayment";
inline constexpr char creditCardTestMode[] = "creditCardTestMode";
inline constexpr char showCurrentStaffOrders[] = "showCurrentStaffOrders";
inline constexpr char hardwareSerialNumber[] = "hardwareSerialNumber";
inline constexpr char phoneVerificationToken[] = "phoneVerificationToken";
inline constexpr char logoUrl[] = "logoUrl";
}  // namespace PrefKey

// Typed device settings over the preference store. Setters do not wait for the write. A stored
// record that cannot be read gives the default; its text is kept under "<key>.unreadable".
// Secrets (the phone-verification token, keys inside the setting records) are never logged.
class LocalStorage {
public:
    static inline const QString kDefaultServerIp = QStringLiteral("192.168.1.100");

    static QString terminalName();
    static void setTerminalName(const QString& v);
    static QString posMode();  // "pos", "handpos", "kiosk" or "tablet_order"
    static void setPosMode(const QString& v);
    static QString deviceId();
    static void setDeviceId(const QString& v);
    static QString serverIp();
    static void setServerIp(const QString& v);
    static bool enableLocalServer();
    static void setEnableLocalServer(bool v);
    static QString companyId();
    static void setCompanyId(const QString& v);
    static QString branchId();
    static void setBranchId(const QString& v);
    static std::optional<Branch> branch();
    static void setBranch(const std::optional<Branch>& v);
    static bool isDemoMode();
    static void setIsDemoMode(bool v);
    static int currentLanguage();  // 1 English names, 2 the store's second language
    static void setCurrentLanguage(int v);
    static std::optional<PosTerminalSetting> posTerminalSetting();
    static void setPosTerminalSetting(const std::optional<PosTerminalSetting>& v);
    static HandposSetting handposSetting();
    static void setHandposSetting(const std::optional<HandposSetting>& v);
    static TabletOrderSetting tabletOrderSetting();
    static void setTabletOrderSetting(const std::optional<TabletOrderSetting>& v);
    static std::optional<DeviceSetting> tabletOrderDeviceSetting();
    static void setTabletOrderDeviceSetting(const std::optional<DeviceSetting>& v);
    static FloorPlanSetting floorPlanSetting();
    static void setFloorPlanSetting(const std::optional<FloorPlanSetting>& v);
    static std::optional<MagtekDevice> magtekDevice();
    static void setMagtekDevice(const std::optional<MagtekDevice>& v);
    static std::optional<CreditCardTerminal> creditCardTerminal();
    static void setCreditCardTerminal(const std::optional<CreditCardTerminal>& v);
    static std::optional<Json> idTech();  // a JSON object
    static QString deviceBrand();
    static void setDeviceBrand(const QString& v);
    static QString deviceModel();
    static QString deviceIP();  // the address set in this run, else the stored one
    static void setDeviceIP(const QString& v);
    static QString printerId();
    static void setPrinterId(const QString& v);
    static QString printerName();
    static void setPrinterName(const QString& v);
    static QString printerIP();
    static QString printerType();
    static bool allowAutoClockInOnLogin();
    static int printDelay();  // milliseconds, 500 to 5000
    static void setPrintDelay(int v);
    static QString receiptPaperSize();
    static void setReceiptPaperSize(const QString& v);
    static bool requestSignature();
    static void setRequestSignature(bool v);
    static bool acceptCreditCardPayment();
    static void setAcceptCreditCardPayment(bool v);
    static bool creditCardTestMode();
    static void setCreditCardTestMode(bool v);
    static bool showCurrentStaffOrdersOnly();
    static void setShowCurrentStaffOrdersOnly(bool v);
    static QString hardwareSerialNumber();
    static void setHardwareSerialNumber(const QString& v);
    static QString verifyCodeToken();
    static void setVerifyCodeToken(const QString& v);
    static QString logoUrl();

    // The terminals that table-side notifications are addressed to (for this run only).
    static QStringList notifierPOSs();
    static void setNotifierPOSs(const QStringList& v);

    // Forgets the in-memory companions (device address, notified terminals). Tests only.
    static void resetRunStateForTesting();
};
