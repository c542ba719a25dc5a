/*
 * Shows a fixed message over the page with a single button that ends it. The constructor stacks
 * message and button in a column, and a press travels through the debouncer to `_onContinuous`,
 * which finishes the overlay. The width is fixed by design and the height follows from how the
 * message wraps.
 */
#include "ui/general/landscape_pos/widgets/magtek_disconnect_alert.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"

namespace {

constexpr int kWidth = 500;

}  // namespace

MagtekDiscounnectAlert::MagtekDiscounnectAlert(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("MagtekDiscounnectAlert"));
    // Leaves the button as the way for the user to close the notice.
    setDismissible(false);
    setKind(this, "card10");

    m_message = new QLabel(kMessage, this);
    m_message->setObjectName(QStringLiteral("MagtekDiscounnectAlertMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    setTextLook(m_message, kit::black, 25);
    // The text carries its own room above it and at its sides.
    m_message->setContentsMargins(w(24), h(24), w(24), 0);

    SimpleButtonOptions o;
    o.backgroundColor = kit::white;
    o.borderColor = kit::outlineGrey;
    o.borderRadius = r(5);
    o.fontSize = 19;
    o.width = w(200);
    o.height = h(60);
    m_continuous = new SimpleButton(
        QStringLiteral("Continuous"),
        [this] { Debouncer::run(kDebounceTag, kDebounceMs, this, [this] { _onContinuous(); }); }, o, this);
    m_continuous->setObjectName(QStringLiteral("MagtekDiscounnectAlertContinuousButton"));

    // No inner margins: the text carries its own room above it, 16 to the button, 10 below.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(10));
    column->setSpacing(0);
    column->addWidget(m_message);
    column->addSpacing(h(16));
    // The alignment keeps the button at its own width in the centre instead of stretching it
    // across the column.
    column->addWidget(m_continuous, 0, Qt::AlignHCenter);
}

void MagtekDiscounnectAlert::_onContinuous()
{
    // A press can come through the debouncer after the overlay has finished. It is logged and
    // dropped, so `finish` is not called again from here.
    if (isFinished()) {
        qDebug() << "MagtekDiscounnectAlert: already closed";
        return;
    }
    finish();
}

// Wrapped text has no height of its own, so the size is worked out from the scaled width of 500.
QSize MagtekDiscounnectAlert::sizeHint() const
{
    return sizeForWidth(w(kWidth));
}
