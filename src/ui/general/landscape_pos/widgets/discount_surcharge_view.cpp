/*
 * Lets the user pick a discount or surcharge from presets, the employee's own discount, quick
 * values or a keypad, and answers with the value, how it was picked and the mode. Each path ends
 * in choose(). The typed entry is held as whole hundredths in m_cents, and m_type says whether
 * they are dollars or percent; switchType() changes it and refreshes what depends on it. The
 * constructor builds the layout once for counter or handheld, while showQuickValues() refills only
 * the quick column.
 */
#include "ui/general/landscape_pos/widgets/discount_surcharge_view.h"

#include <cmath>

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>

#include "local_storage/local_storage.h"
#include "models/general/setting/preset_label.h"
#include "services/orvo/staff_service.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/math_utils.h"

namespace {

// At most 12 whole digits in the entry; a percentage stops at 100.

bool sameRate(double a, double b)
{
    // Rates that went through arithmetic can differ in their last bits: 0.1 + 0.2 and 0.3 are
    // about 5.6e-17 apart and count as equal here.
    return std::abs(a - b) < 1e-9;
}

QString percentText(double percent)
{
    return QString::number(std::trunc(percent), 'f', 0) + QStringLiteral(" %");
}

QScrollArea* scroller(QWidget* content, Qt::Orientation orientation, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The content grows with the area, and the bar of the other axis is switched off, so it
    // scrolls one way only.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(orientation == Qt::Horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(orientation == Qt::Vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // setWidget() makes the area the owner of the content.
    area->setWidget(content);
    setKind(area, "transparent");
    setKind(content, "transparent");
    return area;
}

}  // namespace

// ---- DiscountSurchargePreset ----

DiscountSurchargePreset DiscountSurchargePreset::of(const DiscountSetting& s)
{
    // A preset without a name or rate becomes an empty name or a rate of 0 rather than being
    // dropped.
    return {s.name.value_or(QString()), s.rate.value_or(0), s.isPercent()};
}

DiscountSurchargePreset DiscountSurchargePreset::of(const SurchargeSetting& s)
{
    return {s.name.value_or(QString()), s.rate.value_or(0), s.isPercent()};
}

QString DiscountSurchargePreset::label() const
{
    return presetLabel(name, rate, percent, MathUtils::currencyFormat);
}

DiscountSurcharge DiscountSurchargePreset::result() const
{
    // The rate goes through presetAppliedValue(), and matches() compares records with this same
    // value, so what a preset applies is what later lights it up.
    return {percent ? QStringLiteral("percent") : QStringLiteral("amount"), presetAppliedValue(rate, percent), label()};
}

bool DiscountSurchargePreset::matches(const std::optional<QString>& recordType,
                                      const std::optional<double>& recordRate) const
{
    // A record without a rate matches no preset. One without a type, or with an empty type, is
    // compared by rate alone.
    if (!recordRate) return false;
    const DiscountSurcharge value = result();
    // An order record of the other kind (an amount against a percentage) is never this preset.
    if (recordType && !recordType->isEmpty() && *recordType != value.type) return false;
    return sameRate(*recordRate, *value.rate);
}

// ---- DiscountSurchargeChoice ----

bool DiscountSurchargeChoice::isDiscount() const
{
    // The mode is searched without regard to case, so itemDiscount and orderDiscount both count.
    // The employee kind counts whatever the mode.
    return kind == DiscountSurchargeKind::employeeDiscount ||
           mode.contains(QLatin1String("Discount"), Qt::CaseInsensitive);
}

StaffPermission DiscountSurchargeChoice::permission() const
{
    // Tested first, because isDiscount() is also true for this kind and would ask for discountAll.
    if (kind == DiscountSurchargeKind::employeeDiscount) return StaffPermission::employeeDiscount;
    return isDiscount() ? StaffPermission::discountAll : StaffPermission::surcharge;
}

// ---- DiscountSurchargeView ----

QString DiscountSurchargeView::entryName(const QString& mode)
{
    // These English names go into fromEntry() for typed and quick values, while the title shows
    // the translated mode. A mode not listed, such as surcharge, comes back as it is.
    if (mode == QLatin1String("itemDiscount")) return QStringLiteral("Item Discount");
    if (mode == QLatin1String("itemSurcharge")) return QStringLiteral("Item Surcharge");
    if (mode == QLatin1String("orderDiscount")) return QStringLiteral("Order Discount");
    if (mode == QLatin1String("orderSurcharge")) return QStringLiteral("Order Surcharge");
    return mode;
}

