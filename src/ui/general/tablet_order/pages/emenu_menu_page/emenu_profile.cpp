/*
 * Builds the signed-in member's profile: a banner in the colour of the member's level over two
 * cards, one paging through the reward levels and one showing the points on a progress bar. The
 * panel watches the customer provider and loads the reward levels once; the cards appear when the
 * levels arrive, whichever of the two comes first. Each change of member passes through
 * memberChanged() to the banner and then to the progress card, which works out the milestones and
 * hands them to the bar. The panel closes itself only through the callback it was given, so the
 * same panel serves inside the menu page and in the overlay at the end. Sign-out closes the panel
 * first and then clears the customer.
 */
#include "ui/general/tablet_order/pages/emenu_menu_page/emenu_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "extensions/color_extension.h"
#include "extensions/date_time_extension.h"
#include "models/general/reward/reward_progress.h"
#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/customer_service/reward_customer_service.h"
#include "ui/general/tablet_order/widgets/emenu/item_badges.h"
#include "ui/kit/member_colours.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/widget_basics.h"
#include "utils/assets.h"
#include "utils/date_time.h"
#include "utils/translator.h"

namespace {

QString profileText(const char* key)
{
    return Translator::tr(QStringLiteral("tabletOrder.menuPage.profile.") + QLatin1String(key));
}
// The path is relative to the assets; AssetPicture turns it into a full one with assetPath().
QString imagePath(const char* file)
{
    return QStringLiteral("images/em_v1_tablet_order/") + QLatin1String(file);
}

// A plain-text label; `kind` "transparent" leaves its colour to setTextColour.
QLabel* plain(QWidget* parent, const QString& name, double size, int weight = -1, const char* kind = "plainText")
{
    return basics::label(parent, name, size, weight, kind);
}

// A picture from the assets at a fixed width, tinted when asked. Without the file a star in the
// tint stands in for a decoration, and nothing for a photograph.
class AssetPicture : public QWidget {
public:
    // The width is expected in already scaled pixels, and the height follows from the picture's
    // proportions: a 200 x 100 file at width 44 becomes 44 x 22. Without a picture the widget is
    // square, which gives the star its room.
    AssetPicture(const QString& relative, int width, std::optional<QColor> tint, bool starWhenMissing,
                 QWidget* parent = nullptr)
        : QWidget(parent), m_tint(tint), m_star(starWhenMissing)
    {
        if (!relative.isEmpty()) m_picture.load(assetPath(relative));
        const int height = m_picture.isNull() ? width : qRound(double(width) * m_picture.height() / m_picture.width());
        setFixedSize(width, height);
        // Presses on a picture go to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    bool hasPicture() const { return !m_picture.isNull(); }
    void setTint(const QColor& tint)
    {
        m_tint = tint;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_picture.isNull()) {
            // The star needs a tint to be painted with, so without one nothing is drawn even when
            // a star was asked for.
            if (m_star && m_tint) paintStar(p);
            return;
        }
        if (!m_tint) {
            p.drawPixmap(rect(), m_picture);
            return;
        }
        // The tint is mixed in a pixmap of its own, because SourceIn works on the alpha of what is
        // already painted; on the widget itself that would include the background. The pixmap is
        // sized in device pixels to stay sharp: at a ratio of 2 a 44 px picture gets 88.
        QPixmap tinted(size() * devicePixelRatioF());
        tinted.setDevicePixelRatio(devicePixelRatioF());
        // A new pixmap's content is undefined, and SourceIn would colour whatever alpha it
        // happened to hold.
        tinted.fill(kit::transparent);
        QPainter t(&tinted);
        t.drawPixmap(rect(), m_picture);
        // From here the fill replaces the picture's colours but keeps its alpha, so only the shape
        // is left, in the tint.
        t.setCompositionMode(QPainter::CompositionMode_SourceIn);
        t.fillRect(rect(), *m_tint);
        // The inner painter has to end before its pixmap is drawn with the other one.
        t.end();
        p.drawPixmap(0, 0, tinted);
    }

private:
    void paintStar(QPainter& p)
    {
        QPainterPath star;
        const QPointF centre = QRectF(rect()).center();
        const double outer = std::min(width(), height()) / 2.0;
        // Ten corners 36 degrees apart, alternately on the outer and the inner radius, starting at
        // -90 degrees so that one tip points straight up. In a 44 px box the radii are 22 and 9.9.
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 ? outer * 0.45 : outer;
            const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
            if (i == 0)
                star.moveTo(point);
            else
                star.lineTo(point);
        }
        star.closeSubpath();
        p.fillPath(star, *m_tint);
    }

