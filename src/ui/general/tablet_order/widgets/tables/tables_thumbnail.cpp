/*
 * Draws the dine-in floor plan of the store, one section at a time, and reports the table that is
 * tapped. The view takes its sections from the store data once, builds a tab for each, and makes a
 * fresh section widget with table buttons and a decoration layer whenever a tab is chosen.
 * Statuses arrive later from the floor plan service and are pushed into the existing buttons,
 * which turn them into colours when they paint. One scale factor, worked out per section, applies
 * to tables and decorations alike, so they stay aligned. The popup only wraps this view in an
 * overlay.
 */
#include "ui/general/tablet_order/widgets/tables/tables_thumbnail.h"

#include <nlohmann/json.hpp>

#include <QBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include "constants/order_constants.h"
#include "models/orvo/data/data.h"
#include "platform/usage_analytics.h"
#include "providers/device_mode_providers.h"
#include "services/orvo/party_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/simple_header.h"
#include "utils/assets.h"

namespace {

// Loads each picture once and keeps it for the life of the program. A file that fails to load is
// cached as a null pixmap and is not tried again, so callers check isNull(). The reference points
// into the hash, and a later call may insert and move entries, so use it before asking for another
// picture.
const QPixmap& shapePixmap(const QString& file)
{
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(file);
    if (it == cache.end()) it = cache.insert(file, QPixmap(assetPath(file)));
    return *it;
}

// "#FF8000" gives the value 0xFF8000, which the shifts split into 255, 128 and 0. Digits after the
// sixth are ignored. Text that is too short or not hexadecimal gives an invalid QColor, which
// callers test with isValid().
QColor opaqueHex(const QString& hex)
{
    // "#RRGGBB" or "RRGGBB": red, green and blue, drawn fully opaque.
    const QString digits = hex.startsWith(QLatin1Char('#')) ? hex.mid(1) : hex;
    bool ok = false;
    const uint value = digits.left(6).toUInt(&ok, 16);
    if (!ok || digits.size() < 6) return {};
    QColor c;
    c.setRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
    return c;
}

// Turns plan units into pixels by multiplying by `k`: x 100 and width 50 at 0.8 become 80 and 40.
// A missing value counts as 0, so an item without a width or height ends up with an empty
// rectangle.
QRect planRect(std::optional<double> x, std::optional<double> y, std::optional<double> width,
               std::optional<double> height, double k)
{
    return QRectF(x.value_or(0) * k, y.value_or(0) * k, width.value_or(0) * k, height.value_or(0) * k).toRect();
}

}  // namespace

// ---- TablesThumbnailPageTable ----

TablesThumbnailPageTable::TablesThumbnailPageTable(FloorSectionTable table, QString status, double factor,
                                                   bool isCurrent,
                                                   std::function<void(const FloorSectionTable&)> onSelect,
                                                   QWidget* parent)
    : QAbstractButton(parent), m_table(std::move(table)), m_status(std::move(status)), m_current(isCurrent)
{
    setObjectName(QStringLiteral("TablesThumbnailPageTable-") + m_table.name.value_or(QString()));
    setGeometry(planRect(m_table.x, m_table.y, m_table.width, m_table.height, factor));
    // The button reports its own copy of the table, taken when it was built; a later setStatus
    // changes the colour but not that record.
    connect(this, &QAbstractButton::clicked, this, [this, onSelect = std::move(onSelect)] {
        if (onSelect) onSelect(m_table);
    });
}

// Changes the look in place, so a status answer needs no rebuild of the section and does not
// disturb the scroll position.
void TablesThumbnailPageTable::setStatus(QString status, bool isCurrent)
{
    m_status = std::move(status);
    m_current = isCurrent;
    update();
}

// The order decides: the current table wins over its status, then an empty or "available" status
// takes the primary colour, then the status's own colour is looked up. A status that is unknown or
// has an unreadable colour falls back to primary, so the button is always filled with a valid
// theme or status colour.
QColor TablesThumbnailPageTable::fill() const
{
    const AppTheme& theme = currentTheme();
    if (m_current) return theme.primaryDark;
    if (m_status.isEmpty() || m_status == QLatin1String("available")) return theme.primary;
    const std::optional<QString> hex = TableStatusColor::fromValue(m_status);
    const QColor c = hex ? opaqueHex(*hex) : QColor();
    return c.isValid() ? c : theme.primary;
}

