/*
 * Tracks whether the on-screen keyboard is showing, in one named child object per screen that is
 * fed by the input method's signals.
 */
#include "hooks/keyboard_visible.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>

namespace {
const char* const kName = "keyboardVisibility";
}

KeyboardVisibility::KeyboardVisibility(QObject* screen) : QObject(screen)
{
    setObjectName(QLatin1String(kName));
    // Without a GUI application no signals are connected, and the flag changes only through direct
    // calls to didChangeMetrics.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QInputMethod* im = QGuiApplication::inputMethod();
        // A hidden keyboard counts as height 0 whatever its rectangle says. Both signals are
        // needed, as either value can change alone.
        connect(im, &QInputMethod::keyboardRectangleChanged, this,
                [this, im] { didChangeMetrics(im->isVisible() ? im->keyboardRectangle().height() : 0); });
        connect(im, &QInputMethod::visibleChanged, this,
                [this, im] { didChangeMetrics(im->isVisible() ? im->keyboardRectangle().height() : 0); });
    }
}

void KeyboardVisibility::didChangeMetrics(qreal bottomInset)
{
    const bool visible = bottomInset > 0;
    if (visible == m_visible) return;
    m_visible = visible;
    emit changed(visible);
}

KeyboardVisibility* useKeyboardVisible(QObject* screen)
{
    if (auto* existing = screen->findChild<KeyboardVisibility*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
        return existing;
    return new KeyboardVisibility(screen);
}
