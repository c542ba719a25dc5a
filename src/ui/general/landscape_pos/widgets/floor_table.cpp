/*
 * Draws a floor plan on a single widget and lets its tables be tapped. Tables and decorations are
 * plain objects, not widgets: the canvas owns them as children, paints them, finds them under the
 * mouse and lists the tables for screen readers. Child order is stacking order, so painting runs
 * forwards through the children and hit testing backwards. Sizes in floor units become pixels
 * through one scale and a snapping grid. A table keeps its fill, text lines and picture between
 * paints, and asks the canvas to repaint only its own place.
 */
#include "ui/general/landscape_pos/widgets/floor_table.h"

#include <cmath>
#include <utility>

#include <QAccessibleWidget>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "extensions/date_time_extension.h"
#include "ui/kit/icons.h"
#include "ui/kit/laid_out_line.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/floor_objects.h"
#include "utils/math_utils.h"

namespace floorplan {

namespace {
// Keeps a product that should be a half (5.25 / 10.5) from landing just under it.
constexpr double kEpsilon = 1e-9;

long long roundAway(double q)
{
    return std::llround(q + (q >= 0 ? kEpsilon : -kEpsilon));
}
}  // namespace

bool sameSetting(const FloorPlanSetting& a, const FloorPlanSetting& b)
{
    return a.duration == b.duration && a.seqNum == b.seqNum && a.time == b.time && a.waiter == b.waiter &&
           a.amountDue == b.amountDue;
}

// Takes the same share, 390 / 1536, off any screen height: 768 leaves 768 - 195 = 573.
double canvasHeight(double screenHeight)
{
    return screenHeight - 390.0 * screenHeight / 1536.0;
}

double floorScale(const FloorSection& section, double screenWidth, double canvas)
{
    // The smaller ratio wins, so the whole section fits: 1000 by 500 units on 1024 by 573 pixels
    // gives 1.024, not 1.146. A missing side counts as 0 and makes its ratio infinite, which
    // leaves the other one to decide.
    const double sx = screenWidth / section.width.value_or(0);
    const double sy = canvas / section.height.value_or(0);
    double scale = (!std::isnan(sx) && !std::isnan(sy) && sx < sy) ? sx : sy;
    // A section without a size of its own is drawn at its units.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    return scale;
}

long long gridSteps(double v, double scale)
{
    return roundAway(v * scale / gridStep(scale));
}

// Halves go up for positive lengths: 25 pixels at a step of 10 are 3 steps, 24 are 2.
long long stepsOf(double pixels, double step)
{
    return roundAway(pixels / step);
}

double snapped(double v, double scale)
{
    return double(gridSteps(v, scale)) * gridStep(scale);
}

// Position and size are snapped each on its own, so the right and bottom edges fall on the grid
// too. Tables and decorations both come through here, which keeps them aligned with each other; a
// missing value counts as 0.
QRectF drawnRect(std::optional<double> x, std::optional<double> y, std::optional<double> width,
                 std::optional<double> height, double scale)
{
    return QRectF(snapped(x.value_or(0), scale), snapped(y.value_or(0), scale), snapped(width.value_or(0), scale),
                  snapped(height.value_or(0), scale));
}

}  // namespace floorplan

