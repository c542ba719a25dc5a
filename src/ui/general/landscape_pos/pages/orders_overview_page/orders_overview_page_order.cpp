/*
 * Paints one order as a tile and keeps a list of such tiles in step with the rows to show. The
 * constructor and setInputs() both end in apply(), which works out the fact rows, sizes the face
 * and adds or drops the "Mark Ready" button; OrderTileFace then only paints what apply() left in
 * m_in and m_rows. showRows() hands existing tiles new orders before it makes more, so callbacks
 * look up the order id at the moment of the tap. The static helpers hold the mapping from order
 * data to colours, labels and rows.
 */
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page_order.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPushButton>
#include <QVBoxLayout>

#include "constants/order_constants.h"
#include "extensions/date_time_extension.h"
#include "models/orvo/data/data.h"
#include "services/http/api_service/order_api/order_api.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"
#include "ui/kit/cached_picture.h"
#include "ui/kit/icons.h"
#include "ui/kit/laid_out_line.h"
#include "ui/kit/order_list_colours.h"
#include "ui/kit/page.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

constexpr double kWidth = 165;
constexpr double kStripHeight = 34;
// Unlike the strip, the button's height is not multiplied by the tile's factor.
constexpr double kMarkReadyHeight = 32;

// The order-type texts of the display formats' type ids.
QString orderTypeOfId(int id)
{
    // These texts become the keys of DisplayFormatSets, and rowsFor() looks them up with the
    // order's orderType, so they have to match it exactly, down to the space in "to go".
    switch (id) {
        case 1:
            return QStringLiteral("delivery");
        case 2:
            return QStringLiteral("pickup");
        case 3:
            return QStringLiteral("to go");
        case 4:
            return QStringLiteral("bar");
        case 5:
            return QStringLiteral("stay");
        case 6:
            return QStringLiteral("sale");
        default:
            return {};  // not a valid order type: such an entry enables nothing
    }
}

double rowHeightFor(double textSize)
{
    // Text of 16 gets a row of 27.2 units. sizeHint() and paintEvent() both go through here, so
    // the face stays as tall as the rows it draws.
    return textSize * 1.7;
}

}  // namespace

