#include "ui/general/landscape_pos/widgets/customer_display/card_alerts.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "platform/assets.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_clock.h"
#include "utils/translator.h"

namespace {

constexpr int kCardGlyph = 0xF351;

void paintBox(QWidget* widget, double radius)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(widget->rect()), radius, radius);
    p.fillPath(box, kit::white);
}

QLabel* centred(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CreditCardPageSwipeAlert::CreditCardPageSwipeAlert(const PageContext& context, const QColor& colour)
    : OverlayOf<void>(context)
{
    setObjectName(QStringLiteral("CreditCardPageSwipeAlert"));
    setDismissible(false);
    setFixedWidth(w(520));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(40), w(40), h(40));
    column->setSpacing(h(24));
    auto* icon = centred(QStringLiteral("CreditCardPageSwipeAlertIcon"), this);
    icon->setPixmap(icons::korGlyph(kCardGlyph, r(96), colour));
    column->addWidget(icon);
    auto* text = centred(QStringLiteral("CreditCardPageSwipeAlertText"), this);
    text->setText(Translator::tr(QStringLiteral("kiosk.creditCard.insertCard")));
    setTextSize(text, 24, QFont::DemiBold);
    column->addWidget(text);
}

void CreditCardPageSwipeAlert::paintEvent(QPaintEvent*) { paintBox(this, r(10)); }

SecondaryScreenCreditCardErrorAlert::SecondaryScreenCreditCardErrorAlert(const PageContext& context,
                                                                         const QString& iconName, const QString& message,
                                                                         int closeAfterMs)
    : OverlayOf<void>(context)
{
    setObjectName(QStringLiteral("SecondaryScreenCreditCardErrorAlert"));
    setDismissible(false);
    setFixedWidth(w(520));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(32), w(40), h(32));
    column->setSpacing(h(16));
    auto* icon = centred(QStringLiteral("SecondaryScreenCreditCardErrorAlertIcon"), this);
    const QPixmap picture(assetPath(QStringLiteral("images/") + iconName + QStringLiteral(".png")));
    if (!picture.isNull()) icon->setPixmap(picture.scaled(r(96), r(96), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(icon);
    // A translation key shows in the current language; any other text as it was given.
    m_message = centred(QStringLiteral("SecondaryScreenCreditCardErrorAlertMessage"), this);
    m_message->setText(message.isEmpty() ? QString() : Translator::tr(message));
    m_message->setVisible(!message.isEmpty());
    setTextSize(m_message, 22);
    column->addWidget(m_message);
    QPointer<SecondaryScreenCreditCardErrorAlert> self(this);
    m_timer = uiClock()->start("cardErrorAlert", closeAfterMs, false, [self] {
        if (self) self->finish();
    });
}

SecondaryScreenCreditCardErrorAlert::~SecondaryScreenCreditCardErrorAlert()
{
    if (m_timer) m_timer->cancel();
}

QString SecondaryScreenCreditCardErrorAlert::messageText() const { return m_message->text(); }

void SecondaryScreenCreditCardErrorAlert::paintEvent(QPaintEvent*) { paintBox(this, r(10)); }
