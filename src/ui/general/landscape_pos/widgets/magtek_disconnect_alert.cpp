#include "ui/general/landscape_pos/widgets/magtek_disconnect_alert.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/kit/debounce.h"
#include "ui/shared_widgets/buttons.h"

namespace {

constexpr int kWidth = 500;

}  // namespace

MagtekDiscounnectAlert::MagtekDiscounnectAlert(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("MagtekDiscounnectAlert"));
    setDismissible(false);
    setAttribute(Qt::WA_StyledBackground, true);

    m_message = new QLabel(kMessage, this);
    m_message->setObjectName(QStringLiteral("MagtekDiscounnectAlertMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);

    SimpleButtonOptions o;
    o.backgroundColor = Qt::white;
    o.borderColor = QColor(0xFFA0A0A0);
    o.borderRadius = r(5);
    o.fontSize = 19;
    o.width = w(200);
    o.height = h(60);
    m_continuous = new SimpleButton(QStringLiteral("Continuous"), [this] {
        Debouncer::run(kDebounceTag, kDebounceMs, this, [this] { _onContinuous(); });
    }, o, this);
    m_continuous->setObjectName(QStringLiteral("MagtekDiscounnectAlertContinuousButton"));

    // No inner margins: the text carries its own room above it, 16 to the button, 10 below.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(10));
    column->setSpacing(0);
    column->addWidget(m_message);
    column->addSpacing(h(16));
    column->addWidget(m_continuous, 0, Qt::AlignHCenter);
}

void MagtekDiscounnectAlert::_onContinuous()
{
    if (isFinished()) {
        qDebug() << "MagtekDiscounnectAlert: already closed";
        return;
    }
    finish();
}

QSize MagtekDiscounnectAlert::sizeHint() const { return sizeForWidth(w(kWidth)); }

void MagtekDiscounnectAlert::applyTheme(const AppTheme&)
{
    setStyleSheet(QStringLiteral("#MagtekDiscounnectAlert{background:white;border-radius:%1px;}"
                                 "#MagtekDiscounnectAlertMessage{color:black;font-size:%2px;padding:%3px %4px 0 %4px;}")
                      .arg(r(10))
                      .arg(sp(25))
                      .arg(h(24))
                      .arg(w(24)));
}
