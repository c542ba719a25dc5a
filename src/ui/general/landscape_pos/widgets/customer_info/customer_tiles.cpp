/*
 * Shows customers as a two-column grid of painted tiles or as rows under a header, and reports the
 * one tapped. Both lists keep their customers and their widgets matched by index: new customers
 * reuse the widgets that exist, and a tap finds its customer through the widget's present place.
 * One tile class paints the three looks, picked by a property that the lists set when they make a
 * tile. The grid places its tiles by hand whenever it is resized, while the rows leave that to a
 * box layout.
 */
#include "ui/general/landscape_pos/widgets/customer_info/customer_tiles.h"

#include <QEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/customer_info/customer_info_common.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "utils/translator.h"

namespace {
constexpr int kNameGlyph = 62243;
constexpr int kPhoneGlyph = 62246;
constexpr int kAddressGlyph = 62247;
constexpr int kGap = 12;

// Tiles say how they look by a property: a grid tile (glyph lines), a row (columns) or the
// header row.
enum class TileLook { Grid, Row, Header };
// A tile without the property yields an invalid variant, which reads as 0, so it paints as a grid
// tile.
TileLook lookOf(const QWidget* w)
{
    return TileLook(w->property("tileLook").toInt());
}
}  // namespace

CustomerTile::CustomerTile(QStringList lines, QWidget* parent) : QAbstractButton(parent), m_lines(std::move(lines))
{
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    // The pixel size is held at 1 or more because QFont does not accept zero or less.
    f.setPixelSize(std::max(1, qRound(kit::spf(20))));
    setFont(f);
}

void CustomerTile::setLines(QStringList lines)
{
    m_lines = std::move(lines);
    update();
}

void CustomerTile::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
}

void CustomerTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const AppTheme& theme = currentTheme();
    const TileLook look = lookOf(this);
    // A one-pixel outline from drawRect reaches one pixel past the rectangle at the right and
    // bottom, so the box is made smaller to keep the frame inside the tile.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    if (look != TileLook::Header) {
        p.fillRect(box, isDown() ? theme.primary.lighter(150) : theme.primaryLight);
        p.setPen(QPen(theme.primary, 1));
        p.drawRect(box);
    }
    const QFontMetrics metrics(font());
    if (look == TileLook::Grid) {
        // The glyphs follow the order of the lines that setCustomers() builds: name, phone,
        // address.
        const int glyphs[] = {kNameGlyph, kPhoneGlyph, kAddressGlyph};
        const int lineHeight = height() / 3;
        const int icon = std::min(lineHeight - kit::h(8), kit::h(32));
        for (int i = 0; i < 3 && i < m_lines.size(); ++i) {
            const int top = i * lineHeight;
            p.drawPixmap(kit::w(12), top + (lineHeight - icon) / 2,
                         icons::korGlyph(glyphs[i], icon, theme.primaryDark));
            // The 34 is made of the left inset of 12, the gap of 10 after the icon and 12 left
            // free at the right edge.
            const QRect text(kit::w(12) + icon + kit::w(10), top, width() - icon - kit::w(34), lineHeight);
            p.setPen(kit::black87);
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                       metrics.elidedText(m_lines[i], Qt::ElideRight, text.width()));
        }
        return;
    }
    QFont f = font();
    f.setBold(look == TileLook::Header);
    p.setFont(f);
    p.setPen(look == TileLook::Header ? theme.primary : kit::black87);
    const QFontMetrics fm(f);
    // At least one column, so that a tile without lines does not divide by zero.
    const int columns = std::max<int>(1, int(m_lines.size()));
    const int cell = width() / columns;
    for (int i = 0; i < m_lines.size(); ++i) {
        // Each cell keeps 12 units free on both sides. At a width of 900 with three lines the
        // cells are 300 wide and start at 0, 300 and 600.
        const QRect text(i * cell + kit::w(12), 0, cell - kit::w(24), height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(m_lines[i], Qt::ElideRight, text.width()));
    }
}

// ---- grid ----

CustomerTileGrid::CustomerTileGrid(bool shortPhoneAsStored, QWidget* parent)
    : QScrollArea(parent), m_shortPhoneAsStored(shortPhoneAsStored)
{
    setObjectName(QStringLiteral("CustomerListView"));
    setFrameShape(QFrame::NoFrame);
    setKind(this, "panel");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setKind(verticalScrollBar(), "slimScrollBar");
    m_body = new QWidget;
    setKind(m_body, "panel");
    m_body->setAttribute(Qt::WA_StyledBackground);
    setWidget(m_body);
    // The body's size is set in layoutTiles(), so the scroll area must not stretch it.
    setWidgetResizable(false);
}

QString CustomerTileGrid::tileName(const Customer& customer)
{
    QString name = customer.getFullName();
    name.remove(QRegularExpression(QStringLiteral("\\s")));
    return QStringLiteral("CustomerButton_") + name;
}