DiscountSurchargeView::DiscountSurchargeView(const PageContext& context, const Suggestion& suggestion,
                                             QList<DiscountSurchargePreset> presets, const QString& mode,
                                             std::optional<Order> order)
    : OverlayOf(context), m_mode(mode), m_presets(std::move(presets)), m_order(std::move(order))
{
    setObjectName(QStringLiteral("DiscountSurchargeDialog"));
    setDismissible(true);
    // Set before the layout is built: the preset buttons, sizes and keypad all depend on it.
    m_handheld = context.role == Role::HandPos;
    // Five fixed places; an empty one is kept here and skipped in showQuickValues().
    m_quickAmounts = {suggestion.amt1, suggestion.amt2, suggestion.amt3, suggestion.amt4, suggestion.amt5};
    m_quickPercents = {suggestion.perc1, suggestion.perc2, suggestion.perc3, suggestion.perc4, suggestion.perc5};
    const AppTheme& theme = currentTheme();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_header = new DialogHeader(objectName(), {50, 16, QFont::Bold, std::nullopt}, {}, this);
    root->addWidget(m_header);

    auto* body = new QWidget(this);
    body->setFixedHeight(m_handheld ? 350 : 400);
    auto* bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(sp(30), sp(20), sp(30), 0);
    bodyRow->setSpacing(0);
    root->addWidget(body);

    // The counter shows the presets in a column on the left; the handheld puts them in a row above
    // the entry, without the employee button.
    if (!m_handheld) bodyRow->addWidget(presetColumn(body));

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    bodyRow->addLayout(right, 1);
    if (m_handheld) {
        auto* rowBox = new QWidget;
        auto* row = new QHBoxLayout(rowBox);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(w(10));
        for (const auto& preset : m_presets) row->addWidget(presetButton(preset, rowBox));
        row->addStretch(1);
        auto* area = scroller(rowBox, Qt::Horizontal, body);
        area->setFixedHeight(h(80));
        right->addWidget(area);
        right->addSpacing(sp(10));
    }

    right->addWidget(entryRow(body));
    right->addSpacing(5);

    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(0);
    m_quickBox = new QWidget(body);
    // A fixed width keeps the keypad in place when the quick values change with the type.
    m_quickBox->setFixedWidth(90);
    m_quickColumn = new QVBoxLayout(m_quickBox);
    m_quickColumn->setContentsMargins(0, 5, 0, 0);
    m_quickColumn->setSpacing(7);
    lower->addWidget(m_quickBox, 0, Qt::AlignTop);

    const auto keys = NumberKeyGrid::tintedLook(m_handheld ? 58 : 75, 20, theme.primary, theme.primaryLight);
    auto* pad = new NumberKeyGrid(
        NumberKeyGrid::moneyRows(), [this](const VirtualNumberKey& key) { onKey(key); }, keys, body);
    pad->setObjectName(QStringLiteral("DiscountSurchargeKeypad"));
    lower->addStretch(1);
    lower->addWidget(pad, 0, Qt::AlignTop);
    lower->addStretch(1);
    lower->setContentsMargins(0, 0, 3, 3);
    right->addLayout(lower);
    right->addStretch(1);

    root->addSpacing(20);
    m_confirm = confirmButton();
    root->addWidget(m_confirm, 0, Qt::AlignHCenter);

    // Both need the widgets made above. The title, the type label and the confirm text are not set
    // in the constructor; retranslate() fills them.
    showQuickValues();
    refreshEntry();
}

Button* DiscountSurchargeView::presetButton(const DiscountSurchargePreset& preset, QWidget* parent)
{
    const AppTheme& theme = currentTheme();
    ButtonOptions o;
    o.label = preset.label();
    if (m_handheld) {
        o.height = 50;
        o.color = kit::white;
        o.radius = 8;
        o.borderColor = theme.primaryDark;
        o.textColor = theme.primaryDark;
    } else {
        // Worked out once as the button is made, from the order handed to the constructor; the
        // handheld buttons carry no highlight.
        const bool lit = isHighlighted(preset);
        o.height = 60;
        o.radius = 4;
        o.color = theme.primaryLight;
        o.fontWeight = QFont::Bold;
        o.textColor = lit ? theme.primaryDark : theme.primary;
        o.borderColor = o.textColor;
    }
    o.fontSize = 16;
    // The preset is captured by value, so the press does not depend on m_presets.
    o.action = [this, preset] { choose(preset.result(), DiscountSurchargeKind::preset); };
    auto* button = new Button(o, parent);
    button->setObjectName(QStringLiteral("DiscountSurchargePresetButton"));
    m_presetButtons.append(button);
    return button;
}

