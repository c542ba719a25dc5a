/*
 * Builds the panel of round action buttons for the counter and carries out their taps. A static
 * table gives each action its label, glyph, permission and route, and `rebuild` turns the terminal
 * setting into buttons at construction and again on each change of that setting. A tap goes
 * through `_onClicked`, which either leaves at once or first passes `checkPermission`; both ways
 * meet in `leaveFor`, which resets shared state and pushes the route. The menu is closed by
 * setting `toggleMoreSettingsProvider` to false, after the new page has been pushed.
 */
#include "ui/general/landscape_pos/widgets/more_settings_view.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/async_owner.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/summary_report.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/widgets/flexbox/flex_box.h"
#include "ui/general/landscape_pos/widgets/pos_frame_actions.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

namespace {

using P = StaffPermission;

// `describe` uses the enum value as an index into this list, so the rows must stand in the order
// of `MoreActions`: the first row is found for `GiftCard` only while that value is 0. A new action
// needs its row at the matching place. A row with `std::nullopt` as permission opens without a
// passcode.
const QList<MoreSettingsView::Action>& table()
{
    // Static, because `describe` hands out references into the list.
    static const QList<MoreSettingsView::Action> actions{
        {MoreActions::GiftCard, "giftCard", 0xF312, P::cardOrder, "/card-order-hub"},
        {MoreActions::Customer, "customer", 0xF37A, P::customerInfo, "/customer"},
        {MoreActions::Payout, "payout", 0xF3EC, P::payout, "/payout"},
        {MoreActions::Summary, "summary", 0xF308, P::accessSummary, "/summary"},
        {MoreActions::Closeout, "closeout", 0xF30F, P::closeOutAccess, "/closeout"},
        {MoreActions::BackOffice, "pos.backOffice", 0xF3ED, std::nullopt, "/backOffice"},
        {MoreActions::Help, "help", 0xF30E, std::nullopt, "/help"},
        {MoreActions::Terminal, "terminal", 0xF30D, P::terminalSetting, "/terminal"},
        {MoreActions::Transactions, "transactions", 0xF2C0, P::viewTransactions, "/cc-transaction"},
        {MoreActions::TipPool, "tipPool", 0xF3D7, P::viewTransactions, "/tip-pool"},
    };
    return actions;
}

// A round glyph with its label under it; the whole button reacts.
class MoreActionButton : public QPushButton {
public:
    MoreActionButton(const MoreSettingsView::Action& action, QWidget* parent) : QPushButton(parent), m_action(action)
    {
        setObjectName(QStringLiteral("MoreActionButton-") + enumName(action.action));
        setFlat(true);
        setKind(this, "transparent");
        // One width for every button keeps the grid even; a long label wraps instead of widening
        // its button.
        setFixedWidth(kit::r(110));
        setCursor(Qt::PointingHandCursor);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, kit::r(6), 0, kit::r(6));
        column->setSpacing(kit::r(6));
        m_circle = new QLabel(this);
        m_circle->setObjectName(QStringLiteral("MoreActionCircle"));
        setKind(m_circle, "moreActionCircle");
        m_circle->setAlignment(Qt::AlignCenter);
        // The circle grows with the glyph: where the scale is 1, a glyph of 25 gives a circle of
        // 25 + 20 = 45.
        const int glyph = qRound(kit::spf(25));
        m_circle->setFixedSize(glyph + kit::r(20), glyph + kit::r(20));
        m_circle->setPixmap(icons::korGlyph(action.glyph, glyph, kit::white));
        m_circle->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(m_circle, 0, Qt::AlignHCenter);
        m_label = new QLabel(this);
        m_label->setObjectName(QStringLiteral("MoreActionLabel"));
        setKind(m_label, "moreActionLabel");
        setTextSize(m_label, 14, QFont::Medium);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setWordWrap(true);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(m_label);
    }
    // The one place that sets the label text, so a new button stays blank until this has been
    // called.
    void retranslate() { m_label->setText(Translator::tr(m_action.label)); }
    // `QPushButton` works out its hint from its own text and icon, which are empty here, so the
    // height is taken from the layout that holds the circle and the label.
    QSize sizeHint() const override { return {kit::r(110), layout()->sizeHint().height()}; }

private:
    MoreSettingsView::Action m_action;
    QLabel* m_circle;
    QLabel* m_label;
};

}  // namespace

// The reference points into the static table and stays valid for the whole run.
const MoreSettingsView::Action& MoreSettingsView::describe(MoreActions action)
{
    return table()[int(action)];
}

// A parsed list of Help, Payout becomes Help, Payout, Terminal; a list that already holds Terminal
// keeps it where it is. Without this a setting could hide the button that leads to the terminal
// settings.
QList<MoreActions> MoreSettingsView::shownActions(const QString& activeMoreActions)
{
    QList<MoreActions> actions = MoreActionsCustomization::parseActiveCsv(activeMoreActions);
    if (!actions.contains(MoreActions::Terminal)) actions.append(MoreActions::Terminal);
    return actions;
}