void paintFloorObject(QPainter& p, const QRectF& box, std::optional<int> kind, std::optional<int> rotation)
{
    // The picture is fetched for the unrotated box and turned about its centre, so an oblong one
    // can reach outside the box after a quarter turn. Callers that must not spill over set a clip
    // or cut the image.
    const QPixmap image = floorobjects::image(floorobjects::assetName(kind), box.size().toSize());
    if (image.isNull()) return;
    p.save();
    p.translate(box.center());
    p.rotate(rotation.value_or(0));
    p.drawPixmap(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    p.restore();
}

namespace {

constexpr int kBadgeGlyph = 62413;

// What a reader is told of a table: the role, name, state, place and press of Qt's own button
// interface, as a child of its floor's interface (a table is no widget of its own).
class FloorTableAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit FloorTableAccessible(FloorTable* table) : m_table(table) {}

    // A reader may hold this interface after its table is gone, so the methods that reach into the
    // table ask here first; the guarded pointer turns null by itself.
    bool isValid() const override { return m_table && m_table->canvas(); }
    QObject* object() const override { return m_table; }
    QWindow* window() const override
    {
        const QWidget* top = isValid() ? m_table->canvas()->window() : nullptr;
        return top ? top->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return isValid() ? QAccessible::queryAccessibleInterface(m_table->canvas()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? m_table->accessibleName() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) return {};
        // The table's geometry is in canvas coordinates, while readers expect screen coordinates.
        const QRect place = m_table->geometry();
        return QRect(m_table->canvas()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) return s;
        if (!m_table->isVisible()) s.invisible = true;
        if (!m_table->isEnabled()) s.disabled = true;
        if (m_table->isDown()) s.pressed = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (isValid() && m_table->isEnabled()) return {pressAction()};
        return {};
    }
    void doAction(const QString& action) override
    {
        // Takes the same road as a tap. Whether the table is enabled is checked in `click`.
        if (isValid() && action == pressAction()) m_table->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<FloorTable> m_table;
};

// The floor's own interface, with its tables as its children, bottom to top.
class FloorCanvasAccessible : public QAccessibleWidget {
public:
    explicit FloorCanvasAccessible(FloorCanvas* canvas) : QAccessibleWidget(canvas) {}

    // Real child widgets come first and tables after them, and `child` and `indexOfChild` must use
    // the same offset: with 2 child widgets, the first table is child 2.
    int childCount() const override { return QAccessibleWidget::childCount() + int(canvas()->tables().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        const QList<FloorTable*> tables = canvas()->tables();
        return index - widgets < tables.size() ? QAccessible::queryAccessibleInterface(tables[index - widgets])
                                               : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (auto* table = child ? qobject_cast<FloorTable*>(child->object()) : nullptr) {
            const int at = int(canvas()->tables().indexOf(table));
            // A table of another floor is not in the list and gives -1.
            return at < 0 ? -1 : QAccessibleWidget::childCount() + at;
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (FloorTable* table = canvas()->tableAt(canvas()->mapFromGlobal(QPoint(x, y))))
            return QAccessible::queryAccessibleInterface(table);
        return QAccessibleWidget::childAt(x, y);
    }

private:
    FloorCanvas* canvas() const { return static_cast<FloorCanvas*>(widget()); }
};

// Returns null for anything else, so that Qt goes on to its other factories. Qt takes over the
// interface made here.
QAccessibleInterface* floorAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("FloorTable"))
        if (auto* table = qobject_cast<FloorTable*>(object)) return new FloorTableAccessible(table);
    if (className == QLatin1String("FloorCanvas"))
        if (auto* canvas = qobject_cast<FloorCanvas*>(object)) return new FloorCanvasAccessible(canvas);
    return nullptr;
}

void installFloorAccessible()
{
    // The static initialiser runs once however many floors are made, so the factory is not
    // installed twice; the comma gives the void call a value to store.
    static const bool installed = (QAccessible::installFactory(floorAccessible), true);
    Q_UNUSED(installed);
}

}  // namespace

QFont FloorTable::tileFont()
{
    QFont f;
    // Ten pixels on any screen: scaled with the floor it was 5 on a 1024 by 768 terminal.
    f.setPixelSize(std::max(1, kit::keptPixels(10)));
    f.setWeight(QFont::DemiBold);
    return f;
}

namespace {

// Whole minutes as hours and two-digit minutes: 75.5 gives "1:15" and 5 gives "0:05". A missing
// duration gives an empty text.
QString durationLine(const std::optional<double>& duration)
{
    if (!duration) return {};
    const double minutes = *duration;
    const long long hours = static_cast<long long>(std::floor(minutes / 60));
    const long long rest = static_cast<long long>(std::fmod(minutes, 60));
    return QString::number(hours) + QLatin1Char(':') + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

// A tile's box in its fill with the table's picture: the same for every table of one look and
// size, so it is drawn once and kept (a floor has a handful of looks for its many tables), found by
// a plain key rather than a text one.
struct LookKey {
    // The table's whole place, one pixel wider and higher than `box`.
    QSize widget;
    QRect box;
    QRgb fill = 0;
    std::optional<int> kind;
    std::optional<int> rotation;
    qreal ratio = 1;
    bool operator==(const LookKey&) const = default;
};

// Must cover no field that `==` ignores, or equal keys would hash apart. A missing rotation and 0
// share a hash, and `==` tells them apart.
size_t qHash(const LookKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.widget.width(), k.widget.height(), k.box.x(), k.box.y(), k.box.width(), k.box.height(),
                      k.fill, k.kind.value_or(-1), k.kind.has_value(), k.rotation.value_or(0), k.ratio);
}

// Beyond this many kept looks the store starts again: a floor has a few dozen.
constexpr qsizetype kKeptLooks = 256;

QPixmap tileLook(const LookKey& k)
{
    static QHash<LookKey, QPixmap> kept;
    if (auto it = kept.constFind(k); it != kept.constEnd()) return *it;
    // Drops only the store's hold on the pixmaps: a table's own copy shares the data and stays
    // good.
    if (kept.size() >= kKeptLooks) kept.clear();
    // Sized in device pixels but drawn on in logical ones: a 100 by 60 place at ratio 2 makes a
    // 200 by 120 image. The ratio has to be set before the painter opens, and the fill is needed
    // because a new image's pixels are uninitialised.
    QImage look(k.widget * k.ratio, QImage::Format_ARGB32_Premultiplied);
    look.setDevicePixelRatio(k.ratio);
    look.fill(kit::transparent);
    {
        // The block ends the painter before the image is moved into the pixmap.
        QPainter p(&look);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(k.fill));
        p.drawRoundedRect(k.box, 5, 5);
        paintFloorObject(p, QRectF(k.box).adjusted(5, 5, -5, -5), k.kind, k.rotation);
    }
    return *kept.insert(k, QPixmap::fromImage(std::move(look)));
}

}  // namespace

