/*
 * Picks the kiosk's advertising images and the company logo out of the store configuration, with
 * empty results when the part they need is absent.
 */
#include "services/kiosk/kiosk_ads.h"

#include "models/orvo/data/data.h"

namespace kioskads {

QStringList imageUrls(const Data* data, int type)
{
    QStringList urls;
    if (!data || !data->selfOrderSetting) return urls;
    // An image without an address still adds an empty string, so it keeps its turn in the strips'
    // alternation.
    for (const auto& image : data->selfOrderSetting->kioskADImagesList)
        if (image.type == type) urls << image.url.value_or(QString());
    return urls;
}

Strips strips(const Data* data)
{
    Strips out;
    const QStringList all = imageUrls(data, kStripImage);
    // Of five images, indexes 0, 2 and 4 go to the top, 1 and 3 to the bottom.
    for (int i = 0; i < all.size(); ++i) (i % 2 == 0 ? out.top : out.bottom) << all[i];
    out.height = all.isEmpty() ? 0 : kStripHeight;
    return out;
}

QString logoUrl(const Data* data)
{
    if (!data || !data->company || !data->company->imageID) return {};
    for (const auto& image : data->images)
        if (image.id == data->company->imageID)
            return image.imageUrl.value_or(QString()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return {};
}

}  // namespace kioskads
