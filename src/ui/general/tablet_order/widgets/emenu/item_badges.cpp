/*
 * Implements the name and price dialog for open items, the tag badges with their tap tooltips, and
 * a widget that pulses a picture. The dialog hands the typed values to its callback on confirm and
 * to nobody on cancel. One table ties tag identifiers to badge constructors, and its order decides
 * both which tags are recognised and how they are lined up. The pulse is a coroutine started by
 * the show event; a generation number, raised on each show and hide, tells older loops and tickers
 * that they are out of date.
 */
#include "ui/general/tablet_order/widgets/emenu/item_badges.h"

#include <cmath>

#include <QBoxLayout>
#include <QDoubleValidator>
#include <QEasingCurve>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/tag_utils.h"
#include "models/orvo/store_snapshot.h"
#include "providers/event_clock.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "utils/assets.h"
#include "utils/translator.h"

// ---- OpenFoodInput ----

OpenFoodInput::OpenFoodInput(const PageContext& context, MenuItem item, Callback callback)
    : OverlayOf(context), m_callback(std::move(callback))
{
    setObjectName(QStringLiteral("OpenFoodInput"));
    setKind(this, "card");
    // A context without a container still gives a usable dialog: no store, and language 1.
    const StoreSnapshotPtr store =
        context.container ? context.container->read(storeSnapshotProvider) : StoreSnapshotPtr{};
    const int language = context.container ? context.container->read(languageCodeProvider) : 1;
    // The name found here becomes both the heading and the starting text of the name field. An
    // item without an id is looked up as 0.
    const QString name =
        store ? ItemNameUtil::getItemName(*store, item.id.value_or(0), language) : QStringLiteral("Not found Item");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(40), w(40), h(40));
    column->setSpacing(h(16));
    m_title = new QLabel(name, this);
    m_title->setObjectName(QStringLiteral("OpenFoodInputTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    setTextSize(m_title, 36, QFont::Bold);
    column->addWidget(m_title);
    m_nameLabel = new QLabel(this);
    setTextSize(m_nameLabel, 28);
    column->addWidget(m_nameLabel);
    m_name = new QLineEdit(name, this);
    m_name->setObjectName(QStringLiteral("OpenFoodInputName"));
    setKind(m_name, "field");
    setTextSize(m_name, 30);
    column->addWidget(m_name);
    m_priceLabel = new QLabel(this);
    setTextSize(m_priceLabel, 28);
    column->addWidget(m_priceLabel);
    m_price = new QLineEdit(QStringLiteral("0.00"), this);
    m_price->setObjectName(QStringLiteral("OpenFoodInputPrice"));
    m_price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setKind(m_price, "field");
    setTextSize(m_price, 30);
    column->addWidget(m_price);
    // This row stays empty until retranslate() puts the two buttons in it.
    m_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, h(20), 0, 0);
    row->setSpacing(w(30));
    column->addWidget(m_buttons, 0, Qt::AlignHCenter);
}

QString OpenFoodInput::title() const
{
    return m_title->text();
}

QSize OpenFoodInput::sizeHint() const
{
    return sizeForWidth(w(700));
}

double OpenFoodInput::parsePrice(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The fields are read and handed over before finish() closes the dialog. Cancel calls finish()
// alone, so the callback never hears of it.
void OpenFoodInput::confirm()
{
    const QString name = m_name->text();
    const double price = parsePrice(m_price->text());
    if (m_callback) m_callback(name, price);
    finish();
}

void OpenFoodInput::retranslate()
{
    m_nameLabel->setText(text(QStringLiteral("name")));
    m_priceLabel->setText(text(QStringLiteral("price")));
    // The buttons take their label when they are built, so a language change replaces them.
    // Without this deletion each call would add another pair to the row.
    qDeleteAll(m_buttons->findChildren<PrimaryColorButton*>(Qt::FindDirectChildrenOnly));
    PrimaryColorButtonOptions outlined;
    outlined.width = w(150);
    outlined.outlined = true;
    auto* cancel = new PrimaryColorButton(
        text(QStringLiteral("cancel")), [this] { finish(); }, outlined, m_buttons);
    cancel->setObjectName(QStringLiteral("OpenFoodInputCancel"));
    PrimaryColorButtonOptions filled;
    filled.width = w(150);
    auto* ok = new PrimaryColorButton(
        text(QStringLiteral("confirm")), [this] { confirm(); }, filled, m_buttons);
    ok->setObjectName(QStringLiteral("OpenFoodInputConfirm"));
    m_buttons->layout()->addWidget(cancel);
    m_buttons->layout()->addWidget(ok);
}

// ---- ItemTag ----

ItemTag::ItemTag(QString labelKey, QString asset, std::optional<QColor> tint, QWidget* parent)
    : QWidget(parent), m_labelKey(std::move(labelKey)), m_asset(std::move(asset)), m_tint(std::move(tint))
{
    setFixedSize(kSize, kSize);
}

bool ItemTag::tooltipShown() const
{
    return m_tooltip && m_tooltip->isVisible();
}

// A tinted badge uses its picture as a shape filled with one colour; the others are drawn in their
// own colours. If the picture cannot be loaded, nothing is drawn.
void ItemTag::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_tint) {
        p.drawPixmap(rect(), icons::tinted(m_asset, kSize, *m_tint));
        return;
    }
    const QPixmap picture(assetPath(m_asset));
    if (!picture.isNull()) p.drawPixmap(rect(), picture);
}

