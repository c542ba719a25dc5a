#pragma once

// A text field with a drop-down that hangs under it while its controller shows it. The drop-down
// opens through the window's overlay host (above the pages and dialogs, under the busy layer):
// its top-left corner at the field's bottom-left corner, above the field when there is no room
// below, always inside the window, and it follows the field. Taps outside it reach the page (the
// field is still being typed in); the controller closes it.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "ui/kit/overlay.h"

struct PageContext;

// Shows and hides one drop-down.
class DropdownController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void show() { setShowing(true); }
    void hide() { setShowing(false); }
    void toggle() { setShowing(!m_showing); }
    bool isShowing() const { return m_showing; }

signals:
    void showingChanged(bool showing);

private:
    void setShowing(bool showing)
    {
        if (m_showing == showing) return;
        m_showing = showing;
        emit showingChanged(showing);
    }
    bool m_showing = false;
};

// The overlay of a drop-down: anchored under `field` (Overlay::Placement::Anchored), it moves
// with the field, hides while the field is out of sight (a page pushed over it) and closes when
// the field goes. Dismissible by a tap outside, with a clear barrier. It serves the window the field
// sits in; typed drop-downs derive from OverlayOf<R, AnchoredDropdown>.
class AnchoredDropdown : public Overlay {
    Q_OBJECT
public:
    explicit AnchoredDropdown(QWidget* field, QWidget* parent = nullptr);

    QWidget* field() const { return m_field.data(); }

    // What a widget's overlays are made with: the context of its page, or of its role window.
    static PageContext contextAround(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QPointer<QWidget> m_field;
};

class CustomDropdownOverlay : public QWidget {
    Q_OBJECT
public:
    // The overlay takes `child` and `dropdown`.
    CustomDropdownOverlay(DropdownController* controller, QWidget* child, QWidget* dropdown, QWidget* parent = nullptr);
    ~CustomDropdownOverlay() override;

    QWidget* child() const { return m_child; }
    QWidget* dropdown() const { return m_dropdown.data(); }
    // The open drop-down's overlay; none while it is closed.
    AnchoredDropdown* opened() const { return m_open.data(); }

private:
    void setShown(bool shown);
    void takeBack();

    QPointer<DropdownController> m_controller;
    QWidget* m_child;
    QPointer<QWidget> m_dropdown;
    QPointer<AnchoredDropdown> m_open;
};