// The counter's presets in a column, the staff member's own discount first.
QWidget* DiscountSurchargeView::presetColumn(QWidget* body)
{
    const AppTheme& theme = currentTheme();
    auto* column = new QWidget;
    auto* list = new QVBoxLayout(column);
    list->setContentsMargins(10, 0, 10, 0);
    list->setSpacing(10);
    const std::optional<Staff> staff = container().notifier(staffServiceProvider)->currentStaff();
    const StaffType* staffType = staff ? staff->firstStaffType() : nullptr;
    // Only an order discount offers this button, and only to a staff type whose own discount is
    // set and above 0.
    if (m_mode == QLatin1String("orderDiscount") && staffType && staffType->employeeDiscount &&
        *staffType->employeeDiscount > 0) {
        const double discount = *staffType->employeeDiscount;
        ButtonOptions o;
        o.label = QStringLiteral("Employee Discount");
        o.height = 60;
        o.radius = 4;
        o.color = kit::white;
        o.borderColor = theme.primaryDark;
        o.textColor = theme.primaryDark;
        o.fontSize = 16;
        o.fontWeight = QFont::Bold;
        // The staff type holds percent while the result holds a fraction: 15 becomes 0.15.
        const DiscountSurcharge value{QStringLiteral("percent"), discount / 100, staffType->employeeDiscountLabel()};
        o.action = [this, value] { choose(value, DiscountSurchargeKind::employeeDiscount); };
        auto* employee = new Button(o, column);
        employee->setObjectName(QStringLiteral("DiscountSurchargeEmployeeDiscountButton"));
        list->addWidget(employee);
    }
    for (const auto& preset : m_presets) list->addWidget(presetButton(preset, column));
    list->addStretch(1);
    auto* area = scroller(column, Qt::Vertical, body);
    // The 20 covers the column's side margins of 10 each, which leaves 240 for the buttons.
    area->setFixedWidth(240 + 20);
    return area;
}

// The entry row: the type switch on the left half, the masked entry on the right.
QWidget* DiscountSurchargeView::entryRow(QWidget* body)
{
    const AppTheme& theme = currentTheme();
    m_entryRow = new QWidget(body);
    m_entryRow->setObjectName(QStringLiteral("DiscountSurchargeEntryRow"));
    setKind(m_entryRow, "outlinedBox");
    m_entryRow->setFixedHeight(50);
    auto* entryRow = new QHBoxLayout(m_entryRow);
    entryRow->setContentsMargins(1, 1, 1, 1);
    entryRow->setSpacing(0);
    StackedButton::Options switchLook;
    switchLook.direction = Qt::Horizontal;
    switchLook.backgroundColor = theme.primary;
    switchLook.borderColor = theme.primary;
    switchLook.borderRadius = 3;
    switchLook.action = [this] { switchType(); };
    auto* typeSwitch = new StackedButton(switchLook, m_entryRow);
    typeSwitch->setObjectName(QStringLiteral("DiscountSurchargeTypeSwitch"));
    m_typeSwitch = typeSwitch;
    m_typeLabel = new QLabel(typeSwitch);
    m_typeLabel->setObjectName(QStringLiteral("DiscountSurchargeTypeLabel"));
    m_typeArrow = new QLabel(typeSwitch);
    m_typeArrow->setPixmap(icons::tinted(QStringLiteral("icons/arrow_drop_down.svg"), 30, kit::white));
    typeSwitch->addContent(m_typeLabel);
    typeSwitch->addContent(m_typeArrow);
    entryRow->addWidget(typeSwitch, 1);
    m_entry = new QLabel(m_entryRow);
    m_entry->setObjectName(QStringLiteral("DiscountSurchargeEntry"));
    m_entry->setAlignment(Qt::AlignCenter);
    m_entry->setTextFormat(Qt::PlainText);
    entryRow->addWidget(m_entry, 1);
    return m_entryRow;
}

Button* DiscountSurchargeView::confirmButton()
{
    ButtonOptions confirm;
    confirm.height = 60;
    confirm.width = 230;
    confirm.radius = 8;
    confirm.fontSize = 20;
    confirm.margin = QMargins(10, 10, 10, 10);
    confirm.action = [this] {
        // The entry is read at the press, not when the button is made. 1250 in m_cents is passed
        // on as 12.5, in dollars or percent by m_type.
        choose(DiscountSurcharge::fromEntry(
                   m_type == EntryType::percent ? QStringLiteral("percent") : QStringLiteral("amount"), m_cents / 100.0,
                   entryName(m_mode)),
               DiscountSurchargeKind::typed);
    };
    auto* button = new Button(confirm, this);
    button->setObjectName(QStringLiteral("DiscountSurchargeConfirmButton"));
    return button;
}

QSize DiscountSurchargeView::sizeHint() const
{
    return sizeForWidth(m_handheld ? 520 : 760);
}

