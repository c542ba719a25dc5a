#include "ui/shared_widgets/loading_widget.h"

#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"

namespace {
OverlayHost* host()
{
    auto* window = RoleWindow::primary();
    return window ? &window->overlays() : nullptr;
}
}  // namespace

void LoadingWidget::showLoading(std::optional<QColor> indicatorColor, LoadingMask maskType,
                                std::optional<QString> message)
{
    if (auto* h = host()) h->showLoading(LoadingRequest{std::move(message), maskType, indicatorColor});
}

BusyHold LoadingWidget::holdBusy(std::optional<QColor> indicatorColor, LoadingMask maskType,
                                 std::optional<QString> message)
{
    auto* h = host();
    return h ? h->holdBusy(LoadingRequest{std::move(message), maskType, indicatorColor}) : BusyHold();
}

void LoadingWidget::showMessage(const QString& message, int durationMs, ToastPosition position)
{
    if (auto* h = host()) h->showMessage(message, position, durationMs);
}

void LoadingWidget::showReloadPOS()
{
    if (auto* h = host()) h->showReloadPos();
}

void LoadingWidget::showEmptyOverlay()
{
    if (auto* h = host()) h->showEmptyOverlay();
}

void LoadingWidget::dismiss()
{
    if (auto* h = host()) h->dismiss();
}
