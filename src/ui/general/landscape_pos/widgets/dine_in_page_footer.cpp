/*
 * Builds the bar below the dine-in floor and the sheet that picks which details the tables show.
 * rebuild() makes one of two contents, defaultFooter() or editFooter(), by the editing flag in the
 * shared DineInFloorState, and runs again when that flag or the language changes. Several buttons
 * start coroutines that ask through a dialog or passcode first and then act: they set the flag,
 * call a function from Inputs or create a bar order. The sheet works apart from this: each press
 * stores the new options, publishes them through tableStatusSettingProvider and redraws its
 * buttons.
 */
#include "ui/general/landscape_pos/widgets/dine_in_page_footer.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "constants/staff_permission.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/orvo/party_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/widgets/dialogs/temporary_table_dialog.h"
#include "ui/general/landscape_pos/widgets/dine_in_floor_state.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/floor_objects.h"
#include "ui/shell/busy_press.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

namespace {

constexpr int kEditGlyph = 62195;
constexpr int kOptionsGlyph = 62414;
constexpr int kTemporaryGlyph = 62244;

int optionGlyph(const QString& option)
{
    // The keys are the names from floorSettingNames(); a name missing here gives 0, as value()
    // falls back to a default int.
    static const QHash<QString, int> glyphs{{QStringLiteral("duration"), 62328},
                                            {QStringLiteral("seqNum"), 62329},
                                            {QStringLiteral("time"), 62331},
                                            {QStringLiteral("waiter"), 62333},
                                            {QStringLiteral("amountDue"), 62332}};
    return glyphs.value(option);
}

QLabel* glyphLabel(int codePoint, double size, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignCenter);
    // At least one pixel, so a small scale cannot round the glyph size down to zero.
    label->setPixmap(icons::korGlyph(codePoint, std::max(1, qRound(kit::spf(size))), colour));
    return label;
}

// A text with the KorIcons family (a glyph given as a character).
QLabel* textLabel(const QString& text, double size, bool bold, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextSize(label, size, bold ? QFont::Bold : -1);
    setTextColour(label, colour);
    return label;
}

// A swatch of the legend.
class Swatch : public QWidget {
public:
    Swatch(QColor colour, QWidget* parent) : QWidget(parent), m_colour(colour) { setFixedSize(kit::w(30), kit::w(30)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawRoundedRect(rect(), 8, 8);
    }

private:
    QColor m_colour;
};

bool editFloorPlanOffered(ProviderContainer& window)
{
    const auto data = storeDataOf(window);
    // Missing store data, a missing display setting and an unset flag each count as not offered.
    return data && data->posDisplaySetting && data->posDisplaySetting->editFloorPlan.value_or(false);
}

}  // namespace

// These names are the keys of floorSettingMap(), floorSettingFrom() and optionGlyph(), and the
// endings of the translation keys and button names. A new option has to be added in all of them,
// or it reads as false or has no glyph.
QList<QString> floorSettingNames()
{
    return {QStringLiteral("duration"), QStringLiteral("seqNum"), QStringLiteral("time"), QStringLiteral("waiter"),
            QStringLiteral("amountDue")};
}

QHash<QString, bool> floorSettingMap(const FloorPlanSetting& s)
{
    return {{QStringLiteral("duration"), s.duration},
            {QStringLiteral("seqNum"), s.seqNum},
            {QStringLiteral("time"), s.time},
            {QStringLiteral("waiter"), s.waiter},
            {QStringLiteral("amountDue"), s.amountDue}};
}

FloorPlanSetting floorSettingFrom(const QHash<QString, bool>& m)
{
    // value() reads a missing key as false, so a partial map turns the absent options off.
    FloorPlanSetting s;
    s.duration = m.value(QStringLiteral("duration"));
    s.seqNum = m.value(QStringLiteral("seqNum"));
    s.time = m.value(QStringLiteral("time"));
    s.waiter = m.value(QStringLiteral("waiter"));
    s.amountDue = m.value(QStringLiteral("amountDue"));
    return s;
}

// ---- the display-options sheet ----

