#pragma once

// The e-menu's member profile: a banner in the member's level colour with sign-out and back, the
// reward levels with their benefits on a pager, and the member's points with the progress bar
// towards the next level. It shows while the menu page's profile flag is set; the level list is
// fetched once each time it is shown.

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/customer/customer.h"
#include "models/general/reward/reward_level.h"
#include "ui/kit/page_context.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QStackedWidget;
class QVariantAnimation;
class Button;

namespace emenu {
// A level colour as the cloud writes it; the banner's red when there is none or it is no colour.
QColor levelColour(const std::optional<QString>& hex);
}  // namespace emenu

// The pager's dots: one per level, the shown page's filled.
class RewardPagerDots : public QWidget {
    Q_OBJECT
public:
    explicit RewardPagerDots(QWidget* parent = nullptr);
    void setDots(int count, int filled);
    int count() const { return m_count; }
    int filled() const { return m_filled; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count = 0;
    int m_filled = -1;
};

// The reward levels, one page each, changed by swiping.
class EMenuV1TabletOrderMenuPageProfileCard : public QWidget {
    Q_OBJECT
public:
    EMenuV1TabletOrderMenuPageProfileCard(QList<RewardLevel> levels, std::optional<QString> memberLevelId,
                                          QWidget* parent = nullptr);
    int page() const;
    int pageCount() const;
    RewardPagerDots* dots() const { return m_dots; }
    void setPage(int page);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStackedWidget* m_pages;
    RewardPagerDots* m_dots;
    QPoint m_pressedAt;
};

// The light track, the bar filled in the level colour (600 ms to a new width) and the milestone
// labels under it.
class RewardProgressBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 600;

    explicit RewardProgressBar(QWidget* parent = nullptr);
    // `at` is where each milestone sits along the track (0 .. 1).
    void setProgress(const QStringList& labels, const QList<int>& milestones, const QList<double>& at, double fraction,
                     const QColor& colour, bool filled);
    double fraction() const { return m_fraction; }
    double shownFraction() const { return m_shown; }
    bool isFilled() const { return m_filled; }
    QRect trackRect() const;
    QRect fillRect() const;
    QList<QLabel*> labels() const { return m_labels; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLabels();

    QList<QLabel*> m_labels;
    QList<int> m_milestones;
    QList<double> m_at;
    double m_fraction = 0;
    double m_shown = 0;
    bool m_filled = false;
    QColor m_colour;
    QVariantAnimation* m_animation;
};

// The member's points, the period, the points to the next level and the bar; under them the
// rewards programme's introduction.
class EMenuV1TabletOrderMenuPageProfileProgress : public QWidget {
    Q_OBJECT
public:
    EMenuV1TabletOrderMenuPageProfileProgress(QList<RewardLevel> levels, QWidget* parent = nullptr);
    void setMember(const std::optional<Customer>& member);
    QList<int> milestones() const { return m_milestones; }
    RewardProgressBar* bar() const { return m_bar; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void redraw();

    QList<RewardLevel> m_levels;
    std::optional<Customer> m_member;
    QList<int> m_milestones;
    QWidget* m_top;
    QWidget* m_levelIcon;
    QLabel* m_points;
    QLabel* m_currentPoints;
    QLabel* m_period;
    QLabel* m_redemption;
    RewardProgressBar* m_bar;
    QLabel* m_introductory;
    QLabel* m_introductoryHint;
    QLabel* m_appHint;
};

class EMenuV1TabletOrderMenuPageProfile : public QWidget {
    Q_OBJECT
public:
    // `setProfileOpen(false)` leaves the profile for the menu.
    EMenuV1TabletOrderMenuPageProfile(PageContext context, std::function<void(bool)> setProfileOpen,
                                      QWidget* parent = nullptr);

    bool levelsArrived() const { return m_levels.has_value(); }
    EMenuV1TabletOrderMenuPageProfileCard* card() const { return m_card; }
    EMenuV1TabletOrderMenuPageProfileProgress* progress() const { return m_progress; }
    QWidget* banner() const { return m_banner; }

    void onSignOut();

protected:
    void changeEvent(QEvent* event) override;

private:
    void memberChanged();
    void buildCards();
    void retranslate();

    PageContext m_context;
    std::function<void(bool)> m_setProfileOpen;
    std::optional<QList<RewardLevel>> m_levels;
    QWidget* m_banner;
    QLabel* m_cardImage;
    QLabel* m_rewardStatus;
    QLabel* m_levelName;
    Button* m_signOut;
    Button* m_back;
    QWidget* m_cards;
    EMenuV1TabletOrderMenuPageProfileCard* m_card = nullptr;
    EMenuV1TabletOrderMenuPageProfileProgress* m_progress = nullptr;
};

// The profile over the whole window, for openers that have no menu area to put it in.
class EMenuProfileOverlay : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit EMenuProfileOverlay(const PageContext& context);
    EMenuV1TabletOrderMenuPageProfile* profile() const { return m_profile; }

private:
    EMenuV1TabletOrderMenuPageProfile* m_profile;
};

namespace emenu {
// Opens the member's profile and completes once the guest has left it (back or sign-out).
QCoro::Task<> showProfile(const PageContext& context);
}  // namespace emenu
