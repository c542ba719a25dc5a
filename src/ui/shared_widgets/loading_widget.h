#pragma once

#include <QColor>
#include <QString>

#include "platform/ui_feedback.h"
#include "ui/shell/overlay_host.h"

// The busy and message overlay of this process's role window, for code without a page at hand.
// Pages use their own `overlays()`; both reach the same one overlay.
class LoadingWidget {
public:
    // A running action's counted mask (OverlayHost::holdBusy); none without a window.
    [[nodiscard]] static BusyHold holdBusy(std::optional<QColor> indicatorColor = std::nullopt,
                                           LoadingMask maskType = LoadingMask::None,
                                           std::optional<QString> message = std::nullopt);
    static void showLoading(std::optional<QColor> indicatorColor = std::nullopt,
                            LoadingMask maskType = LoadingMask::None, std::optional<QString> message = std::nullopt);
    static void showMessage(const QString& message, int durationMs = 3000, ToastPosition position = ToastPosition::Top);
    static void showReloadPOS();
    static void showEmptyOverlay();
    static void dismiss();
};
