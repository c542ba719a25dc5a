/*
 * Finds picture addresses by scanning the store configuration: an item's id leads to its image id,
 * and that to the address. Each lookup takes the current configuration anew.
 */
#include "services/orvo/image_utils.h"

#include <stdexcept>

#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "services/orvo/store_snapshot_provider.h"

namespace {

// The reference points into what holder owns, so the caller must keep holder for as long as it
// uses the data.
const Data& requireData(std::shared_ptr<const Data>& holder)
{
    holder = currentStoreData();
    if (!holder) throw std::logic_error("no store configuration applied yet");
    return *holder;
}

QString urlOf(const Data& data, int imageId)
{
    for (const auto& image : data.images)
        if (image.id == imageId) return image.imageUrl.value_or(QString());
    return {};
}

}  // namespace

QString DataImageUtils::getMenuItemImageUrl(int menuItemId)
{
    std::shared_ptr<const Data> holder;
    const Data& data = requireData(holder);
    for (const auto& item : data.menuItems) {
        // The list may hold null entries, hence the test before the id.
        if (!item || item->id != menuItemId) continue;
        return item->imageID ? urlOf(data, *item->imageID) : QString();
    }
    return {};
}

QString DataImageUtils::getImageUrl(std::optional<int> imageId)
{
    if (!imageId) return {};
    std::shared_ptr<const Data> holder;
    return urlOf(requireData(holder), *imageId);
}