// The tile itself: one button that paints the strip and the rows.
class OrderTileFace : public QAbstractButton {
public:
    explicit OrderTileFace(OrdersOverviewPageOrder* tile) : QAbstractButton(tile), m_tile(tile)
    {
        setCursor(Qt::PointingHandCursor);
        // A tap leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override
    {
        const auto& in = m_tile->m_in;
        // Strip, gap of 8, rows, bottom margin of 6: with factor 1, text of 16 and three rows that
        // is 34 + 8 + 81.6 + 6 = 129.6 units. paintEvent() uses the same strip height, gap and row
        // height, so a change to one belongs in both.
        const double h = kStripHeight * in.factor + 8 + m_tile->m_rows.size() * rowHeightFor(in.rowTextSize) + 6;
        return {kit::w(kWidth * in.factor), kit::sp(h)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& in = m_tile->m_in;
        const SimpleOrder& o = in.order;
        const QColor status = OrdersOverviewPageOrder::_getColorFromStatus(orderStatusOf(o));
        // The outline is drawn with a pen 2 wide, half of it outside the path; the inset of 1
        // keeps it from being cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const double f = in.factor;
        const QRectF strip(box.left(), box.top(), box.width(), kit::sp(kStripHeight * f));
        QPainter p(this);
        p.drawPixmap(0, 0, frame(status, strip.height()));
        p.setRenderHint(QPainter::Antialiasing);
        const QFont stripFont = panelFont(16 * f, QFont::Bold);
        p.setFont(stripFont);
        p.setPen(kit::white);
        const QRectF stripText = strip.adjusted(kit::sp(6), 0, -kit::sp(6), 0);
        kit::drawLine(p, stripText, Qt::AlignCenter, OrdersOverviewPageOrder::typeLabel(o));
        const int glyphSize = kit::sp(20 * f);
        // The right end of the space still free in the strip. The car takes its glyph and a gap of
        // 4 from it, and the table name then ends at what is left, so the two never overlap.
        double right = stripText.right();
        if (o.showCar()) {
            const QPixmap car = icons::korGlyph(0xF321, glyphSize, kit::white);
            right -= glyphSize;
            p.drawPixmap(QPointF(right, strip.center().y() - glyphSize / 2.0), car);
            right -= kit::sp(4);
        }
        const QString table = o.tableName.value_or(QString());
        if (!table.isEmpty())
            kit::drawLine(p, QRectF(stripText.left(), strip.top(), right - stripText.left(), strip.height()),
                          Qt::AlignRight | Qt::AlignVCenter, table);
        if (o.origin == QLatin1String("Online Order")) {
            const QPixmap mark = icons::korGlyph(OrdersOverviewPageOrder::_getOriginPlatformIcon(o.originPlatform),
                                                 glyphSize, kit::white);
            p.drawPixmap(QPointF(stripText.left(), strip.center().y() - glyphSize / 2.0), mark);
        }

        const QFont rowFont = panelFont(in.rowTextSize, QFont::Normal);
        p.setFont(rowFont);
        p.setPen(kit::black);
        const double rowHeight = kit::sp(rowHeightFor(in.rowTextSize));
        const int iconSize = kit::sp(in.rowTextSize);
        double y = strip.bottom() + kit::sp(8);
        const QFontMetrics metrics(rowFont);
        for (const auto& row : m_tile->m_rows) {
            const QRectF line(box.left() + kit::sp(8), y, box.width() - kit::sp(16), rowHeight);
            p.drawPixmap(QPointF(line.left(), line.center().y() - iconSize / 2.0),
                         icons::korGlyph(row.glyph, iconSize, kit::black));
            const QRectF textBox = line.adjusted(iconSize + kit::sp(8), 0, 0, 0);
            kit::drawElidedLine(p, textBox, Qt::AlignLeft | Qt::AlignVCenter, row.text, metrics, int(textBox.width()));
            y += rowHeight;
        }
    }

private:
    // The outline, the ground and the status strip: the same for every tile of one status and
    // size, so drawn once and kept.
    QPixmap frame(const QColor& status, double stripHeight) const
    {
        const qreal ratio = devicePixelRatioF();
        // The key carries what the picture depends on: size, status colour, pressed state, strip
        // height and pixel ratio. Anything new that changes the drawing has to join it, or a tile
        // would be given a picture drawn for another state.
        QString key = QStringLiteral("orderTile");
        for (qint64 n : {qint64(width()), qint64(height()), qint64(status.rgba()), qint64(isDown())}) {
            key += QLatin1Char('|');
            key += QString::number(n);
        }
        for (qreal n : {stripHeight, ratio}) {
            key += QLatin1Char('|');
            key += QString::number(n);
        }
        return kit::cachedPicture(key, size(), ratio, [&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
            const double radius = kit::r(8);
            // Square corners at the top, where the strip fills the full width, and rounded ones at
            // the bottom, with the box corner as the control point of each curve.
            QPainterPath outline;
            outline.moveTo(box.topLeft());
            outline.lineTo(box.topRight());
            outline.lineTo(box.right(), box.bottom() - radius);
            outline.quadTo(box.bottomRight(), QPointF(box.right() - radius, box.bottom()));
            outline.lineTo(box.left() + radius, box.bottom());
            outline.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - radius));
            outline.closeSubpath();
            p.fillPath(outline, isDown() ? kit::grey200 : kit::white);
            p.setPen(QPen(status, 2));
            p.drawPath(outline);
            // Filled last, so the strip covers the ground and the outline's inner edge at the top.
            p.fillRect(QRectF(box.left(), box.top(), box.width(), stripHeight), status);
        });
    }

