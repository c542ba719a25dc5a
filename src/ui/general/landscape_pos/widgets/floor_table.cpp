#include "ui/general/landscape_pos/widgets/floor_table.h"

#include <cmath>
#include <utility>

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QVariantAnimation>

#include "extensions/date_time_extension.h"
#include "ui/kit/cached_picture.h"
#include "ui/kit/icons.h"
#include "ui/kit/laid_out_line.h"
#include "ui/kit/palette.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/floor_objects.h"
#include "utils/math_utils.h"
#include "ui/kit/scale.h"

namespace floorplan {

namespace {
// Keeps a product that should be a half (5.25 / 10.5) from landing just under it.
constexpr double kEpsilon = 1e-9;

long long roundAway(double q) { return std::llround(q + (q >= 0 ? kEpsilon : -kEpsilon)); }
}  // namespace

bool sameSetting(const FloorPlanSetting& a, const FloorPlanSetting& b)
{
    return a.duration == b.duration && a.seqNum == b.seqNum && a.time == b.time && a.waiter == b.waiter &&
           a.amountDue == b.amountDue;
}

double canvasHeight(double screenHeight) { return screenHeight - 390.0 * screenHeight / 1536.0; }

double floorScale(const FloorSection& section, double screenWidth, double canvas)
{
    const double sx = screenWidth / section.width.value_or(0);
    const double sy = canvas / section.height.value_or(0);
    double scale = (!std::isnan(sx) && !std::isnan(sy) && sx < sy) ? sx : sy;
    // A section without a size of its own is drawn at its units.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    return scale;
}

long long gridSteps(double v, double scale) { return roundAway(v * scale / gridStep(scale)); }

long long stepsOf(double pixels, double step) { return roundAway(pixels / step); }

double snapped(double v, double scale) { return double(gridSteps(v, scale)) * gridStep(scale); }

QRectF drawnRect(std::optional<double> x, std::optional<double> y, std::optional<double> width,
                 std::optional<double> height, double scale)
{
    return QRectF(snapped(x.value_or(0), scale), snapped(y.value_or(0), scale), snapped(width.value_or(0), scale),
                  snapped(height.value_or(0), scale));
}

}  // namespace floorplan

void paintFloorObject(QPainter& p, const QRectF& box, std::optional<int> kind, std::optional<int> rotation)
{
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

QFont tileFont()
{
    QFont f;
    f.setPixelSize(std::max(1, qRound(kit::spf(10))));
    f.setWeight(QFont::DemiBold);
    return f;
}

QString durationLine(const std::optional<double>& duration)
{
    if (!duration) return {};
    const double minutes = *duration;
    const long long hours = static_cast<long long>(std::floor(minutes / 60));
    const long long rest = static_cast<long long>(std::fmod(minutes, 60));
    return QString::number(hours) + QLatin1Char(':') + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

// A tile's box in its fill with the table's picture: the same for every table of one look and
// size, so it is drawn once and kept (a floor has a handful of looks for its many tables).
QPixmap tileLook(const QSize& widget, const QRect& box, const QColor& fill, std::optional<int> kind,
                 std::optional<int> rotation, qreal ratio)
{
    // Numbers appended, not arg(): the key is made for every tile of every paint.
    QString key = QStringLiteral("floorTile");
    for (qint64 n : {qint64(widget.width()), qint64(widget.height()), qint64(box.x()), qint64(box.y()),
                     qint64(box.width()), qint64(box.height()), qint64(fill.rgba()), qint64(kind.value_or(-1)),
                     qint64(rotation.value_or(0))}) {
        key += QLatin1Char('|');
        key += QString::number(n);
    }
    key += QLatin1Char('|');
    key += QString::number(ratio);
    return kit::cachedPicture(key, widget, ratio, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 5, 5);
        paintFloorObject(p, QRectF(box).adjusted(5, 5, -5, -5), kind, rotation);
    });
}

}  // namespace

// ---- a table ----

