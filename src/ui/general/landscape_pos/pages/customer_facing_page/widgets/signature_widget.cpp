/*
 * Collects the customer's strokes as lists of points and emits changed() after every edit.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/widgets/signature_widget.h"

bool SignatureController::isEmpty() const { return m_strokes.isEmpty(); }

void SignatureController::clear()
{
    m_strokes.clear();
    emit changed();
}

void SignatureController::addPoint(QPointF point, bool newStroke)
{
    // A point with no stroke to join opens one even if newStroke is false, so last() never meets
    // an empty list.
    if (newStroke || m_strokes.isEmpty()) m_strokes.append(QList<QPointF>{});
    m_strokes.last().append(point);
    emit changed();
}

std::optional<QByteArray> SignatureController::toPngBytes() const { return std::nullopt; }

SignatureWidget::SignatureWidget(const PageContext& context, SignatureController* controller, QWidget* parent)
    : Page(context, parent), m_controller(controller)
{
    setObjectName(QStringLiteral("SignatureWidget"));
}
