/*
 * Builds the mode, general, device and about tabs of the tablet's settings, with the small
 * controls they share. The three tabs that can be saved hold their record twice: m_stored as last
 * read or saved, and m_edited as the working copy the controls change. Each change starts an
 * UnsavedCheck, which compares the two and tells the owner; save hands m_edited to the provider
 * and makes it the new m_stored. Panels whose rows depend on a setting are rebuilt from m_edited,
 * so a value must be there before the rebuild. The card reader choice bypasses this and is stored
 * at once.
 */
#include "ui/general/tablet_order/widgets/settings/tablet_settings.h"

#include <nlohmann/json.hpp>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/orvo/data/data.h"
#include "platform/usage_analytics.h"
#include "providers/device_mode_providers.h"
#include "providers/device_setting_service.h"
#include "providers/event_clock.h"
#include "providers/terminal_service.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/magtek_connect_state.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/flavor_utils.h"
#include "utils/terminal_type_utils.h"

namespace {

const QString kSaved = QStringLiteral("Save setting successful");

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    setTextSize(label, 34, QFont::Bold);
    setTextColour(label, kit::black87);
    return label;
}

QLabel* rowTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    setTextSize(label, 28);
    setTextColour(label, kit::black87);
    return label;
}

// Takes over the control by giving it the line as parent, so callers may create it under another
// parent or under none. The name is optional and makes the whole line findable, not just its
// control.
QWidget* row(const QString& title, QWidget* control, QWidget* parent, const QString& name = {})
{
    auto* line = new QWidget(parent);
    if (!name.isEmpty()) line->setObjectName(name);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, kit::h(8), 0, kit::h(8));
    layout->addWidget(rowTitle(title, line));
    layout->addStretch(1);
    control->setParent(line);
    layout->addWidget(control);
    return line;
}

SimpleButton* saveButton(QWidget* parent, const QString& name, std::function<void()> action)
{
    SimpleButtonOptions look = primaryButtonLook(false, 30, kit::h(80));
    look.width = kit::w(220);
    auto* save = new SimpleButton(QStringLiteral("Save"), std::move(action), look, parent);
    save->setObjectName(name);
    return save;
}

QLineEdit* textField(const QString& name, const QString& text, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(kit::w(460));
    setKind(field, "field");
    setTextSize(field, 26);
    return field;
}

QWidget* footer(QWidget* parent, QWidget* save)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("SettingsFooter"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(kit::w(20), kit::h(10), kit::w(30), kit::h(20));
    layout->addStretch(1);
    // The button arrives with the tab as its parent; from here on the bar owns it.
    save->setParent(bar);
    layout->addWidget(save);
    return bar;
}

}  // namespace

// ---- SettingsSegment ----

SettingsSegment::SettingsSegment(const QString& label, QWidget* parent) : ChoosableButton(parent)
{
    setText(label);
    setFixedHeight(kit::h(70));
}

// Chosen and free segments swap white and the primary colour between face and text. The outline
// stays primary in both, so white segments laid side by side without spacing are still divided by
// a line.
void SettingsSegment::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor primary = currentTheme().primary;
    p.fillRect(rect(), chosen() ? primary : kit::white);
    p.setPen(QPen(primary, 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(24)));
    p.setFont(f);
    p.setPen(chosen() ? kit::white : primary);
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- SettingsSwitch ----

SettingsSwitch::SettingsSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    // Called from a constructor, sizeHint resolves to this class's own version, not to one of a
    // derived class.
    setFixedSize(sizeHint());
}

QSize SettingsSwitch::sizeHint() const
{
    return {kit::w(90), kit::h(54)};
}

// Everything is derived from the widget's size. At 90 by 50 the track is inset by 7.5 above and
// below, which leaves a height of 35 and a radius of 17.5. The thumb is 30 across and starts at x
// = 4 when off and at 90 - 30 - 4 = 56 when on.
void SettingsSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, height() * 0.15, -2, -height() * 0.15);
    const bool on = isChecked();
    p.setPen(on ? QPen(Qt::NoPen) : QPen(kit::grey400, 2));
    p.setBrush(on ? currentTheme().primary : kit::grey300);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double d = height() * 0.6;
    const QRectF thumb(on ? width() - d - 4 : 4, (height() - d) / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? kit::white : kit::grey600);
    p.drawEllipse(thumb);
}

// ---- SettingsPageToggleWidget ----

SettingsPageToggleWidget::SettingsPageToggleWidget(QString title, bool value, std::function<void(bool)> onChange,
                                                   std::optional<QString> explanation, QWidget* parent)
    : QWidget(parent)
{
    // The title is part of the object name, so rewording a title also changes the name the row is
    // found by.
    setObjectName(QStringLiteral("SettingsToggle-") + title);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, kit::h(8), 0, kit::h(8));
    layout->addWidget(rowTitle(title, this));
    if (explanation) {
        KORIconTextButtonIcon infoLook;
        infoLook.isSVGIcon = true;
        infoLook.iconPath = QStringLiteral("icons/info.svg");
        infoLook.iconColor = kit::grey700;
        infoLook.iconFontSize = 28;
        infoLook.borderColor = kit::transparent;
        auto* info = new KORIconTextButton(0, {}, infoLook, this);
        info->setObjectName(QStringLiteral("SettingsToggleInfo"));
        m_info = info;
        connect(info, &QAbstractButton::clicked, this, [this, text = *explanation] {
            // The page is looked up at the click, because rows are built inside panels that have
            // no parent yet and so belong to no page.
            Page* page = Page::of(this);
            if (page) page->overlays().showMessage(text, ToastPosition::Top, 3000);
        });
        layout->addWidget(info);
    }
    layout->addStretch(1);
    m_switch = new SettingsSwitch(this);
    m_switch->setObjectName(QStringLiteral("SettingsToggleSwitch"));
    m_switch->setChecked(value);
    // The owner decides the position: a tap only reports the wish.
    connect(m_switch, &QAbstractButton::clicked, this, [this, onChange = std::move(onChange)](bool wanted) {
        // Qt has already flipped the switch when clicked arrives, so this puts it back: a tap on
        // an off switch gives wanted = true, the switch returns to off and the owner is asked for
        // true. It must come before onChange, or it would undo the owner's setValue. Handlers that
        // panels connect to the switch run after this one, so their setValue also has the last
        // word.
        m_switch->setChecked(!wanted);
        if (onChange) onChange(wanted);
    });
    layout->addWidget(m_switch);
}

void SettingsPageToggleWidget::setValue(bool value)
{
    // setChecked does not emit clicked, so a position set by the owner never comes back as a wish.
    m_switch->setChecked(value);
}
bool SettingsPageToggleWidget::value() const
{
    return m_switch->isChecked();
}

