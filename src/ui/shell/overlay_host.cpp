/*
 * Shows overlays above the pages of one surface, along with a single layer for busy masks,
 * messages and blockers. Each overlay sits in its own barrier and stays listed until its finished
 * signal completes the result a caller may be waiting on. Busy holds form a second list, oldest
 * first, whose last entry decides the look that settle() returns to. The layer is shared, so a
 * message can cover a busy mask for a time without ending the holds behind it. Pinned overlays are
 * stacked above the others, and the layer above both.
 */
#include "ui/shell/overlay_host.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/kit/overlay.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/spinner.h"
#include "ui/kit/style.h"
#include "ui/shell/result_slot.h"
#include "utils/translator.h"

namespace {

constexpr int kFadeMs = 200;

// Dims the pages under one overlay and, when the overlay allows it, closes it on a tap outside.
class Barrier : public QWidget {
public:
    // The barrier becomes the overlay's parent, so deleting the barrier deletes the overlay with
    // it.
    Barrier(QWidget* parent, Overlay* overlay) : QWidget(parent), m_overlay(overlay)
    {
        setObjectName(QStringLiteral("OverlayBarrier"));
        overlay->setParent(this);
        overlay->installEventFilter(this);
    }

    void layOut()
    {
        if (!m_overlay || !parentWidget()) return;
        setGeometry(parentWidget()->rect());
        // Cut to the surface, so a large hint cannot push the overlay past the edges. On a surface
        // of 1000 by 800, a hint of 400 by 300 lands at (300, 250) when centred and at (300, 500)
        // at the bottom.
        const QSize hint = m_overlay->sizeHint().boundedTo(size());
        switch (m_overlay->placement()) {
            case Overlay::Placement::Fill:
                m_overlay->setGeometry(rect());
                break;
            case Overlay::Placement::Bottom:
                m_overlay->setGeometry((width() - hint.width()) / 2, height() - hint.height(), hint.width(),
                                       hint.height());
                break;
            case Overlay::Placement::Center:
                m_overlay->setGeometry((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint.width(),
                                       hint.height());
                break;
            case Overlay::Placement::Anchored: {
                // The size it will really take (a fixed size wins over the hint); the anchor is in
                // window coordinates.
                const QSize size =
                    m_overlay->sizeHint().expandedTo(m_overlay->minimumSize()).boundedTo(m_overlay->maximumSize());
                // mapFrom gives the window's origin in barrier coordinates. With the barrier 40
                // below the window's top the shift is -40, and an anchor at y 100 becomes 60.
                const QRect anchor = m_overlay->anchor().translated(mapFrom(window(), QPoint(0, 0)));
                m_overlay->setGeometry(Overlay::anchoredGeometry(size, anchor, rect()));
                break;
            }
        }
        // The mask cuts the barrier down to the overlay's rectangle, so that taps elsewhere reach
        // the pages. It follows the geometry and has to be set again after each move.
        if (m_overlay->passesTapsOutside())
            setMask(m_overlay->geometry());
        else
            clearMask();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_overlay) return;
        QPainter p(this);
        p.fillRect(rect(), m_overlay->barrierColor());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepted in either case, so a tap on the barrier does not travel on to the parent
        // widget.
        event->accept();
        if (m_overlay && m_overlay->isDismissible() && !m_overlay->geometry().contains(event->position().toPoint()))
            m_overlay->finish();
    }
    bool event(QEvent* event) override
    {
        // The barrier has no layout of its own, so a changed size hint of the overlay arrives here
        // as a LayoutRequest.
        if (event->type() == QEvent::LayoutRequest) layOut();
        return QWidget::event(event);
    }
    // An overlay that hides itself for a while (a drop-down whose field is out of sight) takes
    // its barrier along, so no invisible barrier catches the taps meanwhile.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // HideToParent comes only when the overlay itself is hidden, not when its barrier is, so
        // hiding the barrier does not set this off again.
        if (watched == m_overlay && event->type() == QEvent::HideToParent) hide();
        if (watched == m_overlay && event->type() == QEvent::ShowToParent) show();
        return QWidget::eventFilter(watched, event);
    }

private:
    QPointer<Overlay> m_overlay;
};

}  // namespace

