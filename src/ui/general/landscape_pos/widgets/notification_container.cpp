/*
 * Shows the notification panel and the bell badge with its count. The panel loads notifications
 * into `m_notifications`; `_applyFilter` merges them with local notices into `m_visible`, and
 * `redrawList` builds the items from that. An update event reloads the list, while a filter change
 * or a card journal change goes straight to `_applyFilter`. A tap on an unread item runs
 * `_notificationClicked`, which marks it read, clears a journal entry or opens the order,
 * depending on its type. The badges share one count in `badgeState()`, so a load started by one of
 * them redraws them all.
 */
#include "ui/general/landscape_pos/widgets/notification_container.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "providers/event_sounds.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/card_journal_settler.h"
#include "services/orvo/notification_service.h"
#include "ui/general/landscape_pos/widgets/channel_key_notice.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/card_journal_notice.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/router.h"

namespace {

constexpr int kCloseGlyph = 0xF3D1;
constexpr int kMarkReadGlyph = 0xF3AD;
constexpr int kHistoryGlyph = 0xF3EE;
constexpr int kFilterGlyph = 0xF3A4;
constexpr int kUnreadDotGlyph = 0xF32B;

// The count shown on every bell, kept for the run.
struct BadgeState {
    int count = 0;
    // Set when the first load starts, not when it ends, so a second badge shown meanwhile does not
    // start another one.
    bool countLoaded = false;
    // The list does not own the badges; a destroyed one reads as null and is skipped when the
    // count is redrawn.
    QList<QPointer<NotificationIconBadge>> badges;
};
BadgeState& badgeState()
{
    static BadgeState state;
    return state;
}

// An invisible button that fills the space it is given, used to catch taps beside a panel or box.
// The connection has `parent` as its context, so it ends when the parent is destroyed.
QPushButton* flatArea(const QString& name, QWidget* parent, std::function<void()> onTap)
{
    auto* area = new QPushButton(parent);
    area->setObjectName(name);
    area->setFlat(true);
    setKind(area, "transparent");
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QObject::connect(area, &QPushButton::clicked, parent, std::move(onTap));
    return area;
}

// Plain text keeps markup characters in a notification's text from being read as formatting. The
// label lets the mouse through, so a tap on the text counts as a tap on the widget under it.
QLabel* plainLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

// ---- item ----

NotificationItem::NotificationItem(PosNotification notification, std::function<void(const PosNotification&)> onTap,
                                   QWidget* parent)
    : QPushButton(parent), m_notification(std::move(notification))
{
    setObjectName(QStringLiteral("NotificationItem-") + m_notification.id);
    setCursor(Qt::PointingHandCursor);
    setKind(this, "notificationItem");
    const AppTheme& theme = currentTheme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::r(8 + 5), kit::r(16), kit::r(8 + 5), kit::r(16));
    row->setSpacing(0);
    auto* dot = new QLabel(this);
    dot->setObjectName(QStringLiteral("NotificationUnreadDot"));
    dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A read notification still gets a dot, drawn transparent, so that its texts line up with
    // those of the unread ones.
    dot->setPixmap(
        icons::korGlyph(kUnreadDotGlyph, kit::sp(10), m_notification.isRead ? kit::transparent : theme.primary));
    dot->setContentsMargins(0, kit::r(6), kit::r(8), 0);
    row->addWidget(dot, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(kit::r(2));
    auto* title = plainLabel(QStringLiteral("NotificationTitle"), m_notification.title, this);
    setTextLook(title, kit::black, 18, QFont::DemiBold);
    texts->addWidget(title);
    auto* description = plainLabel(QStringLiteral("NotificationDescription"), m_notification.description, this);
    setTextLook(description, kit::black, 14);
    description->setWordWrap(true);
    texts->addWidget(description);
    row->addLayout(texts, 1);
    auto* time =
        plainLabel(QStringLiteral("NotificationTime"),
                   QLocale().toString(m_notification.time.toLocal().toQDateTime(), QStringLiteral("h:mm AP")), this);
    setTextLook(time, kit::black, 18, QFont::DemiBold);
    row->addWidget(time, 0, Qt::AlignTop);
    // The item judges by its own copy of the notification, taken when it was built. A change of
    // the read mark therefore shows, and stops further taps, only once `redrawList` has built a
    // new item.
    connect(this, &QPushButton::clicked, this, [this, onTap = std::move(onTap)] {
        // A read notification has nothing more to do.
        if (!m_notification.isRead && onTap) onTap(m_notification);
    });
}

// The button has no text of its own, so its size has to come from the layout with the dot, texts
// and time.
QSize NotificationItem::sizeHint() const
{
    return layout()->sizeHint();
}

// ---- filter ----

NotificationFilter::NotificationFilter(QString label, bool checked, std::function<void(bool)> onChanged,
                                       QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NotificationFilter-") + label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_box = new QCheckBox(label, this);
    m_box->setObjectName(QStringLiteral("NotificationFilterCheck"));
    setTextSize(m_box, 16);
    m_box->setChecked(checked);
    row->addWidget(m_box);
    // Connected after `setChecked`, so setting the initial state does not call `onChanged`.
    connect(m_box, &QCheckBox::toggled, this, [onChanged = std::move(onChanged)](bool on) {
        if (onChanged) onChanged(on);
    });
}

// ---- panel ----

NotificationContainer::NotificationContainer(const PageContext& context, std::function<void()> onClose, QWidget* parent)
    : Page(context, parent), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("NotificationContainer"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The free area takes all the width beside the fixed column, and a tap on it closes the panel.
    // `m_onClose` is called without a test here and at the close button, so the panel must be
    // given a callable function.
    row->addWidget(flatArea(QStringLiteral("NotificationOutsideArea"), this, [this] { m_onClose(); }), 1);

    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("NotificationColumn"));
    setKind(m_column, "notificationColumn");
    m_column->setFixedWidth(kit::r(450));
    row->addWidget(m_column);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(1, 0, 0, 0);  // the left border stays visible beside the list
    column->setSpacing(0);

