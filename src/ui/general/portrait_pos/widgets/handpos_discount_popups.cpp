/*
 * Builds the dialog in which a discount or surcharge is typed or picked, and the two entry points
 * that fill it from the store's settings. The dialog's changing state is one mode flag and one
 * integer in hundredths; keys, presets, quick values and the mode button change these and then
 * call refresh(), which rewrites the value, the mode label and the quick column. Confirm turns the
 * pair into a DiscountSurcharge and answers the overlay with it. The integer means nothing without
 * the mode, so code that changes the mode must set the integer too.
 */
#include "ui/general/portrait_pos/widgets/handpos_discount_popups.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "models/orvo/data/data.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/number_pads.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::px;

namespace {

// A plain filled or outlined button of the popup; without a width, as wide as its label.
SimpleButton* button(QWidget* parent, const QString& objectName, const QString& label, std::function<void()> action,
                     QColor ground, QColor ink, std::optional<QColor> border, std::optional<int> width, int height,
                     double size)
{
    SimpleButtonOptions o;
    o.backgroundColor = ground;
    // Without a border colour the border takes the ground's colour, so the button looks plainly
    // filled.
    o.borderColor = border.value_or(ground);
    o.borderRadius = 8;
    o.foregroundColor = ink;
    o.fontSize = size;
    o.fontWeight = QFont::Bold;
    o.width = width;
    o.height = height;
    if (!width) o.padding = QMargins(px(12), 0, px(12), 0);
    auto* b = new SimpleButton(label, std::move(action), o, parent);
    b->setObjectName(objectName);
    return b;
}

// Serves both the discount and the surcharge settings, whose entries share these three fields. An
// entry without a name or rate still becomes a preset, with an empty name or a rate of 0, so
// presets and settings match one to one.
QList<handpos::RatePreset> presetsOf(const auto& settings)
{
    QList<handpos::RatePreset> out;
    for (const auto& s : settings) out.append({s.name.value_or(QString()), s.rate.value_or(0), s.rateType == 1});
    return out;
}

// Null when there is no snapshot, so callers check before reading. The shared pointer keeps the
// data alive while the caller copies from it, even if the provider moves on to another snapshot.
std::shared_ptr<const Data> storeData(const PageContext& context)
{
    const StoreSnapshotPtr store = context.container->read(storeSnapshotProvider);
    return store ? store->data() : nullptr;
}

}  // namespace

namespace handpos {

// Builds the column from top to bottom. m_mode, m_value and m_quickList must exist before the
// refresh() at the end, which uses them without a check.
NumberInputPopup::NumberInputPopup(const PageContext& context, Setup setup)
    : OverlayOf(context), m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("HandposNumberInputPopup"));
    const AppTheme& theme = currentTheme();
    const int width = qRound(kit::screenSize().width()) - px(72);
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, px(12));
    column->setSpacing(px(10));

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("HandposNumberInputPopupTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setText(m_setup.title);
    title->setAutoFillBackground(true);
    QPalette pal = title->palette();
    pal.setColor(QPalette::Window, theme.primary);
    pal.setColor(QPalette::WindowText, kit::white);
    title->setPalette(pal);
    title->setIndent(px(12));
    title->setMinimumHeight(px(44));
    setTextSize(title, dpText(16), QFont::Bold);
    column->addWidget(title);

    // The named presets, scrolling sideways.
    QBoxLayout* chips = nullptr;
    QWidget* chipRow = handpos::listBody(&chips, Qt::Horizontal, QMargins(px(12), 0, px(12), 0), px(8));
    for (int i = 0; i < m_setup.presets.size(); ++i) {
        auto* chip = button(
            chipRow, QStringLiteral("HandposNumberInputPopupPreset-") + QString::number(i),
            presetText(m_setup.presets[i]), [this, i] { choosePreset(i); }, kit::white, theme.primaryDark,
            theme.primaryDark, std::nullopt, px(34), dpText(13));
        // The whole name: the row scrolls sideways rather than cut it.
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Goes in before the row's last item, so the chips stand in the order of the presets.
        chips->insertWidget(chips->count() - 1, chip);
    }
    auto* chipArea =
        handpos::scrollArea(this, QStringLiteral("HandposNumberInputPopupPresets"), chipRow, Qt::Horizontal);
    chipArea->setFixedHeight(px(40));
    column->addWidget(chipArea);

    auto* valueRow = new QHBoxLayout;
    valueRow->setContentsMargins(px(12), 0, px(12), 0);
    valueRow->setSpacing(px(8));
    // Made without a label; refresh() writes the mode's name.
    m_mode = button(
        this, QStringLiteral("HandposNumberInputPopupMode"), QString(), [this] { toggleMode(); }, theme.primary,
        kit::white, std::nullopt, px(106), px(40), dpText(14));
    valueRow->addWidget(m_mode);
    m_value = handpos::label(this, QStringLiteral("HandposNumberInputPopupValue"), dpText(18), QFont::Bold);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setKind(m_value, "hhField");
    m_value->setMinimumHeight(px(40));
    valueRow->addWidget(m_value, 1);
    column->addLayout(valueRow);

    auto* padRow = new QHBoxLayout;
    padRow->setContentsMargins(px(12), 0, px(12), 0);
    padRow->setSpacing(px(8));
    auto* quickBody = new QWidget;
    setKind(quickBody, "transparent");
    m_quickList = new QVBoxLayout(quickBody);
    m_quickList->setContentsMargins(0, 0, 0, 0);
    m_quickList->setSpacing(px(6));
    auto* quickArea = handpos::scrollArea(this, QStringLiteral("HandposNumberInputPopupQuick"), quickBody);
    quickArea->setFixedSize(px(70), px(180));
    m_quickColumn = quickBody;
    padRow->addWidget(quickArea);
    // The keypad gets the width the quick column leaves. With a screen 400 wide and px one to one
    // the dialog is 328, and the pad is the smaller of 400 - 166 = 234 and 328 - 24 - 70 - 8 =
    // 226.
    NumberPadOptions pad;
    pad.onKey = [this](const VirtualNumberKey& key) { onKey(key); };
    pad.height = px(180);
    // Beside the quick values, inside the dialog's side room.
    pad.width = std::min(kit::screenSize().width() - px(166), double(width - 2 * px(12) - px(70) - px(8)));
    pad.labelSize = dpText(18);
    pad.iconSize = dpText(18);
    pad.keyColor = handpos::withOpacity(theme.primary, 0.3);
    pad.keyTextColor = theme.primary;
    pad.backspaceColor = handpos::withOpacity(kit::darkGrey, 0.4);
    pad.backspaceIconColor = kit::darkGrey;
    padRow->addWidget(new NumberPad(pad, this), 1);
    column->addLayout(padRow);

    // Confirm does not test the value: with nothing typed it answers a rate of 0.
    auto* confirm = button(
        this, QStringLiteral("HandposNumberInputPopupConfirm"), Translator::tr(QStringLiteral("confirm")),
        [this] { answer(result()); }, theme.primary, kit::white, std::nullopt,
        qRound(kit::screenSize().width()) - px(84), px(40), dpText(15));
    column->addWidget(confirm, 0, Qt::AlignHCenter);
    refresh();
}

void NumberInputPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::white);
    p.drawRoundedRect(QRectF(rect()), px(8), px(8));
}

// No suggestion gives an empty list, and gaps close up: with just amt1 = 1 and amt3 = 5 set, the
// result is 1, 5. The quick buttons are therefore numbered by their place here, not by the field
// they came from.
QList<double> NumberInputPopup::quickValues(const std::optional<Suggestion>& quick, bool amount)
{
    if (!quick) return {};
    const Suggestion& s = *quick;
    QList<double> out;
    const auto all = amount ? QList<std::optional<double>>{s.amt1, s.amt2, s.amt3, s.amt4, s.amt5}
                            : QList<std::optional<double>>{s.perc1, s.perc2, s.perc3, s.perc4, s.perc5};
    for (const auto& v : all)
        if (v) out << *v;
    return out;
}

QString NumberInputPopup::valueText(qint64 cents, bool amount)
{
    if (amount) return MathUtils::currencyFormat(double(cents) / 100.0);
    return cents_entry::moneyText(cents) + QLatin1Char('%');
}

// A percent is written whole, its fraction dropped, but in the label alone: 12.5 reads "12 %"
// while choosePreset() enters 12.5.
QString NumberInputPopup::presetText(const RatePreset& preset)
{
    const QString rate = preset.percent ? QString::number(qint64(std::trunc(preset.rate))) + QStringLiteral(" %")
                                        : MathUtils::currencyFormat(preset.rate);
    return preset.name + QStringLiteral(" (") + rate + QLatin1Char(')');
}

// Fifteen significant digits keep binary rounding noise out of the text. A whole percent gets ".0"
// added: 10 becomes "10.0 %", 12.5 stays "12.5 %".
QString NumberInputPopup::quickText(double value, bool amount)
{
    if (amount) return MathUtils::currencyFormat(value);
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text + QStringLiteral(" %");
}

// In both modes append() ignores a key that would pass the amount limit; a percent is then also
// held at its own limit. Typing 1 after 50.00 % would make 500.01, so the value becomes 100.00.
// Any key that is neither text nor backspace leaves the popup untouched.
void NumberInputPopup::onKey(const VirtualNumberKey& key)
{
    if (key.keyType == VirtualNumberKeyType::string && key.text) {
        const qint64 next =
            cents_entry::append(m_cents, *key.text, cents_entry::kMaxAmountCents, cents_entry::Overflow::Ignore);
        // A percent above 100 is 100.
        m_cents = m_amount ? next : std::min(next, cents_entry::kMaxPercentCents);
    } else if (key.keyType == VirtualNumberKeyType::action && key.actionResponse == VirtualNumberKeyAction::backspace) {
        m_cents = cents_entry::backspace(m_cents);
    } else {
        return;
    }
    refresh();
}

