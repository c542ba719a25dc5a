#pragma once

#include <optional>

#include <QColor>
#include <QString>

#include <qcorotask.h>

#include "models/service/theme_service/theme_setting.h"
#include "platform/provider/provider.h"
#include "services/theme/theme_utils.h"

// The counter POS and handheld theme, computed from the store's theme colour.
class PosThemeService : public AsyncNotifier<AppTheme> {
    Q_OBJECT
public:
    QCoro::Task<AppTheme> build() override;
    // Recomputes the theme; true when it changed (and the value was replaced).
    QCoro::Task<bool> refreshTheme();
};

// The table-side and e-menu theme setting the branch keeps in the cloud, and the one colour the
// table-side screens are painted with.
class ThemeService : public AsyncNotifier<std::optional<ThemeSetting>> {
    Q_OBJECT
public:
    QCoro::Task<std::optional<ThemeSetting>> build() override;

    // None without a request when the company or branch is unknown; every failure is none.
    static QCoro::Task<std::optional<ThemeSetting>> getThemeSetting();
    QCoro::Task<> setThemeSetting();
    QColor getTabletThemeColor() const;

    static inline const QString kPelMoraCompany = QStringLiteral("e84b0a5f21c74d9eb3f6a02c8d57e193");
    static inline const QString kTanvoloCompanyA = QStringLiteral("5b1e7c40d29a4f63b8e05a7c31d6f248");
    static inline const QString kTanvoloCompanyB = QStringLiteral("0f6a2d93c47e4b18a5d2c7e9b3f01a64");
    static constexpr QRgb kPelMoraColor = 0xFFAF0D21;
    static constexpr QRgb kTanvoloColor = 0xFF1D6F3E;
    static constexpr QRgb kFallbackColor = 0xFF43B0B1;
};

extern const AsyncNotifierProvider<PosThemeService> posThemeServiceProvider;
extern const AsyncNotifierProvider<ThemeService> themeServiceProvider;
