/*
 * Builds the label, outlined button and load state that the kiosk's pages and dialogs share, for
 * the caller to fill in and place; sizes are given as design values.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/kit/load_state_look.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"

namespace kiosklook {

QLabel* label(QWidget* parent, const QString& objectName, double size, int weight, const QColor& colour,
              Qt::Alignment align)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    // Names entered by a store can reach these labels, so text such as "<b>" has to show as typed
    // and not be read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align);
    setTextSize(l, size, weight);
    setTextColour(l, colour);
    return l;
}

ButtonOptions outlinedButton(int width, int height, double fontSize, const QColor& border, std::function<void()> action)
{
    ButtonOptions o;
    // With 0 the option keeps its default width and the layout decides.
    if (width > 0) o.width = width;
    o.height = height;
    o.fontSize = fontSize;
    o.color = kit::white;
    o.borderColor = border;
    o.textColor = kit::black87;
    o.action = std::move(action);
    return o;
}

LoadState* loadState(QWidget* content, QWidget* parent, const QString& objectName)
{
    LoadState* state = loadStateLooking(content, parent, objectName, qRound(kit::rf(80)), currentTheme().primary);
    // Read from a step back, as the kiosk's other texts and buttons are.
    sizeLoadStateTexts(state, 40, QSizeF(360, 110), 40);
    return state;
}

}  // namespace kiosklook
