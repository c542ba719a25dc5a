/*
 * Lets guests or staff change the table and the party size of the current order. The number grid
 * writes each choice into a shared count and redraws itself from it; the dialog around it answers
 * with that count on confirm. The parameter dialog first works out whether a change may go ahead
 * directly, needs a staff passcode or is not offered, and both ways then end in the same two
 * coroutines. These run for the router and not for the dialog, so they can go on after it has
 * closed.
 */
#include "ui/general/tablet_order/widgets/emenu/table_dialogs.h"

#include <nlohmann/json.hpp>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "models/orvo/data/data.h"
#include "providers/device_mode_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

namespace {

constexpr int kCloseGlyph = 0xF2BA;

}  // namespace

// ---- GuestNumberButton ----

GuestNumberButton::GuestNumberButton(QString label, QWidget* parent) : ChoosableButton(parent)
{
    setText(std::move(label));
    setFixedSize(kit::w(140), kit::h(110));
}

void GuestNumberButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    p.setPen(chosen() ? QPen(primary, 1) : QPen(kit::grey800, 1));
    // The box is inset by a pixel on each side so that its border is not cut off at the widget's
    // edge.
    p.setBrush(chosen() ? primary : kit::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(36)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(chosen() ? kit::white : kit::grey800);
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- TabletOrderGuestInput ----

TabletOrderGuestInput::TabletOrderGuestInput(std::shared_ptr<int> guestCount, std::function<void()> onConfirm,
                                             QWidget* parent)
    : QWidget(parent), m_count(std::move(guestCount)), m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("TabletOrderGuestInput"));
    // The count is read without a null check everywhere else, so a missing one is replaced here.
    // When the caller passes its own, it sees each choice at once, before confirm is tapped.
    if (!m_count) m_count = std::make_shared<int>(0);
    setFixedWidth(kit::w(530));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::w(20), kit::h(20), kit::w(20), kit::h(20));
    column->setSpacing(kit::h(30));
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("TabletOrderGuestInputHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    setTextSize(m_hint, 34, QFont::Bold);
    setTextColour(m_hint, currentTheme().primary);
    column->addWidget(m_hint);
    auto* grid = new QGridLayout;
    grid->setSpacing(kit::w(16));
    // Three to a row: 11 lands in row 3, column 1, which leaves row 3, column 2 for the "12+"
    // button.
    for (int n = 1; n <= 11; ++n) {
        auto* b = new GuestNumberButton(QString::number(n), this);
        b->setObjectName(QStringLiteral("TabletOrderGuestInput-") + QString::number(n));
        connect(b, &QAbstractButton::clicked, this, [this, n] { choose(n); });
        m_numbers.append(b);
        grid->addWidget(b, (n - 1) / 3, (n - 1) % 3);
    }
    m_more = new GuestNumberButton(QStringLiteral("12+"), this);
    m_more->setObjectName(QStringLiteral("TabletOrderGuestInput-12plus"));
    connect(m_more, &QAbstractButton::clicked, this, [this] { choose(12, true); });
    grid->addWidget(m_more, 3, 2);
    column->addLayout(grid);
    column->addStretch(1);
    // A fixed place for the confirm button, which redraw() deletes and builds again.
    m_confirmSlot = new QWidget(this);
    auto* slot = new QHBoxLayout(m_confirmSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_confirmSlot, 0, Qt::AlignHCenter);

    // The "12+" list lies over the button, reaching below it.
    m_list = new QWidget(this);
    // The list is in no layout; redraw() sizes and places it each time it opens.
    m_list->setObjectName(QStringLiteral("TabletOrderGuestInputList"));
    auto* listColumn = new QVBoxLayout(m_list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    for (int n = 12; n <= 14; ++n) {
        auto* b = new GuestNumberButton(QString::number(n), m_list);
        b->setObjectName(QStringLiteral("TabletOrderGuestInputList-") + QString::number(n));
        connect(b, &QAbstractButton::clicked, this, [this, n] {
            m_listOpen = false;
            choose(n);
        });
        m_listEntries.append(b);
        listColumn->addWidget(b);
    }
    m_list->hide();
    retranslate();
}

// A tap on "12+" picks 12 and opens or closes the list, so with 14 chosen it goes back to 12. Any
// other choice closes the list. The signal is sent even when the count stays the same.
void TabletOrderGuestInput::choose(int count, bool toggleList)
{
    m_listOpen = toggleList ? !m_listOpen : false;
    *m_count = count;
    redraw();
    emit countChanged(count);
}

void TabletOrderGuestInput::retranslate()
{
    m_hint->setText(Translator::tr(QStringLiteral("tabletOrder.EMenuV1MembershipPage.partyHint")));
    redraw();
}

// Brings the whole grid in line with the count and the list's open state. Button index 0 stands
// for 1 and list index 0 for 12, so a count of 13 marks the second list entry and turns the "12+"
// label into "13".
void TabletOrderGuestInput::redraw()
{
    const int count = *m_count;
    for (int i = 0; i < m_numbers.size(); ++i) m_numbers[i]->setChosen(count == i + 1);
    m_more->setChosen(count >= 12);
    m_more->setText(count >= 12 ? QString::number(count) : QStringLiteral("12+"));
    for (int i = 0; i < m_listEntries.size(); ++i) m_listEntries[i]->setChosen(count == 12 + i);
    if (m_listOpen) {
        // The button's geometry is read two lines below, so a pending layout has to be carried out
        // first or the list could open in the wrong place.
        layout()->activate();
        m_list->adjustSize();
        m_list->move(m_more->geometry().topLeft());
        m_list->show();
        m_list->raise();
    } else {
        m_list->hide();
    }
    // The confirm button is drawn grey and ignores taps while no count is chosen.
    delete m_confirm;
    PrimaryColorButtonOptions look;
    look.disabled = count == 0;
    look.fontSize = qRound(kit::spf(24));
    // Built anew on each redraw, so that its look follows the count and its label the language.
    m_confirm = new PrimaryColorButton(
        Translator::tr(QStringLiteral("tabletOrder.EMenuV1MembershipPage.confirm")),
        [this] {
            // Reads the count at the time of the tap, not the value it had when the button was
            // built.
            if (*m_count > 0 && m_onConfirm) m_onConfirm();
        },
        look, m_confirmSlot);
    m_confirm->setObjectName(QStringLiteral("TabletOrderGuestInputConfirm"));
    m_confirm->setEnabled(count > 0);
    m_confirmSlot->layout()->addWidget(m_confirm);
}

// ---- UpdateNumOfGuest ----

UpdateNumOfGuest::UpdateNumOfGuest(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("UpdateNumOfGuest"));
    auto* column = cardColumn({0, h(10), 0, 0});
    KORIconTextButtonIcon closeLook;
    closeLook.iconColor = kit::grey800;
    closeLook.iconFontSize = 40;
    closeLook.borderColor = kit::transparent;
    // Closing this way gives no answer, which changeNumOfGuest() takes as no change.
    auto* close = new KORIconTextButton(
        kCloseGlyph, [this] { finish(); }, closeLook, this);
    close->setObjectName(QStringLiteral("UpdateNumOfGuestClose"));
    column->addWidget(close, 0, Qt::AlignRight);
    // The grid and this dialog share `m_count`, so the value answered is the one last tapped.
    m_input = new TabletOrderGuestInput(
        m_count, [this] { answer(*m_count); }, this);
    column->addWidget(m_input, 1);
}

