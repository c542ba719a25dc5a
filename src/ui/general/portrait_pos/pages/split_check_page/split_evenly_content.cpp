/*
 * Splits an order into a chosen number of equal checks and previews each one as a page that can be
 * swiped. The step buttons change the count, which rebuilds all pages; the pager's scroll position
 * decides the current page, and that drives the dots above it. Pages are throwaway widgets filled
 * once from the order, so a new count, order or menu means building them again. Their size follows
 * the pager's viewport, not this widget. Only the count is sent when the split is requested; the
 * amounts on the pages are a preview.
 */
#include "ui/general/portrait_pos/pages/split_check_page/split_evenly_content.h"

#include <algorithm>
#include <cmath>

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "extensions/cents.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/split_shares.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_line_row.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/order_line_texts.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/ui_clock.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

// ---- page dots ----

SplitEvenlyIndicators::SplitEvenlyIndicators(QWidget* parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("SplitEvenlyIndicators"));
    // The content runs its own timer with the same kAnimationMs to end the animating state, so the
    // two lengths stay equal.
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setStartValue(8.0);
    m_animation->setEndValue(20.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_width = value.toDouble();
        update();
    });
}

// With no earlier page the move counts as one to the right.
bool SplitEvenlyIndicators::isRight(std::optional<int> previousPage, int currentPage)
{
    return !previousPage || *previousPage < currentPage;
}

// Every page from kMaxDots - 1 on shares the last dot, so the row does not grow with the number of
// pages.
bool SplitEvenlyIndicators::isCurrent(int dot, int currentPage)
{
    return dot == std::min(currentPage, kMaxDots - 1);
}

// Finds the dot that stretches during a page change. Moving left, it is the dot of the page just
// left, capped at the last dot. Moving right among pages with their own dots, it is that page's
// dot.
bool SplitEvenlyIndicators::isPrevious(int dot, std::optional<int> previousPage, int currentPage, bool animating)
{
    if (!previousPage) return false;
    const int previous = *previousPage;
    constexpr int last = kMaxDots - 1;
    if (!isRight(previousPage, currentPage)) return animating && dot == std::min(previous, last);
    if (previous <= last && currentPage <= last) return dot == previous;
    // Moving right, this is the step from a page with its own dot to one beyond the last dot.
    // Going from page kMaxDots - 1 to kMaxDots starts and ends on the last dot, so it falls
    // through to the case below.
    if (previous < last || currentPage < last) return dot == std::min(previous, last);
    // Both on the last dot: the one before it moves in.
    return dot == last - 1;
}

// Repeated calls with the same state, as when pages are rebuilt in mid-animation, let the running
// animation go on. The comparison has to come before the fields are overwritten.
void SplitEvenlyIndicators::setState(int pages, int currentPage, std::optional<int> previousPage, bool animating)
{
    // Each page change starts the previous dot's animation from its start.
    const bool restart = animating && (!m_animating || previousPage != m_previous || currentPage != m_current);
    m_pages = pages;
    m_current = currentPage;
    m_previous = previousPage;
    m_animating = animating;
    if (restart || !animating) {
        // Stopping first matters: start() does nothing on an animation that is already running.
        // The width goes back to 8, the resting size of a dot.
        m_animation->stop();
        m_width = 8;
    }
    if (restart) m_animation->start();
    updateGeometry();
    update();
}

QSize SplitEvenlyIndicators::sizeHint() const
{
    // Sized for the largest number of dots, so the layout stays put when the count changes;
    // paintEvent centres the dots that are there.
    return {px(12) * kMaxDots + px(16), px(12)};
}