    OrdersOverviewPageOrder* m_tile;
};

OrdersOverviewPageOrder::OrdersOverviewPageOrder(Inputs inputs, QWidget* parent)
    : QWidget(parent), m_in(std::move(inputs))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::sp(4));
    // The face has to exist before apply(), which names and sizes it.
    m_face = new OrderTileFace(this);
    connect(m_face, &QAbstractButton::clicked, this, [this] {
        // The id is read when the tap comes, not captured: after setInputs() the same connection
        // reports the new order.
        if (m_in.onTap) m_in.onTap(m_in.order.id);
    });
    column->addWidget(m_face);
    apply();
}

void OrdersOverviewPageOrder::setInputs(Inputs inputs)
{
    m_in = std::move(inputs);
    apply();
    // A new order often needs the same size, and then setFixedSize() alone causes no repaint.
    m_face->update();
}

void OrdersOverviewPageOrder::apply()
{
    const QString& id = m_in.order.id;
    setObjectName(QStringLiteral("OrdersOverviewTile-") + id);
    // The formats pointer is read only here and the resulting rows are kept, so painting does not
    // touch it. Without formats the tile is just its strip.
    m_rows = m_in.formats ? rowsFor(m_in.order, *m_in.formats) : QList<Row>();
    m_face->setObjectName(QStringLiteral("PreviewOrder-") + id);
    // The height follows from the number of rows, so this comes after m_rows is set and before the
    // button below takes the face's width.
    m_face->setFixedSize(m_face->sizeHint());
    if (m_in.canMarkReady && !m_markReady) {
        m_markReady = new QPushButton(Translator::tr(QStringLiteral("Mark Ready")), this);
        setKind(m_markReady, "lightOutlineButton");
        setTextSize(m_markReady, 14, QFont::Bold);
        connect(m_markReady, &QPushButton::clicked, this, [this] {
            if (m_in.onMarkReady) m_in.onMarkReady(m_in.order.id);
        });
        static_cast<QVBoxLayout*>(layout())->addWidget(m_markReady);
    } else if (!m_in.canMarkReady && m_markReady) {
        // It may be the one being tapped: it goes later.
        m_markReady->hide();
        // The button lives on until the event loop deletes it; without a name, a lookup for
        // "MarkReady-" and the id cannot find it. The cleared pointer lets a later apply() make a
        // new one.
        m_markReady->setObjectName(QString());
        m_markReady->deleteLater();
        m_markReady = nullptr;
    }
    if (m_markReady) {
        m_markReady->setObjectName(QStringLiteral("MarkReady-") + id);
        m_markReady->setFixedSize(m_face->width(), kit::sp(kMarkReadyHeight));
    }
    // The tile never stretches: its size is the face plus, with the button, its height and the
    // column's spacing of 4.
    setFixedSize(sizeHint());
}

void OrdersOverviewPageOrder::showRows(QList<OrdersOverviewPageOrder*>& tiles, const QList<SimpleOrder>& rows,
                                       qsizetype kept, QWidget* parent,
                                       const std::function<Inputs(const SimpleOrder&)>& inputsFor)
{
    while (tiles.size() > rows.size()) {
        // It may be the one being tapped: it goes later, nameless so no lookup finds it.
        auto* t = tiles.takeLast();
        t->hide();
        t->setObjectName(QString());
        for (QObject* child : t->findChildren<QObject*>()) child->setObjectName(QString());
        t->deleteLater();
    }
    // With 25 tiles, 50 rows and kept at 25, the first 25 are left alone and 25 are made. With
    // kept at 0 each existing tile is given its row again. The minimum covers a kept larger than
    // the number of tiles left.
    for (qsizetype i = std::min(kept, tiles.size()); i < rows.size(); ++i) {
        if (i < tiles.size()) {
            tiles[i]->setInputs(inputsFor(rows[i]));
            continue;
        }
        auto* tile = new OrdersOverviewPageOrder(inputsFor(rows[i]), parent);
        // A child added to a parent that is already visible stays hidden until it is shown.
        tile->show();
        tiles.append(tile);
    }
}

