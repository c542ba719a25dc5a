/*
 * Shows one floor section, as live tiles or as its editor, between a section chooser and a footer.
 * The shared floor state drives it: a change of section or of edit mode ends in _buildFloorPlan(),
 * which updates the tiles in place when the floor itself is the same and otherwise builds a new
 * canvas. The page does not load a section itself; choosing or saving one ends in the owner's
 * onSwitchFloor callback, and the page redraws when the state signals a change. The tiles' setting
 * comes separately, from a watched provider.
 */
#include "ui/general/landscape_pos/pages/dine_in_page/floor_plan/floor_plan_page.h"

#include <nlohmann/json.hpp>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "providers/shared_state_providers.h"
#include "services/cloud/cloud_service.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/data_api/data_api.h"
#include "ui/general/landscape_pos/pages/dine_in_page/floor_plan/edit_floor_plan_page.h"
#include "ui/general/landscape_pos/widgets/dine_in_floor_state.h"
#include "ui/general/landscape_pos/widgets/dine_in_page_footer.h"
#include "ui/general/landscape_pos/widgets/floor_table.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/floor_objects.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/translator.h"

namespace {

// The rounded panel in the section's colour, with the canvas centred in it.
class FloorPanel : public QWidget {
public:
    explicit FloorPanel(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("FloorPlanPanel")); }

    // The canvas must have its size already, since place() centres it by that size. A null canvas
    // leaves the panel unpainted.
    void setContent(QWidget* canvas, std::optional<QColor> colour)
    {
        m_canvas = canvas;
        m_colour = colour;
        place();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_canvas) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour.value_or(kit::transparent));
        p.drawRoundedRect(rect(), 12, 12);
    }
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    void place()
    {
        if (!m_canvas) return;
        const QSize size = m_canvas->size();
        // A canvas 800 wide in a panel of 1000 starts at x = 100; one wider than the panel starts
        // at a negative x and overhangs both sides alike.
        m_canvas->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    }

    // The page deletes old canvases, so this pointer has to clear itself.
    QPointer<QWidget> m_canvas;
    std::optional<QColor> m_colour;
};

}  // namespace

FloorPlanPage::FloorPlanPage(PageContext context, Inputs inputs, QWidget* parent)
    : QWidget(parent), m_context(context), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("FloorPlanPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // With fewer than two sections there is nothing to choose: no row is made and
    // _buildFloorSectionRadio() returns at once.
    if (m_inputs.sections.size() >= 2) {
        m_chooser = new QWidget(this);
        m_chooser->setObjectName(QStringLiteral("FloorSectionChooser"));
        m_chooser->setFixedHeight(kit::h(65));
        m_chooser->setAutoFillBackground(true);
        QColor ground = currentTheme().primaryLight;
        ground.setAlpha(128);
        fillBackground(m_chooser, ground);
        m_chooserRow = new QHBoxLayout(m_chooser);
        m_chooserRow->setContentsMargins(10, 10, 10, 10);
        m_chooserRow->setSpacing(0);
        column->addWidget(m_chooser);
        auto* rule = new QWidget(this);
        rule->setFixedHeight(1);
        fillBackground(rule, currentTheme().primary);
        column->addWidget(rule);
    }
    m_panel = new FloorPanel(this);
    column->addWidget(m_panel, 1);
    column->addSpacing(kit::h(8));
    DineInPageFooter::Inputs footer;
    footer.floorType = m_inputs.floorType;
    footer.state = m_inputs.state;
    footer.onSaveFloorPlan = [this](bool publish) {
        runFor(this, [this, publish] { return _saveFloorPlan(publish); });
    };
    footer.onTemporaryTableClicked = m_inputs.onTemporaryTableClicked;
    footer.onNewTemporaryTableOrder = m_inputs.onNewTemporaryTableOrder;
    m_footer = new DineInPageFooter(m_context, footer, this);
    column->addWidget(m_footer);

    // watch returns the present value and calls the function on later changes. The value must be
    // stored before the first _buildFloorPlan(), because new tiles are given m_setting. In edit
    // mode m_tiles is empty and the callback only stores.
    const std::optional<FloorPlanSetting> setting = m_context.container->watch(
        tableStatusSettingProvider, this,
        std::function<void(const std::optional<FloorPlanSetting>&)>([this](const std::optional<FloorPlanSetting>& s) {
            m_setting = s.value_or(FloorPlanSetting{});
            for (FloorTable* tile : m_tiles) tile->setSetting(m_setting);
        }));
    m_setting = setting.value_or(FloorPlanSetting{});
    if (m_inputs.state) {
        connect(m_inputs.state, &DineInFloorState::sectionChanged, this, [this] {
            _buildFloorSectionRadio();
            _buildFloorPlan();
        });
        connect(m_inputs.state, &DineInFloorState::editingChanged, this, [this] { _buildFloorPlan(); });
    }
    _buildFloorSectionRadio();
    _buildFloorPlan();
}