FloorPlanSettingSheet::FloorPlanSettingSheet(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("FloorPlanSettingSheet"));
    setPlacement(Placement::Bottom);
    setDismissible(true);
    setBarrierColor(kit::transparent);
    // The sheet opens on the stored options. The row stays empty until redraw() fills it, which
    // retranslate() and onClicked() call.
    m_shown = floorSettingMap(LocalStorage::floorPlanSetting());
    auto* column = new QVBoxLayout(this);
    // The extra 2 at the top keeps the buttons below the line that paintEvent() draws there; the
    // fixed height and sizeHint() add the same 2.
    column->setContentsMargins(kit::w(5), kit::h(5) + 2, kit::w(5), kit::h(5));
    m_row = new QHBoxLayout;
    m_row->setSpacing(0);
    column->addLayout(m_row);
    setFixedHeight(kit::h(70) + 2);
}

QSize FloorPlanSettingSheet::sizeHint() const
{
    return {int(kit::screenSize().width()), kit::h(70) + 2};
}

QHash<QString, bool> FloorPlanSettingSheet::pressed(QHash<QString, bool> m, const QString& option, bool shown)
{
    // Counts the options that are on before the press. With only duration on, a press on time
    // (shown off) counts 1 and turns time on. With duration and time on, a press on waiter counts
    // 2 and leaves it off, so two options do not become three; a press on time then turns it off.
    int on = 0;
    for (const QString& name : floorSettingNames()) on += m.value(name) ? 1 : 0;
    m[option] = on < 2 ? !shown : false;
    return m;
}

void FloorPlanSettingSheet::onClicked(const QString& option)
{
    // The count comes from the stored options, read anew, while the state to flip comes from what
    // the sheet shows.
    const QHash<QString, bool> stored = floorSettingMap(LocalStorage::floorPlanSetting());
    m_shown = pressed(stored, option, m_shown.value(option));
    const FloorPlanSetting setting = floorSettingFrom(m_shown);
    LocalStorage::setFloorPlanSetting(setting);
    container().set(tableStatusSettingProvider, std::optional<FloorPlanSetting>(setting));
    redraw();
}

void FloorPlanSettingSheet::redraw()
{
    while (QLayoutItem* item = m_row->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->setParent(nullptr);  // out of the window at once, deleted after the running press
            w->deleteLater();
        }
        // takeAt() hands over the layout item, which does not own its widget, so it is deleted
        // separately.
        delete item;
    }
    const AppTheme& t = theme();
    for (const QString& option : floorSettingNames()) {
        const bool on = m_shown.value(option);
        const QColor fg = on ? kit::white : t.textSelection;
        auto* content = new QWidget;
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* line = new QHBoxLayout(content);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(kit::w(20));
        line->addStretch();
        line->addWidget(glyphLabel(optionGlyph(option), 24, fg, content));
        line->addWidget(textLabel(text(QStringLiteral("tableStatusSetting.") + option), 18, true, fg, content));
        line->addStretch();
        ButtonOptions o;
        o.height = kit::h(60);
        o.child = content;
        o.color = on ? t.primary : t.primaryLight;
        o.borderless = true;
        o.radius = 8;
        o.margin = QMargins(kit::w(5), 0, kit::w(5), 0);
        o.action = [this, option] { onClicked(option); };
        auto* button = new Button(o, this);
        button->setObjectName(buttonName(option));
        m_row->addWidget(button, 1);
    }
}

void FloorPlanSettingSheet::applyTheme(const AppTheme&)
{
    update();
}

void FloorPlanSettingSheet::retranslate()
{
    redraw();
}

void FloorPlanSettingSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::white);
    p.fillRect(QRect(0, 0, width(), 2), theme().primary);
}

// ---- the footer ----

QList<QString> DineInPageFooter::legendStatuses()
{
    // Each name serves as the key for floorobjects::statusColour() and as the ending of a
    // tableStatus translation key and of the entry's object name, so changing one changes all
    // three.
    return {QStringLiteral("available"), QStringLiteral("seated"), QStringLiteral("sent"),
            QStringLiteral("check"),     QStringLiteral("paid"),   QStringLiteral("share")};
}