MoreSettingsView::MoreSettingsView(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("MoreSettingsView"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("MoreSettingsPanel"));
    setKind(m_panel, "lightFill");
    auto* shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setColor(kit::black54);
    shadow->setOffset(0, 0.75);
    shadow->setBlurRadius(15);
    m_panel->setGraphicsEffect(shadow);
    m_panelLayout = new QVBoxLayout(m_panel);
    m_panelLayout->setContentsMargins(kit::r(8), kit::r(8), kit::r(8), kit::r(8));
    column->addWidget(m_panel);

    // Takes all the height the panel leaves free, so a tap anywhere under the panel closes the
    // menu.
    auto* below = new QPushButton(this);
    below->setObjectName(QStringLiteral("MoreSettingsCloseArea"));
    below->setFlat(true);
    setKind(below, "transparent");
    below->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(below, &QPushButton::clicked, this, [this] { container().set(toggleMoreSettingsProvider, false); });
    column->addWidget(below, 1);

    // The callback serves later changes; the value returned here is the current one and feeds the
    // first build below.
    const PosTerminalSetting setting = watch(posTerminalSettingsProvider, [this](const PosTerminalSetting& next) {
        rebuild(next.customizationSetting.activeMoreActions);
    });
    rebuild(setting.customizationSetting.activeMoreActions);
}

// Replaces the whole grid instead of comparing old and new actions. `m_buttons` is null on the
// first call, so there is nothing to take down then.
void MoreSettingsView::rebuild(const QString& activeMoreActions)
{
    if (m_buttons) {
        m_panelLayout->removeWidget(m_buttons);
        m_buttons->hide();
        m_buttons->setParent(nullptr);
        // Deleted later, not at once, since a button of the old grid may still be handling its
        // click further up the call stack.
        m_buttons->deleteLater();
    }
    QList<FlexBoxItem> items;
    for (MoreActions action : shownActions(activeMoreActions)) {
        auto* button = new MoreActionButton(describe(action), nullptr);
        // `action` is captured by value because the loop variable is gone by the time of the tap.
        connect(button, &QPushButton::clicked, this, [this, action] { _onClicked(action); });
        button->retranslate();
        items.append({std::nullopt, std::nullopt, false, button});
    }
    FlexBoxOptions options;
    options.wrap = true;
    options.spacing = kit::r(8);
    options.justifyContent = JustifyContent::center;
    m_buttons = new FlexBox(items, options, m_panel);
    m_buttons->setObjectName(QStringLiteral("MoreSettingsButtons"));
    m_panelLayout->addWidget(m_buttons);
}

void MoreSettingsView::retranslate()
{
    if (!m_buttons) return;
    // `MoreActionButton` has no `Q_OBJECT`, so `findChildren` cannot look for it by type; the
    // buttons are found as `QPushButton` and sorted out by the cast.
    for (auto* button : m_buttons->findChildren<QPushButton*>())
        if (auto* action = dynamic_cast<MoreActionButton*>(button)) action->retranslate();
}

// Shared state is put in order before the push, so that the page being opened starts from the
// cleared values: no customer phone number for the customer page, no filters for the summary. The
// held order is released for every action.
void MoreSettingsView::leaveFor(const Action& action)
{
    ProviderContainer& c = container();
    if (action.action == MoreActions::Customer) c.notifier(customerPhoneNumberProvider)->clear();
    if (action.action == MoreActions::Summary) {
        // Each visit of the summary starts with no filter.
        c.notifier(summaryOrderStatusFilterProvider)->set(QStringLiteral("all"));
        c.notifier(summaryServerFilterProvider)->set({});
        c.notifier(summaryTerminalFilterProvider)->set({});
        c.notifier(summaryOrderTypeFilterProvider)->set({});
        c.notifier(summaryPlatformFilterProvider)->set({});
        c.notifier(summaryPaymentFilterProvider)->set({});
    }
    posframe::releaseHeldOrder(c, false);
    router().push(action.route);
}

// Decides whether a passcode gate stands before the action. Closing the menu comes last on both
// paths.
void MoreSettingsView::_onClicked(MoreActions action)
{
    const Action& row = describe(action);
    if (!row.permission) {
        // Back office and help need no passcode.
        ProviderContainer& c = container();
        // The container is fetched before leaving, so the line after it does not have to go
        // through this widget again.
        leaveFor(row);
        c.set(toggleMoreSettingsProvider, false);
        return;
    }
    // The gift card action passes true only when a staff member is signed in; the other actions
    // pass true regardless.
    bool checkCurrentStaff = true;
    if (action == MoreActions::GiftCard)
        checkCurrentStaff = container().notifier(staffServiceProvider)->currentStaff().has_value();
    // `row` is a reference in this method, but the lambdas capture a copy of it, which they can
    // still use after this method has returned.
    run(
        [this, row, checkCurrentStaff] {
            return checkPermission(
                {*row.permission}, [this, row] { leaveFor(row); }, checkCurrentStaff);
        },
        {}, {}, {.what = QStringLiteral("more actions")});
}

QCoro::Task<> MoreSettingsView::checkPermission(QList<StaffPermission> permissions, std::function<void()> callback,
                                                bool checkCurrentStaff)
{
    // Kept as a pointer from before the wait, so the last line needs nothing from this widget
    // after the callback has run.
    ProviderContainer* c = &container();
    auto asking = PosStaffPasscode::checkPermission(context(), std::move(permissions), checkCurrentStaff);
    const bool granted = co_await guarded(asking);
    if (granted && callback) {
        // The page it opens outlives this menu: what it loads is not tied to the menu's life.
        const AsyncOwner::Scope untied(AsyncOwner::Tie{});
        callback();
    }
    // Stands outside the `if`, so a refused passcode closes the menu as well, without calling
    // back.
    c->set(toggleMoreSettingsProvider, false);
}
