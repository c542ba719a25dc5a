#pragma once

#include <QByteArray>

#include "tillprint/buffer/esc_pos_generator.h"

class QImage;

namespace tillprint {

// Printers take at most this many rows in one raster block.
constexpr int maxRasterRows = 1662;

// The picture as ESC/POS raster blocks: widened with white on the right to a multiple of 8
// pixels, cut into strips of at most maxRasterRows rows.
QByteArray encodeRasterImage(const EscPosGenerator& generator, const QImage& image,
                             Alignment align = Alignment::center);

}  // namespace tillprint
