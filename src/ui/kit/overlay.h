#pragma once

// The base of every dialog, sheet and popup: a view the window's overlay host shows above the
// pages on a barrier, and that closes itself with an answer. It has everything a page has
// (watch, run, texts, theme, scaling). Overlays derive from OverlayOf<R> (ui/shell/overlay_of.h),
// which types the answer; showing one is awaited:
//
//   auto* dialog = new NoticeDialog(context(), ...);
//   auto asking = dialog->ask();
//   const std::optional<bool> answer = co_await asking;
//   if (answer && *answer) ...

#include <QColor>
#include <QVariant>

#include "ui/kit/page.h"
#include "ui/kit/route_result.h"

class Overlay : public Page {
    Q_OBJECT
public:
    enum class Placement { Center, Bottom, Fill };

    explicit Overlay(const PageContext& context, QWidget* parent = nullptr);

    // A tap on the barrier outside the overlay closes it with no result.
    bool isDismissible() const { return m_dismissible; }
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    QColor barrierColor() const { return m_barrier; }
    void setBarrierColor(const QColor& color) { m_barrier = color; }
    Placement placement() const { return m_placement; }
    void setPlacement(Placement placement) { m_placement = placement; }
    // A pinned overlay belongs to the window rather than to its pages: it stays above every
    // unpinned overlay, also those opened after it (still under the busy layer), and only the
    // one who opened it closes it (closeAll() leaves it). Set before it is shown.
    bool isPinned() const { return m_pinned; }
    void setPinned(bool pinned) { m_pinned = pinned; }

    // Closes the overlay without an answer. Only the first close counts.
    void finish() { finishWith(std::nullopt); }
    bool isFinished() const { return m_finished; }

signals:
    void finished(const RouteResult& result);

protected:
    // Closes with what the typed overlay answered (OverlayOf::answer).
    void finishWith(RouteResult result);
    // A size hint of a fixed width, as high as the overlay's layout needs at that width.
    QSize sizeForWidth(int width) const;

private:
    bool m_dismissible = false;
    bool m_finished = false;
    bool m_pinned = false;
    QColor m_barrier = QColor(0, 0, 0, 138);
    Placement m_placement = Placement::Center;
};
