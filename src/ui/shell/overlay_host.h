#pragma once

// Everything that opens above the pages of a role window: dialogs, sheets and popups (stacked in
// the order they open, each on its barrier; pinned ones above the rest) and, always uppermost,
// the one busy and message overlay (a spinner with a message, a toast, or an invisible input blocker). Nothing here is
// a top-level window: a touch terminal has no window manager, and the busy mask must cover every open dialog.

#include <memory>
#include <optional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "platform/ui_feedback.h"
#include "ui/shell/router.h"

class QWidget;
class QTimer;
class Overlay;
class LoadingLayer;
class ResultSlot;

class OverlayHost;

// A running action's busy mask (a save, a payment, a send), held for as long as the hold lives;
// a page's loads show through LoadState instead (ui/kit/load_state.h). Holds are counted: a
// nested one shares the one busy layer (no second dim) and the outer one's mask stays until it
// ends too. Move-only; release() ends it early.
//
//   BusyHold busy = overlays().holdBusy({.message = text("pleaseWait")});
//   co_await guarded(sending);
//   busy.release();  // before a toast or a dialog that follows the action
class BusyHold {
public:
    BusyHold() = default;
    BusyHold(BusyHold&& other) noexcept;
    BusyHold& operator=(BusyHold&& other) noexcept;
    BusyHold(const BusyHold&) = delete;
    BusyHold& operator=(const BusyHold&) = delete;
    ~BusyHold() { release(); }

    void release();
    // Passes the mask to what follows the action, before that starts: the page being pushed, or
    // a step that holds or closes a mask of its own. The handle lets go; the mask stays up until
    // the follower's first dismiss(), page change or newer hold, whichever comes first. Where
    // nothing followed (a push refused), the caller dismisses.
    void handOver();
    bool isHeld() const { return m_id != 0; }

private:
    friend class OverlayHost;
    BusyHold(OverlayHost* host, quint64 id);
    QPointer<OverlayHost> m_host;
    quint64 m_id = 0;
};

class OverlayHost : public QObject {
    Q_OBJECT
public:
    // The overlays cover `surface` (the role window's content) and follow its size.
    explicit OverlayHost(QWidget* surface);
    ~OverlayHost() override;

    // Shows an overlay (the host takes it) and completes with its result once it closes.
    QCoro::Task<RouteResult> show(Overlay* overlay);
    // Shows an overlay without waiting for it.
    void open(Overlay* overlay);

    // The open overlays in the order they opened; top() is the newest still open.
    QList<Overlay*> overlays() const;
    Overlay* top() const;
    // The page on top of the window's stack now: overlays that stay with their page show only
    // over the page they opened over.
    void setCurrentPage(QWidget* page);

    // Closes every open overlay but the pinned ones with no result (the stack below them is
    // being replaced).
    void closeAll();

    // The busy and message overlay. Every show replaces what it showed before, except the
    // action holds: while one lives the busy look comes back once a message or a dismiss() is
    // over (a dismiss() ends the holds handed over), and only the last hold's end hides it.
    enum class Look { Hidden, Loading, Message, Blocker };
    [[nodiscard]] BusyHold holdBusy(const LoadingRequest& request = {});
    int busyHolds() const { return int(m_holds.size()); }
    void showLoading(const LoadingRequest& request = {});
    void showMessage(const QString& text, ToastPosition position = ToastPosition::Top, int durationMs = 3000);
    // The message once the busy mask has gone (now when none shows): a toast in the mask's place
    // would let taps through a busy page.
    void showMessageWhenIdle(const QString& text, ToastPosition position, int durationMs);
    // The reload look: the spinner with "reloadingPOS" on the black mask.
    void showReloadPos();
    // Nothing visible; swallows every tap until dismissed.
    void showEmptyOverlay();
    void dismiss();

    Look look() const { return m_look; }
    QString lookText() const { return m_lookText; }
    LoadingMask mask() const { return m_mask; }

signals:
    void overlayOpened(Overlay* overlay);
    void overlayClosed(Overlay* overlay);
    void lookChanged(OverlayHost::Look look);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown;
    std::shared_ptr<ResultSlot> place(Overlay* overlay);
    void remove(Shown* shown);
    void layOut();
    // Unpinned barriers in open order, then the pinned ones, then the busy layer while it shows.
    void restack();
    void setLook(Look look, const QString& text, LoadingMask mask);
    void presentLoading(const LoadingRequest& request);
    friend class BusyHold;
    void releaseHold(quint64 id);
    void handOverHold(quint64 id);
    // Ends the handed-over holds; true when the newest live hold was one of them.
    bool endHandedOver();
    // Hidden, or the newest hold's look when a hold lives.
    void settle();

    QPointer<QWidget> m_surface;
    QPointer<QWidget> m_currentPage;
    std::vector<std::unique_ptr<Shown>> m_shown;
    LoadingLayer* m_loading = nullptr;
    QTimer* m_messageTimer = nullptr;
    Look m_look = Look::Hidden;
    QString m_lookText;
    LoadingMask m_mask = LoadingMask::None;
    struct Hold {
        quint64 id = 0;
        LoadingRequest request;
        bool handedOver = false;
    };
    std::vector<Hold> m_holds;  // in the order they began
    quint64 m_nextHold = 1;
};
