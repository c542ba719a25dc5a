/*
 * Runs a keypad dialog whose editing state is just the text on its display line. getInitValue
 * makes the first text, onPress turns the current text and a key into the next one through
 * formatInputText, and getResult reads the final text back as a value. The constructor wires the
 * keys to press() and the confirm button to confirm(), which apply these functions to the label.
 * The type string given at construction picks the rules throughout, and a type without rules of
 * its own is treated as plain text.
 */
#include "ui/general/landscape_pos/widgets/secondary_screen/secondary_screen_number_input_popup.h"

#include <cmath>
#include <stdexcept>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"

namespace {

constexpr int kCloseGlyph = 62138;
// Room for 17 digits (3 + 3 + 11); formatInputText drops the digits beyond them.
const QString kPhoneMask = QStringLiteral("###-###-###########");

// onPress and getResult both ask here, so a type that is edited as cents is also read back as a
// real number.
bool inCents(const QString& type)
{
    return type == QLatin1String("money") || type == QLatin1String("double");
}

double realOf(QString text)
{
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0;
}

// The locale is pinned to US English, so 1234.5 gives "$1,234.50" whatever the machine's own
// locale is. realOf() depends on this: it strips commas and expects a decimal point.
QString moneyText(double v)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', 2).prepend(QLatin1Char('$'));
}

// The display line: outlined in the theme's primary colour.
class OutlinedLine : public QLabel {
public:
    OutlinedLine(const QString& text, const QColor& colour, QWidget* parent) : QLabel(text, parent), m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        QPainter p(this);
        p.setPen(QPen(m_colour, 1));
        // drawRect() with a one-pixel pen reaches one pixel past the rectangle's width and height,
        // so without the -1 the right and bottom edges would be clipped.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_colour;
};

}  // namespace

// Money without a number starts at "$0.00", while double refuses to start without one. Other types
// show the value's own text unformatted; the phone mask is first applied on a key press.
QString SecondaryScreenNumberInputPopup::getInitValue(const QString& type, const NumberInputValue& initValue)
{
    if (type == QLatin1String("money")) return moneyText(initValue.number.value_or(0));
    if (type == QLatin1String("double")) {
        if (!initValue.number) throw std::invalid_argument("Wrong initValue type");
        return QString::number(*initValue.number, 'f', 2);
    }
    return initValue.toText();
}

NumberInputValue SecondaryScreenNumberInputPopup::getResult(const QString& type, const QString& text)
{
    if (inCents(type)) return realOf(text);
    // Text that does not parse as a whole number, such as an empty line, confirms as 0.
    if (type == QLatin1String("int")) {
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);
        return ok ? v : qint64(0);
    }
    return text;
}

QString SecondaryScreenNumberInputPopup::formatInputText(const QString& type, const QString& text)
{
    // Rebuilds the text from its digits, so dashes already in it do not matter. The loop stops
    // once the digits run out, before it writes another dash: "123" stays "123" and "1234" becomes
    // "123-4". As no dash is left at the end, a backspace on "123-4" removes the 4, and the
    // remaining "123-" comes back as "123".
    if (type == QLatin1String("phone")) {
        QString digits;
        for (const QChar c : text)
            if (c.isDigit()) digits += c;
        QString out;
        qsizetype next = 0;
        for (const QChar m : kPhoneMask) {
            if (next >= digits.size()) break;
            out += m == QLatin1Char('#') ? digits[next++] : m;
        }
        return out;
    }
    if (type == QLatin1String("money")) return moneyText(realOf(text));
    if (type == QLatin1String("double")) return QString::number(realOf(text), 'f', 2);
    return text;
}

QString SecondaryScreenNumberInputPopup::onPress(const QString& type, const QString& text, const QString& key)
{
    const bool back = key == QLatin1String("backspace");
    // Without this, a backspace on an empty money text would turn it into "$0.00".
    if (back && text.isEmpty()) return text;
    if (inCents(type)) {
        // Works on the amount as a whole number of cents: "$12.34" is "1234", key 5 makes it
        // "12345", shown as "$123.45", and backspace makes it "123", shown as "$1.23". The key
        // "00" adds two digits at once, giving "$1,234.00".
        QString cents = QString::number(Cents::fromAmount(realOf(text)));
        if (back)
            cents.chop(1);
        else
            cents += key;
        // Removing the last digit leaves an empty string, which has to mean zero: "$0.05" goes to
        // "$0.00".
        const double value = cents.isEmpty() ? 0 : cents.toDouble() / 100;
        return formatInputText(type, QString::number(value, 'f', 2));
    }
    QString next = text;
    if (back)
        next.chop(1);
    else
        next += key;
    return formatInputText(type, next);
}