void TablesThumbnailPageTable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    // The fill comes first, then the picture, then the name, so that the name stays readable on
    // top of both.
    p.fillPath(shape, fill());
    const QPixmap& picture = shapePixmap(TablesThumbnailView::shapeImage(m_table.sectionObjectId));
    if (!picture.isNull()) {
        const QPixmap scaled = picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    }
    QFont f = font();
    // A third of the button's height, capped by the scaled size 24 and never below 8 pixels. A
    // button 45 high asks for 15, one 15 high asks for 5 and gets 8.
    f.setPixelSize(std::max(8, std::min(height() / 3, qRound(kit::spf(24)))));
    f.setBold(true);
    p.setFont(f);
    p.setPen(kit::white);
    p.drawText(box, Qt::AlignCenter, m_table.name.value_or(QString()));
}

// ---- TablesThumbnailSection ----

TablesThumbnailSection::TablesThumbnailSection(const FloorSection& section, double factor, int availableHeight,
                                               QWidget* parent)
    : QWidget(parent), m_section(section), m_factor(factor)
{
    setObjectName(QStringLiteral("TablesThumbnailSection"));
    // Only the width follows the plan. The height is the full room available, so a plan wider than
    // the viewport scrolls sideways.
    m_size = QSize(qRound(section.width.value_or(0) * factor), availableHeight);
    setFixedSize(m_size);
}

void TablesThumbnailSection::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), currentTheme().background);
    // Decorations lie over the tables: they are drawn by a child layer above the table buttons.
}

namespace {

// Paints the decorations of a section above its tables; taps pass through it.
class DecorationLayer : public QWidget {
public:
    DecorationLayer(QList<FloorSectionDecoration> decorations, double factor, QWidget* parent)
        : QWidget(parent), m_decorations(std::move(decorations)), m_factor(factor)
    {
        // The layer covers the whole section, so without this it would swallow the taps meant for
        // the table buttons below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("TablesThumbnailPageDecorations"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (const FloorSectionDecoration& d : m_decorations) {
            const QRect box = planRect(d.x, d.y, d.width, d.height, m_factor);
            if (TablesThumbnailView::isPlainShape(d.sectionObjectId)) {
                const QColor c = opaqueHex(d.color.value_or(QString()));
                // A plain shape has no picture to fall back on, so one without a readable colour
                // is not drawn at all.
                if (!c.isValid()) continue;
                QPainterPath shape;
                shape.addRoundedRect(box, 4, 4);
                p.fillPath(shape, c);
                continue;
            }
            const QPixmap& picture = shapePixmap(TablesThumbnailView::shapeImage(d.sectionObjectId));
            if (picture.isNull()) continue;
            const QPixmap scaled = picture.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // The scaled picture keeps its proportions and is centred: one 60 wide in a box 100
            // wide at x 200 is drawn from 220.
            p.drawPixmap(box.x() + (box.width() - scaled.width()) / 2, box.y() + (box.height() - scaled.height()) / 2,
                         scaled);
        }
    }

private:
    QList<FloorSectionDecoration> m_decorations;
    double m_factor;
};

}  // namespace

// ---- TablesThumbnailView ----

