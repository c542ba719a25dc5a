#include "ui/shared_widgets/custom_dropdown_overlay.h"

#include <QEvent>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/shell/overlay_of.h"
#include "ui/shell/role_window.h"

namespace {

// Holds a CustomDropdownOverlay's drop-down while it is open.
class DropdownPanel : public OverlayOf<void, AnchoredDropdown> {
public:
    DropdownPanel(QWidget* field, QWidget* content) : OverlayOf(field)
    {
        setObjectName(QStringLiteral("CustomDropdownPanel"));
        // The field keeps taking taps and keys while its list is open; the owner closes it.
        setPassesTapsOutside(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        content->show();
    }
};

}  // namespace

AnchoredDropdown::AnchoredDropdown(QWidget* field, QWidget* parent)
    : Overlay(contextAround(field), parent), m_field(field)
{
    setPlacement(Placement::Anchored);
    setDismissible(true);
    setBarrierColor(kit::transparent);
    // The field moves when any of its parents does.
    for (QWidget* w = field; w && !w->isWindow(); w = w->parentWidget()) w->installEventFilter(this);
    if (field) connect(field, &QObject::destroyed, this, [this] { finish(); });
    follow();
}

PageContext AnchoredDropdown::contextAround(QWidget* widget)
{
    if (Page* page = Page::of(widget)) return page->context();
    if (auto* window = widget ? qobject_cast<RoleWindow*>(widget->window()) : nullptr) return window->context();
    return {};
}

void AnchoredDropdown::follow()
{
    if (m_field) setAnchor(QRect(m_field->mapTo(m_field->window(), QPoint(0, 0)), m_field->size()));
}

bool AnchoredDropdown::eventFilter(QObject* watched, QEvent* event)
{
    // Only while the host holds it: a closed one is on its way out of the window.
    if (isFinished() || !parentWidget()) return Overlay::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        // Out of sight and back with its field.
        case QEvent::Hide:
            if (watched == m_field) hide();
            break;
        case QEvent::Show:
            if (watched == m_field) {
                follow();
                show();
            }
            break;
        default:
            break;
    }
    return Overlay::eventFilter(watched, event);
}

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

// The drop-down goes with this control, also while it is open.
CustomDropdownOverlay::~CustomDropdownOverlay()
{
    if (m_open) m_open->finish();
    delete m_dropdown.data();
}

void CustomDropdownOverlay::setShown(bool shown)
{
    if (!shown) {
        if (m_open) m_open->finish();
        return;
    }
    if (m_open || !m_dropdown) return;
    OverlayHost* host = AnchoredDropdown::contextAround(m_child).overlays;
    if (!host) {  // not in a role window: nowhere to show it
        if (m_controller) m_controller->hide();
        return;
    }
    auto* panel = new DropdownPanel(m_child, m_dropdown);
    m_open = panel;
    // Closed by the controller, a tap outside or a new page stack: the drop-down comes back here
    // before the host deletes the overlay.
    connect(panel, &Overlay::finished, this, [this] {
        takeBack();
        m_open = nullptr;
        if (m_controller) m_controller->hide();
    });
    host->open(panel);
}

void CustomDropdownOverlay::takeBack()
{
    if (!m_dropdown || m_dropdown->parentWidget() == this) return;
    m_dropdown->hide();
    m_dropdown->setParent(this);
}
