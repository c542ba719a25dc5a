#include "providers/shared_state_providers.h"

#include <nlohmann/json.hpp>

#include <QUuid>

#include "local_storage/local_storage.h"
#include "models/general/customer/customer.h"
#include "models/orvo/data/data.h"
#include "services/http/client/http_client.h"
#include "services/orvo/store_snapshot_provider.h"

namespace {
std::optional<QString> firstSectionOfType(const QString& floorType)
{
    const auto data = currentStoreData();
    if (!data) return std::nullopt;
    for (const FloorSection& section : data->floorSections)
        if (section.floorType == floorType) return section.id;
    return std::nullopt;
}
}  // namespace

QString newRefreshKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QCoro::Task<QString> LanguageRefreshKey::build()
{
    co_return newRefreshKey();
}

QCoro::Task<> LanguageRefreshKey::setRefreshKey(QString key)
{
    const auto alive = keepAlive();  // resume into a live notifier
    co_await future();
    setData(std::move(key));
}

int LanguageCode::build()
{
    return LocalStorage::currentLanguage();
}

void LanguageCode::setLanguageCode(int language)
{
    // The number first: pages redrawn on the new key read it, and the key may be set at once.
    setState(language);
    auto refreshKey = ref().container().notifier(languageRefreshKeyProvider);
    detachTask(refreshKey->setRefreshKey(newRefreshKey()), "language refresh key");
}

QString ReceiptSize::build()
{
    return LocalStorage::receiptPaperSize();
}

void ReceiptSize::setPaperSize(const QString& size)
{
    setState(size);
    LocalStorage::setReceiptPaperSize(size);
}

bool ShowCurrentStaffOrders::build()
{
    return LocalStorage::showCurrentStaffOrdersOnly();
}

void ShowCurrentStaffOrders::setShowCurrentStaffOrders(bool show)
{
    LocalStorage::setShowCurrentStaffOrdersOnly(show);
    setState(show);
}

#define HOLDER(name, type) const NotifierProvider<type> name(QStringLiteral(#name))

HOLDER(languageCodeProvider, LanguageCode);
const AsyncNotifierProvider<LanguageRefreshKey> languageRefreshKeyProvider(
    QStringLiteral("languageRefreshKeyProvider"));
HOLDER(commonRefreshKeyProvider, CommonRefreshKey);
HOLDER(menuRefreshKeyProvider, MenuRefreshKey);
HOLDER(overlayProvider, OverlayHolder);
HOLDER(receiptSizeProvider, ReceiptSize);
HOLDER(customerAddressMapProvider, CustomerAddressMap);
HOLDER(customerPhoneNumberProvider, CustomerPhoneNumber);
HOLDER(isNoReceiptProvider, IsNoReceipt);
HOLDER(isCancellingCCPaymentProvider, IsCancellingCCPayment);
HOLDER(showScheduledOrdersOnlyProvider, ShowScheduledOrdersOnly);
HOLDER(showCurrentStaffOrdersProvider, ShowCurrentStaffOrders);
HOLDER(creditCardPaymentResProvider, CreditCardPaymentRes);
HOLDER(windowsBoWebViewProvider, WindowsBoWebView);
HOLDER(isTabletQRCodeLoginProvider, IsTabletQRCodeLogin);
HOLDER(isMenuItemAddedProvider, IsMenuItemAdded);
#undef HOLDER

#define PLAIN_STATE(name, type, initial) const StateProvider<type> name(QStringLiteral(#name), type(initial))

PLAIN_STATE(modifierToggleProvider, bool, false);
PLAIN_STATE(barAskForNameProvider, bool, false);
PLAIN_STATE(showOrderPreview, bool, false);
PLAIN_STATE(toggleMoreSettingsProvider, bool, false);
PLAIN_STATE(menuSearchQueryProvider, QString, QString());
PLAIN_STATE(inValidOrderDetail, QString, QString());
#undef PLAIN_STATE

const StateProvider<std::optional<QString>> selectedBarSection(QStringLiteral("selectedBarSection"), [](Ref&) {
    return firstSectionOfType(QStringLiteral("bar"));
});
const StateProvider<std::optional<QString>> selectedDineInSection(QStringLiteral("selectedDineInSection"), [](Ref&) {
    return firstSectionOfType(QStringLiteral("dinein"));
});
const StateProvider<std::optional<FloorPlanSetting>> tableStatusSettingProvider(
    QStringLiteral("tableStatusSettingProvider"),
    [](Ref&) -> std::optional<FloorPlanSetting> { return LocalStorage::floorPlanSetting(); });
const StateProvider<bool> creditCardTestModeProvider(QStringLiteral("creditCardTestModeProvider"),
                                                     [](Ref&) { return LocalStorage::creditCardTestMode(); });
const Provider<std::optional<Branch>> branchProvider(QStringLiteral("branchProvider"),
                                                     [](Ref&) { return LocalStorage::branch(); });
