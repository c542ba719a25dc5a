#include "ui/general/landscape_pos/widgets/customer_display_opener.h"

#include <algorithm>
#include <memory>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QWidget>

#include "local_storage/local_storage.h"
#include "models/orvo/store_snapshot.h"
#include "services/customer_display/window_display_relay.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/language_utils.h"
#include "ui/general/landscape_pos/widgets/display_window_listeners.h"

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
    relay->setMessageHandler([weak](const QString& method) {
        if (auto alive = weak.lock()) alive->deliver(method);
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
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) return false;
    const QScreen* mine = here && here->screen() ? here->screen() : QGuiApplication::primaryScreen();
    const QRect myRect = mine ? mine->geometry() : QRect();
    QScreen* target = nullptr;
    for (QScreen* screen : screens) {
        if (screen->geometry() != myRect) {
            target = screen;
            break;
        }
    }
    if (!target) return false;
    const StoreSnapshotPtr store = container.read(storeSnapshotProvider);
    WindowManager::Options options;
    options.geometry = target->geometry();
    return open(container, windowArgument(store ? store->data().get() : nullptr, LocalStorage::branch(),
                                          LanguageUtils::storeThemeColor()),
                options);
}
