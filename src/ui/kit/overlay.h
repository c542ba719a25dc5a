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

#include <optional>

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QVariant>

#include "ui/kit/page.h"
#include "ui/kit/route_result.h"

class QVBoxLayout;

class Overlay : public Page {
    Q_OBJECT
public:
    // Anchored: under the anchor (a rectangle in window coordinates, usually a field), left edges
    // lined up; above it when there is more room there and it does not fit below; always inside
    // the window.
    enum class Placement { Center, Bottom, Fill, Anchored };

    explicit Overlay(const PageContext& context, QWidget* parent = nullptr);

    // A tap on the barrier outside the overlay closes it with no result.
    bool isDismissible() const { return m_dismissible; }
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    // Taps outside a see-through overlay reach what lies under it (a drop-down under a field that
    // is still being typed in): its barrier is only where the overlay is.
    bool passesTapsOutside() const { return m_passesTaps; }
    void setPassesTapsOutside(bool passes) { m_passesTaps = passes; }
    QColor barrierColor() const { return m_barrier; }
    void setBarrierColor(const QColor& color) { m_barrier = color; }
    Placement placement() const { return m_placement; }
    void setPlacement(Placement placement) { m_placement = placement; }
    QRect anchor() const { return m_anchor; }
    // The host places the overlay again at once.
    void setAnchor(const QRect& anchor);
    // Where an anchored overlay of `size` goes within `bounds` (all in one coordinate system).
    static QRect anchoredGeometry(QSize size, const QRect& anchor, const QRect& bounds);
    // A pinned overlay belongs to the window rather than to its pages: it stays above every
    // unpinned overlay, also those opened after it (still under the busy layer), and only the
    // one who opened it closes it (closeAll() leaves it). Set before it is shown.
    bool isPinned() const { return m_pinned; }
    void setPinned(bool pinned) { m_pinned = pinned; }

    // An overlay that stays with its page is hidden while another page is pushed above the page
    // it opened over (a route opened from inside it, such as a PIN page), and shows again when
    // that page is back on top. Set before it is shown.
    bool staysWithPage() const { return m_staysWithPage; }
    void setStaysWithPage(bool stays) { m_staysWithPage = stays; }

    // Closes the overlay without an answer. Only the first close counts.
    void finish() { finishWith(std::nullopt); }
    bool isFinished() const { return m_finished; }

signals:
    void finished(const RouteResult& result);
    void placementChanged();

protected:
    // Closes with what the typed overlay answered (OverlayOf::answer).
    void finishWith(RouteResult result);
    // A size hint of a fixed width, as high as the overlay's layout needs at that width.
    QSize sizeForWidth(int width) const;
    // The look of a card, with its content in a column of these margins (and spacing, when
    // given): the set-up most dialogs start with.
    QVBoxLayout* cardColumn(const QMargins& margins, std::optional<int> spacing = std::nullopt);

private:
    bool m_dismissible = false;
    bool m_finished = false;
    bool m_pinned = false;
    bool m_passesTaps = false;
    bool m_staysWithPage = false;
    QColor m_barrier;
    Placement m_placement = Placement::Center;
    QRect m_anchor;
};