// The value is cleared because the same integer means something else in the other mode: 1500 is
// 15.00 in money but 15 % as a percent.
void NumberInputPopup::toggleMode()
{
    m_amount = !m_amount;
    m_cents = 0;
    refresh();
}

// An index outside the presets is ignored. The preset sets the mode as well, so a percent preset
// tapped in amount mode switches the popup to percent. Its rate is stored in hundredths either
// way: 10 % becomes 1000, which result() turns into 0.1.
void NumberInputPopup::choosePreset(int index)
{
    if (index < 0 || index >= m_setup.presets.size()) return;
    m_amount = !m_setup.presets[index].percent;
    m_cents = Cents::fromAmount(m_setup.presets[index].rate);
    refresh();
}

// Leaves the mode alone, since the quick column holds values of the current mode and refresh()
// rebuilds it when the mode changes.
void NumberInputPopup::chooseQuick(double value)
{
    m_cents = Cents::fromAmount(value);
    refresh();
}

// An amount is answered in money units, a percent as a fraction of one: 1250 gives 12.5 as an
// amount and 0.125 as a percent. RatePreset counts percents the other way (10 = 10 %), so the two
// rates must not be mixed.
DiscountSurcharge NumberInputPopup::result() const
{
    DiscountSurcharge r;
    r.type = m_amount ? QStringLiteral("amount") : QStringLiteral("percent");
    r.rate = m_amount ? double(m_cents) / 100.0 : double(m_cents) / 10000.0;
    r.name = m_setup.resultName;
    return r;
}

// Has to follow each change of m_amount or m_cents, as the labels are written nowhere else.
void NumberInputPopup::refresh()
{
    m_value->setText(valueText());
    m_mode->setText(Translator::tr(m_amount ? QStringLiteral("amount") : QStringLiteral("percent")) +
                    QStringLiteral(" ▾"));
    // takeAt() hands over the layout item, and deleting that does not delete its widget, so both
    // are released here. The stretch at the end has no widget, hence the check.
    while (QLayoutItem* item = m_quickList->takeAt(0)) {
        if (QWidget* old = item->widget()) old->deleteLater();  // may be the button being tapped
        delete item;
    }
    const QList<double> values = quickValues();
    const AppTheme& theme = currentTheme();
    for (int i = 0; i < values.size(); ++i) {
        const double v = values[i];
        m_quickList->addWidget(button(
            m_quickColumn, QStringLiteral("HandposNumberInputPopupQuick-") + QString::number(i), quickText(v, m_amount),
            [this, v] { chooseQuick(v); }, theme.primary, kit::white, std::nullopt, px(62), px(38), dpText(15)));
    }
    // Keeps a short list at the top; the next refresh() takes it out along with the buttons.
    m_quickList->addStretch(1);
}

}  // namespace handpos

// Without store data the popup still opens, with the keypad but no presets or quick values. The
// settings are read once, here, so an open popup does not follow later changes to them. The title
// is translated while the result's name is fixed text, so the answer carries the same name in each
// language.
handpos::NumberInputPopup* HandposDiscountPopup::make(const PageContext& context)
{
    const auto data = storeData(context);
    return new handpos::NumberInputPopup(
        context, {Translator::tr(QStringLiteral("orderDiscount")),
                  data ? presetsOf(data->discountSetting) : QList<handpos::RatePreset>{},
                  data ? data->surchargeSuggestionSettingDiscount : std::nullopt, QStringLiteral("Order Discount")});
}

QCoro::Task<std::optional<DiscountSurcharge>> HandposDiscountPopup::show(PageContext context)
{
    // The task is kept in a local so that it lives for as long as it is awaited.
    auto asking = make(context)->ask();
    co_return co_await asking;  // unguarded: not a member; a free function; the popup is gone by then
}

// Differs from the discount popup in its texts and in the two settings it reads. The suggestion
// fields of the two popups differ in their last word alone, so they are easy to swap by mistake.
handpos::NumberInputPopup* HandposSurchargePopup::make(const PageContext& context)
{
    const auto data = storeData(context);
    return new handpos::NumberInputPopup(
        context, {Translator::tr(QStringLiteral("surcharge")),
                  data ? presetsOf(data->surchargeSetting) : QList<handpos::RatePreset>{},
                  data ? data->surchargeSuggestionSettingSurcharge : std::nullopt, QStringLiteral("Order Surcharge")});
}

QCoro::Task<std::optional<DiscountSurcharge>> HandposSurchargePopup::show(PageContext context)
{
    auto asking = make(context)->ask();
    co_return co_await asking;  // unguarded: not a member; a free function; the popup is gone by then
}