    auto* header = new QWidget(m_column);
    header->setObjectName(QStringLiteral("NotificationHeader"));
    setKind(header, "primaryFill");
    header->setFixedHeight(kit::r(50));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(kit::r(10), 0, kit::r(10), 0);
    headerRow->setSpacing(kit::r(8));
    auto* close = new GlyphButton(
        kCloseGlyph, kit::sp(24), [this] { m_onClose(); }, header);
    close->setObjectName(QStringLiteral("NotificationCloseButton"));
    headerRow->addWidget(close);
    m_title = plainLabel(QStringLiteral("NotificationPanelTitle"), {}, header);
    m_title->setAlignment(Qt::AlignCenter);
    setTextLook(m_title, kit::white, 18, QFont::DemiBold);
    headerRow->addWidget(m_title, 1);

    // The header holds two sets of buttons, this one and `m_markButtons` below; `setMarkReadMode`
    // shows one and hides the other.
    m_modeButtons = new QWidget(header);
    auto* modeRow = new QHBoxLayout(m_modeButtons);
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->setSpacing(kit::r(12));
    auto* markMode = new GlyphButton(
        kMarkReadGlyph, kit::sp(24), [this] { setMarkReadMode(true); }, m_modeButtons);
    markMode->setObjectName(QStringLiteral("NotificationMarkReadModeButton"));
    m_history = new GlyphButton(
        kHistoryGlyph, kit::sp(24),
        [this] { run([this] { return _toggleHistory(); }, {}, {}, {.what = QStringLiteral("notification history")}); },
        m_modeButtons);
    m_history->setObjectName(QStringLiteral("NotificationHistoryButton"));
    auto* filters = new GlyphButton(
        kFilterGlyph, kit::sp(24), [this] { _toggleFilters(); }, m_modeButtons);
    filters->setObjectName(QStringLiteral("NotificationFilterButton"));
    modeRow->addWidget(markMode);
    modeRow->addWidget(m_history);
    modeRow->addWidget(filters);
    headerRow->addWidget(m_modeButtons);