void SplitEvenlyIndicators::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int dots = dotCount(m_pages);
    const double unit = px(1);
    const double slot = 12 * unit;  // 8 wide and 2 each side
    // Three dots take 36 units, and half of the remaining width goes on each side.
    double x = (width() - dots * slot) / 2.0;
    const double y = (height() - 8 * unit) / 2.0;
    const bool right = isRight(m_previous, m_current);
    for (int dot = 0; dot < dots; ++dot, x += slot) {
        const bool current = isCurrent(dot, m_current);
        const bool previous = m_animating && isPrevious(dot, m_previous, m_current, m_animating);
        const double w = (previous ? m_width : 8) * unit;
        // The stretching bar also moves by half its width in the direction of travel. Moving right
        // at the full width of 20, it runs from 12 to 32 units after its slot's start, across the
        // next dot's place at 14 to 22.
        const double shift = previous ? (right ? w / 2 : -w / 2) : 0;
        const QColor colour = current || previous ? currentTheme().primary : handpos::withOpacity(kit::black, 0.3);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(x + 2 * unit + shift, y, w, 8 * unit), 4 * unit, 4 * unit);
        painter.fillPath(bar, colour);
    }
}

// ---- one check's preview ----

qint64 SplitEvenlyCheck::shareCents(double amount, int checkCount)
{
    // A count below 1 is treated as 1, which keeps the division defined.
    return SplitShares::previewPart(Cents::fromAmount(amount), std::max(1, checkCount));
}