// The busy and message look: a panel with an optional spinner and text over an optional mask.
class LoadingLayer : public QWidget {
public:
    explicit LoadingLayer(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("LoadingOverlay"));
        m_panel = new QFrame(this);
        m_panel->setObjectName(QStringLiteral("LoadingPanel"));
        setKind(m_panel, "busyPanel");
        auto* column = new QVBoxLayout(m_panel);
        column->setSpacing(10);
        m_spinner = new Spinner(m_panel);
        column->addWidget(m_spinner, 0, Qt::AlignHCenter);
        m_text = new QLabel(m_panel);
        m_text->setObjectName(QStringLiteral("LoadingText"));
        m_text->setTextFormat(Qt::PlainText);
        m_text->setAlignment(Qt::AlignCenter);
        m_text->setWordWrap(true);
        setKind(m_text, "busyText");
        column->addWidget(m_text, 0, Qt::AlignHCenter);
        // The effect covers the whole layer, so panel and mask fade together.
        m_fade = new QGraphicsOpacityEffect(this);
        m_fade->setOpacity(0.0);
        setGraphicsEffect(m_fade);
        m_animation = new QPropertyAnimation(m_fade, "opacity", this);
        m_animation->setDuration(kFadeMs);
        // The animation also finishes after fading in; only at opacity 0 is the layer taken off
        // the screen.
        connect(m_animation, &QPropertyAnimation::finished, this, [this] {
            if (m_fade->opacity() <= 0.0) hide();
        });
        hide();
    }

    void present(OverlayHost::Look look, const QString& text, LoadingMask mask, const QColor& indicator,
                 ToastPosition position)
    {
        m_look = look;
        m_mask = mask;
        m_position = position;
        const bool message = look == OverlayHost::Look::Message;
        const bool blocker = look == OverlayHost::Look::Blocker;
        m_spinner->setVisible(look == OverlayHost::Look::Loading);
        m_spinner->setColor(indicator);
        m_text->setText(text);
        // Without a text the panel shrinks to the spinner alone.
        m_text->setVisible(!text.isEmpty());
        const char* state = blocker ? "blocker" : message ? "message" : "";
        setLookState(m_panel, state);
        setLookState(m_text, state);
        setTextSize(m_text, 15 * kit::devicePixel());  // at the scale of the moment
        m_panel->layout()->setContentsMargins(20, 15, 20, 15);
        m_panel->setVisible(!blocker);
        // Taps reach the pages unless a mask swallows them.
        setAttribute(Qt::WA_TransparentForMouseEvents, mask == LoadingMask::None);
        // Placed after the text, its size and the margins are set, because the panel is measured
        // here.
        layOut();
        show();
        raise();
        fadeTo(1.0);
        update();
    }

    // Taps pass through from the first moment of the fade, not only once the layer is hidden.
    void conceal()
    {
        m_look = OverlayHost::Look::Hidden;
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        m_spinner->setVisible(false);
        fadeTo(0.0);
    }

    void layOut()
    {
        if (!parentWidget()) return;
        setGeometry(parentWidget()->rect());
        m_panel->adjustSize();
        const QSize s = m_panel->sizeHint().boundedTo(size());
        int y = (height() - s.height()) / 2;
        // A message keeps a tenth of the height from its edge. With a height of 800 and a panel of
        // 60, the top position is y 80 and the bottom one 800 - 80 - 60 = 660.
        if (m_look == OverlayHost::Look::Message && m_position == ToastPosition::Top) y = height() / 10;
        if (m_look == OverlayHost::Look::Message && m_position == ToastPosition::Bottom)
            y = height() - height() / 10 - s.height();
        m_panel->setGeometry((width() - s.width()) / 2, y, s.width(), s.height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_mask != LoadingMask::Black || m_look == OverlayHost::Look::Hidden) return;
        QPainter p(this);
        p.fillRect(rect(), kit::black50);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }  // a tap never closes it