// ---- SettingsPageUnsavedAlert ----

SettingsPageUnsavedAlert::SettingsPageUnsavedAlert(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("SettingsPageUnsavedAlert"));
    setDismissible(true);
    auto* column = cardColumn({w(40), h(50), w(40), h(40)}, h(40));
    auto* message = new QLabel(kMessage, this);
    message->setObjectName(QStringLiteral("SettingsPageUnsavedAlertMessage"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    setTextSize(message, 32);
    setTextColour(message, currentTheme().textSelection);
    column->addWidget(message);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(w(30));
    SimpleButtonOptions outlined = primaryButtonLook(true, 28, h(90));
    auto* cancel = new SimpleButton(
        QStringLiteral("CANCEL"), [this] { answer(false); }, outlined, this);
    cancel->setObjectName(QStringLiteral("SettingsPageUnsavedAlertCancel"));
    // Starts from the outlined look, so both buttons keep the same height, font and border and
    // differ only in face and text colour.
    SimpleButtonOptions filled = outlined;
    filled.backgroundColor = currentTheme().primary;
    filled.foregroundColor = kit::white;
    auto* leave = new SimpleButton(
        QStringLiteral("LEAVE THIS PAGE"), [this] { answer(true); }, filled, this);
    leave->setObjectName(QStringLiteral("SettingsPageUnsavedAlertLeave"));
    buttons->addWidget(cancel, 1);
    buttons->addWidget(leave, 1);
    column->addLayout(buttons);
}

QSize SettingsPageUnsavedAlert::sizeHint() const
{
    return sizeForWidth(w(800));
}

// ---- SettingsPageAbout ----

SettingsPageAbout::SettingsPageAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsPageAbout"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    auto* name = new QLabel(QStringLiteral("KORVESSA Self Order"), this);
    name->setObjectName(QStringLiteral("SettingsPageAboutName"));
    name->setAlignment(Qt::AlignCenter);
    setTextSize(name, 56, QFont::Bold);
    column->addWidget(name);
    auto* version = new QLabel(QStringLiteral("Version ") + QCoreApplication::applicationVersion(), this);
    version->setObjectName(QStringLiteral("SettingsPageAboutVersion"));
    version->setAlignment(Qt::AlignCenter);
    setTextSize(version, 32);
    setTextColour(version, currentTheme().primary);
    column->addWidget(version);
    column->addStretch(1);
    // Logged from the constructor, so a view is counted when the tab is created, not when an
    // existing one is shown again.
    runFor(this, FirebaseAnalyticsUtils::logTab(QStringLiteral("AboutTab")));
}

// ---- SettingsChoiceList / Field ----

SettingsChoiceList::SettingsChoiceList(QWidget* field, const QStringList& entries)
    : OverlayOf(field), m_rows(std::max<int>(1, int(entries.size())))
{
    setObjectName(QStringLiteral("SettingsChoiceList"));
    auto* column = cardColumn({0, 0, 0, 0}, 0);
    for (int i = 0; i < entries.size(); ++i) {
        SimpleButtonOptions look;
        look.fontSize = 26;
        look.height = kit::h(70);
        look.foregroundColor = kit::black87;
        // The list answers with the position and not with the label, so two entries with the same
        // text stay distinct.
        auto* entry = new SimpleButton(
            entries[i], [this, i] { answer(i); }, look, this);
        entry->setObjectName(QStringLiteral("SettingsChoice-") + entries[i]);
        column->addWidget(entry);
    }
}

// The height grows by one row per entry up to a cap. Before scaling, three entries give 210, while
// six would give 420 and are cut to 400. An empty list counts as one row, because m_rows is at
// least 1. The width follows the field while it exists and otherwise falls back to the field's own
// standard width.
QSize SettingsChoiceList::sizeHint() const
{
    return {field() ? field()->width() : kit::w(460), std::min(kit::h(400), kit::h(70) * m_rows)};
}

SettingsChoiceField::SettingsChoiceField(QStringList entries, int current, std::function<void(int)> onChoose,
                                         QWidget* parent)
    : QAbstractButton(parent), m_entries(std::move(entries)), m_current(current), m_onChoose(std::move(onChoose))
{
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] { runFor(this, open()); });
}

QSize SettingsChoiceField::sizeHint() const
{
    return {kit::w(460), kit::h(70)};
}

// Shows the list and waits for the answer. The wait is tied to this field, since the panel around
// it can be rebuilt while the list is open. Without an answer, the current choice stays and the
// owner is not called.
QCoro::Task<> SettingsChoiceField::open()
{
    auto* list = new SettingsChoiceList(this, m_entries);
    auto asking = list->ask();
    const std::optional<int> chosen = co_await guardedBy(this, asking);
    if (!chosen) co_return;
    m_current = *chosen;
    update();
    // Comes last, because the owner may answer by replacing the panel that holds this field; by
    // then the field has nothing left to do.
    if (m_onChoose) m_onChoose(*chosen);
}

void SettingsChoiceField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::grey400, 1));
    p.setBrush(kit::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(26)));
    p.setFont(f);
    p.setPen(kit::black87);
    // An index of -1 means no choice, as indexOf gives for a value that is not in the list, and
    // the field is then drawn without text.
    const QString shown = m_current >= 0 && m_current < m_entries.size() ? m_entries[m_current] : QString();
    // The right side is kept free for the arrow, so a long text is centred in the remaining width
    // and not under the icon.
    p.drawText(rect().adjusted(kit::w(10), 0, -kit::h(50), 0), Qt::AlignCenter, shown);
    p.drawPixmap(width() - kit::h(50), (height() - kit::h(40)) / 2,
                 icons::tinted(QStringLiteral("icons/arrow_drop_down.svg"), kit::h(40), kit::grey700));
}

// ---- UnsavedCheck ----

UnsavedCheck::UnsavedCheck(std::function<bool()> differs, SetHasUnsaved report, QObject* parent)
    : QObject(parent), m_differs(std::move(differs)), m_report(std::move(report))
{
}

UnsavedCheck::~UnsavedCheck()
{
    // Stops a check that is still waiting, as its result would concern a tab that is going away.
    if (m_timer) m_timer->cancel();
}

// Each call restarts the 100 ms wait, so a burst of edits leads to one comparison after the last
// of them. The records are compared when the timer fires, not when it starts, so a change that is
// undone within the wait is reported as no difference.
void UnsavedCheck::changed()
{
    if (m_timer) m_timer->cancel();
    QPointer<UnsavedCheck> self(this);
    m_timer = uiClock()->start("settingsUnsaved", 100, false, [self] {
        // The report callback may be empty and the comparison is then skipped; m_differs has to be
        // set whenever a report callback is.
        if (self && self->m_report) self->m_report(self->m_differs());
    });
}

