#include "ui/kit/touch_scroll.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScroller>
#include <QScrollerProperties>
#include <QTextEdit>

namespace kit {

namespace {

constexpr char kNoTouchScroll[] = "kitNoTouchScroll";
// Set on a viewport once it scrolls by finger: Qt's own answer to "grabbed?" is a gesture type
// even before any grab.
constexpr char kTouchScrolled[] = "kitTouchScrolled";

class TouchScrollStyle : public QProxyStyle {
public:
    using QProxyStyle::polish;
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        auto* area = qobject_cast<QAbstractScrollArea*>(widget);
        if (area && !area->property(kNoTouchScroll).toBool() && !editsText(area)) touchScroll(area);
    }
};

}  // namespace

bool editsText(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) return !rich->isReadOnly();
    return false;
}

void installTouchScrolling()
{
    if (dynamic_cast<TouchScrollStyle*>(QApplication::style())) return;
    QApplication::setStyle(new TouchScrollStyle);
}

QScroller* touchScroll(QAbstractScrollArea* area)
{
    QWidget* viewport = area->viewport();
    QScroller* scroller = QScroller::scroller(viewport);
    if (!viewport->property(kTouchScrolled).toBool()) {
        viewport->setProperty(kTouchScrolled, true);
        QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
        QScrollerProperties properties = scroller->scrollerProperties();
        // A tap reaches the control under the finger at once; the scroller takes the press back
        // only once the finger has moved.
        properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
        // A list that fits does not move.
        properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                                   QScrollerProperties::OvershootWhenScrollable);
        properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                                   QScrollerProperties::OvershootWhenScrollable);
        properties.setScrollMetric(QScrollerProperties::FrameRate, QScrollerProperties::Fps60);
        scroller->setScrollerProperties(properties);
    }
    return scroller;
}

void stopTouchScrolls(QWidget* widget)
{
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget())
        if (up->property(kTouchScrolled).toBool()) QScroller::scroller(up)->stop();
}

void keepDragsForChildren(QAbstractScrollArea* area)
{
    area->setProperty(kNoTouchScroll, true);
    if (!area->viewport()->property(kTouchScrolled).toBool()) return;
    area->viewport()->setProperty(kTouchScrolled, false);
    QScroller::ungrabGesture(area->viewport());
}

}  // namespace kit