TablesThumbnailView::TablesThumbnailView(const PageContext& context, TablesThumbnailOptions options, QWidget* parent)
    : QWidget(parent), m_context(context), m_options(std::move(options))
{
    setObjectName(QStringLiteral("TablesThumbnailView"));
    // Sections of other floor types are dropped here, so every index used later counts dine-in
    // sections only, not the entries of the store data.
    if (const auto data = storeDataOf(*m_context.container))
        for (const FloorSection& section : data->floorSections)
            if (section.floorType == QLatin1String("dinein")) m_sections.append(section);
    // A table given by the caller takes precedence; the table locked in the tablet order settings
    // is read only when there is none.
    if (m_options.currentTable) {
        m_current = *m_options.currentTable;
    } else if (context.container) {
        const TabletOrderSetting setting = context.container->read(tabletOrderModeProvider);
        if (setting.lockedTableSection) m_current = *setting.lockedTableSection;
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new LandscapeModeSimpleHeader(
        QStringLiteral("Please select a table"),
        [this] {
            if (m_options.onClose) m_options.onClose();
        },
        this);
    header->setObjectName(QStringLiteral("TablesThumbnailPageHeader"));
    header->applyTheme(currentTheme().primary);
    column->addWidget(header);

    auto* tabs = new QWidget(this);
    tabs->setObjectName(QStringLiteral("TablesThumbnailPageTabs"));
    tabs->setFixedHeight(kit::h(kTabHeight));
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    // Tabs are made in the order of m_sections, so tab i and section i belong together;
    // selectSection and restyleTabs rely on that.
    for (int i = 0; i < m_sections.size(); ++i) {
        SimpleButtonOptions look;
        look.fontSize = 30;
        look.height = kit::h(kTabHeight);
        auto* tab = new SimpleButton(
            m_sections[i].name.value_or(QString()), [this, i] { selectSection(i); }, look, tabs);
        tab->setObjectName(QStringLiteral("TablesThumbnailPageTab-") + QString::number(i));
        m_tabs.append(tab);
        tabRow->addWidget(tab, 1);
    }
    column->addWidget(tabs);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("TablesThumbnailPageScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The section widget keeps the fixed size it gives itself and is not stretched to the
    // viewport; the alignment set above centres it when it is narrower.
    m_scroll->setWidgetResizable(false);
    column->addWidget(m_scroll, 1);

    // The plan is built before any status has been loaded, so the tables can be seen at once and
    // take their status colours when the answer comes.
    showSection();
    if (!m_sections.isEmpty()) runFor(this, loadTablesOrders(m_sections.first().id.value_or(QString())));
    runFor(this, FirebaseAnalyticsUtils::logScreenView(QStringLiteral("TablesThumbnailPage")));
}

// The factor drops by the share by which the plan exceeds the room. A plan of 1200 in 1000 gives 1
// - 0.2 = 0.8, so it is drawn 960 high. A plan lower than the room is enlarged: 800 in 1000 gives
// 1.2, again 960. Above the lower limit kMinFactor the result never exceeds the room.
double TablesThumbnailView::shrinkFactor(double planHeight, double available)
{
    // Also keeps the division below from running with zero.
    if (available <= 0) return kMinFactor;
    const double ratio = (planHeight - available) / available;
    return std::max(kMinFactor, 1.0 - ratio);
}

// Code 7 gives "floorPlan/chair1.png". A missing code, or one not in the table such as 6, gives
// "floorPlan/empty.png", so the result is never an empty path.
QString TablesThumbnailView::shapeImage(std::optional<int> code)
{
    static const QHash<int, const char*> images{
        {1, "table1.png"}, {2, "table2.png"}, {3, "table3.png"}, {4, "table4.png"},  {5, "table5.png"},
        {7, "chair1.png"}, {8, "chair2.png"}, {10, "door1.png"}, {11, "door2.png"},  {12, "door3.png"},
        {13, "bar1.png"},  {14, "bar2.png"},  {15, "bar3.png"},  {17, "decor1.png"}, {18, "decor2.png"}};
    const char* file = code ? images.value(*code, "empty.png") : "empty.png";
    return QStringLiteral("floorPlan/") + QLatin1String(file);
}

// The decoration layer asks this before it looks for a picture: these codes are drawn as a rounded
// box in the decoration's own colour. A missing code is not plain and goes on to the picture.
bool TablesThumbnailView::isPlainShape(std::optional<int> code)
{
    return code && (*code == 6 || *code == 9 || *code == 12 || *code == 16 || *code == 19);
}

// The first entry with the same id counts. A table that the list does not mention gets an empty
// status, which fill() shows in the primary colour.
QString TablesThumbnailView::statusOf(const QList<FloorSectionTable>& statuses, const FloorSectionTable& table)
{
    for (const FloorSectionTable& s : statuses)
        if (s.id == table.id) return s.tableStatus.value_or(QString());
    return {};
}

void TablesThumbnailView::selectSection(int index)
{
    if (index < 0 || index >= m_sections.size()) return;
    // Must be set before showSection, which reads it both for the tab styles and for the section
    // to build.
    m_selected = index;
    showSection();
    // Statuses are loaded on every tab tap, the selected one included.
    runFor(this, loadTablesOrders(m_sections[index].id.value_or(QString())));
}

// Replaces the whole status list with the answer for one section and then refreshes the buttons on
// display. It takes the id by value because the coroutine may still need it after the caller has
// returned.
QCoro::Task<> TablesThumbnailView::loadTablesOrders(QString sectionId)
{
    auto loading = FloorPlanService::getFloorOrdersById(std::move(sectionId));
    try {
        QList<FloorSectionTable> statuses = co_await guardedBy(this, loading);
        m_statuses = std::move(statuses);
    } catch (const std::exception&) {
        // No answer: the statuses stay as last loaded.
    }
    // Counts finished attempts, failed ones included. The buttons are refreshed in both cases,
    // after a failure from the list already held.
    ++m_loadsDone;
    if (m_view)
        for (TablesThumbnailPageTable* t : m_view->tables())
            t->setStatus(statusOf(m_statuses, t->table()),
                         m_current.id.value_or(QString()) == t->table().id.value_or(QString()));
}

// Goes over every tab, not just the new one, so that the tab chosen before loses its bold and
// underline.
void TablesThumbnailView::restyleTabs()
{
    const AppTheme& theme = currentTheme();
    for (int i = 0; i < m_tabs.size(); ++i) {
        QFont f = m_tabs[i]->font();
        f.setBold(i == m_selected);
        f.setUnderline(i == m_selected);
        f.setPixelSize(qRound(kit::spf(30)));
        m_tabs[i]->setFont(f);
        setTextColour(m_tabs[i], i == m_selected ? theme.primaryDark : kit::black87);
    }
}

void TablesThumbnailView::showSection()
{
    restyleTabs();
    if (m_sections.isEmpty()) return;
    // The emptiness check above is what makes this index valid; selectSection refuses indexes
    // outside the list.
    const FloorSection& section = m_sections[m_selected];
    const int screenHeight = qRound(kit::screenSize().height());
    const int available = screenHeight - kit::h(kHeaderHeight) - kit::h(kBottomRoom);
    const double k = shrinkFactor(section.height.value_or(0), available);
    // Created without a parent, the section is owned by nobody until setWidget below takes it
    // over, so do not return early between the two.
    auto* view = new TablesThumbnailSection(section, k, available);
    const QString currentId = m_current.id.value_or(QString());
    QList<TablesThumbnailPageTable*> tables;
    for (const auto& table : section.tableList) {
        // Entries of the table list can be empty and must be skipped before they are dereferenced.
        if (!table) continue;
        auto* t = new TablesThumbnailPageTable(*table, statusOf(m_statuses, *table), k,
                                               currentId == table->id.value_or(QString()), m_options.onSelect, view);
        tables.append(t);
    }
    // The layer takes the same factor as the tables and spans the whole section, whose fixed size
    // is already set. raise() puts it above the table buttons.
    auto* decorations = new DecorationLayer(section.decorationList, k, view);
    decorations->setGeometry(view->rect());
    decorations->raise();
    view->setTables(tables);
    m_scroll->setWidget(view);  // the scroll area deletes the previous one
    // Follows the swap directly, with no co_await between, so a status answer that resumes later
    // finds the buttons of the new section.
    m_view = view;
}

// ---- TablesThumbnailPopup ----

TablesThumbnailPopup::TablesThumbnailPopup(const PageContext& context, TablesThumbnailOptions options)
    : OverlayOf(context)
{
    setObjectName(QStringLiteral("TablesThumbnailPopup"));
    setPlacement(Placement::Fill);
    auto* column = cardColumn({0, 0, 0, 0});
    // The options go to the view unchanged, so the caller hears of a chosen table or of the back
    // arrow through its own onSelect and onClose.
    m_view = new TablesThumbnailView(context, std::move(options), this);
    column->addWidget(m_view);
}
