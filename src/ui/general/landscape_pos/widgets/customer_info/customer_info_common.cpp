/*
 * Supplies the parts the customer forms are assembled from. A text set on the shared value is
 * stored and then announced together with the widget it came from, so that a listener can skip its
 * own change. The drop-down answers a row position, which its opener maps back to a record. The
 * text functions turn a customer record or an address suggestion into plain strings, and the
 * remaining helpers build form rows, the form head and a painted switch.
 */
#include "ui/general/landscape_pos/widgets/customer_info/customer_info_common.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

// An unchanged text ends here without a signal, so a field that writes back what it was just told
// cannot start an endless round. The text is stored before the signal, so listeners already read
// the new one.
void SharedText::set(const QString& text, QObject* source)
{
    if (text == m_text) return;
    m_text = text;
    emit changed(m_text, source);
}

namespace {
}  // namespace

// Each row captures its index by value and answers with it, so positions follow the order of
// `entries`. At least one row is counted, which keeps the height above zero for an empty list.
CustomerChoiceMenu::CustomerChoiceMenu(QWidget* field, const QStringList& entries, const QString& entryPrefix)
    : OverlayOf(field), m_rows(std::max<int>(1, int(entries.size())))
{
    setObjectName(QStringLiteral("CustomerChoiceMenu"));
    setKind(this, "outlinedList");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < entries.size(); ++i) {
        SimpleButtonOptions look;
        look.fontSize = 22;
        look.height = kit::h(60);
        look.foregroundColor = kit::black87;
        look.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
        look.padding = QMargins(kit::w(12), 0, kit::w(12), 0);
        auto* entry = new SimpleButton(
            entries[i], [this, i] { answer(i); }, look, this);
        entry->setObjectName(entryPrefix + QString::number(i));
        column->addWidget(entry);
    }
}

QSize CustomerChoiceMenu::sizeHint() const
{
    return {field() ? std::max(field()->width(), kit::w(400)) : kit::w(500), kit::h(60) * m_rows};
}

namespace customertext {
namespace {
// Trimming serves the test only: a part made of blanks counts as absent, but a present part keeps
// its spaces.
bool present(const std::optional<QString>& part)
{
    return part && !part->trimmed().isEmpty();
}
}  // namespace

// Cuts by position, without checking for digits: "5551234567" becomes "555-123-4567". Only the
// first stored number is read.
QString phoneLine(const Customer& customer, bool shortAsStored)
{
    if (customer.phoneNumbers.isEmpty()) return {};
    const QString phone = customer.phoneNumbers.front().phone.value_or(QString());
    if (phone.size() < 6) return shortAsStored ? phone : QString();
    return phone.left(3) + u'-' + phone.mid(3, 3) + u'-' + phone.mid(6);
}

// Index 0 marks the main address only while exactly one entry has it. Indexes 1, 0, 2 pick the
// second entry; 0, 0 or 1, 2 fall back to the first.
QString addressLine(const Customer& customer)
{
    if (!customer.addresses || customer.addresses->isEmpty()) return {};
    const QList<CustomerAddress>& list = *customer.addresses;
    const CustomerAddress* chosen = &list.front();
    int mains = 0;
    for (const CustomerAddress& a : list)
        if (a.index == 0) ++mains;
    if (mains == 1)
        for (const CustomerAddress& a : list)
            if (a.index == 0) chosen = &a;
    const CustomerAddress& a = *chosen;
    QString line;
    if (present(a.organization)) line += *a.organization + QStringLiteral(", ");
    if (present(a.street)) line += *a.street;
    if (present(a.address2)) line += QStringLiteral(", ") + *a.address2;
    if (present(a.city)) {
        if (present(a.organization) || present(a.street) || present(a.address2)) line += QStringLiteral(", ");
        line += *a.city;
    }
    if (present(a.state)) line += QStringLiteral(", ") + *a.state;
    if (present(a.postalCode)) line += QStringLiteral(", ") + *a.postalCode;
    return line;
}

QString nameLine(const Customer& customer)
{
    return customer.fName + u' ' + customer.lName;
}

// The number of parts decides what each one means. "12 Main St, Springfield, IL, USA" has four:
// city is part 1 and state part 2. From five parts on, part 1 joins the street and the city moves
// to part 2. Below three parts only the street is filled.
SuggestionFill fillFromSuggestion(const Json& prediction)
{
    auto textAt = [](const Json& j, const char* key) -> std::optional<QString> {
        if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return std::nullopt;
        return QString::fromStdString(j[key].get<std::string>());
    };
    // Splitting an empty description still gives one empty part, so parts.front() below has an
    // element to return.
    const QStringList parts = textAt(prediction, "description").value_or(QString()).split(QStringLiteral(", "));
    const qsizetype n = parts.size();
    std::optional<QString> main;
    if (prediction.is_object() && prediction.contains("structured_formatting"))
        main = textAt(prediction["structured_formatting"], "main_text");
    SuggestionFill fill;
    fill.street = main.value_or(parts.front()) + u' ';
    if (n >= 5) fill.street += QStringLiteral(", ") + parts[1];
    qsizetype next = n <= 4 ? 1 : 2;
    if (n >= 3) fill.city = parts[next++];
    // Only a two-character part counts as the state. Otherwise `next` stays put, and with five or
    // more parts the same one is tried as the zip.
    if (n >= 4 && next < n && parts[next].size() == 2) fill.state = parts[next++];
    if (n >= 5 && next < n) {
        const QString& candidate = parts[next];
        if (std::any_of(candidate.begin(), candidate.end(), [](QChar c) { return c.isDigit(); })) fill.zip = candidate;
    }
    return fill;
}

}  // namespace customertext

