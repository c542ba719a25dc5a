#include "ui/general/landscape_pos/widgets/overlay_widget.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "providers/shared_state_providers.h"
#include "ui/general/landscape_pos/widgets/payment_process_popup.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "utils/log_service.h"
#include "utils/screen_scaling.h"

// ---- KORIconWidget ----

KORIconWidget::KORIconWidget(int codePoint, const QString& label, QWidget* parent) : QWidget(parent), m_codePoint(codePoint)
{
    setObjectName(QStringLiteral("KORIconWidget"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedSize(sizeHint());
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("KORIconWidgetIcon"));
    const int side = std::max(1, qRound(ScreenScaling::sp(100)));
    icon->setPixmap(icons::korGlyph(codePoint, side, currentTheme().primaryDark));
    icon->setFixedSize(side, side);
    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("KORIconWidgetLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // Spread evenly over the tile's height.
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(m_label);
    column->addStretch(1);
    setStyleSheet(QStringLiteral("#KORIconWidget{background:white;border-radius:4px;}"
                                 "#KORIconWidgetLabel{color:black;font-size:%1px;background:transparent;}")
                      .arg(qRound(ScreenScaling::sp(24))));
}

OverlayRequest KORIconWidget::request(int codePoint, const QString& label)
{
    return OverlayRequest{kKind, QVariantMap{{QStringLiteral("codePoint"), codePoint}, {QStringLiteral("label"), label}}};
}

QString KORIconWidget::label() const { return m_label->text(); }

QSize KORIconWidget::sizeHint() const { return {qRound(ScreenScaling::w(520)), qRound(ScreenScaling::h(240))}; }

// ---- OverlayWidget ----

OverlayWidget::OverlayWidget(ProviderContainer& container, QWidget* parent) : QWidget(parent), m_container(&container)
{
    setObjectName(QStringLiteral("OverlayWidget"));
    hide();
    parent->installEventFilter(this);
    present(container.watch(overlayProvider, this, [this](const std::optional<OverlayRequest>& request) { present(request); }));
}

void OverlayWidget::present(const std::optional<OverlayRequest>& request)
{
    delete m_content.data();
    if (!request) {
        hide();
        return;
    }
    if (request->kind == KORIconWidget::kKind) {
        m_content = new KORIconWidget(request->arguments.value(QStringLiteral("codePoint")).toInt(),
                                      request->arguments.value(QStringLiteral("label")).toString(), this);
    } else if (request->kind == PaymentProcessPopup::kKind && m_container) {
        m_content = new PaymentProcessPopup(*m_container, this);
    } else {
        // Still a cover: the page under it must not be touched while something is meant to show.
        LogService::error(QStringLiteral("no overlay view for kind ") + request->kind);
    }
    layOut();
    if (m_content) m_content->show();
    show();
    keepOrder();
}

void OverlayWidget::keepOrder()
{
    if (isHidden()) return;
    raise();
    // The busy overlay is the host's uppermost layer.
    if (auto* loading = parentWidget()->findChild<QWidget*>(QStringLiteral("LoadingOverlay"), Qt::FindDirectChildrenOnly))
        if (loading->isVisible()) loading->raise();
}

void OverlayWidget::layOut()
{
    if (!parentWidget()) return;
    setGeometry(parentWidget()->rect());
    if (!m_content) return;
    const QSize s = m_content->sizeHint().boundedTo(size());
    m_content->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
}

bool OverlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) layOut();
    return QWidget::eventFilter(watched, event);
}

void OverlayWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, kBarrierAlpha));
}

void OverlayWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
