/*
 * Builds a row of multi-select drop-downs and turns each choice into a new selection of the
 * summary report. A tap on a box opens a list of check boxes. Each tick goes through toggle() and
 * setChosen() to the box's change handler, so a choice takes effect while the list is still open.
 * For five of the boxes the handler writes the values to a filter provider and then calls
 * filter(). The time-slot box instead hands its ranges straight to the report and keeps them in
 * m_timeSlots, which later filter() calls pass along. When a list closes, the report is filtered
 * once more.
 */
#include "ui/general/landscape_pos/pages/summary_page/summary_page_filter.h"

#include <nlohmann/json.hpp>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/general/order/payment_type_sort.h"
#include "models/orvo/data/data.h"
#include "providers/summary_report.h"
#include "providers/terminal_service.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shell/overlay_of.h"
#include "utils/translator.h"

namespace {

constexpr int kArrowGlyph = 0xF2FD;

QString tr_(const char* key)
{
    return Translator::tr(QString::fromLatin1(key));
}

// The open list of one drop-down.
class FilterList : public OverlayOf<bool, AnchoredDropdown> {
public:
    // The list reads the box's entries once, while it is built, so entries set on the box later
    // appear only the next time it is opened. The check boxes keep no choice of their own: their
    // starting state comes from box->chosen(), and each click is passed straight back to the box.
    FilterList(SummaryPageFilterBox* box) : OverlayOf(box)
    {
        setObjectName(QStringLiteral("SummaryFilterList"));
        setAttribute(Qt::WA_StyledBackground);
        auto* column = cardColumn({kit::r(8), kit::r(8), kit::r(8), kit::r(8)});
        if (box->entries().isEmpty()) {
            auto* none = new QLabel(QStringLiteral("No items found"), this);
            none->setObjectName(QStringLiteral("SummaryFilterNoItems"));
            setTextSize(none, 18);
            column->addWidget(none);
        } else {
            auto* scroll = new QScrollArea(this);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            auto* inner = new QWidget;
            auto* rows = new QVBoxLayout(inner);
            rows->setContentsMargins(0, 0, 0, 0);
            for (const FilterEntry& entry : box->entries()) {
                auto* check = new QCheckBox(entry.label, inner);
                check->setObjectName(QStringLiteral("SummaryFilterEntry"));
                check->setProperty("value", entry.value);
                check->setChecked(box->chosen().contains(entry.value));
                check->setMinimumHeight(kit::r(44));
                setTextSize(check, 18);
                const QString value = entry.value;
                // Connected to clicked, which Qt emits for a user's click but not for
                // setChecked(). "Clear" below relies on this: it can untick the boxes without each
                // one toggling its value back into the choice.
                connect(check, &QCheckBox::clicked, this, [box, value] { box->toggle(value); });
                rows->addWidget(check);
            }
            rows->addStretch(1);
            scroll->setWidget(inner);
            fillBackground(scroll->viewport(), kit::white);
            fillBackground(inner, kit::white);
            scroll->setMaximumHeight(kit::r(420));
            // The list grows with its entries up to the cap, then scrolls. At scale 1, five
            // entries ask for 5 * 48 = 240, while nine would need 432 and are held at 420.
            scroll->setMinimumHeight(std::min(kit::r(420), int(box->entries().size()) * kit::r(48)));
            column->addWidget(scroll);
        }
        auto* foot = new QHBoxLayout;
        SimpleButton::Options look;
        look.fontSize = 18;
        look.height = kit::r(44);
        // "Save" only closes the list. The choices were already applied click by click, so there
        // is nothing left to store here.
        auto* save = new SimpleButton(
            QStringLiteral("Save"), [this] { answer(true); }, look, this);
        save->setObjectName(QStringLiteral("SummaryFilterSave"));
        auto* clear = new SimpleButton(
            QStringLiteral("Clear"),
            [this, box] {
                // One clearAll() gives a single change notification with an empty choice; the loop
                // after it only brings the check marks into line.
                box->clearAll();
                for (auto* c : findChildren<QCheckBox*>()) c->setChecked(false);
            },
            look, this);
        clear->setObjectName(QStringLiteral("SummaryFilterClear"));
        foot->addWidget(clear);
        foot->addStretch(1);
        foot->addWidget(save);
        column->addLayout(foot);
        // At least as wide as the box it hangs from, and never narrower than 280 scaled units, so
        // long labels have room under a narrow box.
        setFixedWidth(std::max(box->width(), kit::r(280)));
    }
};

}  // namespace

