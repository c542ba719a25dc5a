#pragma once

// Pictures the table-side screens fetch from the logo storage: one plain GET each.

#include <optional>

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

struct Data;

namespace tablet_pictures {
// "<logo base>/<company id>/<branch id>/<file>"; empty without a store configuration or company.
QString logoUrl(const Data* data, const QString& file);
// The body of a 2xx answer to a GET of `url`; none on any other outcome or an empty address, and
// where nothing may leave (the pictures are then the assets', and nothing is even tried).
QCoro::Task<std::optional<QByteArray>> fetch(QString url);
}  // namespace tablet_pictures