// ---- SettingsPageMode ----

QList<SettingsMode> SettingsPageMode::classicModes()
{
    // The second string of each pair is written to the record as its mode and read by
    // tableSideModeFrom, so it has to stay stable, while the label is only shown.
    return {{QStringLiteral("User Togo Mode"), QStringLiteral("selfOrder")},
            {QStringLiteral("User Dine-In Mode"), QStringLiteral("useTableSide")},
            {QStringLiteral("Staff Ordering Mode"), QStringLiteral("staffOrder")},
            {QStringLiteral("Digital Menu Mode"), QStringLiteral("digitalMenu")}};
}

QList<SettingsMode> SettingsPageMode::eMenuModes()
{
    // The togo mode is not offered here. If the stored mode is still "selfOrder", no segment is
    // highlighted and rebuildPanel shows no panel until a mode is chosen.
    return {{QStringLiteral("User Dine-In Mode"), QStringLiteral("useTableSide")},
            {QStringLiteral("Staff Ordering Mode"), QStringLiteral("staffOrder")},
            {QStringLiteral("Digital Menu Mode"), QStringLiteral("digitalMenu")}};
}

SettingsPageMode::SettingsPageMode(const PageContext& context, SetHasUnsaved setHasUnsaved, QList<SettingsMode> modes,
                                   bool showCardPayment, std::function<void()> onPickerClosed, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_setHasUnsaved(std::move(setHasUnsaved)),
      m_modes(std::move(modes)),
      m_showCard(showCardPayment),
      m_onPickerClosed(std::move(onPickerClosed))
{
    setObjectName(QStringLiteral("SettingsPageMode"));
    // Both copies start from the same record, so the tab opens without a difference. m_selected
    // keeps the mode as text, because the segments and the panel choice go by that string.
    m_stored = context.container->read(tabletOrderModeProvider);
    m_edited = m_stored;
    m_selected = m_stored.mode;
    m_check = new UnsavedCheck([this] { return !(m_edited == m_stored); }, m_setHasUnsaved, this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kit::w(40), kit::h(30), kit::w(40), kit::h(30));
    column->setSpacing(kit::h(16));
    column->addWidget(heading(QStringLiteral("Mode"), body));
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    for (const SettingsMode& mode : m_modes) {
        auto* segment = new SettingsSegment(mode.label, body);
        connect(segment, &QAbstractButton::clicked, this, [this, value = mode.value] { selectMode(value); });
        segment->setObjectName(QStringLiteral("SettingsModeSegment-") + mode.value);
        m_segments.append(segment);
        segments->addWidget(segment, 1);
    }
    column->addLayout(segments);
    // The panel has its own slot between the segments and the stretch, so rebuildPanel can
    // exchange it without moving anything else.
    m_panelSlot = new QVBoxLayout;
    column->addLayout(m_panelSlot);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    m_save = saveButton(this, QStringLiteral("SettingsModeSave"), [this] { save(); });
    outer->addWidget(footer(this, m_save));

    runFor(this, FirebaseAnalyticsUtils::logTab(QStringLiteral("ModeTab")));
    rebuildPanel();
    // Needs m_segments and m_save, so it can only run once the whole tab is built.
    refreshSave();
    // Checks once without an edit, so that the owner's unsaved flag starts from the state of this
    // tab.
    m_check->changed();
}

void SettingsPageMode::selectMode(const QString& value)
{
    m_selected = value;
    // Edits made under another mode are dropped: every field comes back from the stored record.
    m_edited = m_context.container->read(tabletOrderModeProvider);
    // Set on the fresh copy, so choosing another mode counts as an unsaved change by itself, and
    // going back to the stored mode clears it again.
    m_edited.mode = value;
    rebuildPanel();
    refreshSave();
    m_check->changed();
}

// The panels make their changes through here, so that Save and the unsaved check never miss one.
// The panel is not rebuilt; a caller whose change adds, removes or relabels rows has to do that
// itself, after this call.
void SettingsPageMode::edit(const std::function<void(TabletOrderSetting&)>& change)
{
    change(m_edited);
    refreshSave();
    m_check->changed();
}

// Staff ordering with the table lock on needs a locked table, and user dine-in needs its table in
// any case; other combinations can be saved. Turning on "Lock table number" with no table chosen
// therefore disables Save until a table is picked or the lock is turned off again.
bool SettingsPageMode::saveEnabled() const
{
    if (m_edited.tableSideMode() == TableSideMode::StaffOrder && m_edited.lockTable && !m_edited.lockedTableSection)
        return false;
    if (m_edited.tableSideMode() == TableSideMode::UseTableSide && !m_edited.userLockedTableSection) return false;
    return true;
}

void SettingsPageMode::refreshSave()
{
    m_save->setEnabled(saveEnabled());
    // The segments were appended in the order of m_modes, so one index serves both lists.
    for (int i = 0; i < m_segments.size(); ++i) {
        const bool chosen = m_modes[i].value == m_selected;
        m_segments[i]->setChosen(chosen);
    }
    update();
}

void SettingsPageMode::save()
{
    // Tested here as well as on the button, so that no other caller can store a record that lacks
    // its table.
    if (!saveEnabled()) return;
    m_context.container->notifier(tabletOrderModeProvider)->setSetting(m_edited);
    m_stored = m_edited;
    // Told at once and not after the timer, so the owner stops warning as soon as the record is
    // saved. A check still waiting agrees with this, because both copies are now equal.
    if (m_setHasUnsaved) m_setHasUnsaved(false);
    if (m_context.overlays) m_context.overlays->showMessage(kSaved, ToastPosition::Center);
}

void SettingsPageMode::rebuildPanel()
{
    // deleteLater and not delete, because the rebuild may be the result of an action on a control
    // inside the old panel, whose code must be able to finish.
    if (m_panel) m_panel->deleteLater();
    m_panel = nullptr;
    bool known = false;
    for (const SettingsMode& mode : m_modes) known |= mode.value == m_selected;
    // Only a mode offered on this page gets a panel, even if tableSideModeFrom could make
    // something of the string.
    if (!known) return;
    if (tableSideModeFrom(m_selected) == TableSideMode::SelfOrder) m_panel = selfPanel();
    if (tableSideModeFrom(m_selected) == TableSideMode::StaffOrder) m_panel = staffPanel();
    if (tableSideModeFrom(m_selected) == TableSideMode::UseTableSide) m_panel = userTableSidePanel();
    if (m_panel) m_panelSlot->addWidget(m_panel);
}

QWidget* SettingsPageMode::selfPanel()
{
    // Created without a parent; the slot's layout gives it one when rebuildPanel adds it.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("SettingsSelfOrderingPanel"));
    auto* column = new QVBoxLayout(panel);
    column->addWidget(heading(QStringLiteral("Function Setting"), panel));
    auto* card = new SettingsPageToggleWidget(QStringLiteral("Accept Credit Card Payment"),
                                              m_edited.acceptCreditCardPayment, {}, std::nullopt, panel);
    // The row gets no onChange, and the click on its inner switch is handled here. The row's own
    // handler was connected first and has already put the switch back, so the new value is taken
    // from the record, not from the switch, and setValue then shows it.
    connect(card->toggle(), &QAbstractButton::clicked, card, [this, card] {
        const bool next = !m_edited.acceptCreditCardPayment;
        edit([next](TabletOrderSetting& s) { s.acceptCreditCardPayment = next; });
        card->setValue(m_edited.acceptCreditCardPayment);
    });
    column->addWidget(card);
    return panel;
}

// The pointer to member lets two panels share this row: staff ordering passes lockedTableSection
// and user dine-in passes userLockedTableSection. Both the name shown and the table picked with
// the pen go to that one field.
QWidget* SettingsPageMode::tableRow(const QString& title, std::shared_ptr<FloorSectionTable> TabletOrderSetting::*field)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // No table and a table without a name both show as an empty box.
    auto* name = new QLabel((m_edited.*field) ? (m_edited.*field)->name.value_or(QString()) : QString(), box);
    name->setObjectName(QStringLiteral("SettingsTableName"));
    // Without this QLabel would guess the format and could take a name containing tags for rich
    // text.
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setFixedWidth(kit::w(300));
    setKind(name, "fieldBox");
    setTextSize(name, 28);
    layout->addWidget(name);
    KORIconTextButtonIcon look;
    look.isSVGIcon = true;
    look.iconPath = QStringLiteral("icons/view_order_page/pen.svg");
    look.iconColor = currentTheme().primary;
    look.iconFontSize = 36;
    look.borderColor = kit::transparent;
    auto* pen = new KORIconTextButton(
        0, [this, field] { runFor(this, pickTable(field)); }, look, box);
    pen->setObjectName(QStringLiteral("SettingsTablePen"));
    layout->addWidget(pen);
    return row(title, box, nullptr, QStringLiteral("SettingsTableRow"));
}

