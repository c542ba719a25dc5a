/*
 * Runs a number entry dialog whose formatted display text is its whole state: each key parses that
 * text, changes it and formats it again. The text rules are static functions that need no widget.
 * Keypad clicks arrive through pressKey() and formatInputText(), hardware keys through
 * eventFilter(), _onKey() and typeCharacter(), and both paths end in refresh(). Confirming
 * converts the text into an entry, while cancelling builds the entry from the start value and
 * ignores what was typed.
 */
#include "ui/shared_widgets/number_input_popup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

#include "extensions/cents.h"
#include "extensions/string_extension.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// Past about fifteen digits a double no longer holds the cents exactly: entries stop at
// 999,999,999.99.
constexpr qint64 kMaxCents = 99'999'999'999;
// Names the key in the layout, the text rules and the painting alike, so all of them must compare
// with this constant.
const QString kBackspace = QStringLiteral("backspace");

bool shiftsCents(NumberInputPopup::Kind kind)
{
    return kind == NumberInputPopup::Kind::Money || kind == NumberInputPopup::Kind::Double;
}

QString withoutMoneySigns(QString text)
{
    text.remove(QLatin1Char('$'));
    text.remove(QLatin1Char(','));
    return text;
}

// The display text read as whole cents.
qint64 centsOf(const QString& text)
{
    // Text that can't be read as a number, the empty text included, counts as 0 cents, so typing
    // can start from a blank display.
    bool ok = false;
    const double v = withoutMoneySigns(text).toDouble(&ok);
    return ok ? Cents::fromAmount(v) : 0;
}

QString centsText(NumberInputPopup::Kind kind, qint64 cents)
{
    const double v = Cents::toAmount(cents);
    return kind == NumberInputPopup::Kind::Money ? MathUtils::currencyFormat(v) : QString::number(v, 'f', 2);
}

}  // namespace

// Text wins over a number, and none gives an empty string. Whole numbers go through qint64 because
// QString::number(double) keeps six significant digits: 1234567 would come out as 1.23457e+06. The
// 9e15 limit stays inside the range where a double holds every whole number exactly and the cast
// can't overflow.
QString NumberInputValue::toText() const
{
    if (text) return *text;
    if (!number) return {};
    if (std::isfinite(*number) && *number == std::trunc(*number) && std::abs(*number) < 9e15)
        return QString::number(qint64(*number));
    return QString::number(*number);
}

// ---- the rules ----

NumberInputPopup::Kind NumberInputPopup::kindOf(const QString& type)
{
    // The comparison is case sensitive, so "Money" is not money and ends up as Text.
    if (type == QLatin1String("money")) return Kind::Money;
    if (type == QLatin1String("double")) return Kind::Double;
    if (type == QLatin1String("int")) return Kind::Int;
    if (type == QLatin1String("phone")) return Kind::Phone;
    return Kind::Text;
}

// Money accepts a number, a text or nothing, and an unreadable or missing start becomes zero
// cents. Double insists on a number, while the remaining kinds show the value's text form
// unchanged.
QString NumberInputPopup::getInitValue(Kind kind, const NumberInputValue& initValue)
{
    switch (kind) {
        case Kind::Money:
            return centsText(kind,
                             initValue.number ? Cents::fromAmount(*initValue.number) : centsOf(initValue.toText()));
        case Kind::Double:
            if (!initValue.number) throw std::invalid_argument("Wrong initValue type");
            return centsText(kind, Cents::fromAmount(*initValue.number));
        case Kind::Phone:
        case Kind::Int:
        case Kind::Text:
            return initValue.toText();
    }
    return {};
}

// Works on the whole text each time: the old separators are dropped with the other non-digits and
// set anew. "123-456-7890" with "1" added has eleven digits, is cut back to ten and so stays as it
// was.
QString NumberInputPopup::fitPhone(const QString& text)
{
    return StringExtension::formatPhoneNumber(StringExtension::toNumeric(text).left(10));
}

QString NumberInputPopup::formatInputText(Kind kind, const QString& text, const QString& key)
{
    if (key == kBackspace) {
        if (text.isEmpty()) return text;
        // Money and Double never edit characters, because the decimal point has to move with the
        // digits. The display is read back as cents, changed and formatted: "12.34" is 1234 cents,
        // and a typed 5 makes it 12345, shown as "123.45".
        if (shiftsCents(kind)) return centsText(kind, cents_entry::backspace(centsOf(text)));
        const QString shorter = text.left(text.size() - 1);
        // A phone text is fitted again after the cut, since the place of its separators depends on
        // how many digits remain.
        return kind == Kind::Phone ? fitPhone(shorter) : shorter;
    }
    if (shiftsCents(kind))
        return centsText(kind, cents_entry::append(centsOf(text), key, kMaxCents, cents_entry::Overflow::Ignore));
    // Int and Text simply append, so "00" adds two characters and leading zeros stay visible;
    // getResult() reads an Int "007" as 7.
    return kind == Kind::Phone ? fitPhone(text + key) : text + key;
}

