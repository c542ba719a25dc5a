#pragma once

// The counter POS app bar: home and back with the rules for leaving an empty dine-in order, the
// signed-in staff member with a clock, and the action buttons (notifications, orders overview,
// more actions or customer, language).

#include <functional>

#include <QList>
#include <QPointer>

#include <qcorotask.h>

#include "constants/staff_permission.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/page.h"

class QLabel;
class QTimer;
class NotificationIconBadge;

class AppBarLeading : public QWidget {
    Q_OBJECT
public:
    static inline const QString kBackDebounceTag = QStringLiteral("back");
    static constexpr int kBackDebounceMs = 200;
    static constexpr int kHomeGlyph = 0xF355;

    AppBarLeading(bool showBack, std::function<void()> onHome, std::function<void()> onBack, QWidget* parent);
};

// The staff chip: the signed-in member's name and the clock, redrawn every second.
class AppBarTitle : public Page {
    Q_OBJECT
public:
    explicit AppBarTitle(const PageContext& context, QWidget* parent = nullptr);

    // 300 plus 6.7 for every character of a non-empty nickname, in design units.
    static double chipWidth(const QString& nickName);
    static QString clockText(const QDateTime& time);
    // The name's and the clock's text size, in design units.
    static double chipTextSize();
    QSize sizeHint() const override;
    // Run when the chip's width changed (the bar centres it again).
    void setOnResize(std::function<void()> onResize) { m_onResize = std::move(onResize); }

protected:
    void applyTheme(const AppTheme& theme) override;
    void retranslate() override;

private:
    void redraw();

    QWidget* m_chip;
    QLabel* m_staffIcon;
    QLabel* m_name;
    QLabel* m_clock;
    QTimer* m_tick;
    bool m_signedIn = false;
    std::function<void()> m_onResize;
};

// An icon button at the right of the bar, keyed "HeaderBarButton-" + name.
class AppBarTopRightButton : public GlyphButton {
    Q_OBJECT
public:
    AppBarTopRightButton(const QString& name, const QString& iconPath, std::function<void()> onPressed,
                         QWidget* parent);
};

// Orders overview behind the passcode gate; presses while its gate is open are ignored.
class AppBarDtwButton : public AppBarTopRightButton {
    Q_OBJECT
public:
    AppBarDtwButton(const PageContext& context, QWidget* parent);
    bool isBusy() const { return m_busy; }

private:
    QCoro::Task<> open();

    PageContext m_context;
    bool m_busy = false;
};

class LandscapePOSAppBar : public Page {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;

    LandscapePOSAppBar(const PageContext& context, bool showBack, bool showCustomerButton,
                       std::function<void()> onNotificationTap, QWidget* parent = nullptr);

    // The held order is an empty, unpaid dine-in order on the order-entry page.
    bool emptyOrderTest() const;

    QCoro::Task<> _backOnClicked();
    // The page on top asked first: false when it stays.
    QCoro::Task<bool> topMayLeave();
    QCoro::Task<> _iconOnClicked();
    // True when the staff passcode gate let someone through for these permissions.
    QCoro::Task<bool> _checkPermission(QList<StaffPermission> permissions);

protected:
    void applyTheme(const AppTheme& theme) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class EmptyOrderOutcome { NotAsked, Kept, Voided, Refused };
    // On an empty dine-in order: asks whether to void it (the void button first or second) and
    // voids it behind the `voidOrders` gate.
    QCoro::Task<EmptyOrderOutcome> offerToVoidEmptyOrder(bool voidFirst);
    void openCustomerInfo();
    void toggleLanguage();
    void placeTitle();

    bool m_showBack;
    AppBarTitle* m_title;
};