// Opens the table plan and waits until it is closed. The callbacks leave a picked table in
// `chosen`, and only that decides what happens next; the value handed to pop is not read here.
// Closing without a pick leaves the record and the panel as they were.
QCoro::Task<> SettingsPageMode::pickTable(std::shared_ptr<FloorSectionTable> TabletOrderSetting::*field)
{
    Router* router = m_context.router;
    // Shared with the route's callback, so the place it writes to exists even if this coroutine
    // has already ended.
    auto chosen = std::make_shared<std::optional<FloorSectionTable>>();
    // Copied out of the member, so that the close callback does not reach through this tab, which
    // may be gone by then.
    auto closed = m_onPickerClosed;
    auto picking = router->pushForResult(TablesThumbnailRoute(
        m_edited.*field,
        [router, chosen](const FloorSectionTable& table) {
            *chosen = table;
            router->pop(QVariant(true));
        },
        [router, closed] {
            if (closed) closed();
            router->pop(QVariant(false));
        }));
    co_await guardedBy(this, picking);
    if (!*chosen) co_return;
    const FloorSectionTable table = **chosen;
    // A new object is made for the working copy. m_edited began as a copy of m_stored and shares
    // its table pointer, so writing through that pointer would change both records and the unsaved
    // check would see no difference.
    edit([field, table](TabletOrderSetting& s) { s.*field = std::make_shared<FloorSectionTable>(table); });
    rebuildPanel();
}

QWidget* SettingsPageMode::staffPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("SettingsStaffOrderingPanel"));
    auto* column = new QVBoxLayout(panel);
    column->addWidget(heading(QStringLiteral("Function Setting"), panel));
    // `rebuild` is for a flag that decides whether another row exists. That holds for lockTable,
    // which brings the table row with it; the other flags only move their own switch.
    auto toggle = [this, panel](const QString& title, bool TabletOrderSetting::*flag, std::optional<QString> info,
                                bool rebuild) {
        auto* t = new SettingsPageToggleWidget(title, m_edited.*flag, {}, std::move(info), panel);
        connect(t->toggle(), &QAbstractButton::clicked, t, [this, t, flag, rebuild] {
            const bool next = !(m_edited.*flag);
            edit([flag, next](TabletOrderSetting& s) { s.*flag = next; });
            t->setValue(m_edited.*flag);
            // Queued, because this runs inside a click on a switch of the very panel that the
            // rebuild replaces.
            if (rebuild)
                QMetaObject::invokeMethod(
                    this, [this] { rebuildPanel(); }, Qt::QueuedConnection);
        });
        return t;
    };
    column->addWidget(
        toggle(QStringLiteral("Manager Passcode Protection"), &TabletOrderSetting::passwordProtection,
               QStringLiteral("A passcode must be metered before opening, changing a table or modifying guest counts."),
               false));
    // The employee row needs the staff list, so it is left out as long as there is no store data.
    if (const auto data = storeDataOf(*m_context.container)) {
        QStringList names;
        QList<int> ids;
        for (const Staff& staff : data->staffs) {
            names.append(staff.nickName);
            // Names and ids are appended in step, so the position chosen by name also finds the
            // id. A staff member without an id is entered as 0.
            ids.append(staff.id.value_or(0));
        }
        int current = -1;
        // When no staff member is returned for the stored id, `current` stays -1 and the field is
        // drawn empty.
        if (const auto sole = tablet_staff::soleStaffWithId(data.get(), m_edited.staffId))
            current = int(ids.indexOf(sole->id.value_or(0)));
        // The ids are captured by value, so they keep matching the names in this field even if the
        // store data changes while it is shown.
        auto* choice = new SettingsChoiceField(names, current, [this, ids](int index) {
            const int id = ids.value(index);
            edit([id](TabletOrderSetting& s) { s.staffId = id; });
        });
        choice->setObjectName(QStringLiteral("SettingsEmployeeServed"));
        column->addWidget(row(QStringLiteral("Employee served"), choice, panel));
    }
    column->addWidget(toggle(QStringLiteral("Lock table number"), &TabletOrderSetting::lockTable, std::nullopt, true));
    // The row follows the working copy, not the stored record, so it appears as soon as the lock
    // is switched on and before anything is saved.
    if (m_edited.lockTable)
        column->addWidget(tableRow(QStringLiteral("Table Number"), &TabletOrderSetting::lockedTableSection));
    if (m_showCard)
        column->addWidget(toggle(QStringLiteral("Accept Credit Card Payment"),
                                 &TabletOrderSetting::acceptCreditCardPayment, std::nullopt, false));
    column->addSpacing(kit::h(120));
    return panel;
}