SplitEvenlyCheck::SplitEvenlyCheck(int index, int checkCount, const Order* order, const StoreSnapshot* store,
                                   int language, QWidget* parent)
    : QWidget(parent)
{
    // The index counts from 0 while the texts count from 1. The order and store are read only
    // while the page is built, so the page does not depend on them afterwards.
    setObjectName(QStringLiteral("SplitEvenlyCheck-%1").arg(index));
    setKind(this, "hhSplitCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QHBoxLayout* barRow = nullptr;
    QWidget* bar = splitrows::checkBar(this, QStringLiteral("SplitEvenlyCheckName"), QString::number(index + 1),
                                       dpText(15), px(40), &barRow);
    auto* of = handpos::label(bar, QStringLiteral("SplitEvenlyCheckOf"), dpText(13), QFont::Normal, "hhWhiteText");
    of->setText(Translator::tr(QStringLiteral("handpos.split.checkOf"))
                    .replace(QStringLiteral("{index}"), QString::number(index + 1))
                    .replace(QStringLiteral("{count}"), QString::number(checkCount)));
    barRow->addWidget(of);
    column->addWidget(bar);
    // Without an order the page is just its title bar, with a stretch holding it at the top.
    if (!order) {
        column->addStretch(1);
        return;
    }

    QBoxLayout* rows = nullptr;
    QWidget* body = handpos::listBody(&rows, Qt::Vertical, {0, px(4), 0, px(4)});
    // The lines as the split places their cents on this check: they add up to its foot.
    const std::map<QString, qint64> parts = SplitShares::evenLineCents(*order, std::max(1, checkCount), index);
    // Sums the cents exactly as the rows show them, so the foot matches the visible lines. Lines
    // that are not dishes are skipped below and do not count here either.
    qint64 shown = 0;
    for (const OrderDetail& line : order->detailList()) {
        if (!splitrows::isDish(line)) continue;
        auto* row = new SplitLineRow(OrderLineTexts::getOrderDetailName(store, language, line),
                                     splitrows::options(store, language, line), body);
        // The badge carries the line's full quantity; only the amount is this check's share.
        row->setLeading(QString::number(line.quantity) + QLatin1Char('x'), "hhSplitQty");
        const auto part = parts.find(line.id.value_or(QString()));
        // A line the split placed no cents for falls back to a plain share of its subtotal: 10.00
        // over 4 checks shows previewPart(1000, 4).
        const qint64 cents = part != parts.end() ? part->second : shareCents(line.subtotalAmount, checkCount);
        shown += cents;
        row->setAmount(splitrows::money(cents));
        rows->insertWidget(rows->count() - 1, row);
    }
    column->addWidget(handpos::scrollArea(this, QStringLiteral("SplitEvenlyCheckLines"), body), 1);

    auto* foot = new QWidget(this);
    setKind(foot, "hhSplitFoot");
    auto* footRow = new QHBoxLayout(foot);
    footRow->setContentsMargins(px(12), px(8), px(12), px(8));
    footRow->addStretch(1);
    auto* subtotal = handpos::label(foot, QStringLiteral("SplitEvenlyCheckSubtotal"), dpText(15), QFont::Bold);
    subtotal->setText(splitrows::money(shown));
    footRow->addWidget(subtotal);
    column->addWidget(foot);
}

// ---- the content ----

SplitEvenlyContent::SplitEvenlyContent(const PageContext& context, Order order, SplitTrigger* trigger,
                                       SplitOutcome* outcome, QWidget* parent)
    : SplitCheckContent(context, std::move(order), trigger, outcome, parent)
{
    setObjectName(QStringLiteral("SplitEvenlyContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(12), px(10), px(12), px(8));
    column->setSpacing(px(8));

    auto* card = new QWidget(this);
    setKind(card, "hhSplitCard");
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(px(12), px(8), px(12), px(8));
    cardRow->setSpacing(px(10));
    m_splitBy = handpos::label(card, QStringLiteral("SplitEvenlySplitBy"), dpText(15), QFont::Bold);
    cardRow->addWidget(m_splitBy);
    cardRow->addStretch(1);
    auto stepper = [this, card, cardRow](const char* name, const QString& text, int step) {
        auto* b = new QPushButton(text, card);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(px(40), px(40));
        setKind(b, "hhSplitStep");
        setTextSize(b, dpText(20), QFont::Bold);
        // The handler reads m_checkCount at the time of the click, and setCheckCount keeps the
        // result in range, so the buttons need no limits of their own.
        connect(b, &QPushButton::clicked, this, [this, step] { setCheckCount(m_checkCount + step); });
        cardRow->addWidget(b);
    };
    stepper("SplitEvenlyMinus", QStringLiteral("−"), -1);
    m_count = handpos::label(card, QStringLiteral("SplitEvenlyCount"), dpText(18), QFont::Bold, "hhSplitCount");
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setFixedSize(px(56), px(40));
    cardRow->addWidget(m_count);
    stepper("SplitEvenlyPlus", QStringLiteral("+"), 1);
    column->addWidget(card);

    m_indicators = new SplitEvenlyIndicators(this);
    column->addWidget(m_indicators, 0, Qt::AlignHCenter);

    auto* strip = new QWidget;
    m_pageRow = new QHBoxLayout(strip);
    m_pageRow->setContentsMargins(0, 0, 0, 0);
    m_pageRow->setSpacing(0);
    m_pager = handpos::scrollArea(this, QStringLiteral("SplitEvenlyPager"), strip, Qt::Horizontal);
    m_pager->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layOutPages sizes the strip itself; a resizable scroll area would change that size again.
    m_pager->setWidgetResizable(false);
    kit::touchScroll(m_pager);
    // The page is taken from the scroll bar, so a swipe and a scroll caused by a resize are
    // handled the same way.
    connect(m_pager->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { onPageChange(); });
    column->addWidget(m_pager, 1);
    // Each check is one page of the pager's view: the view gets its size after this widget's
    // own resize, so the pages follow the view's.
    m_pager->viewport()->installEventFilter(this);

    // Needs the count label, the dots, the page row and the pager, so it runs after all of them
    // exist.
    rebuildPages();
    // The names come from the store's menu.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { rebuildPages(); });
}

SplitEvenlyContent::~SplitEvenlyContent()
{
    // Ends the indicator timers that are still pending, as their callbacks would have nothing left
    // to update.
    for (auto& reset : m_resets) reset->cancel();
}

// At either limit the clamped value equals the present one, so a further press returns before any
// page is rebuilt.
void SplitEvenlyContent::setCheckCount(int count)
{
    count = std::clamp(count, kMinChecks, kMaxChecks);
    if (count == m_checkCount) return;
    m_checkCount = count;
    // The pages are made again; the page shown and the one before keep their values.
    rebuildPages();
}

void SplitEvenlyContent::setOrder(const Order& order)
{
    // The base takes the new order first, because rebuildPages reads it back through order().
    SplitCheckContent::setOrder(order);
    rebuildPages();
}

void SplitEvenlyContent::rebuildPages()
{
    m_count->setText(QString::number(m_checkCount));
    // The pages are deleted on the spot, which also takes them out of the row layout before the
    // new ones go in.
    for (QWidget* page : std::as_const(m_pages)) delete page;
    m_pages.clear();
    const auto shop = store();
    const int language = container().read(languageCodeProvider);
    for (int i = 0; i < m_checkCount; ++i) {
        auto* page = new SplitEvenlyCheck(i, m_checkCount, &order(), shop.get(), language, m_pager->widget());
        m_pageRow->addWidget(page);
        m_pages.append(page);
    }
    layOutPages();
    showIndicators();
}

// Gives each page exactly one viewport width of the strip, gaps included. With a view of 400 and a
// gap of 6, pages are 388 wide and start at 6, 406 and 806, and the snap positions are 0, 400 and
// 800. Margins, spacing and page width must change together or the pages drift away from their
// snaps.
void SplitEvenlyContent::layOutPages()
{
    const QSize view = m_pager->viewport()->size();
    const int gap = px(6);
    QList<qreal> snaps;
    for (int i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setFixedSize(view.width() - 2 * gap, view.height());
        snaps.append(qreal(i) * view.width());
    }
    m_pageRow->setContentsMargins(gap, 0, gap, 0);
    m_pageRow->setSpacing(2 * gap);
    // When the last page was showing and the count drops, the shorter strip shrinks the scroll
    // range; Qt then pulls the value back, and onPageChange picks up the new page.
    m_pager->widget()->resize(int(m_pages.size()) * view.width(), view.height());
    QScroller::scroller(m_pager->viewport())->setSnapPositionsX(snaps);
}

void SplitEvenlyContent::resizeEvent(QResizeEvent* event)
{
    SplitCheckContent::resizeEvent(event);
    layOutPages();
}

bool SplitEvenlyContent::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and goes on to the base, so the viewport still handles its own
    // resize.
    if (watched == m_pager->viewport() && event->type() == QEvent::Resize) layOutPages();
    return SplitCheckContent::eventFilter(watched, event);
}

void SplitEvenlyContent::onPageChange()
{
    const int pageWidth = m_pager->viewport()->width();
    // Rounds to the nearest page: at a width of 400, a value of 190 is still page 0 and 250 is
    // already page 1. Before the view has a width the page is 0, which avoids dividing by zero.
    const int page = pageWidth > 0 ? int(std::lround(double(m_pager->horizontalScrollBar()->value()) / pageWidth)) : 0;
    // One swipe sends many values; only the one that crosses into another page goes further.
    if (page == m_currentPage) return;
    m_previousPage = m_currentPage;
    m_currentPage = page;
    m_isIndicatorAnimating = true;
    showIndicators();
    // Each change ends its own animation; an earlier one may end a later one early.
    QPointer<SplitEvenlyContent> self(this);
    // Finished timers are dropped here, so the list does not grow with every swipe.
    std::erase_if(m_resets, [](const std::shared_ptr<EventTimer>& t) { return !t->isActive(); });
    m_resets.push_back(uiClock()->start("splitIndicator", SplitEvenlyIndicators::kAnimationMs, false, [self] {
        if (!self) return;
        self->m_isIndicatorAnimating = false;
        self->showIndicators();
    }));
}

// The one place that passes state to the dots, used for page changes, rebuilt pages and the end of
// the animation alike.
void SplitEvenlyContent::showIndicators()
{
    m_indicators->setState(int(m_pages.size()), m_currentPage, m_previousPage, m_isIndicatorAnimating);
}

void SplitEvenlyContent::retranslate()
{
    m_splitBy->setText(text(QStringLiteral("splitBy")));
}

void SplitEvenlyContent::onSplit()
{
    // Nothing is scheduled unless itemsSent agrees.
    if (!itemsSent(false)) return;
    splitLater();
}

QCoro::Task<std::optional<bool>> SplitEvenlyContent::requestSplit()
{
    // The count is read when the request is made, not when the key was pressed, so a later step on
    // the buttons still counts.
    auto request = container().notifier(takingOrderProvider)->splitEvenly(m_checkCount);
    const bool done = co_await guarded(request);
    co_return done;
}