SecondaryScreenNumberInputPopup::SecondaryScreenNumberInputPopup(const PageContext& context, const QString& title,
                                                                 const QString& type, const AppTheme& theme,
                                                                 NumberInputValue initValue)
    : OverlayOf(context), m_type(type), m_initValue(std::move(initValue))
{
    setObjectName(QStringLiteral("SecondaryScreenNumberInputPopup"));
    // Reads the members because initValue has been moved from by now.
    const QString start = getInitValue(m_type, m_initValue);  // throws for a caller error
    setFixedWidth(kit::r(400));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = cardColumn({0, 0, 0, kit::r(20)}, kit::r(10));

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("SecondaryScreenNumberInputHeader"));
    head->setFixedHeight(kit::r(80));
    // A child widget does not paint its palette's window colour by itself; without this the header
    // bar would have no ground.
    head->setAutoFillBackground(true);
    QPalette ground = head->palette();
    ground.setColor(QPalette::Window, theme.primary);
    head->setPalette(ground);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(kit::r(60), 0, kit::r(10), 0);
    auto* titleLabel = new QLabel(title, head);
    titleLabel->setObjectName(QStringLiteral("SecondaryScreenNumberInputTitle"));
    // Keeps a title that contains markup characters from being read as rich text.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignCenter);
    setTextSize(titleLabel, 24, QFont::DemiBold);
    setTextColour(titleLabel, kit::white);
    headRow->addWidget(titleLabel, 1);
    auto* closeIcon = new GlyphButton(
        kCloseGlyph, kit::r(30), [this] { close(); }, head);
    closeIcon->setObjectName(QStringLiteral("SecondaryScreenNumberInputClose"));
    headRow->addWidget(closeIcon);
    column->addWidget(head);

    m_display = new OutlinedLine(start, theme.primary, this);
    m_display->setObjectName(QStringLiteral("SecondaryScreenNumberInputDisplay"));
    m_display->setTextFormat(Qt::PlainText);
    m_display->setAlignment(Qt::AlignCenter);
    m_display->setFixedSize(kit::r(270), kit::r(56));
    setTextSize(m_display, 26, QFont::Bold);
    setTextColour(m_display, theme.primary);
    column->addWidget(m_display, 0, Qt::AlignHCenter);

    auto* keys = new QWidget(this);
    keys->setFixedWidth(kit::r(270));
    auto* grid = new QGridLayout(keys);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kit::r(10));
    const QStringList order{"1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0", "backspace"};
    // Fills the grid row by row: "00" at index 9 lands in row 3, column 0, and backspace at index
    // 11 in row 3, column 2. Three keys of 83.33 and two gaps of 10 make up the width of 270.
    for (int i = 0; i < order.size(); ++i) {
        const QString key = order[i];
        ButtonOptions look;
        look.label = key == QLatin1String("backspace") ? QStringLiteral("\u232B") : key;
        look.width = kit::r(83.33);
        look.height = kit::r(83.33);
        look.fontSize = 28;
        look.radius = 5;
        look.color = theme.primaryLight;
        look.borderColor = theme.primary;
        look.textColor = theme.primary;
        // The key is captured by value, since the loop variable is gone when the button is
        // pressed.
        look.action = [this, key] { press(key); };
        auto* button = new Button(look, keys);
        button->setObjectName(QStringLiteral("NumberInputButton-") + key);
        grid->addWidget(button, i / 3, i % 3);
    }
    column->addWidget(keys, 0, Qt::AlignHCenter);

    ButtonOptions confirmLook;
    confirmLook.label = QStringLiteral("Confirm");
    confirmLook.width = kit::r(270);
    confirmLook.height = kit::r(60);
    confirmLook.fontSize = 24;
    confirmLook.color = theme.primary;
    confirmLook.borderColor = theme.primary;
    confirmLook.action = [this] { confirm(); };
    auto* confirmButton = new Button(confirmLook, this);
    confirmButton->setObjectName(QStringLiteral("SecondaryScreenNumberInputConfirm"));
    column->addWidget(confirmButton, 0, Qt::AlignHCenter);
}

QString SecondaryScreenNumberInputPopup::displayText() const
{
    return m_display->text();
}

void SecondaryScreenNumberInputPopup::press(const QString& key)
{
    m_display->setText(onPress(m_type, m_display->text(), key));
}

// The label is the sole record of what was typed, so the result is parsed from its text.
void SecondaryScreenNumberInputPopup::confirm()
{
    answer(getResult(m_type, m_display->text()));
}

// Drops what was typed. Without an initial value there is nothing to hand back, so the popup
// finishes with no answer.
void SecondaryScreenNumberInputPopup::close()
{
    if (m_initValue.isNone())
        finish();
    else
        answer(m_initValue);
}