QString NumberInputPopup::typeCharacter(Kind kind, const QString& text, QChar character)
{
    // Compares with the ASCII digits instead of using isDigit(), which would also accept digits of
    // other scripts.
    const bool digit = character >= QLatin1Char('0') && character <= QLatin1Char('9');
    switch (kind) {
        case Kind::Phone:
            return fitPhone(text + character);
        case Kind::Money:
        case Kind::Double:
            return digit ? formatInputText(kind, text, QString(character)) : text;
        case Kind::Int:
        case Kind::Text:
            // A card reader types its number among other characters: only the digits stay.
            return StringExtension::toNumeric(text + character);
    }
    return text;
}

// Expects text in the form this popup displays. Money has to lose its signs first, while Double is
// shown without them and parses directly. An Int display emptied by backspace can't be parsed and
// gives 0. Phone keeps its separators in the result.
NumberInputEntry NumberInputPopup::getResult(Kind kind, const QString& text)
{
    NumberInputEntry entry;
    bool ok = false;
    switch (kind) {
        case Kind::Money: {
            const double v = withoutMoneySigns(text).toDouble(&ok);
            entry.number = ok ? v : 0;
            break;
        }
        case Kind::Int: {
            const qint64 v = text.toLongLong(&ok);
            entry.number = ok ? double(v) : 0;
            break;
        }
        case Kind::Double: {
            const double v = text.toDouble(&ok);
            entry.number = ok ? v : 0;
            break;
        }
        case Kind::Phone:
        case Kind::Text:
            entry.text = text;
            break;
    }
    return entry;
}

// ---- the popup ----

NumberInputPopup::NumberInputPopup(const PageContext& context, const QString& title, Kind kind, Options options)
    : OverlayOf(context), m_kind(kind), m_options(std::move(options))
{
    setObjectName(QStringLiteral("NumberInputDialog"));
    setKind(this, "card");
    // Throws for a Double without a number, so it runs before any child widget is built.
    m_text = getInitValue(kind, m_options.initValue);

    const int width = dialogWidth();
    // The display, the keypad and the confirm button all use this width, which keeps their edges
    // in line.
    const int padWidth = width - w(160);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(24));
    column->setSpacing(h(16));
    m_header = new DialogHeader(
        objectName(), {h(100), 26, QFont::DemiBold, 36}, [this] { _onCancel(); }, this);
    m_header->setTitle(title);
    column->addWidget(m_header);

    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("NumberInputDisplay"));
    m_display->setTextFormat(Qt::PlainText);
    m_display->setAlignment(Qt::AlignCenter);
    m_display->setFixedWidth(padWidth);
    m_display->setMinimumHeight(h(70));
    setKind(m_display, "numberInputDisplay");
    setTextSize(m_display, 44, QFont::Bold);
    column->addWidget(m_display, 0, Qt::AlignHCenter);

    m_keyboard = new NumberInputPopupKeyboard(
        padWidth, [this](const QString& key) { pressKey(key); }, this);
    column->addWidget(m_keyboard, 0, Qt::AlignHCenter);

    ButtonOptions confirm;
    confirm.label = QStringLiteral("Confirm");
    confirm.width = padWidth;
    confirm.height = h(80);
    confirm.fontSize = 26;
    confirm.textColor = kit::white;
    confirm.action = [this] { _onConfirm(); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("NumberInputConfirmButton"));
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    if (m_options.footerButton) {
        // The popup becomes the parent and deletes the button along with itself, so a caller must
        // not delete it afterwards or keep it for another popup.
        m_options.footerButton->setParent(this);
        column->addWidget(m_options.footerButton, 0, Qt::AlignHCenter);
    }
    refresh();
}

int NumberInputPopup::dialogWidth() const
{
    // Scales with the screen only between the limits: a w(500) of 240 gives 280, and one of 620
    // gives 500.
    return std::clamp(w(500), 280, 500);
}

QSize NumberInputPopup::sizeHint() const
{
    return sizeForWidth(dialogWidth());
}

// The key isn't checked: anything other than "backspace" is treated as input, and Int and Text
// append it as it is.
void NumberInputPopup::pressKey(const QString& key)
{
    m_text = formatInputText(m_kind, m_text, key);
    refresh();
}

void NumberInputPopup::_onConfirm()
{
    NumberInputEntry entry = getResult(m_kind, m_text);
    const bool numeric = m_kind == Kind::Money || m_kind == Kind::Int || m_kind == Kind::Double;
    // The minimum itself is accepted, and Phone and Text ignore the limit. With a minimum of 5, an
    // entry of 4.99 closes with a failure record holding 4.99 and a number of 0; the record must
    // be built before the number is cleared.
    if (numeric && m_options.minValue && entry.number < *m_options.minValue) {
        entry.belowMinimum =
            FailedAlertMessage{Json(entry.number), Translator::tr(QStringLiteral("supervisorContext"))};
        entry.number = 0;
    }
    answer(std::move(entry));
}