QWidget* SettingsPageMode::userTableSidePanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("SettingsUserTableSidePanel"));
    auto* column = new QVBoxLayout(panel);
    column->addWidget(heading(QStringLiteral("Function Setting"), panel));
    column->addWidget(tableRow(QStringLiteral("Table Number"), &TabletOrderSetting::userLockedTableSection));
    // These two rows show the opposite of the stored flag.
    auto inverse = [this, panel](const QString& title, bool TabletOrderSetting::*flag, const QString& info) {
        auto* t = new SettingsPageToggleWidget(title, !(m_edited.*flag), {}, info, panel);
        connect(t->toggle(), &QAbstractButton::clicked, t, [this, t, flag] {
            // With directSendKitchen false the "Require Passcode to Send" switch is on. A tap
            // stores true and shows the switch off. Only the display is inverted; the record keeps
            // the flag in its own sense.
            const bool next = !(m_edited.*flag);
            edit([flag, next](TabletOrderSetting& s) { s.*flag = next; });
            t->setValue(!(m_edited.*flag));
        });
        return t;
    };
    column->addWidget(inverse(QStringLiteral("Require Passcode to Add Open food"),
                              &TabletOrderSetting::directAddOpenFood,
                              QStringLiteral("When ON, add an open food require a passcode")));
    column->addWidget(inverse(QStringLiteral("Require Passcode to Send"), &TabletOrderSetting::directSendKitchen,
                              QStringLiteral("When ON, sending to kitchen will require a passcode.")));
    if (m_terminalsArrived) {
        auto* box = new QWidget(panel);
        box->setObjectName(QStringLiteral("SettingsCallServiceTargets"));
        auto* list = new QVBoxLayout(box);
        list->setContentsMargins(0, 0, 0, 0);
        auto* search = new QLineEdit(box);
        search->setObjectName(QStringLiteral("SettingsCallServiceSearch"));
        search->setPlaceholderText(QStringLiteral("Search"));
        setKind(search, "field");
        setTextSize(search, 24);
        list->addWidget(search);
        auto* none = new QLabel(QStringLiteral("No items found"), box);
        none->setObjectName(QStringLiteral("SettingsCallServiceNone"));
        setTextSize(none, 24);
        list->addWidget(none);
        QList<SimpleButton*> entries;
        for (const auto& [name, id] : m_terminals) {
            // The mark comes from the working copy at build time, which is why a tap has to
            // rebuild the panel to show its effect.
            const bool chosen = m_edited.servicePosIds.contains(id);
            SimpleButtonOptions look;
            look.fontSize = 24;
            look.height = kit::h(60);
            look.foregroundColor = chosen ? currentTheme().primary : kit::black87;
            look.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
            auto* entry = new SimpleButton((chosen ? QStringLiteral("✓ ") : QStringLiteral("   ")) + name,
                                           [this, id = id] {
                                               // Toggles the tapped id and then sorts the result
                                               // into the order of m_terminals. With terminals A, B
                                               // and C and only C chosen, a tap on A gives A, C and
                                               // not C, A. Lists compare element by element, so
                                               // without a fixed order the same choice made by
                                               // other taps would look like a change.
                                               QStringList chosenIds = m_edited.servicePosIds;
                                               if (chosenIds.contains(id))
                                                   chosenIds.removeAll(id);
                                               else
                                                   chosenIds.append(id);
                                               QList<QString> ordered;
                                               for (const auto& t : m_terminals)
                                                   if (chosenIds.contains(t.second)) ordered.append(t.second);
                                               edit([ordered](TabletOrderSetting& s) { s.servicePosIds = ordered; });
                                               // Queued, because the tapped entry belongs to the
                                               // panel that is about to be replaced.
                                               QMetaObject::invokeMethod(
                                                   this, [this] { rebuildPanel(); }, Qt::QueuedConnection);
                                           },
                                           look, box);
            entry->setObjectName(QStringLiteral("SettingsCallServiceTarget-") + id);
            // The search goes by this property, as the button's text also carries the tick or the
            // spaces in front of the name.
            entry->setProperty("terminalName", name);
            entries.append(entry);
            list->addWidget(entry);
        }
        auto filter = [entries, none](const QString& typed) {
            int shown = 0;
            for (SimpleButton* e : entries) {
                const bool match = e->property("terminalName").toString().contains(typed, Qt::CaseInsensitive);
                e->setVisible(match);
                // `match` counts as 0 or 1, so `shown` ends up as the number of visible entries.
                shown += match;
            }
            none->setVisible(shown == 0);
        };
        // Run once by hand, since no textChanged has come yet. Every name contains the empty text,
        // so all entries show and the "No items found" label is hidden, unless there are no
        // terminals.
        filter(QString());
        // `box` is the context object, so the connection ends together with the entries whose
        // pointers the filter holds.
        connect(search, &QLineEdit::textChanged, box, filter);
        column->addWidget(row(QStringLiteral("Call service send to"), box, panel));
    } else {
        // Reached at each build of this panel until a list has arrived. loadTerminals then
        // rebuilds the panel with the row in it, and after a failed load the next build tries
        // again.
        runFor(this, loadTerminals());
    }
    column->addSpacing(kit::h(120));
    return panel;
}

