/*
 * Builds the prompt that asks for a card: the constructor stacks a glyph icon over a translated
 * line of text, and paintEvent fills the rounded white background behind them. Both go through the
 * card_alerts helpers, which hold no state and so can serve other dialogs as well.
 */
#include "ui/shared_widgets/card_swipe_alert.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "utils/translator.h"

namespace {
constexpr int kCardGlyph = 0xF351;
}  // namespace

namespace card_alerts {

void paintBox(QWidget* widget, double radius)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The corners outside this path stay unpainted, so whatever lies behind the widget shows
    // there.
    box.addRoundedRect(QRectF(widget->rect()), radius, radius);
    p.fillPath(box, kit::white);
}

QLabel* centred(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // Plain text keeps characters such as "<" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace card_alerts

CreditCardPageSwipeAlert::CreditCardPageSwipeAlert(const PageContext& context, std::optional<QColor> colour)
    : OverlayOf<void>(context)
{
    setObjectName(QStringLiteral("CreditCardPageSwipeAlert"));
    setDismissible(false);
    setFixedWidth(w(520));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(40), w(40), h(40));
    column->setSpacing(h(24));
    auto* icon = card_alerts::centred(QStringLiteral("CreditCardPageSwipeAlertIcon"), this);
    // The glyph becomes a pixmap here, so its colour is settled once, at construction.
    icon->setPixmap(icons::korGlyph(kCardGlyph, r(96), colour.value_or(currentTheme().primary)));
    column->addWidget(icon);
    auto* text = card_alerts::centred(QStringLiteral("CreditCardPageSwipeAlertText"), this);
    text->setText(Translator::tr(QStringLiteral("kiosk.creditCard.insertCard")));
    setTextSize(text, 24, QFont::DemiBold);
    column->addWidget(text);
}

void CreditCardPageSwipeAlert::paintEvent(QPaintEvent*)
{
    card_alerts::paintBox(this, r(10));
}
