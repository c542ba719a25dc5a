/*
 * Describes all settings of one terminal as a tree of plain values. PosTerminalSetting is the
 * root; its general branch splits into small groups by topic, and the payment, device, server and
 * printer parts come from the two included headers. initial() gives a new device its tree, using
 * the defaults written beside the members. The nodes hold their children by value, so copying the
 * root copies the whole tree.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/pos_terminal_setting/pos_terminal_payment_setting.h"
#include "models/record.h"

struct PosTerminalGeneralSettingGeneral {
    QString branchName;
    std::optional<QString> terminalName;
    // Marked hidden in the record; use maskedGoogleAPIKey() for display.
    std::optional<QString> googleAPIKey;

    // The key as the settings pages may show it: all but its last four characters masked.
    QString maskedGoogleAPIKey() const;

    bool operator==(const PosTerminalGeneralSettingGeneral&) const = default;
    KV_RECORD_DECL(PosTerminalGeneralSettingGeneral)
};

// Display choices for the menu: icons, images and prices are shown and the font sizes are equal
// unless changed.
struct PosTerminalGeneralSettingMenu {
    bool showCategoryIcons = true;
    bool showItemImages = true;
    bool showItemPrices = true;
    int menuFontSize = 14;
    int categoryFontSize = 14;
    int itemFontSize = 14;
    int modifierFontSize = 14;

    bool operator==(const PosTerminalGeneralSettingMenu&) const = default;
    KV_RECORD_DECL(PosTerminalGeneralSettingMenu)
};

struct PosTerminalGeneralSettingOrder {
    bool showSendTime = false;
    bool showCombinedSplits = false;
    bool printCheckAfterSendAll = false;

    bool operator==(const PosTerminalGeneralSettingOrder&) const = default;
    KV_RECORD_DECL(PosTerminalGeneralSettingOrder)
};

struct PosTerminalGeneralSettingNotification {
    bool notificationSound = true;
    // Kept beside continuousSound as a separate value; neither changes the other here.
    int notificationPlayCount = 3;
    bool continuousSound = false;
    QString onlineOrderSound = QStringLiteral("oo_sound_bells_1.mp3");

    bool operator==(const PosTerminalGeneralSettingNotification&) const = default;
    KV_RECORD_DECL(PosTerminalGeneralSettingNotification)
};

struct PosTerminalGeneralSettingOther {
    // A display-style text with capitals and a blank, so code comparing it must match it exactly.
    QString destinationAfterOrder = QStringLiteral("New Order");
    bool stayOnOrderAfterSend = false;

    bool operator==(const PosTerminalGeneralSettingOther&) const = default;
    KV_RECORD_DECL(PosTerminalGeneralSettingOther)
};

struct PosTerminalGeneralSettingHome {
    bool autoLogout = false;

    bool operator==(const PosTerminalGeneralSettingHome&) const = default;
    KV_RECORD_DECL(PosTerminalGeneralSettingHome)
};

// Groups the general settings by topic. Only the general group is marked required in the record.
struct PosTerminalGeneralSetting {
    PosTerminalGeneralSettingGeneral general;
    PosTerminalGeneralSettingMenu menu;
    PosTerminalGeneralSettingOrder order;
    PosTerminalGeneralSettingNotification notification;
    PosTerminalGeneralSettingOther other;
    PosTerminalGeneralSettingHome home;

    bool operator==(const PosTerminalGeneralSetting&) const = default;
    KV_RECORD_DECL(PosTerminalGeneralSetting)
};

// Both action lists are single texts, empty at first; this type neither splits nor checks them.
struct PosCustomizationSetting {
    QString activeOrderActions;
    QString activeMoreActions;

    bool operator==(const PosCustomizationSetting&) const = default;
    KV_RECORD_DECL(PosCustomizationSetting)
};

struct PosTerminalSetting {
    PosTerminalGeneralSetting generalSetting;
    PosCustomizationSetting customizationSetting;
    PosTerminalDeviceSetting deviceSetting;
    PosTerminalPaymentSetting paymentSetting;
    PosTerminalServerSetting serverSetting;
    PosTerminalLocalPrinterSetting localPrinterSetting;
    // Uses the same option type as localPrinterSetting but starts empty, while each of the four
    // local printer lists starts with one default option.
    QList<PosTerminalLocalPrinterSettingOption> sharedPrinterSetting;

    // The tree of a device that has none stored yet.
    static PosTerminalSetting initial(const QString& branchName, std::optional<QString> terminalName,
                                      std::optional<QString> localServer);

    // Compares the whole tree. Each nested type needs its own operator==, or this defaulted one is
    // deleted and comparing two trees no longer compiles.
    bool operator==(const PosTerminalSetting&) const = default;
    KV_RECORD_DECL(PosTerminalSetting)
};