void NumberInputPopup::_onCancel()
{
    const NumberInputValue& init = m_options.initValue;
    if (init.isNone() || m_options.cancelGivesNone) return finish();
    NumberInputEntry entry;
    if (m_kind == Kind::Phone || m_kind == Kind::Text) {
        entry.text = init.toText();
    } else if (init.number) {
        entry.number = *init.number;
    } else {
        // Reached only with a start text for a numeric kind, so the text is present. It is parsed
        // as on confirmation, but the minimum isn't applied when cancelling.
        entry.number = getResult(m_kind, *init.text).number;
    }
    answer(std::move(entry));
}

void NumberInputPopup::showEvent(QShowEvent* event)
{
    Overlay::showEvent(event);
    // The hardware keyboard is heard from the first showing until the popup goes.
    if (m_options.keyboard && !m_listening) {
        m_listening = true;
        // Filtering the application instead of this widget lets typed keys arrive wherever the
        // focus is. The flag keeps a second showing from connecting the removal again.
        qApp->installEventFilter(this);
        connect(this, &Overlay::finished, this, [this] { qApp->removeEventFilter(this); });
    }
}

bool NumberInputPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (m_listening && !isFinished() && event->type() == QEvent::KeyPress) {
        // One key passes the application's filter once for each receiver on its way (its window,
        // the focused widget, that widget's parents): it is taken at the first and passed on.
        if (!continuesDelivery(watched, event)) _onKey(*static_cast<QKeyEvent*>(event));
        // Recorded for continued deliveries too, so that each receiver is compared with the one
        // directly before it.
        m_lastKey = event;
        m_lastReceiver = watched;
    }
    // The key is not consumed here: the base class decides, so the focused widget can still
    // receive it.
    return Overlay::eventFilter(watched, event);
}

bool NumberInputPopup::continuesDelivery(QObject* watched, const QEvent* event) const
{
    // The address alone proves nothing, since a later event may be created at the same place. The
    // receiver must also be the next step on the way, and a window always starts a new delivery.
    if (event != m_lastKey || !m_lastReceiver || qobject_cast<QWindow*>(watched)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (auto* window = qobject_cast<QWindow*>(m_lastReceiver.data())) return widget->window()->windowHandle() == window;
    auto* last = qobject_cast<QWidget*>(m_lastReceiver.data());
    // Delivery climbs from child to parent, so only a true ancestor continues it. For window, line
    // edit, then its form, the key counts once; the same widget twice in a row means a new press.
    return last && widget != last && widget->isAncestorOf(last);
}

bool NumberInputPopup::_onKey(const QKeyEvent& key)
{
    // A held key types once.
    if (key.isAutoRepeat()) return false;
    const QString typed = key.text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
        // Enter carries a control character as its text, which isn't printable, so it is handled
        // here and never reaches the display.
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) _onConfirm();
        return false;
    }
    for (const QChar c : typed) m_text = typeCharacter(m_kind, m_text, c);
    refresh();
    return false;
}

void NumberInputPopup::refresh()
{
    m_display->setText(m_text);
}

void NumberInputPopup::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}

// ---- the keypad ----

NumberInputButton::NumberInputButton(const QString& key, int side, QWidget* parent)
    : QAbstractButton(parent), m_key(key), m_side(side)
{
    setObjectName(NumberInputPopup::keyName(key));
    setText(key == kBackspace ? QString() : key);
    setFixedSize(side, side);
    // A tapped key must not take the keyboard focus, or a space typed afterwards would press it
    // again.
    setFocusPolicy(Qt::NoFocus);
    setTextSize(this, 34, QFont::DemiBold);
}

void NumberInputButton::paintEvent(QPaintEvent*)
{
    const AppTheme& t = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = kit::rf(3);
    p.setPen(QPen(t.primary, 1));
    p.setBrush(isDown() ? t.primary : t.primaryLight);
    // The half pixel inset centres the 1 pixel border on whole pixels and keeps it inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const QColor ink = isDown() ? kit::white : t.primary;
    if (m_key == kBackspace) {
        const int size = m_side * 2 / 5;
        const QPixmap icon = icons::tinted(QStringLiteral("icons/backspace.svg"), size, ink);
        p.drawPixmap((width() - size) / 2, (height() - size) / 2, icon);
        return;
    }
    p.setPen(ink);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

QList<QStringList> NumberInputPopupKeyboard::getKeyboardRow()
{
    return {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"00", "0", kBackspace}};
}

NumberInputPopupKeyboard::NumberInputPopupKeyboard(int width, std::function<void(const QString&)> onPress,
                                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NumberInputPopupKeyboard"));
    // The rounding remainder goes into the gaps. With a width of 400 and r(20) at 20, a key is 133
    // - 20 = 113 wide and a gap is (400 - 339) / 2 = 30.
    const int side = width / 3 - kit::r(20);
    const int gap = (width - 3 * side) / 2;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(gap);
    grid->setVerticalSpacing(gap);
    const QList<QStringList> rows = getKeyboardRow();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            auto* key = new NumberInputButton(rows[r][c], side, this);
            connect(key, &QAbstractButton::clicked, this, [onPress, k = rows[r][c]] { onPress(k); });
            grid->addWidget(key, r, c);
        }
    }
    setFixedWidth(width);
}