private:
    void fadeTo(double opacity)
    {
        m_animation->stop();
        // Starting from the present opacity avoids a jump when the direction changes halfway: a
        // layer at 0.4 fades back in from 0.4.
        m_animation->setStartValue(m_fade->opacity());
        m_animation->setEndValue(opacity);
        m_animation->start();
    }

    QFrame* m_panel = nullptr;
    Spinner* m_spinner = nullptr;
    QLabel* m_text = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QPropertyAnimation* m_animation = nullptr;
    OverlayHost::Look m_look = OverlayHost::Look::Hidden;
    LoadingMask m_mask = LoadingMask::None;
    ToastPosition m_position = ToastPosition::Top;
};

// One open overlay. The widgets belong to the surface and may be deleted first, hence the guarded
// pointers; the result is shared with whoever waits and can outlive this entry.
struct OverlayHost::Shown {
    QPointer<Barrier> barrier;
    QPointer<Overlay> overlay;
    QPointer<QWidget> page;  // the page on top when it opened
    std::shared_ptr<ResultSlot> result = std::make_shared<ResultSlot>();
};

OverlayHost::OverlayHost(QWidget* surface) : QObject(surface), m_surface(surface)
{
    m_loading = new LoadingLayer(surface);
    m_messageTimer = new QTimer(this);
    m_messageTimer->setSingleShot(true);
    // When a message's time is up, dismiss() brings back the mask of a hold that is still running,
    // or hides the layer.
    connect(m_messageTimer, &QTimer::timeout, this, &OverlayHost::dismiss);
    surface->installEventFilter(this);
}

OverlayHost::~OverlayHost()
{
    // Overlays still open end with an empty result, so that their waiters do not wait forever.
    for (auto& shown : m_shown) shown->result->complete(std::nullopt);
}

std::shared_ptr<ResultSlot> OverlayHost::place(Overlay* overlay)
{
    auto shown = std::make_unique<Shown>();
    shown->overlay = overlay;
    shown->page = m_currentPage;
    shown->barrier = new Barrier(m_surface, overlay);
    auto result = shown->result;
    // The entry lives on the heap behind a unique_ptr, so this pointer stays valid when the vector
    // grows or other entries are erased.
    Shown* raw = shown.get();
    connect(overlay, &Overlay::finished, this, [this, raw](const RouteResult& value) {
        raw->result->complete(value);
        remove(raw);
    });
    Barrier* barrier = raw->barrier;
    // With the barrier as context, the connection ends when the barrier is deleted.
    connect(overlay, &Overlay::placementChanged, barrier, [barrier] { barrier->layOut(); });
    m_shown.push_back(std::move(shown));
    // Laid out before it is shown, so that it does not appear at a wrong place first.
    raw->barrier->layOut();
    raw->barrier->show();
    restack();
    // Changing its parent hid the overlay, so it needs a show of its own.
    overlay->show();
    // A drop-down leaves the keys with its field.
    // A field the overlay focused as it showed keeps the keys.
    const QWidget* focused = QApplication::focusWidget();
    if (overlay->placement() != Overlay::Placement::Anchored && !(focused && overlay->isAncestorOf(focused)))
        overlay->setFocus();
    emit overlayOpened(overlay);
    return result;
}

void OverlayHost::remove(Shown* shown)
{
    auto it = std::find_if(m_shown.begin(), m_shown.end(), [shown](const auto& s) { return s.get() == shown; });
    // An entry that was already taken out is not found, and nothing happens.
    if (it == m_shown.end()) return;
    auto owned = std::move(*it);
    m_shown.erase(it);
    // The entry has left the list, yet the overlay still exists: listeners can use the pointer and
    // no longer find it in overlays().
    if (owned->overlay) emit overlayClosed(owned->overlay);
    if (owned->barrier) {
        // Out of the window at once; deleted from the event loop, since the overlay may be
        // closing from inside one of its own handlers.
        owned->barrier->hide();
        owned->barrier->setParent(nullptr);
        owned->barrier->deleteLater();
    }
}