    QPixmap m_picture;
    std::optional<QColor> m_tint;
    bool m_star;
};

// The width is in design units and is scaled here, unlike AssetPicture's own. A missing file gives
// a star in the tint, so the decoration still pulses.
PulseZoom* pulsing(const char* file, int width, int durationMs, int beforeMs, int afterMs, double factor,
                   std::optional<QColor> tint, QWidget* parent)
{
    auto* picture = new AssetPicture(imagePath(file), kit::r(width), tint, true);
    return new PulseZoom(picture, durationMs, beforeMs, afterMs, factor, parent);
}

// A ground of one colour, rounded or square.
class Ground : public QWidget {
public:
    // A radius of 0 gives square corners.
    Ground(QColor colour, double radius, QWidget* parent = nullptr)
        : QWidget(parent), m_colour(colour), m_radius(radius)
    {
    }
    void setColour(const QColor& colour)
    {
        m_colour = colour;
        update();
    }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    QColor m_colour;
    double m_radius;
};

// Builds one page of the level pager: the name in the level's colour over a scrolling list of its
// benefits. A level without a name gets an empty title, and the object name then ends at the dash.
QWidget* levelPage(const RewardLevel& level, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("EMenuProfileLevel-") + level.name.value_or(QString()));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kit::r(30), kit::r(20), kit::r(30), 0);
    column->setSpacing(kit::r(12));
    auto* name = plain(page, QStringLiteral("EMenuProfileLevelName"), 34, QFont::Bold, "transparent");
    name->setText(level.name.value_or(QString()));
    setTextColour(name, emenu::levelColour(level.color));
    column->addWidget(name);
    QBoxLayout* list = nullptr;
    QWidget* lines = basics::listBody(&list, Qt::Vertical, {}, kit::r(8));
    for (const QString& line : reward_progress::benefitLines(level)) {
        auto* bullet = plain(lines, QStringLiteral("EMenuProfileBenefit"), 22);
        bullet->setWordWrap(true);
        bullet->setText(QStringLiteral("· ") + line);
        // Inserting at count() - 1 keeps the entry that listBody() left last at the end, and the
        // benefits above it in the order they came.
        list->insertWidget(list->count() - 1, bullet);
    }
    QScrollArea* scroll = basics::scrollArea(page, QStringLiteral("EMenuProfileBenefits"), lines);
    column->addWidget(scroll, 1);
    return page;
}

}  // namespace

namespace emenu {

// Gives a usable colour for any input: a missing, empty or malformed hex value falls back to the
// banner red. Only std::invalid_argument is caught; another exception would reach the caller.
QColor levelColour(const std::optional<QString>& hex)
{
    if (hex && !hex->isEmpty()) {
        try {
            return HexColor::fromHex(*hex);
        } catch (const std::invalid_argument&) {
        }
    }
    return kit::memberBannerRed;
}

}  // namespace emenu

// ---- RewardPagerDots ----

RewardPagerDots::RewardPagerDots(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMenuProfileDots"));
    // Fixed in both directions, so the layout gives the dots exactly sizeHint() and no more.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A filled index that matches no dot, such as -1, leaves them all hollow. The count changes the
// size hint, so the layout has to be told as well as the painting.
void RewardPagerDots::setDots(int count, int filled)
{
    m_count = count;
    m_filled = filled;
    updateGeometry();
    update();
}

QSize RewardPagerDots::sizeHint() const
{
    const int dot = kit::r(14);
    // Three dots at scale 1 take 3 * 14 + 2 * 10 = 62 px by 16. With no dots the width is still 1,
    // so the hint is never empty.
    return {std::max(1, m_count * dot + std::max(0, m_count - 1) * kit::r(10)), dot + 2};
}

void RewardPagerDots::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    const int dot = kit::r(14);
    for (int i = 0; i < m_count; ++i) {
        // Each circle is drawn 1 px inside its 14 px cell to leave room for the 1.5 px outline. At
        // scale 1 the second one starts at 24 + 1 = 25 and is 12 px wide.
        const QRectF box(i * (dot + kit::r(10)) + 1, 1, dot - 2, dot - 2);
        p.setPen(QPen(primary, 1.5));
        p.setBrush(i == m_filled ? QBrush(primary) : QBrush(Qt::NoBrush));
        p.drawEllipse(box);
    }
}