EditFloorPlanPage* FloorPlanPage::editor() const
{
    return m_editor.data();
}

double FloorPlanPage::canvasHeightNow()
{
    return floorplan::canvasHeight(kit::screenSize().height());
}

double FloorPlanPage::floorScaleFor(const FloorSection& section)
{
    return floorplan::floorScale(section, kit::screenSize().width(), canvasHeightNow());
}

// The chooser's title is translated when it is built, so a new language needs a new row.
void FloorPlanPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) _buildFloorSectionRadio();
}

void FloorPlanPage::_buildFloorSectionRadio()
{
    if (!m_chooserRow) return;
    while (QLayoutItem* item = m_chooserRow->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->setParent(nullptr);  // out of the window at once, deleted after the running press
            w->deleteLater();
        }
        delete item;
    }
    const AppTheme& t = currentTheme();
    auto* title = new QLabel(Translator::tr(QStringLiteral("floorPlan.area")), m_chooser);
    title->setTextFormat(Qt::PlainText);
    setTextSize(title, 20, QFont::Bold);
    setTextColour(title, t.primary);
    m_chooserRow->addWidget(title);
    m_chooserRow->addSpacing(10);
    const auto& shown = m_inputs.state ? m_inputs.state->section() : nullptr;
    const QString shownId = shown ? shown->id.value_or(QString()) : QString();
    for (const FloorSection& section : m_inputs.sections) {
        const QString id = section.id.value_or(QString());
        // Without the empty test a section lacking an id would be marked whenever none is shown,
        // as both ids are then empty.
        const bool selected = !id.isEmpty() && id == shownId;
        ButtonOptions o;
        o.width = kit::w(200);
        // The chooser's height less its margins of 10 above and below: 65 leaves 45.
        o.height = kit::h(65) - 20;
        o.label = section.name.value_or(QString());
        o.fontSize = 20;
        o.textColor = selected ? kit::white : t.primaryDark;
        o.color = selected ? t.primaryDark : kit::white;
        o.borderColor = t.primaryDark;
        o.radius = 8;
        o.action = [this, id] { _reloadFloor(id); };
        auto* b = new Button(o, m_chooser);
        b->setObjectName(QStringLiteral("FloorSectionButton_") + id);
        b->setProperty("selected", selected);
        m_chooserRow->addWidget(b);
        m_chooserRow->addSpacing(10);
    }
    m_chooserRow->addStretch();
}

namespace {
constexpr qsizetype kPlacesRepaintedApart = 8;
}  // namespace

// Tries to give the shown tiles their new data; false asks the caller to build anew. The floor
// must match in id, size, colour and decorations, and the tables in number and order. An open
// editor also gives false, which is how leaving edit mode brings the tiles back.
bool FloorPlanPage::takeLive(const FloorSection& section, double scale)
{
    // A reload of the floor on show mostly brings new live states: the tiles stay where they are.
    if (!m_canvas || m_editor || !m_shown || m_tiles.size() != section.tableList.size() ||
        m_shown->decorationList != section.decorationList || m_shown->width != section.width ||
        m_shown->height != section.height || m_shown->color != section.color || m_shown->id != section.id)
        return false;
    for (int i = 0; i < m_tiles.size(); ++i)
        if (!section.tableList[i] || section.tableList[i]->id != m_tiles[i]->table().id) return false;
    QList<FloorTable*> otherwise;
    for (int i = 0; i < m_tiles.size(); ++i) {
        bool looksOtherwise = false;
        // A tile may refuse after earlier ones have taken their data; the caller then replaces
        // them all, so no mixture stays on screen.
        if (!m_tiles[i]->takeLive(section.tableList[i], scale, &looksOtherwise)) return false;
        if (looksOtherwise) otherwise.append(m_tiles[i]);
    }
    // A few changed tables repaint their own places; many, the whole floor once.
    if (otherwise.size() > kPlacesRepaintedApart)
        m_canvas->update();
    else
        for (FloorTable* tile : std::as_const(otherwise)) tile->changed();
    return true;
}