QCoro::Task<RouteResult> OverlayHost::show(Overlay* overlay)
{
    auto result = place(overlay);
    // Only the shared result is touched after this: the host may be gone when it resumes.
    co_await result->wait();  // unguarded: no this after the await; touches only the shared result
    co_return result->result();
}

void OverlayHost::open(Overlay* overlay)
{
    place(overlay);
}

QList<Overlay*> OverlayHost::overlays() const
{
    QList<Overlay*> list;
    for (const auto& shown : m_shown)
        if (shown->overlay) list << shown->overlay.data();
    return list;
}

Overlay* OverlayHost::top() const
{
    // Searched from the newest down. An overlay that has finished but is still listed does not
    // count as the top.
    for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it)
        if ((*it)->overlay && !(*it)->overlay->isFinished()) return (*it)->overlay.data();
    return nullptr;
}

void OverlayHost::setCurrentPage(QWidget* page)
{
    const bool changed = page != m_currentPage;
    m_currentPage = page;
    // The page a mask was handed over to is on screen.
    if (changed && endHandedOver() && m_look == Look::Loading) settle();
    for (auto& shown : m_shown) {
        if (!shown->barrier || !shown->overlay || !shown->overlay->staysWithPage()) continue;
        // The overlay is hidden, not closed, and comes back with its page. One opened without a
        // page, or whose page has been deleted, shows on whatever page is current.
        shown->barrier->setVisible(!shown->page || shown->page == page);
    }
}

void OverlayHost::closeAll()
{
    // Works on a copy, since finish() leads to remove(), which erases from m_shown.
    const auto open = overlays();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (!(*it)->isPinned()) (*it)->finish();
}

void OverlayHost::restack()
{
    // Each raise puts a barrier on top, so the pinned ones go last, and opening order holds within
    // each group. With A pinned and B and C not, the order raised is B, C, A.
    for (const bool pinned : {false, true})
        for (auto& shown : m_shown)
            if (shown->barrier && shown->overlay && shown->overlay->isPinned() == pinned) shown->barrier->raise();
    if (m_look != Look::Hidden) m_loading->raise();
}

void OverlayHost::setLook(Look look, const QString& text, LoadingMask mask)
{
    m_look = look;
    m_lookText = text;
    m_mask = mask;
    emit lookChanged(look);
}

void OverlayHost::presentLoading(const LoadingRequest& request)
{
    const QString text = request.message.value_or(QString());
    setLook(Look::Loading, text, request.mask);
    m_loading->present(Look::Loading, text, request.mask, request.indicatorColor.value_or(kit::busyBlue),
                       ToastPosition::Center);
}

void OverlayHost::showLoading(const LoadingRequest& request)
{
    // The timer of an earlier message would otherwise dismiss the new busy look when it runs out.
    m_messageTimer->stop();
    presentLoading(request);
}

BusyHold OverlayHost::holdBusy(const LoadingRequest& request)
{
    // A mask handed over to this action is its own now.
    endHandedOver();
    const quint64 id = m_nextHold++;
    // Recorded even while a message is showing; when the message times out, settle() finds the
    // request here.
    m_holds.push_back(Hold{id, request, false});
    // A message on the layer keeps its time; the hold's look follows it.
    if (m_look != Look::Message) showLoading(request);
    return BusyHold(this, id);
}

void OverlayHost::releaseHold(quint64 id)
{
    const auto it = std::find_if(m_holds.begin(), m_holds.end(), [id](const Hold& hold) { return hold.id == id; });
    if (it == m_holds.end()) return;
    // Read before the erase, which invalidates the iterator. With holds 1 and 2, ending 1 changes
    // nothing on screen, while ending 2 brings back the request of 1.
    const bool newest = std::next(it) == m_holds.end();
    m_holds.erase(it);
    // An older hold's end leaves the newest one's look as it is.
    if (newest && m_look == Look::Loading) settle();
}