    m_markButtons = new QWidget(header);
    auto* markRow = new QHBoxLayout(m_markButtons);
    markRow->setContentsMargins(0, 0, 0, 0);
    markRow->setSpacing(kit::r(8));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), m_markButtons);
    cancel->setObjectName(QStringLiteral("NotificationCancelButton"));
    setKind(cancel, "whiteTextButton");
    setTextSize(cancel, 18);
    connect(cancel, &QPushButton::clicked, this, [this] { setMarkReadMode(false); });
    auto* markAll = new QPushButton(QStringLiteral("Mark Visible As Read"), m_markButtons);
    markAll->setObjectName(QStringLiteral("NotificationMarkVisibleButton"));
    setKind(markAll, "darkTextButton");
    setTextSize(markAll, 18);
    // The header returns to its normal buttons without waiting for the marking to finish; the dots
    // change when that work redraws the list.
    connect(markAll, &QPushButton::clicked, this, [this] {
        run([this] { return _markAllNotificationRead(); }, {}, {}, {.what = QStringLiteral("mark notifications read")});
        setMarkReadMode(false);
    });
    markRow->addWidget(cancel);
    markRow->addWidget(markAll);
    headerRow->addWidget(m_markButtons);
    m_markButtons->hide();
    column->addWidget(header);

    // The list, with the filter layer over it while the filter box is open.
    auto* body = new QWidget(m_column);
    auto* stack = new QGridLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("NotificationScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listArea = new QWidget(scroll);
    m_listArea->setObjectName(QStringLiteral("NotificationList"));
    setKind(m_listArea, "panel");
    m_list = new QVBoxLayout(m_listArea);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // The stretch stays the last entry of the layout for good. It pushes the items to the top, and
    // `redrawList` counts on it being there.
    m_list->addStretch(1);
    scroll->setWidget(m_listArea);
    stack->addWidget(scroll, 0, 0);

    m_filterLayer = new QWidget(body);
    m_filterLayer->setObjectName(QStringLiteral("NotificationFilterLayer"));
    // The closing area and the filter box share one grid cell. The box is added later and so lies
    // on top: a tap on it reaches the check boxes, a tap beside it closes the layer.
    auto* layerGrid = new QGridLayout(m_filterLayer);
    layerGrid->setContentsMargins(kit::r(8), kit::r(8), kit::r(8), kit::r(8));
    layerGrid->addWidget(
        flatArea(QStringLiteral("NotificationFilterCloseArea"), m_filterLayer, [this] { _toggleFilters(false); }), 0,
        0);
    auto* box = new QWidget(m_filterLayer);
    box->setObjectName(QStringLiteral("NotificationFilterBox"));
    setKind(box, "notificationFilters");
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(kit::r(8), kit::r(8), kit::r(8), kit::r(8));
    // The index ties a label to its flag, and `_checkFilter` reads the flags by position: 0 for
    // online orders, 1 for QR orders, 2 for custom ones. The labels must keep that order.
    for (int i = 0; i < kFilterLabels.size(); ++i) {
        boxColumn->addWidget(new NotificationFilter(
            kFilterLabels[i], m_filterFlags[i],
            [this, i](bool) {
                // Flipping is enough here: the box starts from this same flag and `toggled` fires
                // only on a change, so the two stay in step.
                m_filterFlags[i] = !m_filterFlags[i];
                _applyFilter();
            },
            box));
    }
    layerGrid->addWidget(box, 0, 0, Qt::AlignTop | Qt::AlignRight);
    // Same cell as the scroll area, so the layer covers the list instead of pushing it down.
    stack->addWidget(m_filterLayer, 0, 0);
    m_filterLayer->hide();
    column->addWidget(body, 1);

    // The handler is kept so that the destructor can remove it; without that an event could still
    // call into a destroyed panel.
    m_handler = UdpEventManager::AddNotificationUpdateEventHandler(this, [this] {
        run([this] { return _loadNotifications(); }, {}, {}, {.what = QStringLiteral("notifications")});
    });
    run([this] { return _loadNotifications(); }, {}, {}, {.what = QStringLiteral("notifications")});
    // Card money settling (or a new unsettled entry) shows at once.
    connect(CardJournalSettler::instance(), &CardJournalSettler::unsettledChanged, this, [this] { _applyFilter(); });
}

NotificationContainer::~NotificationContainer()
{
    UdpEventManager::RemoveNotificationUpdateEventHandler(m_handler);
}

void NotificationContainer::retranslate()
{
    m_title->setText(text(QStringLiteral("notifications.notifications")));
}