// ---- a table ----

FloorTable::FloorTable(std::shared_ptr<FloorSectionTable> table, double scale, FloorPlanSetting setting,
                       std::function<void(const FloorSectionTable&)> onTableClicked, FloorCanvas* canvas)
    : QObject(canvas),
      m_canvas(canvas),
      m_table(std::move(table)),
      m_setting(setting),
      m_onClicked(std::move(onTableClicked))
{
    setObjectName(objectNameFor(m_table->name.value_or(QString())));
    // Kept unrounded, because `takeLive` compares later records with it.
    m_rect = floorplan::drawnRect(m_table->x, m_table->y, m_table->width, m_table->height, scale);
    const QRect box = m_rect.toRect();
    // One pixel beyond the top and right edges for the QR badge.
    m_place = box.adjusted(0, -1, 1, 0);
    // The tile within `m_place`, hence the 1 from the top: a box at (100, 50) of 80 by 60 gives a
    // place at (100, 49) of 81 by 61.
    m_box = QRect(0, 1, box.width(), box.height());
    follow();
    // The badge's opacity swings from 0.35 to 1 and back every 1.6 seconds for as long as the
    // table lives, each step repainting the table's place. `takeLive` reads the mere presence of
    // the animation as "this tile has a badge".
    if (showsQrBadge(*m_table)) {
        m_badge = new QVariantAnimation(this);
        m_badge->setStartValue(0.35);
        m_badge->setKeyValueAt(0.5, 1.0);
        m_badge->setEndValue(0.35);
        m_badge->setDuration(1600);
        m_badge->setLoopCount(-1);
        connect(m_badge, &QVariantAnimation::valueChanged, this, [this] { changed(); });
        m_badge->start();
    }
}

FloorTable::~FloorTable() = default;

// The search goes through all levels below `root`, so several floors may hold a table of this
// name. A visible one is preferred, and otherwise the first found is returned.
FloorTable* FloorTable::named(const QObject* root, const QString& objectName)
{
    if (!root) return nullptr;
    FloorTable* found = nullptr;
    for (FloorTable* table : root->findChildren<FloorTable*>(objectName)) {
        if (table->isVisible()) return table;
        if (!found) found = table;
    }
    return found;
}

bool FloorTable::isVisible() const
{
    // A table is shown exactly when its canvas is; it has no hiding of its own.
    return m_canvas->isVisible();
}

void FloorTable::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // A disabled table lets go of a press, as a button does.
    if (!enabled) m_down = false;
}