QCoro::Task<> SettingsPageMode::loadTerminals()
{
    auto loading = TerminalService::getPosIds();
    Json answer;
    try {
        answer = co_await guardedBy(this, loading);
    } catch (const std::exception&) {
        co_return;  // the row stays absent
    }
    QJsonArray terminals;
    // An answer that is not an array is treated like a failed load: m_terminalsArrived stays false
    // and the row stays out.
    if (!answer.is_array()) co_return;
    m_terminals.clear();
    for (const Json& t : answer) {
        if (!t.is_object()) continue;
        // A missing field or one that is not a string becomes an empty text; get on the wrong type
        // would throw, and nothing here would catch it.
        const auto text = [&t](const char* key) {
            return t.contains(key) && t[key].is_string() ? QString::fromStdString(t[key].get<std::string>())
                                                         : QString();
        };
        // The name to show comes first and the id second; the computer name is what servicePosIds
        // stores.
        m_terminals.append({text("terminalName"), text("computerName")});
    }
    // Set before the wait below, so a rebuild in the meantime already shows the row and does not
    // start another load.
    m_terminalsArrived = true;
    // The stored choice is matched against the list a moment later; what the server no longer
    // lists drops out.
    auto waiting = sleepOn(uiClock(), "settingsTerminals", 100);
    co_await guardedBy(this, waiting);
    // Walks the loaded list and not the stored one, which gives the same order as tapping does:
    // with X, B, A stored and A, B loaded the result is A, B.
    QList<QString> ordered;
    for (const auto& t : m_terminals)
        if (m_edited.servicePosIds.contains(t.second)) ordered.append(t.second);
    // Goes to the working copy only, so an id that dropped out shows as an unsaved change and the
    // stored record keeps it until Save.
    edit([ordered](TabletOrderSetting& s) { s.servicePosIds = ordered; });
    // The mode may have been changed during the waits, and only the user dine-in panel shows the
    // terminals.
    if (tableSideModeFrom(m_selected) == TableSideMode::UseTableSide) rebuildPanel();
}

// ---- SettingsPageGeneral ----

SettingsPageGeneral::SettingsPageGeneral(const PageContext& context, SetHasUnsaved setHasUnsaved, QWidget* parent)
    : QWidget(parent), m_context(context), m_setHasUnsaved(std::move(setHasUnsaved))
{
    setObjectName(QStringLiteral("SettingsPageGeneral"));
    m_stored = context.container->read(tabletOrderModeProvider);
    m_edited = m_stored;
    m_check = new UnsavedCheck([this] { return !(m_edited == m_stored); }, m_setHasUnsaved, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::w(40), kit::h(30), kit::w(40), 0);
    // This row does use onChange: the switch puts itself back and then calls setNote, which
    // decides the position.
    m_note = new SettingsPageToggleWidget(
        QStringLiteral("Note"), m_edited.allowNote, [this](bool on) { setNote(on); }, std::nullopt, this);
    column->addWidget(m_note);
    column->addStretch(1);
    column->addWidget(footer(this, saveButton(this, QStringLiteral("SettingsGeneralSave"), [this] { save(); })));
    runFor(this, FirebaseAnalyticsUtils::logTab(QStringLiteral("GeneralTab")));
    m_check->changed();
}

void SettingsPageGeneral::setNote(bool on)
{
    m_edited.allowNote = on;
    // Needed even though the user has just tapped the switch, because the row has returned it to
    // its old position before asking.
    m_note->setValue(on);
    m_check->changed();
}

void SettingsPageGeneral::save()
{
    // The provider takes the whole record and not just the note flag; the other fields go back as
    // they were read when the tab was built.
    m_context.container->notifier(tabletOrderModeProvider)->setSetting(m_edited);
    m_stored = m_edited;
    if (m_setHasUnsaved) m_setHasUnsaved(false);
    if (m_context.overlays) m_context.overlays->showMessage(kSaved, ToastPosition::Center);
}

// ---- SettingsPageDevice ----

SettingsPageDevice::SettingsPageDevice(const PageContext& context, SetHasUnsaved setHasUnsaved, bool eMenu,
                                       QWidget* parent)
    : QWidget(parent), m_context(context), m_setHasUnsaved(std::move(setHasUnsaved)), m_eMenu(eMenu)
{
    setObjectName(QStringLiteral("SettingsPageDevice"));
    m_stored = context.container->read(deviceSettingServiceProvider);
    m_edited = m_stored;
    // The typed address is kept apart from the record, because rebuildPayment makes a new field
    // and fills it from here. It is updated at each keystroke, so the new field shows the full
    // text even while the delayed edit is still waiting.
    m_terminalIpText =
        m_edited.creditCardTerminal ? m_edited.creditCardTerminal->terminalIp.value_or(QString()) : QString();
    // Has to exist before the panels are built, because printerPanel may call edit while it is
    // being built, and edit uses m_check.
    m_check = new UnsavedCheck([this] { return !(m_edited == m_stored); }, m_setHasUnsaved, this);
    // The type field shows display names in this order and answers with a position, which is
    // turned back into one of these values.
    m_types = {QStringLiteral("pax"), QStringLiteral("dejavoo"), QStringLiteral("adyenTerminal"),
               QStringLiteral("magtek")};

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kit::w(40), kit::h(30), kit::w(40), kit::h(30));
    column->addWidget(systemPanel());
    column->addWidget(printerPanel());
    // The eMenu variant has no payment section, so no slot is made for it and rebuildPayment is
    // not called.
    if (!m_eMenu) {
        m_paymentSlot = new QVBoxLayout;
        column->addLayout(m_paymentSlot);
        rebuildPayment();
    }
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    outer->addWidget(footer(this, saveButton(this, QStringLiteral("SettingsDeviceSave"), [this] { save(); })));
    runFor(this, FirebaseAnalyticsUtils::logTab(QStringLiteral("DeviceTab")));
    m_check->changed();
}

void SettingsPageDevice::edit(const std::function<void(DeviceSetting&)>& change)
{
    change(m_edited);
    m_check->changed();
}

// Applies typed text to the record once typing pauses for kTextDebounceMs. Each keystroke replaces
// the waiting edit of the same key, so only the last text is applied.
void SettingsPageDevice::editText(const QString& key, std::function<void(DeviceSetting&, const QString&)> apply,
                                  const QString& text)
{
    // One timer for each key, so typing in one field does not cancel the waiting edit of another.
    // The map is static and shared by all instances of this tab.
    static QHash<QString, std::shared_ptr<EventTimer>> pending;
    if (auto old = pending.value(key)) old->cancel();
    // The static map keeps the timer beyond the life of the tab, so the callback must notice that
    // the tab is gone.
    QPointer<SettingsPageDevice> self(this);
    pending[key] = uiClock()->start("settingsText", kTextDebounceMs, false, [self, apply, text] {
        if (self) self->edit([&](DeviceSetting& s) { apply(s, text); });
    });
}

// True for UAT and for flavours whose name contains "test" or "dev". The match is case-sensitive.
bool SettingsPageDevice::showsTestingMode()
{
    const QString flavor = FlavorUtils::flavor();
    return FlavorUtils::isUAT() || flavor.contains(QLatin1String("test")) || flavor.contains(QLatin1String("dev"));
}

