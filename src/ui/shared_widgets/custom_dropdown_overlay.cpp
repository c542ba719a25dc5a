#include "ui/shared_widgets/custom_dropdown_overlay.h"

#include <QEvent>
#include <QVBoxLayout>

CustomDropdownOverlay::CustomDropdownOverlay(DropdownController* controller, QWidget* child, QWidget* dropdown,
                                             QWidget* parent)
    : QWidget(parent), m_controller(controller), m_child(child), m_dropdown(dropdown)
{
    setObjectName(QStringLiteral("CustomDropdownOverlay"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    dropdown->setParent(this);
    dropdown->hide();
    if (controller) connect(controller, &DropdownController::showingChanged, this, &CustomDropdownOverlay::setShown);
}

// The drop-down lives in the window's top layer while shown; it goes with this control.
CustomDropdownOverlay::~CustomDropdownOverlay() { delete m_dropdown.data(); }

void CustomDropdownOverlay::setShown(bool shown)
{
    if (!m_dropdown) return;
    if (!shown) {
        m_dropdown->hide();
        return;
    }
    // Over everything else in the window, not clipped by the field's own parents.
    QWidget* top = window();
    if (m_dropdown->parentWidget() != top) m_dropdown->setParent(top);
    watchAncestors();
    follow();
    m_dropdown->show();
    m_dropdown->raise();
}

void CustomDropdownOverlay::watchAncestors()
{
    for (const auto& w : m_watched)
        if (w) w->removeEventFilter(this);
    m_watched.clear();
    for (QWidget* w = m_child; w && w != window(); w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
}

void CustomDropdownOverlay::follow()
{
    if (!m_dropdown || !m_dropdown->parentWidget()) return;
    const QPoint corner = m_child->mapTo(window(), QPoint(0, m_child->height()));
    m_dropdown->adjustSize();
    m_dropdown->move(m_dropdown->parentWidget()->mapFrom(window(), corner));
}

bool CustomDropdownOverlay::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize) && m_controller && m_controller->isShowing()) follow();
    // The drop-down goes and comes back with its field (a page pushed over it hides the field).
    if (watched == m_child && m_dropdown && m_controller && m_controller->isShowing()) {
        if (type == QEvent::Hide) m_dropdown->hide();
        if (type == QEvent::Show) setShown(true);
    }
    return QWidget::eventFilter(watched, event);
}