// ---- EMenuV1TabletOrderMenuPageProfileCard ----

EMenuV1TabletOrderMenuPageProfileCard::EMenuV1TabletOrderMenuPageProfileCard(QList<RewardLevel> levels,
                                                                             std::optional<QString> memberLevelId,
                                                                             QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EMenuProfileCard"));
    // A subclass of QWidget doesn't paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kit::r(10), 0, kit::r(20));
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("EMenuProfilePager"));
    // The pages are added in the order of the levels, so the index from startPage() is also the
    // pager's index.
    for (const RewardLevel& level : levels) m_pages->addWidget(levelPage(level, m_pages));
    column->addWidget(m_pages, 1);
    m_dots = new RewardPagerDots(this);
    column->addWidget(m_dots, 0, Qt::AlignHCenter);
    // Comes last because setPage() writes to both the pager and the dots.
    setPage(reward_progress::startPage(levels, memberLevelId));
}

int EMenuV1TabletOrderMenuPageProfileCard::page() const
{
    // An empty stack reports -1 as its current index; callers get 0 instead.
    return m_pages->count() ? m_pages->currentIndex() : 0;
}

int EMenuV1TabletOrderMenuPageProfileCard::pageCount() const
{
    return m_pages->count();
}

// Pages outside the range are held at the ends: with three pages, 5 shows the last and -1 the
// first. Swipes rely on this and don't check for the ends themselves. Without pages nothing is
// clamped, as the upper bound would lie below the lower one, and no dot is filled.
void EMenuV1TabletOrderMenuPageProfileCard::setPage(int page)
{
    const int count = m_pages->count();
    const int shown = count ? std::clamp(page, 0, count - 1) : 0;
    if (count) m_pages->setCurrentIndex(shown);
    m_dots->setDots(count, count ? shown : -1);
}

void EMenuV1TabletOrderMenuPageProfileCard::mousePressEvent(QMouseEvent* event)
{
    // The base class isn't called, so the press stays accepted and the matching release comes to
    // this card too.
    m_pressedAt = event->position().toPoint();
}

void EMenuV1TabletOrderMenuPageProfileCard::mouseReleaseEvent(QMouseEvent* event)
{
    const int dx = event->position().toPoint().x() - m_pressedAt.x();
    // A move of less than 60 design units sideways is no swipe. From there on, a drag to the left
    // (dx below 0) shows the next page and one to the right the previous.
    if (std::abs(dx) < kit::r(60)) return;
    setPage(page() + (dx < 0 ? 1 : -1));
}

// ---- RewardProgressBar ----

RewardProgressBar::RewardProgressBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EMenuProfileBar"));
    // The height is the track, the gap and the line of labels: 40 + 12 + 24 design units.
    // trackRect() and placeLabels() use the same 40 and 12, so these change together.
    setFixedHeight(kit::r(40) + kit::r(12) + kit::r(24));
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // m_shown is the fraction being drawn at this moment, on its way to the one last set.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_shown = v.toDouble();
        update();
    });
}

// The three lists run in parallel: index i is the text, the points and the place (0 to 1 along the
// track) of one milestone. The labels are made anew on each call, as their number may change with
// the member.
void RewardProgressBar::setProgress(const QStringList& labels, const QList<int>& milestones, const QList<double>& at,
                                    double fraction, const QColor& colour, bool filled)
{
    qDeleteAll(m_labels);
    m_labels.clear();
    for (const QString& text : labels) {
        auto* label = plain(this, QStringLiteral("EMenuProfileMilestone"), 14);
        label->setText(text);
        label->adjustSize();
        // A child added to a widget that is already visible stays hidden until it is shown.
        label->show();
        m_labels.append(label);
    }
    m_milestones = milestones;
    m_at = at;
    m_colour = colour;
    m_filled = filled;
    m_fraction = fraction;
    m_animation->stop();
    // Starts from the fraction on screen, so an update in mid-animation continues smoothly: from
    // 0.25 towards 0.6, for instance, with no fall back to 0.
    m_animation->setStartValue(m_shown);
    m_animation->setEndValue(fraction);
    m_animation->start();
    // Needs the labels' final sizes, which adjustSize() set above, and m_at and m_milestones
    // already replaced.
    placeLabels();
    update();
}

