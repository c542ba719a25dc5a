#include "models/general/pos_terminal_setting/pos_terminal_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosTerminalGeneralSettingGeneral,
          KV_FIELD(branchName, "branchName").required(),
          KV_FIELD(terminalName, "terminalName"),
          KV_FIELD(googleAPIKey, "googleAPIKey").hidden())

KV_RECORD(PosTerminalGeneralSettingMenu,
          KV_FIELD(showCategoryIcons, "showCategoryIcons"),
          KV_FIELD(showItemImages, "showItemImages"),
          KV_FIELD(showItemPrices, "showItemPrices"),
          KV_FIELD(menuFontSize, "menuFontSize"),
          KV_FIELD(categoryFontSize, "categoryFontSize"),
          KV_FIELD(itemFontSize, "itemFontSize"),
          KV_FIELD(modifierFontSize, "modifierFontSize"))

KV_RECORD(PosTerminalGeneralSettingOrder,
          KV_FIELD(showSendTime, "showSendTime"),
          KV_FIELD(showCombinedSplits, "showCombinedSplits"),
          KV_FIELD(printCheckAfterSendAll, "printCheckAfterSendAll"))

KV_RECORD(PosTerminalGeneralSettingNotification,
          KV_FIELD(notificationSound, "notificationSound"),
          KV_FIELD(notificationPlayCount, "notificationPlayCount"),
          KV_FIELD(continuousSound, "continuousSound"),
          KV_FIELD(onlineOrderSound, "onlineOrderSound"))

KV_RECORD(PosTerminalGeneralSettingOther,
          KV_FIELD(destinationAfterOrder, "destinationAfterOrder"),
          KV_FIELD(stayOnOrderAfterSend, "stayOnOrderAfterSend"))

KV_RECORD(PosTerminalGeneralSettingHome,
          KV_FIELD(autoLogout, "autoLogout"))

KV_RECORD(PosTerminalGeneralSetting,
          KV_FIELD(general, "general").required(),
          KV_FIELD(menu, "menu"),
          KV_FIELD(order, "order"),
          KV_FIELD(notification, "notification"),
          KV_FIELD(other, "other"),
          KV_FIELD(home, "home"))

KV_RECORD(PosCustomizationSetting,
          KV_FIELD(activeOrderActions, "activeOrderActions"),
          KV_FIELD(activeMoreActions, "activeMoreActions"))

KV_RECORD(PosTerminalSetting,
          KV_FIELD(generalSetting, "generalSetting").required(),
          KV_FIELD(customizationSetting, "customizationSetting"),
          KV_FIELD(deviceSetting, "deviceSetting"),
          KV_FIELD(paymentSetting, "paymentSetting"),
          KV_FIELD(serverSetting, "serverSetting"),
          KV_FIELD(localPrinterSetting, "localPrinterSetting"),
          KV_FIELD(sharedPrinterSetting, "sharedPrinterSetting"))

QString PosTerminalGeneralSettingGeneral::maskedGoogleAPIKey() const
{
    if (!googleAPIKey || googleAPIKey->isEmpty()) return {};
    const qsizetype shown = googleAPIKey->size() > 8 ? 4 : 0;
    return QString(googleAPIKey->size() - shown, QLatin1Char('*')) + googleAPIKey->right(shown);
}

PosTerminalSetting PosTerminalSetting::initial(const QString& branchName, std::optional<QString> terminalName,
                                               std::optional<QString> localServer)
{
    PosTerminalSetting s;
    s.generalSetting.general.branchName = branchName;
    s.generalSetting.general.terminalName = std::move(terminalName);
    s.serverSetting.localServer = std::move(localServer);
    return s;
}