// ---- one drop-down ----

SummaryPageFilterBox::SummaryPageFilterBox(QString label, QList<FilterEntry> entries, QStringList chosen,
                                           std::function<void(QStringList)> onChanged, std::function<void()> onClosed,
                                           QWidget* parent)
    : QWidget(parent),
      m_label(std::move(label)),
      m_entries(std::move(entries)),
      m_chosen(std::move(chosen)),
      m_onChanged(std::move(onChanged)),
      m_onClosed(std::move(onClosed))
{
    setMinimumHeight(kit::r(64));
    setCursor(Qt::PointingHandCursor);
}

// The choice is left alone. Values chosen earlier may therefore have no entry for a while, as with
// terminals before their list arrives, and they stay in chosen() until the next setChosen().
void SummaryPageFilterBox::setEntries(QList<FilterEntry> entries)
{
    m_entries = std::move(entries);
    update();
}

QSize SummaryPageFilterBox::sizeHint() const
{
    return {kit::r(260), kit::r(64)};
}

// Every change of the choice after construction passes through here. Values without an entry are
// dropped, duplicates collapse into one, and the handler is called even if the result equals the
// old choice. With entries stay, to go, pickup and pickup already chosen, adding stay gives
// {pickup, stay}, which is stored as {stay, pickup}.
void SummaryPageFilterBox::setChosen(QStringList values)
{
    // In the order of the entries.
    QStringList ordered;
    for (const FilterEntry& e : m_entries)
        if (values.contains(e.value) && !ordered.contains(e.value)) ordered << e.value;
    m_chosen = ordered;
    update();
    if (m_onChanged) m_onChanged(m_chosen);
}

void SummaryPageFilterBox::toggle(const QString& value)
{
    // Works on a copy, because setChosen() still has to order and filter the values before they
    // become m_chosen.
    QStringList next = m_chosen;
    if (next.contains(value))
        next.removeAll(value);
    else
        next << value;
    setChosen(next);
}

void SummaryPageFilterBox::clearAll()
{
    setChosen({});
}

void SummaryPageFilterBox::open()
{
    // A tap while the list is already up is ignored, so one box never has two lists open. The flag
    // is set and reset in openList().
    if (m_open) return;
    runFor(this, [this] { return openList(); });
}

QCoro::Task<> SummaryPageFilterBox::openList()
{
    m_open = true;
    auto* list = new FilterList(this);
    auto asking = list->ask();
    co_await guardedBy(this, asking);
    // The flag is reset before the callback, so a handler that looks at isOpen() or opens the box
    // again finds it closed. The answer itself is not examined: closing by "Save" or without an
    // answer leads to the same m_onClosed call.
    m_open = false;
    if (m_onClosed) m_onClosed();
}

void SummaryPageFilterBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the box and released outside opens nothing.
    if (rect().contains(event->position().toPoint())) open();
    QWidget::mouseReleaseEvent(event);
}

void SummaryPageFilterBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(kit::grey400, 1));
    p.setBrush(kit::white);
    p.drawRoundedRect(box, kit::r(6), kit::r(6));
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(16)));
    p.setFont(f);
    p.setPen(kit::grey700);
    const int pad = kit::r(10);
    const QPixmap arrow = icons::korGlyph(kArrowGlyph, kit::r(20), kit::grey700);
    // Everything to the left of arrowX belongs to the label and the chips. Both branches measure
    // against it, so the text does not run under the arrow.
    const int arrowX = width() - pad - arrow.width();
    if (m_chosen.isEmpty()) {
        p.drawText(QRect(pad, 0, arrowX - pad, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    } else {
        // The chips of the chosen entries after a small label.
        QFont small = f;
        small.setPixelSize(qRound(kit::spf(12)));
        p.setFont(small);
        p.drawText(QRect(pad, kit::r(2), arrowX - pad, kit::r(18)), Qt::AlignLeft | Qt::AlignTop, m_label);
        p.setFont(f);
        int x = pad;
        const int top = kit::r(22);
        const int chipHeight = height() - top - kit::r(6);
        const QColor primary = currentTheme().primary;
        for (const QString& value : m_chosen) {
            // Falls back to the raw value when no entry matches, which keeps a choice visible
            // while its entries have not arrived yet.
            QString label = value;
            for (const FilterEntry& e : m_entries)
                if (e.value == value) label = e.label;
            const int w = p.fontMetrics().horizontalAdvance(label) + kit::r(16);
            // Chips are drawn until one would cross the arrow, then an ellipsis stands for the
            // rest. At scale 1 with arrowX at 230 and chips 100 wide, the first starts at 10 and
            // the second at 116. The third would start at 222 and end at 322, so the ellipsis is
            // drawn at 222 instead.
            if (x + w > arrowX) {
                p.setPen(kit::grey700);
                p.drawText(QRect(x, top, arrowX - x, chipHeight), Qt::AlignVCenter | Qt::AlignLeft,
                           QStringLiteral("…"));
                break;
            }
            // Pen and brush are set again for each chip because drawing the previous label left
            // its text colour in the pen, which would outline the next chip.
            p.setPen(Qt::NoPen);
            p.setBrush(currentTheme().primaryLight);
            p.drawRoundedRect(QRect(x, top, w, chipHeight), chipHeight / 2.0, chipHeight / 2.0);
            p.setPen(primary.darker(150));
            p.drawText(QRect(x, top, w, chipHeight), Qt::AlignCenter, label);
            x += w + kit::r(6);
        }
    }
    p.drawPixmap(arrowX, (height() - arrow.height()) / 2, arrow);
}

// ---- the bar ----

QString SummaryPageFilter::paymentValueOf(int typeId)
{
    // Only the type id is filled in. The value comes from the same paymentType() call that
    // paymentEntries() uses, so the two derive their values by one rule.
    PaymentTypeSort type;
    type.typeID = typeId;
    return type.paymentType();
}

QList<FilterEntry> SummaryPageFilter::paymentEntries(const QList<PaymentTypeSort>& types)
{
    // Cash is added by hand as the first entry. "Account" is skipped by an exact, case-sensitive
    // match on the name, so a type named differently stays in the list.
    QList<FilterEntry> out{{QStringLiteral("Cash"), QStringLiteral("cash")}};
    for (const PaymentTypeSort& t : types)
        if (t.name != QLatin1String("Account")) out.append({t.name, t.paymentType()});
    return out;
}

QList<FilterEntry> SummaryPageFilter::orderTypeEntries()
{
    // Only the labels are translated. The values are fixed strings that go into the filter
    // provider, so a stored choice still matches after a change of language. Note the space in "to
    // go".
    return {{tr_("pos.summaryPage.orderType.stay"), QStringLiteral("stay")},
            {tr_("pos.summaryPage.filter.orderType.togo"), QStringLiteral("to go")},
            {tr_("pos.summaryPage.filter.orderType.pickup"), QStringLiteral("pickup")},
            {tr_("pos.summaryPage.filter.orderType.delivery"), QStringLiteral("delivery")},
            {tr_("pos.summaryPage.filter.orderType.bar"), QStringLiteral("bar")}};
}

QList<FilterEntry> SummaryPageFilter::platformEntries()
{
    return {{tr_("pos.summaryPage.filter.platform.pos"), QStringLiteral("pos")},
            {tr_("pos.summaryPage.filter.platform.qrOrder"), QStringLiteral("qrOrder")},
            {tr_("pos.summaryPage.filter.platform.onlineOrder"), QStringLiteral("onlineOrder")},
            {tr_("onlineOrderPage.catering"), QStringLiteral("catering")},
            {tr_("pos.summaryPage.filter.platform.thirdPartyOnlineOrder"), QStringLiteral("thirdParty")}};
}

SummaryPageFilter::SummaryPageFilter(const PageContext& context, std::optional<QList<TimeRange>> timeSlots,
                                     std::function<void(std::optional<QList<TimeRange>>)> onTimeSlots, QWidget* parent)
    : Page(context, parent), m_timeSlots(std::move(timeSlots)), m_onTimeSlots(std::move(onTimeSlots))
{
    setObjectName(QStringLiteral("SummaryPageFilter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kit::r(12));
    const auto data = storeData();
    ProviderContainer& c = container();

    QList<FilterEntry> staff;
    // The nickname serves as both label and value, so staff who share a nickname also share one
    // filter value.
    if (data)
        for (const Staff& s : data->staffs) staff.append({s.nickName, s.nickName});
    QList<FilterEntry> slotEntries;
    if (data) {
        m_slotList = data->shiftSlots;
        // A time range is not a string, so its position in m_slotList stands in as the entry's
        // value. The list must keep its order for as long as the bar lives, since the change
        // handler turns these positions back into ranges.
        for (int i = 0; i < m_slotList.size(); ++i)
            slotEntries.append({m_slotList[i].name.value_or(QString()), QString::number(i)});
    }
    QStringList chosenSlots;
    // Turns the slots in force back into positions. With slots Lunch and Dinner and only Dinner in
    // force, the choice is {"1"}. A slot that is not in the store's list gets no chip.
    if (m_timeSlots)
        for (const TimeRange& r : *m_timeSlots)
            if (const qsizetype i = m_slotList.indexOf(r); i >= 0) chosenSlots << QString::number(i);

    const auto listFilter = [this, &c](const auto& provider) {
        return [this, &c, &provider](QStringList values) {
            // The provider is set before filter() runs, because filterReport() is passed only the
            // time slots and the other choices are held in the providers. The provider is captured
            // by reference and so must outlive the boxes.
            c.notifier(provider)->set(std::move(values));
            filter();
        };
    };
    const auto closed = [this] { filter(); };
    struct Made {
        const char* key;
        const char* label;
        QList<FilterEntry> entries;
        QStringList chosen;
        std::function<void(QStringList)> onChanged;
    };
    QList<Made> made{
        {"filterEmployee", "summaryPage.employee", staff, c.read(summaryServerFilterProvider),
         listFilter(summaryServerFilterProvider)},
        {"filterTerminal",
         "summaryPage.terminal",
         {},
         c.read(summaryTerminalFilterProvider),
         listFilter(summaryTerminalFilterProvider)},
        {"filterTimeSlot", "summaryPage.timeSlot", slotEntries, chosenSlots,
         [this](QStringList indices) {
             // An emptied choice yields an empty list, not nullopt: once this handler has run,
             // m_timeSlots always holds a value, and nullopt is left only for a bar whose slots
             // were never set.
             QList<TimeRange> ranges;
             for (const QString& i : indices) ranges << m_slotList.value(i.toInt());
             // The report selects with the new slots, then they become the bar's.
             container().notifier(summaryReportProvider)->filterReport(ranges);
             m_timeSlots = ranges;
             if (m_onTimeSlots) m_onTimeSlots(m_timeSlots);
         }},
        {"filterOrderType", "summaryPage.orderType", orderTypeEntries(), c.read(summaryOrderTypeFilterProvider),
         listFilter(summaryOrderTypeFilterProvider)},
        {"filterPlatform", "summaryPage.platform", platformEntries(), c.read(summaryPlatformFilterProvider),
         listFilter(summaryPlatformFilterProvider)},
        {"filterPayment", "summaryPage.payment",
         paymentEntries(data ? data->paymentTypesBranch : QList<PaymentTypeSort>()),
         c.read(summaryPaymentFilterProvider), listFilter(summaryPaymentFilterProvider)},
    };
    for (Made& m : made) {
        auto* box = new SummaryPageFilterBox(text(QString::fromLatin1(m.label)), m.entries, m.chosen, m.onChanged,
                                             closed, this);
        // The key becomes the object name, which is what box() searches by.
        box->setObjectName(QString::fromLatin1(m.key));
        row->addWidget(box, 1);
        m_boxes << box;
    }
    // The terminals arrive from the order server; until then the drop-down has no entries.
    const auto fillTerminals = [this](const AsyncValue<Json>& value) {
        // Runs for the current value and again for later ones. A value that is absent or not an
        // array empties the drop-down, and an element without a textual terminalName becomes an
        // entry with an empty name. The box is looked up by key, so this must run after the loop
        // above has created it.
        QList<FilterEntry> entries;
        if (value.hasData() && value.value() && value.value()->is_array())
            for (const Json& t : *value.value()) {
                QString name;
                if (t.is_object() && t.contains("terminalName") && t["terminalName"].is_string())
                    name = QString::fromStdString(t["terminalName"].get<std::string>());
                entries.append({name, name});
            }
        box(QStringLiteral("filterTerminal"))->setEntries(entries);
    };
    fillTerminals(watch(terminalIdsProvider, fillTerminals));
}

SummaryPageFilterBox* SummaryPageFilter::box(const QString& key) const
{
    // A linear search over the few boxes of the bar; an unknown key gives nullptr.
    for (auto* b : m_boxes)
        if (b->objectName() == key) return b;
    return nullptr;
}

void SummaryPageFilter::filter() const
{
    container().notifier(summaryReportProvider)->filterReport(m_timeSlots);
}