QRect RewardProgressBar::trackRect() const
{
    // Room on both sides for the first and last labels, centred on the track's ends.
    const int side = kit::r(50);
    // At scale 1 a 600 px wide bar has a track of 500 starting at 50. A bar narrower than both
    // sides gets a width of 0, not a negative one.
    return {side, 0, std::max(0, width() - 2 * side), kit::r(40)};
}

QRect RewardProgressBar::fillRect() const
{
    const QRect inner = trackRect().adjusted(kit::r(4), kit::r(4), -kit::r(4), -kit::r(4));
    // The filling starts inside the inset, but its width is measured on the whole track: half of
    // 500 is 250, starting at 54. Near the full fraction that would pass the inset, which is why
    // paintEvent() trims it.
    return {inner.left(), inner.top(), qRound(trackRect().width() * m_shown), inner.height()};
}

void RewardProgressBar::placeLabels()
{
    const QRect track = trackRect();
    for (int i = 0; i < m_labels.size(); ++i) {
        QLabel* label = m_labels[i];
        // The first label stays at the track's start whatever its place says. A label for 0 points
        // begins at its mark; the others are centred on theirs: at 0.5 of a 500 px track, a 40 px
        // label gets 250 - 20 = 230 from the track's left.
        int left = i == 0 ? 0 : qRound(m_at.value(i) * track.width());
        if (m_milestones.value(i) != 0) left -= label->width() / 2;
        label->move(track.left() + left, track.bottom() + kit::r(12));
    }
}

void RewardProgressBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The labels are in no layout, so they have to be moved by hand whenever the width changes.
    placeLabels();
}

void RewardProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRect track = trackRect();
    p.setBrush(kit::grey200);
    p.drawRoundedRect(track, track.height() / 2.0, track.height() / 2.0);
    // Unfilled means the bare track, whatever the animation is showing.
    if (!m_filled) return;
    // The filling stays inside the track's inset even when full.
    QRect fill = fillRect();
    // At scale 1 a 500 px track is filled to 492 at most, which leaves 4 px free at each end.
    fill.setWidth(std::min(fill.width(), track.width() - 2 * kit::r(4)));
    if (fill.width() <= 0) return;
    p.setBrush(m_colour);
    p.drawRoundedRect(fill, fill.height() / 2.0, fill.height() / 2.0);
}

// ---- EMenuV1TabletOrderMenuPageProfileProgress ----

