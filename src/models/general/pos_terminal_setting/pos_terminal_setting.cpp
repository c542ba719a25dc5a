/*
 * Lists the record fields of the whole settings tree of a terminal, from the small groups up to
 * PosTerminalSetting, which nests them. Beside that it builds the starting tree for a new device
 * and masks the API key for display.
 */
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"

#include "models/record_impl.h"

// branchName is marked required, and so are the general and generalSetting records on the path
// down to it; initial() therefore fills it in.
KV_RECORD(PosTerminalGeneralSettingGeneral, KV_FIELD(branchName).required(), KV_FIELD(terminalName),
          KV_FIELD(googleAPIKey).hidden())

KV_RECORD(PosTerminalGeneralSettingMenu, KV_FIELD(showCategoryIcons), KV_FIELD(showItemImages),
          KV_FIELD(showItemPrices), KV_FIELD(menuFontSize), KV_FIELD(categoryFontSize), KV_FIELD(itemFontSize),
          KV_FIELD(modifierFontSize))

KV_RECORD(PosTerminalGeneralSettingOrder, KV_FIELD(showSendTime), KV_FIELD(showCombinedSplits),
          KV_FIELD(printCheckAfterSendAll))

KV_RECORD(PosTerminalGeneralSettingNotification, KV_FIELD(notificationSound), KV_FIELD(notificationPlayCount),
          KV_FIELD(continuousSound), KV_FIELD(onlineOrderSound))

KV_RECORD(PosTerminalGeneralSettingOther, KV_FIELD(destinationAfterOrder), KV_FIELD(stayOnOrderAfterSend))

KV_RECORD(PosTerminalGeneralSettingHome, KV_FIELD(autoLogout))

KV_RECORD(PosTerminalGeneralSetting, KV_FIELD(general).required(), KV_FIELD(menu), KV_FIELD(order),
          KV_FIELD(notification), KV_FIELD(other), KV_FIELD(home))

KV_RECORD(PosCustomizationSetting, KV_FIELD(activeOrderActions), KV_FIELD(activeMoreActions))

KV_RECORD(PosTerminalSetting, KV_FIELD(generalSetting).required(), KV_FIELD(customizationSetting),
          KV_FIELD(deviceSetting), KV_FIELD(paymentSetting), KV_FIELD(serverSetting), KV_FIELD(localPrinterSetting),
          KV_FIELD(sharedPrinterSetting))

QString PosTerminalGeneralSettingGeneral::maskedGoogleAPIKey() const
{
    if (!googleAPIKey || googleAPIKey->isEmpty()) return {};
    // A key of eight characters or fewer is masked completely, since four visible ones would give
    // away half of it or more. A key of 12 characters shows eight stars and its last four; one of
    // 8 shows eight stars.
    const qsizetype shown = googleAPIKey->size() > 8 ? 4 : 0;
    // The result is as long as the key itself.
    return QString(googleAPIKey->size() - shown, QLatin1Char('*')) + googleAPIKey->right(shown);
}

PosTerminalSetting PosTerminalSetting::initial(const QString& branchName, std::optional<QString> terminalName,
                                               std::optional<QString> localServer)
{
    // Everything not set below comes from the member initialisers, so they decide what a new
    // device starts with.
    PosTerminalSetting s;
    s.generalSetting.general.branchName = branchName;
    // The optionals were taken by value and can be moved on; an unset one leaves its field unset.
    s.generalSetting.general.terminalName = std::move(terminalName);
    s.serverSetting.localServer = std::move(localServer);
    return s;
}