void ItemTag::mousePressEvent(QMouseEvent* event)
{
    // The press stops here and does not travel on to the parent widget, so a tap on a badge is not
    // also a tap on what lies behind it.
    event->accept();
    QWidget* top = window();
    if (!m_tooltip) {
        // The label belongs to the window because a child of the badge would be clipped to its 24
        // pixels. The window may therefore delete it first, which the QPointer notices.
        m_tooltip = new QLabel(top);
        m_tooltip->setObjectName(QStringLiteral("ItemTagTooltip"));
        m_tooltip->setTextFormat(Qt::PlainText);
        setKind(m_tooltip, "tooltip");
        setTextSize(m_tooltip, 22);
        m_tooltip->setMargin(6);
    }
    m_tooltip->setText(Translator::tr(m_labelKey));
    m_tooltip->adjustSize();
    // Places the tooltip level with the badge's left edge and 4 pixels above it: a label 30 high
    // starts 34 above the badge's top.
    m_tooltip->move(mapTo(top, QPoint(0, -m_tooltip->height() - 4)));
    m_tooltip->show();
    m_tooltip->raise();
    QPointer<QLabel> tip = m_tooltip;
    // A second tap gets the full time again; the earlier timer would otherwise hide the tooltip
    // too soon.
    if (m_tooltipTimer) m_tooltipTimer->cancel();
    m_tooltipTimer = uiClock()->start("itemTagTooltip", kTooltipMs, false, [tip] {
        if (tip) tip->hide();
    });
}

ItemTag::~ItemTag()
{
    // The tooltip is the window's child, so it would stay on screen after the badge if it were not
    // deleted here. Deleting a null QPointer does nothing.
    if (m_tooltipTimer) m_tooltipTimer->cancel();
    delete m_tooltip;
}

FeatureTag::FeatureTag(QWidget* parent) : ItemTag(QStringLiteral("tags.feature"), {}, std::nullopt, parent)
{
    setObjectName(QStringLiteral("FeatureTag"));
}