EMenuV1TabletOrderMenuPageProfileProgress::EMenuV1TabletOrderMenuPageProfileProgress(QList<RewardLevel> levels,
                                                                                     QWidget* parent)
    : QWidget(parent), m_levels(std::move(levels))
{
    setObjectName(QStringLiteral("EMenuProfileProgress"));
    setAttribute(Qt::WA_StyledBackground);
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::r(30), kit::r(30), kit::r(30), kit::r(30));
    column->setSpacing(kit::r(16));

    // Holds everything that depends on a member, so redraw() can hide it in one step; the words
    // below stay for a guest.
    m_top = new QWidget(this);
    auto* top = new QVBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(kit::r(10));
    auto* figures = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* pointsRow = new QHBoxLayout;
    pointsRow->setSpacing(kit::r(10));
    // The red is a first tint; redraw() replaces it with the level's colour as soon as there is a
    // member.
    m_levelIcon =
        new AssetPicture(imagePath("profile_reward_level.png"), kit::r(44), kit::memberBannerRed, true, m_top);
    pointsRow->addWidget(m_levelIcon, 0, Qt::AlignVCenter);
    m_points = plain(m_top, QStringLiteral("EMenuProfilePoints"), 40, QFont::Bold, "transparent");
    pointsRow->addWidget(m_points, 0, Qt::AlignVCenter);
    pointsRow->addStretch(1);
    left->addLayout(pointsRow);
    m_currentPoints = plain(m_top, QStringLiteral("EMenuProfileCurrentPoints"), 20);
    setKind(m_currentPoints, "mutedText");
    left->addWidget(m_currentPoints);
    figures->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    m_period = plain(m_top, QStringLiteral("EMenuProfilePeriod"), 18);
    setKind(m_period, "mutedText");
    m_period->setAlignment(Qt::AlignRight);
    right->addWidget(m_period);
    m_redemption = plain(m_top, QStringLiteral("EMenuProfileRedemption"), 20);
    m_redemption->setAlignment(Qt::AlignRight);
    m_redemption->setWordWrap(true);
    right->addWidget(m_redemption);
    figures->addLayout(right, 1);
    top->addLayout(figures);
    top->addSpacing(kit::r(16));
    m_bar = new RewardProgressBar(m_top);
    top->addWidget(m_bar);
    column->addWidget(m_top);

    auto* bottom = new QHBoxLayout;
    auto* words = new QVBoxLayout;
    words->setSpacing(kit::r(8));
    m_introductory = plain(this, QStringLiteral("EMenuProfileIntroductory"), 24, QFont::DemiBold);
    m_introductory->setWordWrap(true);
    words->addWidget(m_introductory);
    m_introductoryHint = plain(this, QStringLiteral("EMenuProfileIntroductoryHint"), 20);
    m_introductoryHint->setWordWrap(true);
    setKind(m_introductoryHint, "primaryText");
    words->addWidget(m_introductoryHint);
    m_appHint = plain(this, QStringLiteral("EMenuProfileAppHint"), 16);
    m_appHint->setWordWrap(true);
    setKind(m_appHint, "mutedText");
    words->addWidget(m_appHint);
    words->addStretch(1);
    bottom->addLayout(words, 1);
    // This is a photograph, so it gets neither a tint nor a star in its place.
    auto* activity =
        new AssetPicture(imagePath("profile_reward_activity_image.jpg"), kit::r(220), std::nullopt, false, this);
    // Without the photograph the whole block is left out, decorations included, and the words take
    // the full width.
    if (activity->hasPicture()) {
        auto* decorated = new QWidget(this);
        auto* around = new QGridLayout(decorated);
        around->setContentsMargins(0, 0, 0, 0);
        // The photograph spans all four cells and the decorations sit in the corners of the same
        // cells. They are created after it and so lie on top.
        around->addWidget(activity, 0, 0, 2, 2, Qt::AlignCenter);
        const QColor primary = currentTheme().primary;
        // The upper two decorations pass 2000 ms as afterMs and the lower two as beforeMs, which
        // sets the two pairs out of step.
        around->addWidget(
            pulsing("profile_reward_activity_image_deco_1.jpg", 45, 1000, 0, 2000, 1.5, primary, decorated), 0, 0,
            Qt::AlignLeft | Qt::AlignTop);
        around->addWidget(
            pulsing("profile_reward_activity_image_deco_2.png", 23, 1000, 0, 2000, 1.5, primary, decorated), 0, 1,
            Qt::AlignRight | Qt::AlignTop);
        around->addWidget(
            pulsing("profile_reward_activity_image_deco_3.jpg", 44, 1000, 2000, 0, 1.8, primary, decorated), 1, 0,
            Qt::AlignLeft | Qt::AlignBottom);
        around->addWidget(
            pulsing("profile_reward_activity_image_deco_2.png", 18, 1000, 2000, 0, 1.8, primary, decorated), 1, 1,
            Qt::AlignRight | Qt::AlignBottom);
        bottom->addWidget(decorated);
    } else {
        delete activity;
    }
    column->addLayout(bottom);
    column->addStretch(1);
    // There is no member yet, so this first call sets the fixed words and hides the upper part.
    redraw();
}

// An empty member hides the figures; the bar keeps its last state and animates from there when the
// next member is set.
void EMenuV1TabletOrderMenuPageProfileProgress::setMember(const std::optional<Customer>& member)
{
    m_member = member;
    redraw();
}

void EMenuV1TabletOrderMenuPageProfileProgress::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The texts come from the translator when they are set, so a new language needs the whole card
    // redrawn.
    if (event->type() == QEvent::LanguageChange) redraw();
}