void FloorTable::setAccessibleName(const QString& name)
{
    if (name == m_accessibleName) return;
    m_accessibleName = name;
    // There is no widget to tell readers of the new name, so the event is sent by hand.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// A handler may delete the table, so the guard is asked again before each further step. The press
// is let go first, so that handlers find the table up.
void FloorTable::click()
{
    if (!m_enabled) return;
    m_down = false;
    const QPointer<FloorTable> alive(this);
    emit released();
    if (alive) emit clicked();
    if (alive && m_onClicked) m_onClicked(*m_table);
}

// The order here is the order on the tile. A free table stops after its name; for others, a line
// that is switched on but has no value stays as an empty line, and a missing amount is shown as 0.
// Three guests at "T4" give "T4 (3)".
QStringList FloorTable::lines(const FloorSectionTable& t, const FloorPlanSetting& setting)
{
    QStringList out;
    if (t.customerName && !t.customerName->isEmpty()) out << *t.customerName;
    QString name = t.name.value_or(QString());
    if (t.guests.value_or(0) >= 1) name += QStringLiteral(" (") + QString::number(*t.guests) + QLatin1Char(')');
    out << name;
    if (t.tableStatus.value_or(QString()) == QLatin1String("available")) return out;
    if (setting.duration) out << durationLine(t.duration);
    if (setting.seqNum) out << t.orderNumber.value_or(QString());
    if (setting.time)
        out << (t.seatTime ? DateTimeExtension::format(t.seatTime->toLocal(), QStringLiteral("h:mm a")) : QString());
    if (setting.waiter) out << t.server.value_or(QString());
    if (setting.amountDue) out << MathUtils::currencyFormat(t.orderTotal.value_or(0));
    return out;
}

// No colour means a free table, which `paintOn` fills with the theme's primary colour.
std::optional<QColor> FloorTable::fillFor(const FloorSectionTable& t)
{
    const QString status = t.tableStatus.value_or(QString());
    if (status.isEmpty() || status == QLatin1String("available")) return std::nullopt;
    // A status outside the table of colours is drawn as a free table.
    return floorobjects::statusColour(status);
}

bool FloorTable::blackText(const FloorSectionTable& t)
{
    return t.tableStatus.value_or(QString()) == QLatin1String("seated");
}

bool FloorTable::showsQrBadge(const FloorSectionTable& t)
{
    return t.hasQROrder.value_or(false) && t.tableStatus.value_or(QString()) == QLatin1String("seated");
}

void FloorTable::setSetting(const FloorPlanSetting& setting)
{
    // An unchanged setting costs neither new lines nor a repaint.
    if (floorplan::sameSetting(setting, m_setting)) return;
    m_setting = setting;
    follow();
    changed();
}

// Takes over a newer record without a new tile. False means the change touches something settled
// at construction (object name, picture, badge or place); the table is then left as it was and
// needs replacing. On true no repaint is asked for: `looksOtherwise` tells the caller whether one
// is due.
bool FloorTable::takeLive(std::shared_ptr<FloorSectionTable> table, double scale, bool* looksOtherwise)
{
    if (!table || table->id != m_table->id || table->name != m_table->name ||
        table->sectionObjectId != m_table->sectionObjectId || table->rotation != m_table->rotation ||
        showsQrBadge(*table) != (m_badge != nullptr))
        return false;
    if (floorplan::drawnRect(table->x, table->y, table->width, table->height, scale) != m_rect) return false;
    // Read before the record is replaced. The text colour comes straight from the status, so
    // neither the fill nor the lines would show its change.
    const bool black = blackText(*m_table);
    m_table = std::move(table);
    const bool shown = follow();
    if (looksOtherwise) *looksOtherwise = shown || black != blackText(*m_table);
    return true;
}

// Brings the kept fill and lines up to date with the record and setting, and answers whether
// either changed. It must run after each change of `m_table` or `m_setting`, since painting uses
// the kept values.
bool FloorTable::follow()
{
    std::optional<QColor> fill = fillFor(*m_table);
    bool otherwise = fill != m_fill;
    m_fill = std::move(fill);
    QStringList shown = lines(*m_table, m_setting);
    if (shown == m_lines && m_clipped) return otherwise;
    otherwise = otherwise || shown != m_lines;
    m_lines = std::move(shown);
    // New lines have to be measured again; that needs a painter, so it waits for the next paint.
    m_clipped.reset();
    return otherwise;
}

void FloorTable::changed()
{
    m_canvas->update(m_place);
}

// Expects a painter in canvas coordinates that already carries the tile font, whose pixel size is
// used as the line height. The painter is shared by all tables, so what is changed here for one
// table alone (offset, clip, opacity) is put back by hand.
void FloorTable::paintOn(QPainter& p)
{
    const QPoint at = m_place.topLeft();
    const qreal ratio = p.device()->devicePixelRatioF();
    const QColor fill = m_fill.value_or(currentTheme().primary);
    // The look is found again only when what it shows changed, not on every paint.
    const Look look{fill.rgba(), ratio};
    // Only fill and ratio are compared: size, picture and rotation are fixed for a table's life,
    // because `takeLive` refuses a record that changes them.
    if (m_look.isNull() || !(look == m_lookOf)) {
        m_look = tileLook({m_place.size(), m_box, look.fill, m_table->sectionObjectId, m_table->rotation, ratio});
        m_lookOf = look;
    }
    p.translate(at);
    // Within its own place, as a widget painting itself is: a long name or the badge's edge stays
    // off its neighbours.
    if (!m_clipped) {
        // Lines that come near the tile's edges are cut at them, as the tile's own widget would cut
        // them; the many that do not are painted without a clip.
        const int line = p.font().pixelSize();
        // Leaves half a line free on either side: a place 81 wide with a 10 pixel font has room
        // for 71. By height, a box of 60 holds five such lines without a clip, and a sixth brings
        // it on.
        const qreal room = m_place.width() - line;
        bool near = (int(m_lines.size()) + 1) * line > m_box.height();
        for (const QString& text : std::as_const(m_lines)) near = near || kit::lineAdvance(p, text) > room;
        m_clipped = near;
    }
    const bool clipped = *m_clipped || m_badge;
    if (clipped) p.setClipRect(QRect(QPoint(0, 0), m_place.size()));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawPixmap(0, 0, m_look);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(blackText(*m_table) ? kit::black : kit::white);
    const int lineHeight = p.font().pixelSize();
    const int total = lineHeight * int(m_lines.size());
    // Centres the block of lines as a whole: three 10 pixel lines in a box 60 high start at 1 +
    // (60 - 30) / 2 = 16.
    int y = m_box.top() + (m_box.height() - total) / 2;
    for (const QString& line : m_lines) {
        kit::drawLine(p, QRect(m_box.left(), y, m_box.width(), lineHeight), Qt::AlignCenter | Qt::TextDontClip, line);
        y += lineHeight;
    }
    if (m_badge) {
        const int glyph = std::max(1, qRound(kit::spf(15)));
        const int pad = qRound(kit::spf(5));
        // With a glyph of 15 and padding of 5 the circle is 25 across, set in the top right
        // corner: at 56 in a place 81 wide.
        const int side = glyph + 2 * pad;
        const QRectF circle(m_place.width() - side, 0, side, side);
        p.setOpacity(m_badge->currentValue().toDouble());
        p.setBrush(kit::red);
        p.drawEllipse(circle);
        p.drawPixmap(QPointF(circle.left() + pad, circle.top() + pad), icons::korGlyph(kBadgeGlyph, glyph, kit::white));
        // Without this the tables painted next would be see-through as well.
        p.setOpacity(1);
    }
    if (clipped) p.setClipping(false);
    p.translate(-at);
}

void paintFloorTables(QPainter& p, const QObject* floor, const QRect& exposed)
{
    // Set once for all of them: setting a font resolves it anew.
    if (const QFont font = FloorTable::tileFont(); p.font() != font) p.setFont(font);
    // Forwards through the children, so a later table covers an earlier one where they overlap.
    for (QObject* child : floor->children())
        if (auto* tile = qobject_cast<FloorTable*>(child); tile && tile->geometry().intersects(exposed))
            tile->paintOn(p);
}

// ---- the floor ----

FloorCanvas::FloorCanvas(std::optional<QColor> colour, QWidget* parent) : QWidget(parent), m_colour(colour)
{
    // Done before this canvas can be asked for its interface, which Qt would otherwise make as a
    // plain widget's.
    installFloorAccessible();
    setObjectName(QStringLiteral("FloorPlanCanvas"));
    // It covers its place whole: what lies under it (the panel, the page) is not painted.
    if (m_colour && m_colour->alpha() == 255) setAttribute(Qt::WA_OpaquePaintEvent);
    // The tiles' font, for the painter the tables share.
    setFont(FloorTable::tileFont());
}

// Direct children in stacking order, lowest first; the accessible child indexes count on this
// order.
QList<FloorTable*> FloorCanvas::tables() const
{
    QList<FloorTable*> out;
    for (QObject* child : children())
        if (auto* table = qobject_cast<FloorTable*>(child)) out.append(table);
    return out;
}

FloorTable* FloorCanvas::tableAt(const QPoint& point) const
{
    const QObjectList& all = children();
    // Backwards, so that of overlapping tables the one painted on top gets the tap.
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (auto* table = qobject_cast<FloorTable*>(*it); table && table->geometry().contains(point)) return table;
    return nullptr;
}

void FloorCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (m_colour) p.fillRect(rect(), *m_colour);
    // Decorations go first and so lie under the tables, whatever the order in which the children
    // were made.
    paintFloorDecorations(p, this, event->rect());
    paintFloorTables(p, this, event->rect());
}