// Only marks the hold, so the mask stays up. The hold ends with the next change of page, the next
// holdBusy() or a dismiss().
void OverlayHost::handOverHold(quint64 id)
{
    for (Hold& hold : m_holds)
        if (hold.id == id) hold.handedOver = true;
}

bool OverlayHost::endHandedOver()
{
    if (m_holds.empty()) return false;
    // Tells whether the hold that set the look was among those ended, so it is read before they
    // are erased. With hold 1 handed over and hold 2 still running, 1 goes and the answer is
    // false.
    const bool newest = m_holds.back().handedOver;
    std::erase_if(m_holds, [](const Hold& hold) { return hold.handedOver; });
    return newest;
}

void OverlayHost::settle()
{
    m_messageTimer->stop();
    // While holds remain, the newest one's request is shown again instead of hiding the layer.
    if (!m_holds.empty()) {
        presentLoading(m_holds.back().request);
        return;
    }
    if (m_look == Look::Hidden) return;
    setLook(Look::Hidden, QString(), LoadingMask::None);
    m_loading->conceal();
}

BusyHold::BusyHold(OverlayHost* host, quint64 id) : m_host(host), m_id(id) {}

// Taking the id leaves 0 in the source, which stands for no hold, so only one of the two objects
// can end it.
BusyHold::BusyHold(BusyHold&& other) noexcept : m_host(other.m_host), m_id(std::exchange(other.m_id, 0)) {}

BusyHold& BusyHold::operator=(BusyHold&& other) noexcept
{
    if (this != &other) {
        // The hold this object had is ended first; its id would be lost by the assignment.
        release();
        m_host = other.m_host;
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void BusyHold::handOver()
{
    // The id is cleared before the host is called, so a later release() or handOver() on this
    // object does nothing.
    const quint64 id = std::exchange(m_id, 0);
    if (id && m_host) m_host->handOverHold(id);
}

void BusyHold::release()
{
    const quint64 id = std::exchange(m_id, 0);
    if (id && m_host) m_host->releaseHold(id);
}

void OverlayHost::showMessageWhenIdle(const QString& text, ToastPosition position, int durationMs)
{
    if (m_look == Look::Hidden) {
        showMessage(text, position, durationMs);
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        connect(this, &OverlayHost::lookChanged, this, [this, connection, text, position, durationMs](Look look) {
            if (look != Look::Hidden) return;
            disconnect(*connection);
            showMessage(text, position, durationMs);
        });
}

void OverlayHost::showMessage(const QString& text, ToastPosition position, int durationMs)
{
    setLook(Look::Message, text, LoadingMask::None);
    m_loading->present(Look::Message, text, LoadingMask::None, QColor(), position);
    // Starting a running timer begins anew, so a second message gets its full time. The holds are
    // left untouched.
    m_messageTimer->start(durationMs);
}

void OverlayHost::showReloadPos()
{
    // No hold is recorded for this look, so dismiss() hides it when no holds remain.
    showLoading(LoadingRequest{Translator::tr(QStringLiteral("reloadingPOS")), LoadingMask::Black, std::nullopt});
}

void OverlayHost::showEmptyOverlay()
{
    m_messageTimer->stop();
    // Takes the taps without dimming the pages or showing a panel.
    setLook(Look::Blocker, QString(), LoadingMask::Clear);
    m_loading->present(Look::Blocker, QString(), LoadingMask::Clear, QColor(), ToastPosition::Center);
}

void OverlayHost::dismiss()
{
    // Only holds that were handed over end here. One that is still held keeps its mask, or gets it
    // back after a message.
    endHandedOver();
    settle();
}

void OverlayHost::layOut()
{
    for (auto& shown : m_shown)
        if (shown->barrier) shown->barrier->layOut();
    m_loading->layOut();
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event)
{
    // Barriers and layer are not in a layout of the surface, so a new size has to be passed on by
    // hand.
    if (watched == m_surface && event->type() == QEvent::Resize) layOut();
    return QObject::eventFilter(watched, event);
}
