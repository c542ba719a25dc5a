#pragma once

// Small pieces the kiosk screens are made of.

#include <QColor>
#include <QString>

#include "ui/kit/palette.h"
#include "ui/shared_widgets/buttons.h"

class QLabel;
class QVBoxLayout;
class QWidget;
class LoadState;

namespace kiosklook {

// A plain-text label at `size` design pixels.
QLabel* label(QWidget* parent, const QString& objectName, double size, int weight = 400,
              const QColor& colour = kit::black87, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// The kiosk's white button with a thin outline (back, cancel): `width` 0 leaves the width free.
ButtonOptions outlinedButton(int width, int height, double fontSize, const QColor& border,
                             std::function<void()> action);
// A load state over `content` (none: a page with nothing but its load) in the kiosk's look: the
// large ring in the primary colour.
LoadState* loadState(QWidget* content, QWidget* parent, const QString& objectName);

}  // namespace kiosklook

// Route paths of the kiosk that its pages open.
namespace kioskroute {
inline const QString kMain = QStringLiteral("/");
inline const QString kHome = QStringLiteral("/home");
inline const QString kLogin = QStringLiteral("/login");
inline const QString kMenu = QStringLiteral("/menu");
inline const QString kStayTogo = QStringLiteral("/stay-togo");
inline const QString kViewOrder = QStringLiteral("/view-order");
}  // namespace kioskroute