void FloorCanvas::mousePressEvent(QMouseEvent* event)
{
    FloorTable* table = event->button() == Qt::LeftButton ? tableAt(event->position().toPoint()) : nullptr;
    // Off the tables, or on a disabled one, the press goes on to what lies under the floor.
    if (!table || !table->isEnabled()) {
        event->ignore();
        return;
    }
    m_pressed = table;
    table->setDown(true);
    // Comes last, as a handler may delete the table.
    emit table->pressed();
}

void FloorCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    // Held down only while over its own place; a press that comes back is still a tap.
    m_pressed->setDown(m_pressed->isEnabled() && m_pressed->geometry().contains(event->position().toPoint()));
}

void FloorCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the click, whose handlers may delete the table or close the page; nothing of
    // the canvas is touched after `click` returns.
    const QPointer<FloorTable> table = std::exchange(m_pressed, nullptr);
    if (!table || event->button() != Qt::LeftButton) {
        // Another button was released: the left press is put back and goes on.
        if (table) m_pressed = table;
        event->ignore();
        return;
    }
    // The place alone is not enough: a table disabled while held has let go of its press and must
    // not click.
    if (table->isDown() && table->geometry().contains(event->position().toPoint())) {
        table->click();
        return;
    }
    // Released away from where it was pressed: no tap.
    table->setDown(false);
    event->ignore();
}