// The history glyph shows whether history is on, so `_toggleHistory` calls this too, not just a
// change of theme.
void NotificationContainer::applyTheme(const AppTheme& theme)
{
    m_history->setColor(m_showHistory ? theme.primaryDark : kit::white);
}

void NotificationContainer::setMarkReadMode(bool on)
{
    m_markReadMode = on;
    m_title->setVisible(!on);
    m_modeButtons->setVisible(!on);
    m_markButtons->setVisible(on);
}

// `m_showHistory` is read when the load starts, so it has to be set before the call. The old list
// stays on screen until the new one has arrived.
QCoro::Task<> NotificationContainer::_loadNotifications()
{
    auto loading = NotificationService::getNotifications(m_showHistory);
    QList<PosNotification> loaded = co_await guarded(loading);
    m_notifications = std::move(loaded);
    _applyFilter();
}

// Three equal flags mean no filter: with none or all of them set, everything is shown. With true,
// false, false an `ONLINE_ORDER` passes while `QR_ORDER` and `CUSTOM` are held back. A type
// outside these three passes under every setting.
bool NotificationContainer::_checkFilter(const QString& type) const
{
    if (m_filterFlags[0] == m_filterFlags[1] && m_filterFlags[1] == m_filterFlags[2]) return true;
    if (type == QLatin1String("ONLINE_ORDER")) return m_filterFlags[0];
    if (type == QLatin1String("QR_ORDER")) return m_filterFlags[1];
    if (type == QLatin1String("CUSTOM")) return m_filterFlags[2];
    return true;
}

// Rebuilds `m_visible` from nothing: the channel key notice if there is one, then the card journal
// entries, then the loaded notifications that pass the filter. The notices skip the filter, so it
// cannot hide them. They are asked for afresh on each call, which is why a journal change needs no
// reload.
void NotificationContainer::_applyFilter()
{
    m_visible.clear();
    if (auto notice = ChannelKeyNotice::entry()) m_visible.append(std::move(*notice));
    m_visible.append(CardJournalNotice::entries());
    for (const PosNotification& n : m_notifications)
        if (_checkFilter(n.notificationType)) m_visible.append(n);
    redrawList();
}