// Drawn by hand, so the asset name handed to the base class is empty.
void FeatureTag::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(currentTheme().primary);
    p.drawEllipse(rect());
    // A white rounded star, 20 across.
    QPolygonF star;
    const QPointF c(kSize / 2.0, kSize / 2.0);
    // Ten corners, 36 degrees apart and starting at the top, alternate between radius 9.5 and 4.
    // The first is at (12, 2.5), the second near (14.4, 8.8). The round pen, 1.2 wide, adds 0.6 at
    // the tips, which brings the star to about 20 across.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? 4.0 : 9.5;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        star << c + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    p.setBrush(kit::white);
    p.setPen(QPen(kit::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(star);
}

// Writes the constructor of a badge that differs only in label, picture and tinting. The last
// argument, 1 or 0, is pasted onto TAG_ARGS_ and TAG_TINT_: with 1 the constructor takes a colour
// and passes it on, with 0 it takes the parent alone and passes no tint. The pasted macros may
// follow this one because they are looked up where KV_TAG is used. The signatures must agree with
// the class declarations in the header.
#define KV_TAG(Class, key, file, tinted)                                                               \
    Class::Class(TAG_ARGS_##tinted)                                                                    \
        : ItemTag(QStringLiteral(key), QStringLiteral("images/tags/" file), TAG_TINT_##tinted, parent) \
    {                                                                                                  \
        setObjectName(QStringLiteral(#Class));                                                         \
    }
#define TAG_ARGS_1 std::optional<QColor> color, QWidget *parent
#define TAG_ARGS_0 QWidget* parent
#define TAG_TINT_1 color
#define TAG_TINT_0 std::nullopt

KV_TAG(GlutenFreeTag, "tags.glutenFree", "gluten_free_tag.png", 1)
KV_TAG(NewTag, "tags.new", "new_tag.png", 0)
KV_TAG(PeanutTag, "tags.withPeanut", "with_peanut_tag.png", 1)
KV_TAG(RawTag, "tags.raw", "raw_tag.png", 1)
KV_TAG(ShellfishTag, "tags.shellfish", "shellfish_tag.png", 1)
KV_TAG(SpicyTag, "tags.spicy", "spicy_tag.png", 0)
KV_TAG(VeganTag, "tags.vegan", "vegan_tag.png", 1)
KV_TAG(EMenuV1HotSellingTag, "tags.hotSelling", "em_v1_hot_selling_tag.png", 0)

namespace itemtags {

namespace {

// `make` is given the tint for every badge, and those drawn in their own colours ignore it.
struct Kind {
    const char* id;
    std::function<ItemTag*(const QColor& tint, QWidget* parent)> make;
};

// The order of the rows is the order on screen. A new badge needs a row here and nothing else in
// this namespace, since order(), presentIn() and make() read this table.
const QList<Kind>& kinds()
{
    static const QList<Kind> table{
        {"ac91464b-19cd-4de8-b351-088398985719", [](const QColor&, QWidget* p) -> ItemTag* { return new NewTag(p); }},
        {"215224d0-9203-42ba-be51-3677e244d436",
         [](const QColor&, QWidget* p) -> ItemTag* { return new EMenuV1HotSellingTag(p); }},
        {"4d98abc4-4a94-4861-bb1d-dfee809dad41",
         [](const QColor&, QWidget* p) -> ItemTag* { return new FeatureTag(p); }},
        {"86bd6545-fdfa-0e79-eb57-0d5f6425ccc5",
         [](const QColor& t, QWidget* p) -> ItemTag* { return new GlutenFreeTag(t, p); }},
        {"ecf84568-2ffa-4a2e-9f86-1a9e591520c3",
         [](const QColor& t, QWidget* p) -> ItemTag* { return new ShellfishTag(t, p); }},
        {"fb6f2f45-3807-4b4b-7b48-f80a448a0aab",
         [](const QColor& t, QWidget* p) -> ItemTag* { return new VeganTag(t, p); }},
        {"e53dd8b1-be63-e616-4380-e2c16a1e8ebf",
         [](const QColor& t, QWidget* p) -> ItemTag* { return new RawTag(t, p); }},
        {"4c577624-7c84-4ad9-bbbe-f839437f7fa5", [](const QColor&, QWidget* p) -> ItemTag* { return new SpicyTag(p); }},
        {"8ab4d387-22c0-457e-ac87-e3b9439db559",
         [](const QColor& t, QWidget* p) -> ItemTag* { return new PeanutTag(t, p); }},
    };
    return table;
}

}  // namespace

const QStringList& order()
{
    static const QStringList ids = [] {
        QStringList out;
        for (const Kind& k : kinds()) out << QLatin1String(k.id);
        return out;
    }();
    return ids;
}

// Walks the known identifiers and not the item's tags, so the result is in display order and a tag
// listed twice appears once.
QStringList presentIn(const QList<MenuItemTag>& tags)
{
    QStringList out;
    for (const QString& id : order())
        if (TagUtils::containsTag(tags, id)) out << id;
    return out;
}

// The order of `tagIds` does not matter: spicy followed by new still gives the new badge first.
// The badges belong to `parent`; with a null parent the caller has to delete them.
QList<ItemTag*> make(const QStringList& tagIds, const QColor& tint, QWidget* parent)
{
    QList<ItemTag*> out;
    for (const Kind& k : kinds())
        if (tagIds.contains(QLatin1String(k.id))) out << k.make(tint, parent);
    return out;
}

}  // namespace itemtags

// ---- PulseZoom ----

PulseZoom::PulseZoom(QWidget* child, int durationMs, int delayBeforeMs, int delayAfterMs, double largest,
                     QWidget* parent)
    : QWidget(parent),
      m_child(child),
      m_duration(std::max(1, durationMs)),
      m_before(std::max(0, delayBeforeMs)),
      m_after(std::max(0, delayAfterMs)),
      m_largest(largest)
{
    setObjectName(QStringLiteral("PulseZoom"));
    if (m_child) {
        m_child->setParent(this);
        m_child->hide();  // drawn scaled by the pulse
    }
}

PulseZoom::~PulseZoom()
{
    m_running = false;
    ++m_generation;
}

// Reserves room for the largest scale so the picture is not cut off at the peak: a 40 x 20 child
// with `largest` 1.2 asks for 48 x 24.
QSize PulseZoom::sizeHint() const
{
    const QSize base = m_child ? m_child->sizeHint() : QSize(24, 24);
    return (QSizeF(base) * std::max(1.0, m_largest)).toSize();
}

// Progress outside 0 to 1 is clamped, so a late tick cannot overshoot. With `largest` 1.3, halfway
// gives about 1.15, as the curve is symmetrical.
double PulseZoom::scaleAt(double progress, double largest)
{
    // Ease in and out: cubic (0.42, 0, 0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return 1.0 + (largest - 1.0) * curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

void PulseZoom::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A repeated show event must not start a second loop beside the running one.
    if (m_running) return;
    m_running = true;
    runFor(this, loop(++m_generation));
}

void PulseZoom::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The raised generation also stops a loop that would otherwise see `m_running` true again
    // after a quick hide and show. The scale goes back to 1 so the next showing starts at rest.
    m_running = false;
    ++m_generation;
    m_scale = 1.0;
}

QCoro::Task<> PulseZoom::runHalf(bool forward)
{
    auto clock = uiClock();
    const qint64 start = clock->nowMs();
    auto latch = std::make_shared<EventLatch>();
    QPointer<PulseZoom> self(this);
    const quint64 generation = m_generation;
    auto ticker = clock->start("pulseZoom", 16, true, [self, clock, start, forward, latch, generation] {
        // Setting the latch when the widget is gone or the generation has moved on wakes the
        // waiting coroutine, which would otherwise never finish.
        if (!self || self->m_generation != generation) {
            latch->set(0);
            return;
        }
        // Progress comes from elapsed time and not from counted ticks, so slow ticks do not
        // stretch the pulse. With a duration of 400, 100 ms gives 0.25, and the way back draws
        // that as 0.75. The constructor keeps the duration at 1 or more, so this never divides by
        // zero.
        const double progress = double(clock->nowMs() - start) / self->m_duration;
        self->m_scale = scaleAt(forward ? progress : 1.0 - progress, self->m_largest);
        self->update();
        if (progress >= 1.0) latch->set(1);
    });
    co_await guardedBy(this, latch->wait());
    ticker->cancel();
}

// Each round is wait, grow, shrink, wait. The generation is checked between rounds: after show,
// hide and show again, the loop with the old number ends at its next check and the new one carries
// on.
QCoro::Task<> PulseZoom::loop(quint64 generation)
{
    while (m_running && m_generation == generation) {
        try {
            if (m_before > 0) {
                auto waiting = sleepOn(uiClock(), "pulseBefore", m_before);
                co_await guardedBy(this, waiting);
            }
            auto out = runHalf(true);
            co_await guardedBy(this, out);
            auto back = runHalf(false);
            co_await guardedBy(this, back);
            if (m_after > 0) {
                auto waiting = sleepOn(uiClock(), "pulseAfter", m_after);
                co_await guardedBy(this, waiting);
            }
        } catch (const std::exception& e) {
            qWarning("pulse round failed: %s", e.what());
        }
    }
}

void PulseZoom::paintEvent(QPaintEvent*)
{
    if (!m_child) return;
    // The hidden child is rendered into a pixmap on each paint, so changes to it show up with the
    // next tick.
    const QPixmap picture = m_child->grab();
    if (picture.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The grabbed pixmap is measured in device pixels, hence the division: 48 pixels at ratio 2
    // are 24 wide, at scale 1.2 they are drawn 28.8 wide, and in a 36 wide widget they start at
    // 3.6.
    const QSizeF drawn = QSizeF(picture.size() / picture.devicePixelRatio()) * m_scale;
    const QRectF box((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(), drawn.height());
    p.drawPixmap(box, picture, picture.rect());
}
