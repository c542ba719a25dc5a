#pragma once

#include <optional>

#include <QString>

// Picture addresses of the applied configuration's images.
class DataImageUtils {
public:
    // The address of the item's picture; the empty text when the item, its image or the address
    // is missing. Throws std::logic_error before a configuration is applied.
    static QString getMenuItemImageUrl(int menuItemId);
    // The address of the image; the empty text for none or an unknown image. Throws
    // std::logic_error before a configuration is applied, unless imageId is none.
    static QString getImageUrl(std::optional<int> imageId);
};