QSize OrdersOverviewPageOrder::sizeHint() const
{
    QSize s = m_face->sizeHint();
    if (m_markReady) s.rheight() += kit::sp(4) + kit::sp(kMarkReadyHeight);
    return s;
}

DisplayFormatSets OrdersOverviewPageOrder::formatSets(const Data* data)
{
    DisplayFormatSets sets;
    // Without store data or display settings the result is empty, and the tiles then have no fact
    // rows.
    if (!data || !data->posDisplaySetting) return sets;
    for (const auto& f : data->posDisplaySetting->orderDetailDisplayFormats) {
        const QString type = orderTypeOfId(f.orderTypeId);
        // Several entries for one type gather in one set, so a repeated format id counts once.
        if (!type.isEmpty()) sets[type].insert(f.orderDetailDisplayFormatId);
    }
    return sets;
}

bool OrdersOverviewPageOrder::_isFormatEnabled(const DisplayFormatSets& formats, const QString& orderType, int formatId)
{
    const auto it = formats.constFind(orderType);
    return it != formats.constEnd() && it->contains(formatId);
}

int OrdersOverviewPageOrder::_getOriginPlatformIcon(const std::optional<QString>& originPlatform)
{
    return int(OrderConstants::getPlatformIconValue(originPlatform.value_or(QString())));
}

QColor OrdersOverviewPageOrder::_getColorFromStatus(OrderStatus status)
{
    switch (status) {
        case OrderStatus::Open:
            return kit::orderOpen;
        case OrderStatus::Paid:
            return kit::orderClosed;
        case OrderStatus::Void:
            return kit::orderVoid;
        case OrderStatus::Combined:
            return kit::orderCombined;
        // Statuses without a colour of their own share this one.
        default:
            return kit::orderOther;
    }
}

QString OrdersOverviewPageOrder::typeLabel(const SimpleOrder& order)
{
    return OrderConstants::translateOrderType(order.orderType, !order.tableName.value_or(QString()).isEmpty());
}

QList<OrdersOverviewPageOrder::Row> OrdersOverviewPageOrder::rowsFor(const SimpleOrder& o,
                                                                     const DisplayFormatSets& formats)
{
    // The drawing order from top to bottom, whatever order the store lists them in: enabled ids 3,
    // 5 and 6 are drawn as 6, 5, 3. An id that is not in this list draws nothing.
    static const int order[] = {1, 6, 7, 2, 4, 5, 3, 9};
    QList<Row> rows;
    const auto it = formats.constFind(o.orderType);
    if (it == formats.constEnd()) return rows;
    // A row is added even when its text is empty, so the row count depends only on the enabled
    // formats and tiles of one order type have equally tall faces at the same text size and
    // factor.
    for (int id : order) {
        if (!it->contains(id)) continue;
        switch (id) {
            case 1:
                rows.append({id, 0xF319, o.getAdjustedOrderNumber()});
                break;
            case 6:
                rows.append({id, 0xF317,
                             DateTimeExtension::format(o.createdTimeForDisplay.toLocal(), QStringLiteral("h:mm a"))});
                break;
            case 7:
                rows.append({id, 0xF3DC, o.serverName});
                break;
            case 2:
                rows.append({id, 0xF323, o.customerName});
                break;
            case 4:
                rows.append({id, 0xF326, o.customerPhone});
                break;
            case 5:
                rows.append({id, 0xF327, o.customerAddress});
                break;
            case 3:
                rows.append({id, 0xF315, MathUtils::currencyFormat(o.totalAmount)});
                break;
            case 9:
                rows.append({id, 0xF3AB, o.originPlatform.value_or(QString())});
                break;
        }
    }
    return rows;
}