bool SettingsPageDevice::isServerAddress(const QString& text)
{
    if (text.isEmpty()) return true;
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
    if (numeric.match(text).hasMatch()) {
        const QStringList parts = text.split(QLatin1Char('.'));
        if (parts.size() != 4) return false;
        for (const QString& part : parts) {
            // The length is limited before the conversion. toInt gives 0 for a number that does
            // not fit, so a very long part would otherwise pass the range test.
            if (part.isEmpty() || part.size() > 3) return false;
            if (part.toInt() > 255) return false;
        }
        return true;
    }
    // One part of a host name: letters, digits and hyphens, without a hyphen at either end, and at
    // most 1 + 61 + 1 = 63 characters.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    if (text.size() > 253) return false;
    // A double or trailing dot leaves an empty part, which the pattern rejects.
    for (const QString& part : text.split(QLatin1Char('.')))
        if (!label.match(part).hasMatch()) return false;
    return true;
}

QWidget* SettingsPageDevice::systemPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("SettingsSystemPanel"));
    auto* column = new QVBoxLayout(panel);
    column->addWidget(heading(QStringLiteral("System Setting"), panel));
    auto* ip = textField(QStringLiteral("SettingsLocalServerIp"), m_edited.localServerIp.value_or(QString()), panel);
    // textEdited reports typing only; text set by code does not come back as an edit.
    connect(ip, &QLineEdit::textEdited, this, [this](const QString& text) {
        editText(
            QStringLiteral("localServerIp"), [](DeviceSetting& s, const QString& t) { s.localServerIp = t; }, text);
    });
    column->addWidget(row(QStringLiteral("Local Server IP"), ip, panel));
    // The eMenu variant shows only the server address.
    if (m_eMenu) return panel;
    auto flag = [this, panel](const QString& title, bool DeviceSetting::*field) {
        auto* t = new SettingsPageToggleWidget(title, m_edited.*field, {}, std::nullopt, panel);
        connect(t->toggle(), &QAbstractButton::clicked, t, [this, t, field] {
            const bool next = !(m_edited.*field);
            edit([field, next](DeviceSetting& s) { s.*field = next; });
            t->setValue(m_edited.*field);
        });
        return t;
    };
    if (showsTestingMode())
        column->addWidget(flag(QStringLiteral("Credit Card Terminal Testing Mode"), &DeviceSetting::isTesting));
    column->addWidget(flag(QStringLiteral("Enable Local Server"), &DeviceSetting::enableLocalServer));
    return panel;
}

QWidget* SettingsPageDevice::printerPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("SettingsPrinterPanel"));
    auto* column = new QVBoxLayout(panel);
    column->addWidget(heading(QStringLiteral("Printer Setting"), panel));
    auto* bo = new SettingsPageToggleWidget(
        QStringLiteral("Printing Format Follow BO Setting"), m_edited.isBOPrinterFormat, {},
        QStringLiteral("When ON, the target receipt will follow BO setting instead of local printer setting."), panel);
    connect(bo->toggle(), &QAbstractButton::clicked, bo, [this, bo] {
        const bool next = !m_edited.isBOPrinterFormat;
        edit([next](DeviceSetting& s) { s.isBOPrinterFormat = next; });
        bo->setValue(m_edited.isBOPrinterFormat);
    });
    column->addWidget(bo);

    // Only printers marked for self ordering are offered; a printer without the mark set counts as
    // not offered.
    QList<Printer> offered;
    if (const auto data = storeDataOf(*m_context.container))
        for (const Printer& p : data->printers)
            if (p.selfOrderPrinter.value_or(false)) offered.append(p);
    const QString storedId = m_edited.salesPrinter ? m_edited.salesPrinter->printerId.value_or(QString()) : QString();
    // The stored printer is dropped only if others are offered and it is not among them. An empty
    // list proves nothing, as it also results when the store data is not there, so the stored
    // printer is then kept.
    bool found = false;
    for (const Printer& p : offered) found |= p.id == storedId;
    // A printer the store no longer offers is dropped from the working copy.
    if (!offered.isEmpty() && !found && m_edited.salesPrinter) edit([](DeviceSetting& s) { s.salesPrinter.reset(); });

    QStringList names;
    int current = -1;
    for (int i = 0; i < offered.size(); ++i) {
        // A printer without a name is listed by its id, so that it can still be chosen.
        names.append(offered[i].name.value_or(offered[i].id));
        if (m_edited.salesPrinter && offered[i].id == m_edited.salesPrinter->printerId.value_or(QString())) current = i;
    }
    auto* choice = new SettingsChoiceField(names, current, [this, offered](int index) {
        const Printer chosen = offered.value(index);
        edit([chosen](DeviceSetting& s) {
            DeviceSettingPrinter printer;
            printer.printerId = chosen.id;
            printer.printerName = chosen.name;
            s.salesPrinter = printer;
        });
    });
    choice->setObjectName(QStringLiteral("SettingsSalesPrinter"));
    column->addWidget(row(QStringLiteral("Sales Receipt Printer"), choice, panel));
    m_printerIp =
        textField(QStringLiteral("SettingsSalesPrinterIp"),
                  m_edited.salesPrinter ? m_edited.salesPrinter->printerIp.value_or(QString()) : QString(), panel);
    connect(m_printerIp, &QLineEdit::textEdited, this, [this](const QString& text) {
        editText(
            QStringLiteral("salesPrinterIp"),
            [](DeviceSetting& s, const QString& t) {
                if (s.salesPrinter) s.salesPrinter->printerIp = t;
            },
            text);
    });
    column->addWidget(row(QStringLiteral("Sales Receipt Printer IP"), m_printerIp, panel,
                          QStringLiteral("SettingsSalesPrinterIpRow")));
    return panel;
}

// Replaces the whole payment section, because the rows it needs depend on the terminal type.
void SettingsPageDevice::rebuildPayment()
{
    if (!m_paymentSlot) return;
    if (m_payment) m_payment->deleteLater();
    m_payment = paymentPanel();
    m_paymentSlot->addWidget(m_payment);
}