FloorTable::FloorTable(std::shared_ptr<FloorSectionTable> table, double scale, FloorPlanSetting setting,
                       std::function<void(const FloorSectionTable&)> onTableClicked, QWidget* parent)
    : QAbstractButton(parent), m_table(std::move(table)), m_setting(setting)
{
    setObjectName(objectNameFor(m_table->name.value_or(QString())));
    setFocusPolicy(Qt::NoFocus);
    m_rect = floorplan::drawnRect(m_table->x, m_table->y, m_table->width, m_table->height, scale);
    const QRect box = m_rect.toRect();
    // One pixel beyond the top and right edges for the QR badge.
    setGeometry(box.adjusted(0, -1, 1, 0));
    m_box = QRect(0, 1, box.width(), box.height());
    setFont(tileFont());
    if (showsQrBadge(*m_table)) {
        m_badge = new QVariantAnimation(this);
        m_badge->setStartValue(0.35);
        m_badge->setKeyValueAt(0.5, 1.0);
        m_badge->setEndValue(0.35);
        m_badge->setDuration(1600);
        m_badge->setLoopCount(-1);
        connect(m_badge, &QVariantAnimation::valueChanged, this, [this] { update(); });
        m_badge->start();
    }
    if (onTableClicked)
        connect(this, &QAbstractButton::clicked, this,
                [this, onTableClicked = std::move(onTableClicked)] { onTableClicked(*m_table); });
}

FloorTable::~FloorTable() = default;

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

std::optional<QColor> FloorTable::fillFor(const FloorSectionTable& t)
{
    const QString status = t.tableStatus.value_or(QString());
    if (status.isEmpty() || status == QLatin1String("available")) return std::nullopt;
    // A status outside the table of colours is drawn as a free table.
    return floorobjects::statusColour(status);
}

bool FloorTable::blackText(const FloorSectionTable& t) { return t.tableStatus.value_or(QString()) == QLatin1String("seated"); }

bool FloorTable::showsQrBadge(const FloorSectionTable& t)
{
    return t.hasQROrder.value_or(false) && t.tableStatus.value_or(QString()) == QLatin1String("seated");
}

void FloorTable::setSetting(const FloorPlanSetting& setting)
{
    if (floorplan::sameSetting(setting, m_setting)) return;
    m_setting = setting;
    update();
}

bool FloorTable::takeLive(std::shared_ptr<FloorSectionTable> table, double scale)
{
    if (!table || table->id != m_table->id || table->name != m_table->name ||
        table->sectionObjectId != m_table->sectionObjectId || table->rotation != m_table->rotation ||
        showsQrBadge(*table) != (m_badge != nullptr))
        return false;
    if (floorplan::drawnRect(table->x, table->y, table->width, table->height, scale) != m_rect) return false;
    m_table = std::move(table);
    update();
    return true;
}

void FloorTable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0,
                 tileLook(size(), m_box, fillFor(*m_table).value_or(currentTheme().primary), m_table->sectionObjectId,
                          m_table->rotation, devicePixelRatioF()));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QStringList shown = lines(*m_table, m_setting);
    p.setFont(font());
    p.setPen(blackText(*m_table) ? kit::black : kit::white);
    const int lineHeight = font().pixelSize();
    const int total = lineHeight * int(shown.size());
    int y = m_box.top() + (m_box.height() - total) / 2;
    for (const QString& line : shown) {
        kit::drawLine(p, QRect(m_box.left(), y, m_box.width(), lineHeight), Qt::AlignCenter | Qt::TextDontClip, line);
        y += lineHeight;
    }
    if (m_badge) {
        const int glyph = std::max(1, qRound(kit::spf(15)));
        const int pad = qRound(kit::spf(5));
        const int side = glyph + 2 * pad;
        const QRectF circle(width() - side, 0, side, side);
        p.setOpacity(m_badge->currentValue().toDouble());
        p.setBrush(kit::red);
        p.drawEllipse(circle);
        p.drawPixmap(QPointF(circle.left() + pad, circle.top() + pad), icons::korGlyph(kBadgeGlyph, glyph, kit::white));
        p.setOpacity(1);
    }
}

// ---- a decoration ----

FloorDecoration::FloorDecoration(FloorSectionDecoration decoration, double scale, QObject* parent)
    : QObject(parent), m_decoration(std::move(decoration))
{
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
    for (const FloorDecoration* decoration : floor->findChildren<FloorDecoration*>(Qt::FindDirectChildrenOnly))
        if (decoration->place().intersects(exposed)) decoration->paint(p);
}