// Fills the card from m_member. The fixed words come first because they are shown without a member
// too; everything after the early return belongs to the part that is then hidden.
void EMenuV1TabletOrderMenuPageProfileProgress::redraw()
{
    m_introductory->setText(profileText("introductory"));
    m_introductoryHint->setText(profileText("introductoryHint"));
    m_appHint->setText(profileText("appHint"));
    m_top->setVisible(m_member.has_value());
    if (!m_member) return;
    const std::optional<CustomerMembership>& membership = m_member->customerMembership;
    // The two figures have different uses: the lifetime points give the large number, the
    // milestones and the filling, the points only the distance to the next level. A member without
    // a membership counts as 0 in both.
    const int lifetime = membership ? membership->lifetimePoints : 0;
    const int points = membership ? membership->points : 0;
    const QColor colour =
        emenu::levelColour(membership && membership->rewardLv ? membership->rewardLv->color : std::optional<QString>());
    // The cast holds because the constructor puts an AssetPicture into m_levelIcon.
    static_cast<AssetPicture*>(m_levelIcon)->setTint(colour);
    m_points->setText(QString::number(lifetime));
    setTextColour(m_points, colour);
    m_currentPoints->setText(profileText("currentPoints"));
    const QString pattern = QStringLiteral("MM/dd, yyyy");
    // Without a creation date the start of the period is left blank.
    const QString since = m_member->createDate ? DateTimeExtension::format(*m_member->createDate, pattern) : QString();
    m_period->setText(QStringLiteral("From ") + since + QStringLiteral(" to ") +
                      DateTimeExtension::format(Clock::current().now(), pattern));
    // The translated sentence carries a {points} placeholder, so each language can put the number
    // where it belongs. Without a membership it reads 0.
    m_redemption->setText(
        profileText("redemptionHint")
            .replace(QStringLiteral("{points}"),
                     QString::number(membership ? reward_progress::getPointsForwardToNextLevel(m_levels, points) : 0)));

    m_milestones = reward_progress::getMilestones(m_levels, lifetime);
    QStringList labels;
    QList<double> at;
    // Labels and places are added in one pass over the milestones, which keeps the three lists in
    // the same order, as the bar needs.
    for (const int m : m_milestones) {
        labels << reward_progress::getMilestoneString(m_levels, m_milestones, m);
        at << reward_progress::getProgressPercent(m_levels, m_milestones, m);
    }
    // The member's own fraction comes from the same function as the milestones' places, so the
    // filling and the labels share one scale. With 0 lifetime points the track stays empty.
    m_bar->setProgress(labels, m_milestones, at, reward_progress::getProgressPercent(m_levels, m_milestones, lifetime),
                       colour, lifetime > 0);
}

// ---- EMenuV1TabletOrderMenuPageProfile ----

