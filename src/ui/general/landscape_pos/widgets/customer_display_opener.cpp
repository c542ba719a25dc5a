#include "ui/general/landscape_pos/widgets/customer_display_opener.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <QWindow>

#include "local_storage/local_storage.h"
#include "models/orvo/store_snapshot.h"
#include "platform/screens.h"
#include "providers/taking_order.h"
#include "services/customer_display/window_display_relay.h"
#include "services/flows/customer_display_amounts.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/language_utils.h"
#include "ui/general/landscape_pos/widgets/display_window_listeners.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/scale.h"
#include "ui/shell/role_window.h"
#include "utils/log_service.h"

namespace {
CustomerDisplayOpener::Launcher g_launcher;
// One display window per run: a window that went is not opened again by a later home page.
bool g_opened = false;
bool g_oneScreen = false;
}  // namespace

void CustomerDisplayOpener::setDisplayOnOneScreen(bool asked)
{
    g_oneScreen = asked;
}
bool CustomerDisplayOpener::displayOnOneScreen()
{
    return g_oneScreen;
}

QRect CustomerDisplayOpener::besideFrame(const QRect& screen)
{
    // The room the payment page leaves right of its tender view, under the header and above the
    // row of tenders: the cashier tenders while a guest reads. The counter's pages scale by width
    // and by height, in its design units.
    const QSizeF design = kit::designSize(Role::Pos);
    const double y = screen.height() / design.height();
    const int gap = kit::w(16);
    const int left = orderpage::tenderViewSpan(screen.width()).second + gap;
    const int right = screen.width() - kit::r(8) - kit::w(8);
    const int top = qRound(88 * y);
    // On a screen narrower than the design the tender row keeps its pixels: it is that much higher.
    const int rowKept =
        kit::h(kit::atLeastPixels(orderpage::kTenderRowHeight)) - qRound(orderpage::kTenderRowHeight * y);
    const int bottom = qRound(1420 * y) - std::max(0, rowKept);
    return QRect(screen.left() + left, screen.top() + top, std::max(0, right - left), bottom - top);
}

void CustomerDisplayOpener::setLauncherForTesting(Launcher launcher)
{
    g_launcher = std::move(launcher);
}
void CustomerDisplayOpener::resetForTesting()
{
    g_opened = false;
}

QString CustomerDisplayOpener::windowArgument(const Data* data, const std::optional<Branch>& branch,
                                              const std::optional<QString>& themeColour)
{
    QJsonArray urls;
    if (data && branch) {
        for (const Image& image : data->images) {
            if (!image.id || !image.imageUrl) continue;
            const bool advertised = std::any_of(branch->adImages.begin(), branch->adImages.end(),
                                                [&](const AdImage& ad) { return ad.imageId == image.id; });
            if (advertised) urls.append(*image.imageUrl);
        }
    }
    QJsonObject argument{{QStringLiteral("adImages"), urls}};
    argument.insert(QStringLiteral("theme"), themeColour ? QJsonValue(*themeColour) : QJsonValue());
    return QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact));
}

bool CustomerDisplayOpener::open(ProviderContainer& container, const QString& argument,
                                 const WindowManager::Options& options, WindowManager* manager)
{
    const auto current = container.read(customerFacingDisplayRelayProvider);
    if (current && current->displayWindowOpen()) return false;
    auto relay = std::make_shared<WindowDisplayRelay>(manager);
    const std::shared_ptr<DisplayWindowListeners> listeners = container.read(displayWindowListenersProvider);
    std::weak_ptr<DisplayWindowListeners> weak = listeners;
    relay->setMessageHandler([weak](const QString& method, const std::optional<QString>& argument) {
        if (auto alive = weak.lock()) alive->deliver(method, argument);
    });
    QPointer<ProviderContainer> window(&container);
    relay->setHandOverHandler([window](const QString& text) {
        if (!window) return;
        // An order no screen here holds is recorded without waiting for one to open it again.
        const auto onScreen = [window](const QString& orderId) {
            const OrderPtr held = window ? window->read(takingOrderProvider) : nullptr;
            return held && held->id == orderId;
        };
        if (!CustomerDisplayCard::takeHandOver(*window, text, onScreen))
            LogService::error(QStringLiteral("A card the customer display handed over cannot be read"));
    });
    relay->setOpenChanged([weak](bool open) {
        if (auto alive = weak.lock()) alive->setDisplayWindowOpen(open);
    });
    if (!relay->openDisplayWindow(argument, options)) return false;
    container.set(customerFacingDisplayRelayProvider, std::shared_ptr<CustomerFacingDisplayRelay>(relay));
    return true;
}

bool CustomerDisplayOpener::tryOpenSecondDisplay(ProviderContainer& container, const QWidget* here)
{
    const ScreenSource& screens = ScreenSource::current();
    const QList<QRect> frames = screens.frames();
    const auto current = container.read(customerFacingDisplayRelayProvider);
    const bool lone = frames.size() == 1 && g_oneScreen;
    if ((frames.size() < 2 && !lone) || g_opened || (current && current->displayWindowOpen())) return false;
    // A page still on its way into the window has none of its own yet: the role's window then.
    const QWidget* top = here ? here->window() : nullptr;
    if (!top || !top->windowHandle()) top = RoleWindow::primary();
    const QWindow* window = top ? top->windowHandle() : nullptr;
    const std::optional<int> other = lone ? std::optional<int>(0) : otherScreen(screens, screens.indexOf(window));
    if (!other) return false;
    const QRect target = lone ? besideFrame(frames.first()) : frames[*other];
    const StoreSnapshotPtr store = container.read(storeSnapshotProvider);
    const QString argument =
        windowArgument(store ? store->data().get() : nullptr, LocalStorage::branch(), LanguageUtils::storeThemeColor());
    // The frame as the screen reports it; the window takes its whole size.
    const QRect frame(target.topLeft(), QSize(std::abs(target.width()), std::abs(target.height())));
    if (g_launcher) {
        if (auto relay = g_launcher(argument, frame)) {
            g_opened = true;
            container.set(customerFacingDisplayRelayProvider, std::move(relay));
        }
        return true;
    }
    WindowManager::Options options;
    options.geometry = frame;
    // Separate screens of one display each start at 0,0: the frame alone does not tell them apart.
    options.screen = screens.nameOf(*other);
    LogService::info(QStringLiteral("customer display on screen %1 (%2)").arg(*other).arg(options.screen));
    if (open(container, argument, options)) g_opened = true;
    return true;
}
