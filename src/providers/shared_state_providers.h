#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "models/dto/customer/customer_address_map_dto.h"
#include "models/floor_plan_setting/floor_plan_setting.h"
#include "models/general/branch/branch.h"
#include "models/general/menu/menu.h"
#include "models/orvo/payment/payment_response.h"
#include "platform/provider/provider.h"
#include "platform/ui_feedback.h"
#include "services/orvo/order_entry_state.h"

// Small pieces of state that screens of different roles share. Every holder is built at its
// first use and kept for the window's run; none of them talks to a server.

// A fresh key: screens keyed on it are rebuilt when it is replaced.
QString newRefreshKey();

// A flag with the true and false setters the e-menu and the table-side QR sign-in share.
class FlagHolder : public Notifier<bool> {
public:
    bool build() override { return false; }
    void setIsMenuItemAdded() { setState(true); }
    void resetIsMenuItemAdded() { setState(false); }
};

class LanguageRefreshKey : public AsyncNotifier<QString> {
public:
    QCoro::Task<QString> build() override;
    // Waits for the current key, then replaces it.
    QCoro::Task<> setRefreshKey(QString key);
};

class LanguageCode : public Notifier<int> {
public:
    int build() override;
    // Takes the number, then renews the language refresh key; the caller stores the preference
    // itself.
    void setLanguageCode(int language);
};

class RefreshKey : public Notifier<QString> {
public:
    QString build() override { return newRefreshKey(); }
};
using CommonRefreshKey = RefreshKey;
using MenuRefreshKey = RefreshKey;

class ReceiptSize : public Notifier<QString> {
public:
    QString build() override;
    void setPaperSize(const QString& size);
};

class CustomerAddressMap : public Notifier<CustomerAddressMapDto> {
public:
    CustomerAddressMapDto build() override { return {}; }
    void resetCustomerAddressMap() { setState({}); }
};

class ShowCurrentStaffOrders : public Notifier<bool> {
public:
    bool build() override;
    // Stores the preference first, then takes the flag.
    void setShowCurrentStaffOrders(bool show);
};

class PlainFlag : public Notifier<bool> {
public:
    bool build() override { return false; }
};

// The full-screen overlay shown over the payment pages, as a description the window shows. (Not
// named `Overlay`: that is the screens' dialog base, and both meet in the payment pages.)
using OverlayHolder = OptionalHolder<OverlayRequest>;
using CustomerPhoneNumber = OptionalHolder<QString>;
using IsNoReceipt = OptionalHolder<bool>;
using CreditCardPaymentRes = OptionalHolder<PaymentResponse>;
using WindowsBoWebView = OptionalHolder<std::shared_ptr<QObject>>;
using IsCancellingCCPayment = PlainFlag;
using ShowScheduledOrdersOnly = PlainFlag;
using IsTabletQRCodeLogin = FlagHolder;
using IsMenuItemAdded = FlagHolder;

extern const NotifierProvider<LanguageCode> languageCodeProvider;
extern const AsyncNotifierProvider<LanguageRefreshKey> languageRefreshKeyProvider;
extern const NotifierProvider<CommonRefreshKey> commonRefreshKeyProvider;
extern const NotifierProvider<MenuRefreshKey> menuRefreshKeyProvider;
extern const NotifierProvider<OverlayHolder> overlayProvider;
extern const NotifierProvider<ReceiptSize> receiptSizeProvider;
extern const NotifierProvider<CustomerAddressMap> customerAddressMapProvider;
extern const NotifierProvider<CustomerPhoneNumber> customerPhoneNumberProvider;
extern const NotifierProvider<IsNoReceipt> isNoReceiptProvider;
extern const NotifierProvider<IsCancellingCCPayment> isCancellingCCPaymentProvider;
extern const NotifierProvider<ShowScheduledOrdersOnly> showScheduledOrdersOnlyProvider;
extern const NotifierProvider<ShowCurrentStaffOrders> showCurrentStaffOrdersProvider;
extern const NotifierProvider<CreditCardPaymentRes> creditCardPaymentResProvider;
extern const NotifierProvider<WindowsBoWebView> windowsBoWebViewProvider;
extern const NotifierProvider<IsTabletQRCodeLogin> isTabletQRCodeLoginProvider;
extern const NotifierProvider<IsMenuItemAdded> isMenuItemAddedProvider;

extern const StateProvider<bool> modifierToggleProvider;
extern const StateProvider<bool> barAskForNameProvider;
extern const StateProvider<bool> showOrderPreview;
extern const StateProvider<bool> toggleMoreSettingsProvider;
extern const StateProvider<QString> menuSearchQueryProvider;
extern const StateProvider<QString> inValidOrderDetail;
// The first floor section of the applied store configuration with the floor type "bar" (or
// "dinein"); none before a configuration is applied or without such a section.
extern const StateProvider<std::optional<QString>> selectedBarSection;
extern const StateProvider<std::optional<QString>> selectedDineInSection;
extern const StateProvider<std::optional<FloorPlanSetting>> tableStatusSettingProvider;
extern const StateProvider<bool> creditCardTestModeProvider;
extern const Provider<std::optional<Branch>> branchProvider;