EMenuV1TabletOrderMenuPageProfile::EMenuV1TabletOrderMenuPageProfile(PageContext context,
                                                                     std::function<void(bool)> setProfileOpen,
                                                                     QWidget* parent)
    : QWidget(parent), m_context(context), m_setProfileOpen(std::move(setProfileOpen))
{
    setObjectName(QStringLiteral("EMenuProfile"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::r(40), kit::r(30), kit::r(40), kit::r(30));
    column->setSpacing(kit::r(30));

    // The banner starts in the fallback red; memberChanged() gives it the level's colour.
    auto* banner = new Ground(kit::memberBannerRed, kit::r(20), this);
    m_banner = banner;
    m_banner->setObjectName(QStringLiteral("EMenuProfileBanner"));
    m_banner->setFixedHeight(kit::r(230));
    auto* row = new QHBoxLayout(m_banner);
    row->setContentsMargins(kit::r(40), kit::r(24), kit::r(40), kit::r(24));
    row->setSpacing(kit::r(30));
    m_cardImage = new QLabel(m_banner);
    m_cardImage->setObjectName(QStringLiteral("EMenuProfileCardImage"));
    row->addWidget(m_cardImage, 0, Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(kit::r(6));
    m_rewardStatus = plain(m_banner, QStringLiteral("EMenuProfileRewardStatus"), 24, QFont::Bold, "transparent");
    setTextColour(m_rewardStatus, kit::white);
    words->addWidget(m_rewardStatus);
    m_levelName = plain(m_banner, QStringLiteral("EMenuProfileLevelTitle"), 48, QFont::Bold, "transparent");
    setTextColour(m_levelName, kit::white);
    // Keeps the line's height while the name is empty, so the buttons below don't move when a
    // level arrives.
    m_levelName->setMinimumHeight(m_levelName->fontMetrics().height());
    words->addWidget(m_levelName);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kit::r(20));
    ButtonOptions outlined;
    outlined.height = kit::r(56);
    outlined.width = kit::r(220);
    outlined.fontSize = 22;
    outlined.color = kit::transparent;
    outlined.borderColor = kit::white;
    outlined.textColor = kit::white;
    outlined.action = [this] { onSignOut(); };
    m_signOut = new Button(outlined, m_banner);
    m_signOut->setObjectName(QStringLiteral("EMenuProfileSignOut"));
    buttons->addWidget(m_signOut);
    // Both buttons use the same options; only the action is replaced before the second one is
    // made.
    outlined.action = [this] {
        if (m_setProfileOpen) m_setProfileOpen(false);
    };
    m_back = new Button(outlined, m_banner);
    m_back->setObjectName(QStringLiteral("EMenuProfileBack"));
    buttons->addWidget(m_back);
    buttons->addStretch(1);
    words->addLayout(buttons);
    row->addLayout(words, 1);
    auto* decoration = new QWidget(m_banner);
    auto* stars = new QGridLayout(decoration);
    stars->setContentsMargins(0, 0, 0, 0);
    auto* reward = new AssetPicture(imagePath("profile_reward_image.png"), kit::r(150), kit::white, false, decoration);
    // Without its file the picture is dropped, as it was made with no star to stand in; the two
    // pulsing stars remain.
    if (reward->hasPicture())
        stars->addWidget(reward, 0, 0, 2, 2, Qt::AlignCenter);
    else
        delete reward;
    // The two stars have different durations (2200 and 2000 ms) and no pauses, so they drift in
    // and out of step.
    stars->addWidget(pulsing("profile_star.png", 25, 2200, 0, 0, 1.3, kit::white, decoration), 0, 0,
                     Qt::AlignLeft | Qt::AlignTop);
    stars->addWidget(pulsing("profile_star.png", 20, 2000, 0, 0, 1.3, kit::white, decoration), 1, 1,
                     Qt::AlignRight | Qt::AlignBottom);
    // A fixed size keeps the banner's layout the same with or without the picture.
    decoration->setFixedSize(kit::r(180), kit::r(160));
    row->addWidget(decoration, 0, Qt::AlignVCenter);
    column->addWidget(m_banner);

    // Stays empty until the reward levels arrive and buildCards() fills it.
    m_cards = new QWidget(this);
    m_cards->setObjectName(QStringLiteral("EMenuProfileCards"));
    auto* cards = new QHBoxLayout(m_cards);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(kit::r(40));
    column->addWidget(m_cards, 1);

    m_context.container->watch(membership::customerServiceProvider, this,
                               std::function<void(const AsyncValue<std::optional<Customer>>&)>(
                                   [this](const AsyncValue<std::optional<Customer>>&) { memberChanged(); }));
    // The levels are loaded once for each panel. Until they arrive there is no progress card, and
    // memberChanged() allows for that.
    runFor(
        this, [] { return RewardCustomerService::getRewardLevels(); },
        [this](QList<RewardLevel> levels) {
            m_levels = std::move(levels);
            buildCards();
        },
        {}, {.what = QStringLiteral("reward levels")});
    retranslate();
    // Called directly so that a member who is already loaded is shown at once, without waiting for
    // the next change.
    memberChanged();
}

// Brings the banner and the progress card in line with the provider. It reads the present value
// itself and so can be called at any time, with or without a change.
void EMenuV1TabletOrderMenuPageProfile::memberChanged()
{
    const auto value = m_context.container->read(membership::customerServiceProvider);
    // While the member is loading or failed to load there is no banner.
    m_banner->setVisible(value.hasData());
    // There are two layers here: the provider may have no data yet, and its data may be an empty
    // customer. Both give no member, but in the second case the banner stays visible, in the
    // fallback red and without a level name.
    const std::optional<Customer> member =
        value.hasData() && value.value() ? *value.value() : std::optional<Customer>();
    const std::optional<RewardLv> level =
        member && member->customerMembership ? member->customerMembership->rewardLv : std::optional<RewardLv>();
    static_cast<Ground*>(m_banner)->setColour(emenu::levelColour(level ? level->color : std::nullopt));
    m_levelName->setText(level ? level->name : QString());
    const QString card = level ? reward_progress::cardImage(level->name) : QString();
    const QPixmap picture = card.isEmpty() ? QPixmap() : QPixmap(assetPath(card));
    // A level without a card, or a card whose file can't be loaded, hides the image so that it
    // takes no room in the row.
    m_cardImage->setVisible(!picture.isNull());
    // Scaled by height alone, which keeps the card's proportions.
    if (!picture.isNull()) m_cardImage->setPixmap(picture.scaledToHeight(kit::r(134), Qt::SmoothTransformation));
    // Null until the levels have arrived; buildCards() then hands over the member itself.
    if (m_progress) m_progress->setMember(member);
}

void EMenuV1TabletOrderMenuPageProfile::buildCards()
{
    // The member is read again here, as it may have changed while the levels were loading.
    const auto value = m_context.container->read(membership::customerServiceProvider);
    const std::optional<Customer> member = value.value() ? *value.value() : std::optional<Customer>();
    std::optional<QString> levelId;
    if (member && member->customerMembership && member->customerMembership->rewardLv)
        levelId = member->customerMembership->rewardLv->id;
    // Each card half of the screen, less the margins and the gap between them.
    const int cardWidth = qRound(kit::wf((2048 - 80) / 2.0)) - kit::r(40);
    // Needs m_levels to be set, which the loading callback does just before. With all scales at 1
    // each card is (2048 - 80) / 2 - 40 = 944 px wide. The level pager opens on the page that
    // startPage() picks for the member's level id.
    m_card = new EMenuV1TabletOrderMenuPageProfileCard(*m_levels, levelId, m_cards);
    m_card->setFixedWidth(cardWidth);
    m_progress = new EMenuV1TabletOrderMenuPageProfileProgress(*m_levels, m_cards);
    m_progress->setFixedWidth(cardWidth);
    m_cards->layout()->addWidget(m_card);
    m_cards->layout()->addWidget(m_progress);
    // The card was made without a member; later changes reach it through memberChanged().
    m_progress->setMember(member);
}

void EMenuV1TabletOrderMenuPageProfile::onSignOut()
{
    // Leaving the profile may end this panel: everything needed comes first.
    ProviderContainer* container = m_context.container;
    Router* router = m_context.router;
    // After this call no member of the panel is used, only the two local pointers.
    if (m_setProfileOpen) m_setProfileOpen(false);
    // Neither waits: the order server's client reports its own failure.
    runFor(router, [container] {
        return container->notifier(takingOrderProvider)
            ->setCustomerDetails(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    });
    runFor(router, [container] { return container->notifier(membership::customerServiceProvider)->resetCustomer(); });
}

void EMenuV1TabletOrderMenuPageProfile::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

// Sets only the fixed words; the level's name comes with the member's data and is written by
// memberChanged().
void EMenuV1TabletOrderMenuPageProfile::retranslate()
{
    m_rewardStatus->setText(profileText("rewardStatus"));
    m_signOut->setLabel(profileText("signOut"));
    m_back->setLabel(profileText("back"));
}

// ---- EMenuProfileOverlay ----

EMenuProfileOverlay::EMenuProfileOverlay(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("EMenuProfileOverlay"));
    // The panel takes the whole area, with the page ground painted behind it.
    setPlacement(Placement::Fill);
    setAttribute(Qt::WA_StyledBackground);
    setKind(this, "page");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Here closing means finishing the overlay, so both the back button and sign-out end it; a
    // request to open does nothing, as the profile is already shown.
    m_profile = new EMenuV1TabletOrderMenuPageProfile(
        context,
        [this](bool open) {
            if (!open) finish();
        },
        this);
    column->addWidget(m_profile);
}

namespace emenu {

// Shows the profile over the present page; the caller's co_await returns once the panel has asked
// to close.
QCoro::Task<> showProfile(const PageContext& context)
{
    // Nothing here deletes the overlay, and the pointer must not be used after the wait.
    auto* overlay = new EMenuProfileOverlay(context);
    auto asking = overlay->ask();
    co_await asking;  // unguarded: not a member; a free function; the overlay is gone once this resumes
}

}  // namespace emenu
