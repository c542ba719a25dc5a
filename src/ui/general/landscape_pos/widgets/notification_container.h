#pragma once

// The notifications of the order server on the counter POS: the bell with the unread count in
// the app bar, and the panel at the right of the page that lists them with filters, a history of
// read ones and marking read. Tapping an unread online-order or QR-order notification opens
// that order behind the staff passcode gate.

#include <functional>

#include <QCheckBox>
#include <QList>
#include <QPushButton>

#include "constants/staff_permission.h"
#include "models/general/notification/pos_notification.h"
#include "providers/udp_event_manager.h"
#include "ui/kit/page.h"

class QLabel;
class QVBoxLayout;
class GlyphButton;

class NotificationItem : public QPushButton {
    Q_OBJECT
public:
    NotificationItem(PosNotification notification, std::function<void(const PosNotification&)> onTap, QWidget* parent);

    const PosNotification& notification() const { return m_notification; }
    QSize sizeHint() const override;

private:
    PosNotification m_notification;
};

class NotificationFilter : public QWidget {
    Q_OBJECT
public:
    NotificationFilter(QString label, bool checked, std::function<void(bool)> onChanged, QWidget* parent);
    QCheckBox* box() const { return m_box; }

private:
    QCheckBox* m_box;
};

class NotificationContainer : public Page {
    Q_OBJECT
public:
    static inline const QStringList kFilterLabels{QStringLiteral("Online Order"), QStringLiteral("QR Order"),
                                                  QStringLiteral("Other")};

    NotificationContainer(const PageContext& context, std::function<void()> onClose, QWidget* parent = nullptr);
    ~NotificationContainer() override;

    const QList<PosNotification>& visibleNotifications() const { return m_visible; }
    bool markReadMode() const { return m_markReadMode; }
    bool showHistory() const { return m_showHistory; }
    bool showFilters() const { return m_showFilters; }

    QCoro::Task<> _loadNotifications();
    void _applyFilter();
    bool _checkFilter(const QString& notificationType) const;
    void _toggleFilters(std::optional<bool> show = std::nullopt);
    QCoro::Task<> _toggleHistory();
    QCoro::Task<> _markNotificationRead(PosNotification notification);
    QCoro::Task<> _markAllNotificationRead();
    QCoro::Task<> _notificationClicked(PosNotification notification);
    // A card-journal entry staff settled themselves leaves the journal, by a manager's leave.
    QCoro::Task<> _clearJournalEntry(PosNotification notification);
    QCoro::Task<bool> _checkPermission(QList<StaffPermission> permissions);

signals:
    // After every redraw of the list (tests wait on it).
    void listChanged();

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void setMarkReadMode(bool on);
    void redrawList();
    void markedRead(const QString& id);

    std::function<void()> m_onClose;
    QList<bool> m_filterFlags{false, false, false};
    QList<PosNotification> m_notifications;
    QList<PosNotification> m_visible;
    bool m_markReadMode = false;
    bool m_showHistory = false;
    bool m_showFilters = false;

    QWidget* m_column;
    QLabel* m_title;
    QWidget* m_modeButtons;
    QWidget* m_markButtons;
    GlyphButton* m_history;
    QWidget* m_listArea;
    QVBoxLayout* m_list;
    QWidget* m_filterLayer;
    UdpEventManager::HandlerId m_handler = 0;
};

// The bell of the app bar with the count of unread notifications, shared by every bell.
class NotificationIconBadge : public Page {
    Q_OBJECT
public:
    NotificationIconBadge(const PageContext& context, std::function<void()> onTap, QWidget* parent = nullptr);
    ~NotificationIconBadge() override;

    static int notificationCount();
    // The count is fetched by the first bell of the run; tests start a new run.
    static void resetForTesting();

    QCoro::Task<> _updateNotificationCount();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redrawCount();

    QLabel* m_count;
    bool m_registered = false;
    UdpEventManager::HandlerId m_handler = 0;
};