QWidget* SettingsPageDevice::paymentPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("SettingsPaymentPanel"));
    auto* column = new QVBoxLayout(panel);
    column->addWidget(heading(QStringLiteral("Payment Setting"), panel));
    // No terminal and a terminal without a type both give empty text. That matches none of the
    // types, so the type field is drawn empty and neither the address row nor the reader row
    // appears.
    const QString type =
        m_edited.creditCardTerminal ? m_edited.creditCardTerminal->ccTerminalType.value_or(QString()) : QString();
    QStringList shown;
    for (const QString& t : m_types) shown.append(TerminalTypeUtils::getSelfOrderDisplayTerminalType(t));
    auto* choice = new SettingsChoiceField(shown, int(m_types.indexOf(type)), [this](int index) {
        const QString chosen = m_types.value(index);
        edit([chosen](DeviceSetting& s) {
            // The terminal record is created by the first change that needs it, so a device on
            // which nothing was chosen keeps it unset and does not look changed.
            if (!s.creditCardTerminal) s.creditCardTerminal = DeviceSettingCCTerminal{};
            s.creditCardTerminal->ccTerminalType = chosen;
        });
        // Queued, because the type field that makes this call is part of the panel being replaced
        // and is still inside its own open.
        QMetaObject::invokeMethod(
            this, [this] { rebuildPayment(); }, Qt::QueuedConnection);
    });
    choice->setObjectName(QStringLiteral("SettingsTerminalType"));
    column->addWidget(row(QStringLiteral("Credit Card Terminal Type"), choice, panel));
    if (type == QLatin1String("pax") || type == QLatin1String("dejavoo") || type == QLatin1String("adyenTerminal")) {
        auto* ip = textField(QStringLiteral("SettingsTerminalIp"), m_terminalIpText, panel);
        connect(ip, &QLineEdit::textEdited, this, [this](const QString& text) {
            m_terminalIpText = text;
            editText(
                QStringLiteral("terminalIp"),
                [](DeviceSetting& s, const QString& t) {
                    if (!s.creditCardTerminal) s.creditCardTerminal = DeviceSettingCCTerminal{};
                    s.creditCardTerminal->terminalIp = t;
                },
                text);
        });
        column->addWidget(
            row(QStringLiteral("Credit Card Terminal IP Address"), ip, panel, QStringLiteral("SettingsTerminalIpRow")));
    }
    if (type == QLatin1String("magtek")) {
        auto* reader = new QWidget(panel);
        reader->setObjectName(QStringLiteral("SettingsMagtekPanel"));
        // loadMagtek adds its result through the layout of this widget, so the layout has to exist
        // before the load starts.
        new QHBoxLayout(reader);
        column->addWidget(row(QStringLiteral("Device Name"), reader, panel));
        // Run for the row's own widget and not for the tab, since choosing another type removes
        // the row while the load may still be going on.
        runFor(reader, loadMagtek(reader));
    }
    auto* signature = new SettingsPageToggleWidget(
        QStringLiteral("Request Signature"),
        m_edited.creditCardTerminal ? m_edited.creditCardTerminal->requestSignature : false, {}, std::nullopt, panel);
    connect(signature->toggle(), &QAbstractButton::clicked, signature, [this, signature] {
        // A missing terminal counts as signature off, so the first tap turns it on and creates the
        // terminal.
        const bool next = !(m_edited.creditCardTerminal && m_edited.creditCardTerminal->requestSignature);
        edit([next](DeviceSetting& s) {
            if (!s.creditCardTerminal) s.creditCardTerminal = DeviceSettingCCTerminal{};
            s.creditCardTerminal->requestSignature = next;
        });
        signature->setValue(next);
    });
    column->addWidget(signature);
    return panel;
}

// Fills the reader row. Each query has its own try block, so one failing does not stop the other:
// a failed connection test counts as not connected, and a failed search as an empty list.
QCoro::Task<> SettingsPageDevice::loadMagtek(QWidget* panel)
{
    QPointer<QWidget> target(panel);
    bool connected = false;
    try {
        auto asking = MagtekService::isConnected();
        connected = co_await guardedBy(panel, asking);
    } catch (const std::exception&) {
        connected = false;
    }
    QList<MagtekDevice> found;
    try {
        auto searching = MagtekService::getDeviceList();
        found = co_await guardedBy(panel, searching);
    } catch (const std::exception&) {
        found.clear();
    }
    // The row may have been removed during the two waits.
    if (!target) co_return;
    const std::optional<MagtekDevice> saved = LocalStorage::magtekDevice();
    // While a reader is connected only the saved name is shown, with no way to choose another.
    if (connected) {
        auto* name = new QLabel(saved ? saved->name : QString(), target);
        name->setTextFormat(Qt::PlainText);
        target->layout()->addWidget(name);
        co_return;
    }
    QStringList names;
    int current = -1;
    for (int i = 0; i < found.size(); ++i) {
        names.append(found[i].name);
        // Readers are matched by name; if none has the saved name, `current` stays -1 and the
        // field is drawn empty.
        if (saved && saved->name == found[i].name) current = i;
    }
    auto* choice = new SettingsChoiceField(
        names, current,
        [found, ctx = m_context](int index) {
            const MagtekDevice device = found.value(index);
            // Stored at once and outside m_edited, so the choice needs no Save. It is written
            // before connecting and therefore stays even if the connection fails.
            LocalStorage::setMagtekDevice(device);
            // Runs for the router with copies of the reader and the context, so closing the
            // settings does not end the connection attempt.
            runFor(ctx.router, [device, ctx]() -> QCoro::Task<> {
                bool ok = false;
                try {
                    auto connecting = MagtekService::connect(device);
                    ok = co_await connecting;  // unguarded: not a member; a lambda without this, for the window
                } catch (const std::exception&) {
                    ok = false;
                }
                if (ok && ctx.overlays) MagtekConnectState::show(ctx);
            });
        },
        target);
    choice->setObjectName(QStringLiteral("SettingsMagtekReader"));
    target->layout()->addWidget(choice);
}

// Returns true only once the record has been read back as written. An address that fails the check
// stops the save before anything is written.
bool SettingsPageDevice::save()
{
    const QString server = m_edited.localServerIp.value_or(QString()).trimmed();
    if (!isServerAddress(server)) {
        if (m_context.overlays)
            m_context.overlays->showMessage(QStringLiteral("Please enter an IPv4 address or a host name."),
                                            ToastPosition::Center);
        return false;
    }
    // An address that was never set stays unset. Writing the empty text here would turn "unset"
    // into "empty" and change the record.
    if (m_edited.localServerIp) m_edited.localServerIp = server;
    m_context.container->notifier(deviceSettingServiceProvider)->setDeviceSetting(m_edited);
    // The preferences are read back: a store that could not be written is not a saved setting.
    const std::optional<DeviceSetting> written = LocalStorage::tabletOrderDeviceSetting();
    if (!SpUtil::isOpen() || !written || !(*written == m_edited)) {
        if (m_context.overlays)
            m_context.overlays->showMessage(QStringLiteral("Save setting failed"), ToastPosition::Center);
        // m_stored keeps the old record here, so the edits still count as unsaved and Save can be
        // tried again.
        return false;
    }
    m_stored = m_edited;
    if (m_setHasUnsaved) m_setHasUnsaved(false);
    if (m_context.overlays) m_context.overlays->showMessage(kSaved, ToastPosition::Center);
    return true;
}