bool DiscountSurchargeView::isHighlighted(const DiscountSurchargePreset& preset) const
{
    // Without an order nothing is lit; otherwise one matching record is enough.
    if (!m_order) return false;
    // Order records hold order-level values: the item modes have nothing there to compare with.
    if (m_mode == QLatin1String("orderDiscount")) {
        for (const auto& record : m_order->discountList)
            if (preset.matches(record.discountType, record.rate)) return true;
    } else if (m_mode == QLatin1String("orderSurcharge") || m_mode == QLatin1String("surcharge")) {
        // Both surcharge names compare with the same list.
        for (const auto& record : m_order->surchargeList)
            if (preset.matches(record.surchargeType, record.rate)) return true;
    }
    return false;
}

QString DiscountSurchargeView::entryText() const
{
    // 1250 reads as $ 12.50 or 12.50 %, and 123456 as $ 1,234.56: the amount is grouped the US way
    // whatever the device's locale.
    const double value = m_cents / 100.0;
    if (m_type == EntryType::percent) return QString::number(value, 'f', 2) + QStringLiteral(" %");
    return QStringLiteral("$ ") + QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', 2);
}

void DiscountSurchargeView::onKey(const VirtualNumberKey& key)
{
    // A percentage that would pass its limit is clamped to it, while for an amount the key is
    // ignored; a key that is neither backspace nor text changes nothing.
    if (key.actionResponse == VirtualNumberKeyAction::backspace) {
        m_cents = cents_entry::backspace(m_cents);
    } else if (key.text) {
        m_cents =
            m_type == EntryType::percent
                ? cents_entry::append(m_cents, *key.text, cents_entry::kMaxPercentCents, cents_entry::Overflow::Clamp)
                : cents_entry::append(m_cents, *key.text, cents_entry::kMaxAmountCents, cents_entry::Overflow::Ignore);
    }
    refreshEntry();
}

void DiscountSurchargeView::switchType()
{
    // Changed first, since the three calls below read it.
    m_type = m_type == EntryType::amount ? EntryType::percent : EntryType::amount;
    // Cleared, or 12.50 dollars would turn into 12.50 percent.
    m_cents = 0;
    retranslate();
    refreshEntry();
    showQuickValues();
}

void DiscountSurchargeView::showQuickValues()
{
    while (auto* item = m_quickColumn->takeAt(0)) {
        // The stretch at the end has no widget, so the item is checked before it is used.
        if (auto* widget = item->widget()) {
            // The old buttons live on until the event loop deletes them. Hidden and without a
            // name, they neither show nor turn up in a search for the new buttons, which reuse the
            // names.
            widget->hide();
            widget->setObjectName(QString());
            widget->deleteLater();
        }
        delete item;
    }
    const bool percent = m_type == EntryType::percent;
    const auto& values = percent ? m_quickPercents : m_quickAmounts;
    for (int i = 0; i < values.size(); ++i) {
        if (!values[i]) continue;
        const double value = *values[i];
        ButtonOptions o;
        o.height = 50;
        o.radius = 4;
        o.fontSize = 16;
        o.label = percent ? percentText(value) : MathUtils::currencyFormat(value);
        o.action = [this, value, percent] {
            // The value goes in as the user reads it, 10 for 10 percent, the same scale as a typed
            // entry.
            choose(DiscountSurcharge::fromEntry(percent ? QStringLiteral("percent") : QStringLiteral("amount"), value,
                                                entryName(m_mode)),
                   DiscountSurchargeKind::quickValue);
        };
        auto* button = new Button(o, m_quickBox);
        // The number in the name is that of the place, not of the button: with only places 1 and 3
        // set, the names end in _1 and _3.
        button->setObjectName(QStringLiteral("DiscountSurchargeQuickButton_%1").arg(i + 1));
        m_quickColumn->addWidget(button);
    }
    m_quickColumn->addStretch(1);
}

void DiscountSurchargeView::choose(DiscountSurcharge value, DiscountSurchargeKind kind)
{
    // m_mode goes with each answer, because isDiscount() and permission() are worked out from the
    // mode and kind of the choice.
    answer(DiscountSurchargeChoice{std::move(value), kind, m_mode});
}

void DiscountSurchargeView::refreshEntry()
{
    m_entry->setText(entryText());
}

void DiscountSurchargeView::retranslate()
{
    m_header->setTitle(text(m_mode));
    // Depends on m_type, so switchType() has to come through here as well.
    m_typeLabel->setText(text(m_type == EntryType::percent ? QStringLiteral("percent") : QStringLiteral("amount")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

void DiscountSurchargeView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primaryDark);
    setKind(this, "card");
    setTextColour(m_entry, theme.primaryDark);
    setTextPixels(m_entry, 20);
    setTextColour(m_typeLabel, kit::white);
    setTextPixels(m_typeLabel, 20);
}