CustomerSwitch::CustomerSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

QSize CustomerSwitch::sizeHint() const
{
    return {kit::w(90), kit::h(50)};
}

// The track takes the middle half of the height and the knob 0.7 of it. At 90 x 50 the knob is 35
// wide and sits at x = 2 when off, at 90 - 35 - 2 = 53 when on.
void CustomerSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme& theme = currentTheme();
    const QRectF track(rect().adjusted(2, height() / 4, -2, -height() / 4));
    QColor fill = isChecked() ? theme.primaryLight : kit::grey300;
    if (!isEnabled()) fill.setAlpha(120);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double knob = height() * 0.7;
    const double x = isChecked() ? width() - knob - 2 : 2;
    QColor knobColour = isChecked() ? theme.primary : kit::grey500;
    if (!isEnabled()) knobColour.setAlpha(150);
    p.setBrush(knobColour);
    p.drawEllipse(QRectF(x, (height() - knob) / 2, knob, knob));
}

// The returned layout has no parent, so the caller must add it to one of its own. The title and
// the "new" button get no text here; the caller sets it through the returned pointers.
CustomerFormHeader customerFormHeader(QWidget* parent, const QString& prefix, std::function<void()> onNew,
                                      std::function<void()> onScan)
{
    constexpr int kScanGlyph = 0xF2F2;
    CustomerFormHeader header;
    header.layout = new QHBoxLayout;
    header.title = new QLabel(parent);
    setTextSize(header.title, 30, QFont::DemiBold);
    header.layout->addWidget(header.title);
    header.layout->addStretch(1);
    ButtonOptions fresh;
    fresh.height = kit::h(60);
    fresh.fontSize = 22;
    fresh.action = std::move(onNew);
    header.newCustomer = new Button(fresh, parent);
    header.newCustomer->setObjectName(prefix + QStringLiteral("NewCustomerButton"));
    header.layout->addWidget(header.newCustomer);
    auto* scanBox = new QWidget(parent);
    setKind(scanBox, "primaryFill");
    scanBox->setAttribute(Qt::WA_StyledBackground);
    scanBox->setFixedSize(kit::h(60), kit::h(60));
    auto* scanLayout = new QHBoxLayout(scanBox);
    scanLayout->setContentsMargins(0, 0, 0, 0);
    auto* scan = new GlyphButton(kScanGlyph, kit::h(34), std::move(onScan), scanBox);
    scan->setObjectName(prefix + QStringLiteral("ScanButton"));
    scanLayout->addWidget(scan);
    header.layout->addWidget(scanBox);
    return header;
}

namespace customerrow {
// Installs the layout on `owner`, which must not have one yet, and writes the label through
// `caption`, which must not be null.
QHBoxLayout* start(QWidget* owner, QLabel** caption)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kit::w(10));
    *caption = new QLabel(owner);
    (*caption)->setFixedWidth(kit::w(200));
    setTextSize(*caption, 22);
    row->addWidget(*caption);
    return row;
}

void outline(QLineEdit* field)
{
    field->setFixedHeight(kit::h(50));
    setKind(field, "outlinedField");
    setTextSize(field, 22);
}

GlyphButton* addMenuButton(QWidget* box, QHBoxLayout* boxRow, const QString& name, std::function<void()> open)
{
    auto* button = new GlyphButton(QStringLiteral("icons/arrow_drop_down.svg"), kit::h(40), std::move(open), box);
    button->setObjectName(name);
    button->setColor(kit::grey700);
    button->hide();
    boxRow->addWidget(button);
    return button;
}
}  // namespace customerrow
