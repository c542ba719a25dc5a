/*
 * Builds a box with a picture and a message that finishes itself when a one-shot timer of the UI
 * clock fires. The content is set once in the constructor. The timer is cancelled in the
 * destructor, for an alert that goes before its time is up.
 */
#include "ui/general/landscape_pos/widgets/customer_display/card_alerts.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_clock.h"
#include "utils/assets.h"
#include "utils/translator.h"

using card_alerts::centred;
using card_alerts::paintBox;

SecondaryScreenCreditCardErrorAlert::SecondaryScreenCreditCardErrorAlert(const PageContext& context,
                                                                         const QString& iconName,
                                                                         const QString& message, int closeAfterMs)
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
    // A picture that cannot be loaded leaves the icon label empty, and the alert shows with its
    // message alone.
    if (!picture.isNull()) icon->setPixmap(picture.scaled(r(96), r(96), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(icon);
    // A translation key shows in the current language; any other text as it was given.
    m_message = centred(QStringLiteral("SecondaryScreenCreditCardErrorAlertMessage"), this);
    m_message->setText(message.isEmpty() ? QString() : Translator::tr(message));
    // A hidden label takes no room in the column, so an alert without a message has no gap under
    // the icon.
    m_message->setVisible(!message.isEmpty());
    setTextSize(m_message, 22);
    column->addWidget(m_message);
    // The callback holds a guarded pointer, which turns null when the alert is destroyed, so a
    // late call does nothing instead of reaching a deleted widget.
    QPointer<SecondaryScreenCreditCardErrorAlert> self(this);
    m_timer = uiClock()->start("cardErrorAlert", closeAfterMs, false, [self] {
        if (self) self->finish();
    });
}

SecondaryScreenCreditCardErrorAlert::~SecondaryScreenCreditCardErrorAlert()
{
    if (m_timer) m_timer->cancel();
}

QString SecondaryScreenCreditCardErrorAlert::messageText() const
{
    return m_message->text();
}

void SecondaryScreenCreditCardErrorAlert::paintEvent(QPaintEvent*)
{
    paintBox(this, r(10));
}