// ---- a decoration ----

FloorDecoration::FloorDecoration(FloorSectionDecoration decoration, double scale, QObject* parent)
    : QObject(parent), m_decoration(std::move(decoration))
{
    // The same snapping as for tables, so both meet on one grid.
    m_rect = floorplan::drawnRect(m_decoration.x, m_decoration.y, m_decoration.width, m_decoration.height, scale);
}

void FloorDecoration::paint(QPainter& p) const
{
    // Drawn as a widget in that place would draw itself.
    const QRect place = this->place();
    if (place.isEmpty()) return;
    const QRect local(QPoint(0, 0), place.size());
    p.save();
    p.translate(place.topLeft());
    // Cuts off what a rotated picture would put outside its place, and keeps any clip the painter
    // already had.
    p.setClipRect(local, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    if (floorobjects::isColourBox(m_decoration.sectionObjectId)) {
        // A box without a colour of its own draws nothing.
        if (const std::optional<QColor> fill = floorobjects::hexColour(m_decoration.color.value_or(QString()))) {
            p.setPen(Qt::NoPen);
            p.setBrush(*fill);
            p.drawRoundedRect(local, 5, 5);
        }
    } else {
        paintFloorObject(p, QRectF(local), m_decoration.sectionObjectId, m_decoration.rotation);
    }
    p.restore();
}

void paintFloorDecorations(QPainter& p, const QObject* floor, const QRect& exposed)
{
    // Direct children in the order they were made, so later decorations lie over earlier ones;
    // those outside the exposed part are skipped.
    for (const FloorDecoration* decoration : floor->findChildren<FloorDecoration*>(Qt::FindDirectChildrenOnly))
        if (decoration->place().intersects(exposed)) decoration->paint(p);
}