DineInPageFooter::DineInPageFooter(PageContext context, Inputs inputs, QWidget* parent)
    : QWidget(parent), m_context(context), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("DineInPageFooter"));
    setFixedHeight(kit::h(70));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // rebuild() runs inside the signal, so setEditing() returns with the other bar in place. A
    // null state is allowed and leaves the default bar for good.
    if (m_inputs.state) connect(m_inputs.state, &DineInFloorState::editingChanged, this, [this] { rebuild(); });
    // Needs the layout set above, since rebuild() works on layout().
    rebuild();
}

void DineInPageFooter::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The texts are translated while the bar is built, so a new language needs a new bar.
    if (event->type() == QEvent::LanguageChange) rebuild();
}

void DineInPageFooter::rebuild()
{
    if (m_content) {
        // Out of the bar at once; deleted once the press that changed the mode has ended.
        layout()->removeWidget(m_content);
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    // The pointer leads into the old content, so it is cleared before the new one is built;
    // defaultFooter() sets it again on the bar floor only.
    m_askName = nullptr;
    const bool editing = m_inputs.state && m_inputs.state->isEditing();
    m_content = editing ? editFooter() : defaultFooter();
    layout()->addWidget(m_content);
}

QWidget* DineInPageFooter::defaultFooter()
{
    const AppTheme& t = currentTheme();
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("DineInDefaultFooter"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The helpers capture local variables by reference and are called only while this function
    // runs; the actions that outlive it capture the footer itself.
    auto glyphButton = [&](const QString& name, int glyph, QColor fill, std::function<void()> action) {
        ButtonOptions o;
        o.width = kit::w(50) + kit::w(10);
        o.height = kit::w(50);
        o.child = glyphLabel(glyph, 30, kit::white, nullptr);
        o.color = fill;
        o.borderless = true;
        o.radius = 8;
        o.margin = QMargins(kit::w(10), 0, 0, 0);
        o.action = std::move(action);
        auto* b = new Button(o, bar);
        b->setObjectName(name);
        row->addWidget(b);
    };
    auto textButton = [&](const QString& name, const QString& label, std::optional<int> width, int height, QColor fill,
                          QColor fg, double radius, std::function<void()> action) {
        ButtonOptions o;
        o.width = width;
        o.height = height;
        o.label = label;
        o.fontSize = 20;
        o.textColor = fg;
        o.color = fill;
        o.borderless = true;
        o.radius = radius;
        // Without a fixed width the label gets 12 of padding instead of 2.
        o.padding = width ? 2 : 12;
        o.action = std::move(action);
        auto* b = new Button(o, bar);
        b->setObjectName(name);
        row->addWidget(b);
        return b;
    };

    // Read as the bar is built: a changed setting shows at the next rebuild.
    if (editFloorPlanOffered(*m_context.container))
        glyphButton(QStringLiteral("DineInEditFloorButton"), kEditGlyph, t.primaryDark,
                    [this] { runFor(this, [this] { return enterEditing(); }); });
    glyphButton(QStringLiteral("DineInFloorSettingButton"), kOptionsGlyph, t.primary, [this] {
        auto* sheet = new FloorPlanSettingSheet(m_context);
        runFor(this, sheet->ask());
    });
    row->addSpacing(kit::w(40));
    // The floor type picks the extra buttons: dinein gets the temporary tables, bar gets the name
    // switch and the new order, and another value gets neither.
    if (m_inputs.floorType == QLatin1String("dinein")) {
        ButtonOptions o;
        o.width = kit::w(50);
        o.height = kit::w(50);
        o.child = glyphLabel(kTemporaryGlyph, 20, kit::white, nullptr);
        o.color = t.primary;
        o.borderless = true;
        o.radius = 4;
        o.action = [this] { runFor(this, [this] { return _showTemporaryTables(); }); };
        auto* temporary = new Button(o, bar);
        temporary->setObjectName(QStringLiteral("TemporaryTablesButton"));
        row->addWidget(temporary);
        row->addSpacing(kit::w(10));
        textButton(QStringLiteral("NewTemporaryTableButton"),
                   Translator::tr(QStringLiteral("floorPlan.temporaryTable")), std::nullopt, kit::w(50), t.primary,
                   kit::white, 4, [this] { runFor(this, [this] { return _newTemporaryOrder(); }); });
    }
    if (m_inputs.floorType == QLatin1String("bar")) {
        const bool ask = m_context.container->read(barAskForNameProvider);
        m_askName = textButton(
            QStringLiteral("BarAskForNameButton"),
            Translator::tr(ask ? QStringLiteral("barArea.askForName") : QStringLiteral("barArea.requireName")),
            kit::w(200), kit::w(50), t.surfaceContainer, t.primary, 8, [this] {
                // The flag is read at the press, not taken from ask, which holds the value from
                // when the bar was built and goes stale after the first press.
                const bool now = !m_context.container->read(barAskForNameProvider);
                m_context.container->set(barAskForNameProvider, now);
                // rebuild() may have dropped the button since, so the member is checked at the
                // time of use.
                if (m_askName)
                    m_askName->setLabel(Translator::tr(now ? QStringLiteral("barArea.askForName")
                                                           : QStringLiteral("barArea.requireName")));
            });
        row->addSpacing(kit::w(10));
        textButton(QStringLiteral("NewBarOrderButton"), Translator::tr(QStringLiteral("barArea.newOrder")), kit::w(150),
                   kit::w(50), t.primary, kit::white, 8,
                   [this] { runFor(this, [this] { return _newBarOrderOnClicked(); }); });
    }
    row->addStretch();

    auto* legend = new QWidget(bar);
    legend->setObjectName(QStringLiteral("DineInLegend"));
    // At least 500 wide; wider where the names need it, so that no name runs into the next swatch.
    legend->setMinimumWidth(kit::w(500));
    auto* entries = new QHBoxLayout(legend);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(kit::w(6));
    for (const QString& status : legendStatuses()) {
        auto* entry = new QWidget(legend);
        entry->setObjectName(QStringLiteral("DineInLegend_") + status);
        auto* line = new QHBoxLayout(entry);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(kit::w(5));
        // A status without a colour of its own falls back to the primary colour.
        line->addWidget(new Swatch(floorobjects::statusColour(status).value_or(t.primary), entry));
        // Scaled to a 1024 by 768 terminal the 14 was 7 pixels high: there the names keep twelve.
        line->addWidget(textLabel(Translator::tr(QStringLiteral("tableStatus.") + status),
                                  std::max(14.0, kit::atLeastPixels(12)), true, kit::black, entry));
        // A stretch before each entry and one after the last, seven for six statuses, spread the
        // spare width evenly.
        entries->addStretch();
        entries->addWidget(entry);
    }
    entries->addStretch();
    row->addWidget(legend);
    row->addSpacing(kit::w(10));
    return bar;
}

QWidget* DineInPageFooter::editFooter()
{
    const AppTheme& t = currentTheme();
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("DineInEditFooter"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kit::w(10));
    row->addStretch();
    // Cancel and save run the same action and differ in publish, which tells the callback which of
    // the two was pressed.
    auto add = [&](const QString& name, const QString& key, QColor fill, QColor fg, bool publish) {
        ButtonOptions o;
        o.width = kit::w(250);
        o.height = kit::w(50);
        o.label = Translator::tr(key);
        o.fontSize = 20;
        o.textColor = fg;
        o.color = fill;
        o.borderColor = t.primary;
        o.radius = 8;
        o.action = [this, publish] {
            // The flag goes off first, so the callback runs with editing ended. The signal also
            // rebuilds the bar in the middle of this press; the pressed button survives until the
            // press is over because rebuild() uses deleteLater().
            if (m_inputs.state) m_inputs.state->setEditing(false);
            if (m_inputs.onSaveFloorPlan) m_inputs.onSaveFloorPlan(publish);
        };
        auto* b = new Button(o, bar);
        b->setObjectName(name);
        row->addWidget(b);
    };
    add(QStringLiteral("EditFloorCancelButton"), QStringLiteral("cancel"), kit::white, t.primary, false);
    add(QStringLiteral("EditFloorSaveButton"), QStringLiteral("save"), t.primary, kit::white, true);
    row->addStretch();
    return bar;
}

void DineInPageFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Drawn by the footer itself, so the rounded ground stays the same while the content is
    // swapped.
    p.setBrush(currentTheme().primaryLight);
    p.drawRoundedRect(rect(), 12, 12);
}

QCoro::Task<> DineInPageFooter::enterEditing()
{
    PosStaffPasscode::Options options;
    options.permissions = {StaffPermission::floorPlanEdit};
    options.checkCurrentStaff = true;
    auto asking = PosStaffPasscode::ask(m_context, options);
    // An empty result, when no staff member is given, leaves the floor as it is. Otherwise
    // setEditing() brings up the edit bar through the signal.
    const std::optional<Staff> staff = co_await guardedBy(this, asking);
    if (staff && m_inputs.state) m_inputs.state->setEditing(true);
}

QCoro::Task<> DineInPageFooter::_showTemporaryTables()
{
    auto* dialog = new TemporaryTableDialog(m_context);
    auto asking = dialog->ask();
    const std::optional<SimpleOrder> chosen = co_await guardedBy(this, asking);
    // Closing the dialog without a choice ends here. The dialog yields a SimpleOrder while the
    // callback takes a full Order, so that is loaded by id first.
    if (!chosen) co_return;
    auto loading = FloorPlanService::temporaryTableOrder(chosen->id);
    const std::optional<Order> order = co_await guardedBy(this, loading);
    if (order && m_inputs.onTemporaryTableClicked) m_inputs.onTemporaryTableClicked(*order);
}

QCoro::Task<> DineInPageFooter::_newTemporaryOrder()
{
    auto* dialog = new TextInputDialog(
        m_context, {Translator::tr(QStringLiteral("editFloor.tableName")),
                    Translator::tr(QStringLiteral("floorPlan.enterTableName")), QString(), QString(),
                    Translator::tr(QStringLiteral("cancel")), Translator::tr(QStringLiteral("confirm"))});
    // Closing by a tap outside is turned off, so a half-typed name is not lost to a stray tap.
    dialog->setDismissible(false);
    auto asking = dialog->ask();
    const std::optional<QString> name = co_await guardedBy(this, asking);
    // No name and an empty name both end without an order.
    if (name && !name->isEmpty() && m_inputs.onNewTemporaryTableOrder) m_inputs.onNewTemporaryTableOrder(*name);
}

QCoro::Task<> DineInPageFooter::_newBarOrderOnClicked()
{
    // Stays unset when the flag is off, so the order is created without a customer name from here.
    std::optional<QString> customerName;
    if (m_context.container->read(barAskForNameProvider)) {
        auto* dialog = new TextInputDialog(
            m_context, {Translator::tr(QStringLiteral("barArea.customerName")),
                        Translator::tr(QStringLiteral("barArea.enterName")), QString(), QString::fromLatin1(kTabName),
                        QStringLiteral("Cancel"), QStringLiteral("Confirm")});
        auto asking = dialog->ask();
        const std::optional<QString> typed = co_await guardedBy(this, asking);
        if (!typed) co_return;
        // Confirming an empty field falls back to kTabName; closing without an answer has already
        // left above.
        customerName = typed->isEmpty() ? QString::fromLatin1(kTabName) : *typed;
    }
    // Taken after the name dialog, so typing does not hold the guard. The local lives until the
    // coroutine ends and so covers the whole creation; a second press in that time gets nothing
    // and stops.
    const std::optional<BusyPress> press = BusyPress::take(m_press, m_context.overlays);
    if (!press) co_return;  // a bar order is being made already
    CreateOrderArgs args;
    args.customerName = customerName;
    auto creating = m_context.container->notifier(takingOrderProvider)->createOrder(QStringLiteral("bar"), args);
    const OrderPtr order = co_await guardedBy(this, creating);
    // The page opens only once an order has come back; a null one leaves the user on the floor.
    if (order && m_context.router) m_context.router->push(QStringLiteral("/taking-order"));
}
