#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/kit/spinner.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "utils/screen_scaling.h"

namespace kiosklook {

QLabel* label(QWidget* parent, const QString& objectName, double size, int weight, const QColor& colour,
              Qt::Alignment align)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align);
    setTextSize(l, size, weight);
    setTextColour(l, colour);
    return l;
}

ButtonOptions outlinedButton(int width, int height, double fontSize, const QColor& border, std::function<void()> action)
{
    ButtonOptions o;
    if (width > 0) o.width = width;
    o.height = height;
    o.fontSize = fontSize;
    o.color = kit::white;
    o.borderColor = border;
    o.textColor = kit::black87;
    o.action = std::move(action);
    return o;
}

Spinner* centredSpinner(QWidget* owner)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    auto* ring = new Spinner(owner, qRound(ScreenScaling::r(80)));
    ring->setObjectName(QStringLiteral("KioskSpinner"));
    ring->setColor(currentTheme().primary);
    column->addStretch(1);
    column->addWidget(ring, 0, Qt::AlignCenter);
    column->addStretch(1);
    return ring;
}

}  // namespace kiosklook
