#pragma once

// A QR code drawn as a picture: error-correction level H (so a picture over its middle still
// reads), automatic version, square black modules on a transparent ground.

#include <QImage>
#include <QString>

// `side` pixels square with `padding` around the modules; `centre` (an asset path, may be empty)
// drawn `centreSide` pixels square in the middle. An empty picture when the text cannot be coded.
QImage qrCodeImage(const QString& text, int side, int padding, const QString& centre = {}, int centreSide = 0);
