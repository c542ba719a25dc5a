#pragma once

// The kiosk's pictures from the store configuration: home-page images (type 1), the images of
// the top and bottom strips (type 2: the top takes the first, third, fifth..., the bottom the
// second, fourth...), and the company logo shown when the home page has no image.

#include <QStringList>

struct Data;

namespace kioskads {

constexpr int kHomeImage = 1;
constexpr int kStripImage = 2;
constexpr int kStripHeight = 300;  // design units, when there is any strip image

// The addresses of the self-order setting's images of that type, in list order.
QStringList imageUrls(const Data* data, int type);

struct Strips {
    QStringList top;
    QStringList bottom;
    int height = 0;  // the same for both strips: a lone image leaves the bottom strip empty but tall
};
Strips strips(const Data* data);

// The configuration image named by the company's image id, with "\" written as "/"; "" without.
QString logoUrl(const Data* data);

}  // namespace kioskads
