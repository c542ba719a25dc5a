#include "ui/general/portrait_pos/pages/home_page/home_page_floor_plan.h"

#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/pages/home_page/enter_table_name.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"

using handpos::px;

namespace {

// The small round button over the plan's corner.
class SwitchButton : public QAbstractButton {
public:
    explicit SwitchButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("HomePageFloorPlanSwitch"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(px(40), px(40));
    }
    QString icon;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(handpos::withOpacity(kit::black, 0.16));
        p.drawEllipse(QRectF(rect()).adjusted(1, 2, -1, 0));
        p.setBrush(isDown() ? kit::grey100 : kit::white);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -2));
        const int side = px(22);
        p.drawPixmap((width() - side) / 2, (height() - side) / 2 - 1, icons::tinted(icon, side, kit::grey800));
    }
};

}  // namespace

// ---- a section ----

HomePageFloorSection::HomePageFloorSection(PageContext context, FloorSection section, QWidget* parent)
    : FloorSectionView(context, std::move(section), FloorSectionLook{0.8, 0.87, 0.85}, parent),
      m_navigator(context, this, [self = QPointer<HomePageFloorSection>(this)]() -> QCoro::Task<> {
          if (!self) co_return;
          auto loading = self->loadTablesOrders();
          co_await guardedBy(self.data(), loading);
      })
{
    connect(this, &FloorSectionView::tableTapped, this,
            [this](const FloorSectionTable& table) { m_navigator.openTable(table.name.value_or(QString())); });
    // Events that came during the first load make one more load after it.
    connect(this, &FloorSectionView::firstLoaded, this, [this] {
        if (!m_pending) return;
        m_pending = false;
        runReload();
    });
}

void HomePageFloorSection::runReload()
{
    if (!section().id) return;
    if (isHidden()) {
        m_missed = true;
        return;
    }
    if (m_loading || firstLoadRunning()) {
        m_pending = true;
        return;
    }
    runFor(this, [this] { return reloadLoop(); }, {}, {}, {.what = QStringLiteral("floor reload")});
}

void HomePageFloorSection::showEvent(QShowEvent* event)
{
    const bool loadedBefore = firstLoadRunning() || firstLoadDone();
    FloorSectionView::showEvent(event);
    if (!m_missed) return;
    m_missed = false;
    // Floor-plan events came while a chip hid it. A first load started just now fetches the
    // states anyway.
    if (loadedBefore) runReload();
}

QCoro::Task<> HomePageFloorSection::reloadLoop()
{
    m_loading = true;
    do {
        m_pending = false;
        ++m_loads;
        auto loading = loadTablesOrders();
        co_await guardedBy(this, loading);
    } while (m_pending);
    m_loading = false;
}

// ---- the tab ----

HomePageFloorPlan::HomePageFloorPlan(PageContext context, bool nameEntry, QWidget* parent)
    : QWidget(parent), m_context(context), m_nameEntryShown(nameEntry)
{
    setObjectName(QStringLiteral("HomePageFloorPlan"));
    m_all = handposfloor::diningSections(storeDataOf(*m_context.container).get());
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_plans = new QWidget(this);
    auto* plans = new QVBoxLayout(m_plans);
    plans->setContentsMargins(0, 0, 0, 0);
    plans->setSpacing(0);
    m_chips = new FloorChipRow(
        m_all, [this](int index) { pickChip(index); }, m_plans);
    plans->addWidget(m_chips);
    // Room under the last section for the corner button.
    QWidget* list = handpos::listBody(&m_list, Qt::Vertical, QMargins(0, 0, 0, px(60)));
    plans->addWidget(handpos::scrollArea(m_plans, QStringLiteral("HomePageFloorSections"), list), 1);
    m_layout->addWidget(m_plans);

    auto* toggle = new SwitchButton(this);
    connect(toggle, &QAbstractButton::clicked, this, &HomePageFloorPlan::toggleNameEntry);
    m_switch = toggle;

    pickChip(0);
    showContent();
    // While the tab is shown: every floor-plan event raises the reload counter.
    m_handler = UdpEventManager::AddUpdateFloorPlanEventHandler(this, [this] { onFloorPlanEvent(); });
}

HomePageFloorPlan::~HomePageFloorPlan()
{
    UdpEventManager::RemoveUpdateFloorPlanEventHandler(m_handler);
}

int HomePageFloorPlan::pickedChip() const
{
    return m_chips->picked();
}

EnterTableName* HomePageFloorPlan::nameEntry() const
{
    return m_entry.data();
}

void HomePageFloorPlan::pickChip(int index)
{
    // Each section is made once and keeps its live tables while a chip hides it: a chip change
    // asks the order server for nothing.
    m_sections = showChipSections(m_views, m_list, m_all, index, [this](const FloorSection& section) {
        return new HomePageFloorSection(m_context, section, m_list->parentWidget());
    });
}

void HomePageFloorPlan::onFloorPlanEvent()
{
    ++m_reloadCounter;
    // A section a chip hides loads when it is shown again.
    for (HomePageFloorSection* s : m_views) s->runReload();
}

void HomePageFloorPlan::toggleNameEntry()
{
    m_nameEntryShown = !m_nameEntryShown;
    showContent();
    emit nameEntryToggled(m_nameEntryShown);
}

void HomePageFloorPlan::showContent()
{
    if (m_nameEntryShown && !m_entry) {
        m_entry = new EnterTableName(m_context, this);
        m_layout->addWidget(m_entry);
    } else if (!m_nameEntryShown && m_entry) {
        // Leaving the entry drops what was typed.
        m_entry->deleteLater();
        m_entry = nullptr;
    }
    m_plans->setVisible(!m_nameEntryShown);
    static_cast<SwitchButton*>(m_switch)->icon = m_nameEntryShown
                                                     ? QStringLiteral("icons/handpos/map_outlined.svg")
                                                     : QStringLiteral("icons/handpos/keyboard_outlined.svg");
    m_switch->update();
    m_switch->raise();
}

void HomePageFloorPlan::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_switch->move(width() - m_switch->width() - px(16), height() - m_switch->height() - px(16));
    m_switch->raise();
}

void HomePageFloorPlan::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) m_chips->retranslate();
    QWidget::changeEvent(event);
}