void NotificationContainer::redrawList()
{
    // Stops at one entry, because the last one is the stretch and not a notification.
    while (m_list->count() > 1) {
        QLayoutItem* item = m_list->takeAt(0);
        if (QWidget* old = item->widget()) {
            // Out of the tree at once: its own tap may be what is redrawing the list.
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        // `takeAt` hands the layout item over to the caller. It is separate from the widget, which
        // is deleted on its own above.
        delete item;
    }
    int at = 0;
    for (const PosNotification& n : m_visible) {
        auto* item = new NotificationItem(
            n,
            [this](const PosNotification& tapped) {
                run([this, tapped] { return _notificationClicked(tapped); }, {}, {},
                    {.what = QStringLiteral("notification")});
            },
            m_listArea);
        // Inserting at 0, 1, 2 and so on keeps the order of `m_visible` and leaves the stretch
        // behind the last item.
        m_list->insertWidget(at++, item);
    }
    emit listChanged();
}

// Without a value the layer switches over; with one it is set to that state, so `false` closes it
// and does no harm when it is already closed.
void NotificationContainer::_toggleFilters(std::optional<bool> show)
{
    m_showFilters = show.value_or(!m_showFilters);
    m_filterLayer->setVisible(m_showFilters);
    if (m_showFilters) m_filterLayer->raise();
}

// The flag is flipped first, because both the glyph colour and the load that follows read it.
QCoro::Task<> NotificationContainer::_toggleHistory()
{
    m_showHistory = !m_showHistory;
    applyTheme(theme());
    _toggleFilters(false);
    auto loading = _loadNotifications();
    co_await guarded(loading);
}

// `m_visible` holds copies of the entries in `m_notifications`, so both are changed. With only the
// visible copy marked, the next `_applyFilter` would bring the unread dot back.
void NotificationContainer::markedRead(const QString& id)
{
    for (auto* list : {&m_notifications, &m_visible})
        for (PosNotification& n : *list)
            if (n.id == id) n.isRead = true;
}

// Takes the notification by value, since a reference could go stale while the coroutine waits. If
// marking fails, the lists stay as they are and the redraw shows the item as still unread.
QCoro::Task<> NotificationContainer::_markNotificationRead(PosNotification notification)
{
    auto marking = NotificationService::markNotificationRead(notification.id);
    const bool marked = co_await guarded(marking);
    if (marked) markedRead(notification.id);
    redrawList();
}

QCoro::Task<> NotificationContainer::_markAllNotificationRead()
{
    // The list as it stood when the user asked; an event meanwhile reloads the panel only.
    const QList<PosNotification> visible = m_visible;
    for (const PosNotification& n : visible) {
        // The two kinds of local notice do not come from the notification service, so there is
        // nothing to mark there; entries already read are skipped to spare a request.
        if (n.isRead || n.notificationType == ChannelKeyNotice::kType || n.notificationType == CardJournalNotice::kType)
            continue;
        // One request at a time. An entry that could not be marked stays unread and the loop goes
        // on with the next; the list is redrawn once, after the last.
        auto marking = NotificationService::markNotificationRead(n.id);
        const bool marked = co_await guarded(marking);
        if (marked) markedRead(n.id);
    }
    redrawList();
}

QCoro::Task<bool> NotificationContainer::_checkPermission(QList<StaffPermission> permissions)
{
    return PosStaffPasscode::checkPermission(context(), std::move(permissions));
}

// Works by type: `CUSTOM` is only marked read, a journal entry goes to `_clearJournalEntry`, and
// the two order types ask for the permission to take orders before anything else happens. An order
// notification is marked read after the passcode is accepted, so a refusal leaves it unread and
// the panel open.
QCoro::Task<> NotificationContainer::_notificationClicked(PosNotification n)
{
    _toggleFilters(false);
    Router* router = &this->router();
    ProviderContainer* container = &this->container();
    const QString type = n.notificationType;
    if (type == QLatin1String("CUSTOM")) {
        auto marking = _markNotificationRead(n);
        co_await guarded(marking);
        co_return;
    }
    if (type == CardJournalNotice::kType) {
        auto clearing = _clearJournalEntry(n);
        co_await guarded(clearing);
        co_return;
    }
    // Any other type ends here, before a passcode is asked for.
    if (type != QLatin1String("ONLINE_ORDER") && type != QLatin1String("QR_ORDER")) co_return;

    auto checking = _checkPermission({StaffPermission::takeOrder});
    const bool granted = co_await guarded(checking);
    if (!granted) co_return;
    auto marking = _markNotificationRead(n);
    co_await guarded(marking);
    // A copy, because calling it may take this panel down, and a function must not be destroyed
    // while it runs.
    const std::function<void()> close = m_onClose;

    if (type == QLatin1String("ONLINE_ORDER")) {
        UdpEventManager::stopOONotificationSound();
        router->push(OnlineOrderRoute(n.orderID));
        close();
        co_return;
    }
    // The QR sound ends after the play in progress.
    EventSounds::stopQRSound();
    const auto current = router->current();
    // With the dining room already in front, a second push would stack the same page twice.
    if (!current || current->name != QLatin1String("DineInRoute")) router->push(DineInRoute(QStringLiteral("dinein")));
    if (n.orderID && !n.orderID->isEmpty()) {
        // Without an order there is nothing to lock; the dining room opens without a preview.
        auto order = container->notifier(takingOrderProvider);
        // The order preview is switched on after the subscription has finished, and the panel
        // closes last.
        auto locking = order->subscribeToOrder(*n.orderID);
        co_await guarded(locking);
        container->set(showOrderPreview, true);
    }
    close();
}

// Two answers are needed, a passcode with the right permission and then a yes in the dialog;
// without either the entry stays. Nothing is redrawn here: the panel follows the settler's
// `unsettledChanged` signal, connected in the constructor.
QCoro::Task<> NotificationContainer::_clearJournalEntry(PosNotification n)
{
    // Clearing ends the program's watch over card money: asked of whoever may void card payments.
    PosStaffPasscode::Options options;
    options.permissions = {StaffPermission::voidTransactions};
    auto gate = PosStaffPasscode::ask(context(), options, true);
    const std::optional<Staff> staff = co_await guarded(gate);
    if (!staff) co_return;
    auto* dialog =
        new ConfirmDialog(context(), text(QStringLiteral("cardJournal.title")),
                          n.description + QStringLiteral("\n\n") + text(QStringLiteral("cardJournal.clearAsk")));
    auto asking = dialog->ask();
    // No value (the dialog left without an answer) counts the same as a no.
    const std::optional<bool> yes = co_await guarded(asking);
    if (!yes || !*yes) co_return;
    // The nickname of the staff member who passed the gate goes along with the entry's id.
    if (!CardJournalSettler::instance()->clear(CardJournalNotice::entryIdOf(n), staff->nickName))
        FailedAlert::show(context(), text(QStringLiteral("cardJournal.notCleared")));
}

// ---- badge ----

NotificationIconBadge::NotificationIconBadge(const PageContext& context, std::function<void()> onTap, QWidget* parent)
    : Page(context, parent)
{
    setObjectName(QStringLiteral("NotificationIconBadge"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::r(10), 0, kit::r(10), 0);
    auto* bell =
        new GlyphButton(QStringLiteral("icons/pos_app_bar/notification-icon.svg"), kit::r(32), std::move(onTap), this);
    bell->setObjectName(QStringLiteral("NotificationIconBadgeButton"));
    bell->setFixedSize(kit::r(52), kit::r(52));
    row->addWidget(bell);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("NotificationCount"));
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_count->setFixedSize(kit::r(14), kit::r(14));
    setKind(m_count, "countBadge");
    setTextSize(m_count, 10);
    // Joins the shared list, then draws the count already known, so a badge made later shows the
    // right number without a load of its own.
    badgeState().badges.append(this);
    redrawCount();
}

NotificationIconBadge::~NotificationIconBadge()
{
    UdpEventManager::RemoveNotificationUpdateEventHandler(m_handler);
    // The weak pointer to this badge still matches here, as it is cleared only in the base class
    // destructors. The second call drops entries that have already become null.
    badgeState().badges.removeAll(QPointer<NotificationIconBadge>(this));
    badgeState().badges.removeAll(QPointer<NotificationIconBadge>());
}

int NotificationIconBadge::notificationCount()
{
    return badgeState().count;
}

// Resets the shared count and lets the next badge that is shown load again; badges on screen are
// not redrawn.
void NotificationIconBadge::resetForTesting()
{
    badgeState().count = 0;
    badgeState().countLoaded = false;
}

// The label is in no layout, so it is placed by hand on each show, when the width is known. Where
// the scale is 1, a badge 72 wide puts it at 72 - 8 - 14 = 50, over the upper right corner of the
// bell. The rest runs once per badge: the start notices, the first load and the event handler.
void NotificationIconBadge::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    m_count->move(width() - kit::r(8) - m_count->width(), kit::r(4));
    if (m_registered) return;
    m_registered = true;
    ChannelKeyNotice::showOnStart(context());
    CardJournalNotice::showOnStart(context());
    if (!badgeState().countLoaded && NotificationService::listsNotifications()) {
        badgeState().countLoaded = true;
        run([this] { return _updateNotificationCount(); }, {}, {}, {.what = QStringLiteral("notification count")});
    }
    m_handler = UdpEventManager::AddNotificationUpdateEventHandler(this, [this] {
        run([this] { return _updateNotificationCount(); }, {}, {}, {.what = QStringLiteral("notification count")});
    });
}

// Asks for the list without history and takes its length as the count. The result goes into the
// shared state, not into this badge, so it still reaches the others if this one has gone
// meanwhile.
QCoro::Task<> NotificationIconBadge::_updateNotificationCount()
{
    if (!NotificationService::listsNotifications()) co_return;
    auto loading = NotificationService::getNotifications(false);
    const QList<PosNotification> unread =
        co_await loading;  // unguarded: through a pointer; every badge through its QPointer
    badgeState().count = int(unread.size());
    for (const auto& badge : badgeState().badges)
        if (badge) badge->redrawCount();
}

void NotificationIconBadge::redrawCount()
{
    const int count = badgeState().count;
    // A count of 0 hides the label instead of showing a zero.
    m_count->setVisible(count >= 1);
    m_count->setText(QString::number(count));
    // The bell is a sibling in the same place, so the label is lifted above it.
    m_count->raise();
}