QSize UpdateNumOfGuest::sizeHint() const
{
    return {w(530), qRound(kit::screenSize().height()) - h(188)};
}

void UpdateNumOfGuest::retranslate()
{
    m_input->retranslate();
}

// ---- TableParamDialog ----

TableParamDialog::TableParamDialog(const PageContext& context, const PageContext& parentContext)
    : OverlayOf(context), m_parent(parentContext)
{
    setObjectName(QStringLiteral("TableParamDialog"));
    setDismissible(true);
    setStaysWithPage(true);
    auto* column = cardColumn({w(40), h(40), w(40), h(40)}, h(24));
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("TableParamDialogHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    setTextSize(m_hint, 34);
    setTextColour(m_hint, currentTheme().textSelection);
    column->addWidget(m_hint);
    // Both buttons start without text; retranslate() fills them in.
    SimpleButtonOptions look = primaryButtonLook(true, 30, h(100));
    m_switch = new SimpleButton(
        QString(), [this] { onSwitchTable(); }, look, this);
    m_switch->setObjectName(QStringLiteral("TableParamDialogSwitchTable"));
    column->addWidget(m_switch);
    m_guests = new SimpleButton(
        QString(), [this] { onChangeNumOfGuest(); }, look, this);
    m_guests->setObjectName(QStringLiteral("TableParamDialogUpdateGuest"));
    column->addWidget(m_guests);
}

QSize TableParamDialog::sizeHint() const
{
    return sizeForWidth(w(600));
}

void TableParamDialog::retranslate()
{
    m_hint->setText(text(QStringLiteral("tabletOrder.menuPage.changeTableParam.hint")));
    m_switch->setText(text(QStringLiteral("tabletOrder.menuPage.changeTableParam.switchTable")));
    m_guests->setText(text(QStringLiteral("tabletOrder.menuPage.changeTableParam.updateGuest")));
}

// Direct needs staff order mode, password protection off, and a configured staff member who holds
// the permission. If one of the last two fails, staff order falls back to the passcode. Table-side
// use asks for the passcode whatever the configured staff member may do, and in other modes the
// buttons do nothing.
TableParamDialog::Gate TableParamDialog::gateFor(StaffPermission permission) const
{
    const TabletOrderSetting setting = container().read(tabletOrderModeProvider);
    if (setting.tableSideMode() == TableSideMode::StaffOrder && !setting.passwordProtection) {
        const auto data = storeDataOf(*context().container);
        const std::optional<Staff> staff = tablet_staff::soleStaffWithId(data.get(), setting.staffId);
        if (StaffService::hasPermission(staff, permission)) return Gate::Direct;
    }
    if (setting.tableSideMode() == TableSideMode::StaffOrder || setting.tableSideMode() == TableSideMode::UseTableSide)
        return Gate::Passcode;
    return Gate::None;
}

// An unknown PIN, one held by several staff members and one without the permission get the same
// message, and the field is cleared for another try.
bool TableParamDialog::passcodeHolds(QLineEdit* entry, StaffPermission permission)
{
    const QString typed = entry ? entry->text() : QString();
    const auto data = storeDataOf(*context().container);
    const std::optional<Staff> staff = tablet_staff::soleHolderOfPin(data.get(), typed);
    if (staff && StaffService::hasPermission(staff, permission)) return true;
    if (entry) entry->clear();
    overlays().showMessage(text(QStringLiteral("noPermission")), ToastPosition::Top);
    return false;
}

void TableParamDialog::onSwitchTable()
{
    switch (gateFor(StaffPermission::switchTable)) {
        case Gate::Direct:
            // The coroutine gets its own copy of the context and only a guarded pointer to the
            // dialog, since the dialog may go away while the table page is open.
            runFor(context().router,
                   [c = context(), self = QPointer<TableParamDialog>(this)] { return switchTable(c, self, false); });
            break;
        case Gate::Passcode: {
            QPointer<TableParamDialog> self(this);
            // The passcode page can outlast this dialog, so its callback checks that the dialog is
            // still there.
            router().push(PasscodeRoute([self](QLineEdit* entry) {
                if (self) self->switchTableCallback(entry);
            }));
            break;
        }
        case Gate::None:
            break;
    }
}

void TableParamDialog::onChangeNumOfGuest()
{
    switch (gateFor(StaffPermission::changeGuestNumber)) {
        case Gate::Direct:
            // This dialog finishes right after the start, so the guest dialog is opened on the
            // parent's context, passed along here.
            runFor(context().router, [c = context(), parent = m_parent] { return changeNumOfGuest(c, parent); });
            finish();
            break;
        case Gate::Passcode: {
            QPointer<TableParamDialog> self(this);
            router().push(PasscodeRoute([self](QLineEdit* entry) {
                if (self) self->changeNumOfGuestCallback(entry);
            }));
            break;
        }
        case Gate::None:
            break;
    }
}

void TableParamDialog::switchTableCallback(QLineEdit* entry)
{
    // The passcode page stays open under the table page; switchTable() takes it off at the end,
    // which is what the `true` tells it.
    if (!passcodeHolds(entry, StaffPermission::switchTable)) return;
    runFor(context().router,
           [c = context(), self = QPointer<TableParamDialog>(this)] { return switchTable(c, self, true); });
}

void TableParamDialog::changeNumOfGuestCallback(QLineEdit* entry)
{
    if (!passcodeHolds(entry, StaffPermission::changeGuestNumber)) return;
    // Copied first so that the last step needs nothing from the dialog after finish(). Going back
    // to the menu page takes the passcode page away before the guest dialog opens.
    const PageContext c = context();
    const PageContext parent = m_parent;
    c.router->popUntil(QStringLiteral("EMenuV1TabletOrderMenuRoute"));
    finish();
    runFor(c.router, [c, parent] { return changeNumOfGuest(c, parent); });
}

QCoro::Task<> TableParamDialog::switchTable(PageContext context, QPointer<TableParamDialog> dialog, bool viaPasscode)
{
    ProviderContainer& c = *context.container;
    Router* router = context.router;
    const TabletOrderSetting setting = c.read(tabletOrderModeProvider);
    // Shared between the table page's callback, which fills it in, and this coroutine, which reads
    // it after the page has closed.
    auto chosen = std::make_shared<std::optional<FloorSectionTable>>();
    auto picking = router->pushForResult(TablesThumbnailRoute(
        setting.selectedTableSection,
        [router, chosen](const FloorSectionTable& table) {
            *chosen = table;
            // The table is stored before the pop, because the pop delivers the result this
            // coroutine waits for.
            router->pop(QVariant(true));
        },
        [router] { router->pop(QVariant(false)); }));
    const RouteResult picked = co_await picking;  // unguarded: not a member; the dialog only through its QPointer
    // Passes only for a confirmed choice. The page's cancel gives false, and a page closed without
    // a result gives nothing.
    if (picked && picked->toBool() && *chosen) {
        const QString name = (*chosen)->name.value_or(QString());
        auto moving = c.notifier(takingOrderProvider)->setTable(name);
        const OrderPtr moved = co_await moving;  // unguarded: not a member; runs for the window's router
        // The device keeps the new table only once the order is there.
        if (moved && moved->tableName.value_or(QString()) == name) {
            // The setting is read again because it may have changed during the waits; writing back
            // the copy from the start would undo that.
            TabletOrderSetting next = c.read(tabletOrderModeProvider);
            next.selectedTableSection = std::make_shared<FloorSectionTable>(**chosen);
            c.notifier(tabletOrderModeProvider)->setSetting(next);
        }
    }
    // Also reached after a cancelled or failed change. By passcode, the page still open is the
    // passcode page, so that is popped; otherwise the dialog is closed if it still exists.
    if (viaPasscode) {
        router->pop();
    } else if (dialog) {
        dialog->finish();
    }
}

QCoro::Task<> TableParamDialog::changeNumOfGuest(PageContext context, PageContext parentContext)
{
    // Prefers the parent's overlays, as the dialog that started this is closing; the own context
    // serves when the parent has none.
    const PageContext& on = parentContext.overlays ? parentContext : context;
    auto* dialog = new UpdateNumOfGuest(on);
    auto asking = dialog->ask();
    const std::optional<int> count = co_await asking;  // unguarded: not a member; runs for the window's router
    if (!count) co_return;
    ProviderContainer* container = context.container;
    // Started as a task of its own for the router and not waited for. It captures the container
    // pointer and the number by value, since this coroutine's parameters are gone once it returns.
    runFor(context.router, [container, n = *count] { return container->notifier(takingOrderProvider)->setGuests(n); });
}
