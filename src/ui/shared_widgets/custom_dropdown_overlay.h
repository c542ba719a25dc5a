#pragma once

// A text field with a drop-down that hangs under it in the window's top layer while its
// controller shows it: the drop-down's top-left corner stays at the field's bottom-left corner,
// also when the field moves.

#include <QObject>
#include <QPointer>
#include <QWidget>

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

class CustomDropdownOverlay : public QWidget {
    Q_OBJECT
public:
    // The overlay takes `child` and `dropdown`.
    CustomDropdownOverlay(DropdownController* controller, QWidget* child, QWidget* dropdown, QWidget* parent = nullptr);
    ~CustomDropdownOverlay() override;

    QWidget* child() const { return m_child; }
    QWidget* dropdown() const { return m_dropdown.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShown(bool shown);
    void follow();
    void watchAncestors();

    QPointer<DropdownController> m_controller;
    QWidget* m_child;
    QPointer<QWidget> m_dropdown;
    QList<QPointer<QWidget>> m_watched;
};