void CustomerTileGrid::setCustomers(QList<Customer> customers)
{
    m_customers = std::move(customers);
    // Tiles are kept and given new texts; only the difference in number is made or dropped.
    while (m_tiles.size() > m_customers.size()) delete m_tiles.takeLast();
    for (int i = 0; i < m_customers.size(); ++i) {
        const Customer& c = m_customers[i];
        QStringList lines{customertext::nameLine(c), customertext::phoneLine(c, m_shortPhoneAsStored),
                          customertext::addressLine(c)};
        if (i < m_tiles.size()) {
            m_tiles[i]->setLines(std::move(lines));
        } else {
            auto* tile = new CustomerTile(std::move(lines), m_body);
            tile->setProperty("tileLook", int(TileLook::Grid));
            // The customer is looked up at the time of the tap. A captured customer would be out
            // of date once the tile is reused for another one.
            connect(tile, &QAbstractButton::clicked, this, [this, tile] {
                const int at = int(m_tiles.indexOf(tile));
                if (at >= 0 && at < m_customers.size()) emit chosen(m_customers[at]);
            });
            // A child added to a parent that is already visible stays hidden until it is shown.
            tile->show();
            m_tiles << tile;
        }
        // Reused tiles are renamed too, since they now stand for other customers.
        m_tiles[i]->setObjectName(tileName(c));
    }
    layoutTiles();
}

void CustomerTileGrid::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layoutTiles();
}

void CustomerTileGrid::layoutTiles()
{
    const int gap = kit::w(kGap);
    const int width = viewport()->width();
    // The three gaps are left, middle and right. A viewport of 636 with a gap of 12 gives tiles
    // 300 wide and 150 high, and tile 3 lands at 324, 174.
    const int tileWidth = std::max(1, (width - 3 * gap) / 2);
    const int tileHeight = tileWidth / 2;
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setGeometry(gap + (i % 2) * (tileWidth + gap), gap + (i / 2) * (tileHeight + gap), tileWidth,
                                tileHeight);
    // Rounded up, so five tiles need three rows. Without tiles the body is one gap high.
    const int rows = int(m_tiles.size() + 1) / 2;
    m_body->resize(width, gap + rows * (tileHeight + gap));
}

// ---- rows ----

CustomerRowList::CustomerRowList(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("CustomerRowList"));
    setFrameShape(QFrame::NoFrame);
    setKind(this, "panel");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    m_body = new QWidget;
    setKind(m_body, "panel");
    m_body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(kit::w(kGap), kit::h(kGap), kit::w(kGap), kit::h(kGap));
    column->setSpacing(kit::h(8));
    m_header = new CustomerTile({}, m_body);
    m_header->setProperty("tileLook", int(TileLook::Header));
    m_header->setFixedHeight(kit::h(50));
    // A disabled button sends no clicks, so the header cannot be chosen.
    m_header->setEnabled(false);
    column->addWidget(m_header);
    // The stretch pushes the rows to the top and must stay the last item, as setCustomers()
    // inserts in front of it.
    column->addStretch(1);
    setWidget(m_body);
    retranslate();
}

void CustomerRowList::setCustomers(QList<Customer> customers)
{
    m_customers = std::move(customers);
    // The cast holds because the constructor gives the body a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    while (m_rows.size() > m_customers.size()) delete m_rows.takeLast();
    for (int i = 0; i < m_customers.size(); ++i) {
        const Customer& c = m_customers[i];
        QStringList lines{customertext::nameLine(c), customertext::phoneLine(c, true), customertext::addressLine(c)};
        if (i < m_rows.size()) {
            m_rows[i]->setLines(std::move(lines));
        } else {
            auto* row = new CustomerTile(std::move(lines), m_body);
            row->setProperty("tileLook", int(TileLook::Row));
            row->setFixedHeight(kit::h(70));
            connect(row, &QAbstractButton::clicked, this, [this, row] {
                const int at = int(m_rows.indexOf(row));
                if (at >= 0 && at < m_customers.size()) emit chosen(m_customers[at]);
            });
            // The last item is the stretch, so the first row goes in at index 1, right below the
            // header.
            column->insertWidget(column->count() - 1, row);
            m_rows << row;
        }
        m_rows[i]->setObjectName(QStringLiteral("CustomerRow_") + QString::number(i));
    }
}

void CustomerRowList::retranslate()
{
    // Three labels in the order of the rows' lines, so that header and rows split into the same
    // columns.
    m_header->setLines({Translator::tr(QStringLiteral("pos.customerPage.name")),
                        Translator::tr(QStringLiteral("pos.customerPage.phone")),
                        Translator::tr(QStringLiteral("pos.customerPage.address"))});
}

void CustomerRowList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QScrollArea::changeEvent(event);
}
