/*
 * Holds general settings such as payout, logout and theme, with the chosen languages as nested
 * rows. Both types are plain data.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

/* Links a settings record to a language by number; the language's name is not kept here. */
struct PosLanguage {
    std::optional<int> posOtherSettingId;
    std::optional<int> languageId;

    bool operator==(const PosLanguage&) const = default;
    KV_RECORD_DECL(PosLanguage)
};

struct PosOtherSetting {
    std::optional<int> id;
    std::optional<QString> branchId;
    std::optional<QString> companyId;
    std::optional<bool> allowPayout;
    /* A number here, unlike the yes/no autoLogout of PosTerminalGeneralSettingHome. */
    std::optional<int> autoLogout;
    std::optional<bool> resetOrderNum;
    std::optional<QString> themeColor;
    std::optional<int> timeClock;
    QList<PosLanguage> languages;
    QList<QString> branchIds;
    std::optional<bool> autoCleanTable;
    std::optional<QString> creditCardDeviceBatchCloseSetting;

    bool operator==(const PosOtherSetting&) const = default;
    KV_RECORD_DECL(PosOtherSetting)
};