void FloorPlanPage::_buildFloorPlan()
{
    const std::shared_ptr<FloorSection> next = m_inputs.state ? m_inputs.state->section() : nullptr;
    if (next && !m_inputs.state->isEditing() && takeLive(*next, floorScaleFor(*next))) {
        // takeLive compares with m_shown, so m_shown is moved on only after it has run.
        m_shown = next;
        return;
    }
    m_shown = next;
    m_tiles.clear();
    if (m_canvas) {
        // Detached at once but deleted later, since this may run inside a handler of one of the
        // canvas's own children.
        m_canvas->setParent(nullptr);
        m_canvas->deleteLater();
    }
    m_canvas = nullptr;
    m_editor = nullptr;
    auto* panel = static_cast<FloorPanel*>(m_panel);
    const std::shared_ptr<FloorSection> section = m_inputs.state ? m_inputs.state->section() : nullptr;
    if (!section) {
        panel->setContent(nullptr, std::nullopt);
        return;
    }
    const double scale = floorScaleFor(*section);
    const double height = canvasHeightNow();
    const double width = section->width.value_or(0) * scale;
    const std::optional<QColor> colour = floorobjects::hexColour(section->color.value_or(QString()));
    if (m_inputs.state->isEditing()) {
        // The editor gets the state's own section, not a copy, so its edits are already in what
        // _saveFloorPlan() sends.
        m_editor = new EditFloorPlanPage(m_context, scale, section, height, width, m_panel);
        m_canvas = m_editor;
    } else {
        auto* canvas = new FloorCanvas(colour, m_panel);
        canvas->resize(qRound(width), qRound(height));
        // Decorations come first so that the tiles, as later children, lie above them.
        for (const FloorSectionDecoration& decoration : section->decorationList)
            new FloorDecoration(decoration, scale, canvas);
        for (const auto& table : section->tableList) {
            if (!table) continue;
            m_tiles.append(new FloorTable(table, scale, m_setting, m_inputs.onTableClicked, canvas));
        }
        m_canvas = canvas;
    }
    m_canvas->show();
    panel->setContent(m_canvas, colour);
}

void FloorPlanPage::_reloadFloor(const QString& sectionId)
{
    if (m_inputs.onSwitchFloor) m_inputs.onSwitchFloor(sectionId);
}

// Without publish nothing is sent and the section is only asked for again. With it the order is
// name check, save, invalidation, reload, and a failed check or save stops there. Holding the
// section by shared pointer keeps it alive over the waits, even if the state turns to another.
QCoro::Task<> FloorPlanPage::_saveFloorPlan(bool publish)
{
    const std::shared_ptr<FloorSection> section = m_inputs.state ? m_inputs.state->section() : nullptr;
    if (!section) co_return;
    const QString id = section->id.value_or(QString());
    if (publish) {
        // Two tables of one name cannot be told apart on the order server: edit on.
        if (const QString clash = EditFloorPlanPage::duplicateName(*section); !clash.isEmpty()) {
            FailedAlert::show(m_context, QStringLiteral("Duplicate the name of the table"));
            // The edits live in the section object, so an editor built again for this mode still
            // shows them.
            m_inputs.state->setEditing(true);
            co_return;
        }
        // The busy mask is held across both requests and released before the failure alert, which
        // would otherwise come up while it is still held.
        auto busy =
            m_context.overlays->holdBusy({QStringLiteral("Publishing to server"), LoadingMask::Black, std::nullopt});
        auto saving = CloudService().saveFloorPlan(*section);
        bool saved = false;
        try {
            saved = co_await guardedBy(this, saving);
        } catch (const std::exception&) {
            saved = false;
        }
        if (!saved) {
            busy.release();
            // Another section may have been chosen during the save; then only the alert appears
            // and the edit mode is left alone.
            FailedAlert::show(m_context, Translator::tr(QStringLiteral("floorPlan.publishFailed")));
            // The edits stay on screen and in edit mode, for another try.
            if (m_inputs.state->section() == section) m_inputs.state->setEditing(true);
            co_return;
        }
        auto invalidating = ApiService().data().invalidateFloor();
        // The save has already succeeded here, so a standard exception from this call is passed
        // over and the reload still runs.
        try {
            co_await guardedBy(this, invalidating);
        } catch (const std::exception&) {
        }
        busy.release();
    }
    _reloadFloor(id);
}
