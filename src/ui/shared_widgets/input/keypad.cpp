/*
 * Draws the touch number pad and the boxes and toggle row used beside it for entering values. The
 * pad holds no value: a tap goes straight to the callback given for digits or for backspace. The
 * text boxes report each change of their text through a callback, the number box after parsing it.
 * The toggle row keeps the chosen index itself and builds its buttons anew on each tap. Colours
 * are mostly read from the current theme at construction, but the pad's keys read them whenever
 * they paint.
 */
#include "ui/shared_widgets/input/keypad.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/screen_scaling.h"

namespace {

// A scaled length in whole pixels, at least 1, because a font's pixel size must be above zero.
int spx(double v)
{
    return std::max(1, qRound(ScreenScaling::sp(v)));
}

// A flat key: theme primary text (or the backspace icon) on theme light primary, outlined.
class KeypadKey : public QAbstractButton {
public:
    KeypadKey(const QString& text, bool backspace, QWidget* parent) : QAbstractButton(parent), m_backspace(backspace)
    {
        setText(text);
        // A tap must not take the focus from the field being filled.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = currentTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the 1-wide pen on whole pixels, so the outline stays sharp
        // and inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(theme.primary, 1));
        p.setBrush(isDown() ? theme.primaryLight.darker(110) : theme.primaryLight);
        p.drawRoundedRect(box, 4, 4);
        const QRect inner = rect().adjusted(spx(4), spx(4), -spx(4), -spx(4));
        // The glyph shrinks with the key but stops at 40 scaled units. At scale 1 a key of 100 by
        // 50 leaves 92 by 42 inside and gets 40; one of 100 by 40 leaves 32 high and gets 32.
        const int size = std::min({spx(40), inner.height(), inner.width()});
        if (m_backspace) {
            // The added 1 makes up for QRect::center rounding down: in a box 42 wide starting at 0
            // the centre is 20, so an icon of 40 starts at 1 and has a gap of 1 on both sides.
            const QPixmap icon = icons::tinted(QStringLiteral("icons/backspace_outlined.svg"), size, theme.primary);
            p.drawPixmap(inner.center().x() - icon.width() / 2 + 1, inner.center().y() - icon.height() / 2 + 1, icon);
            return;
        }
        QFont font = p.font();
        font.setPixelSize(size);
        p.setFont(font);
        p.setPen(theme.primary);
        p.drawText(inner, Qt::AlignCenter, text());
    }

private:
    bool m_backspace;
};

}  // namespace

// ---- Keypad ----

QStringList Keypad::keyTexts()
{
    // The order is the grid order, three to a row from the top left. The empty text at the end
    // stands for backspace, which the constructor turns into the icon key.
    return {QStringLiteral("1"), QStringLiteral("2"),  QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"),  QStringLiteral("7"), QStringLiteral("8"),
            QStringLiteral("9"), QStringLiteral("00"), QStringLiteral("0"), QString()};
}

// An aspect ratio of zero or less falls back to 1, since keySize divides by it. Either callback
// may be empty; its keys then do nothing.
Keypad::Keypad(std::function<void()> onBackspace, std::function<void(const QString&)> onDigit, double aspectRatio,
               int spacing, QWidget* parent)
    : QWidget(parent), m_aspect(aspectRatio > 0 ? aspectRatio : 1), m_spacing(spacing)
{
    setObjectName(QStringLiteral("Keypad"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const QString& text : keyTexts()) {
        const bool backspace = text.isEmpty();
        auto* key = new KeypadKey(text, backspace, this);
        key->setObjectName(backspace ? QStringLiteral("NumberKeyPad_backspace")
                                     : QStringLiteral("NumberKeyPad_") + text);
        if (backspace)
            connect(key, &QAbstractButton::clicked, this, [onBackspace] {
                if (onBackspace) onBackspace();
            });
        else
            connect(key, &QAbstractButton::clicked, this, [onDigit, text] {
                if (onDigit) onDigit(text);
            });
        m_keys.append(key);
    }
}

// Key size for a pad of that width: three columns with two gaps between them. Width 320, spacing
// 10 and aspect 2 give keys of 100 by 50. The division drops up to two pixels, which stay free at
// the right edge.
QSize Keypad::keySize(int width) const
{
    const int keyWidth = std::max(1, (width - 2 * m_spacing) / 3);
    return {keyWidth, std::max(1, qRound(keyWidth / m_aspect))};
}

int Keypad::heightForWidth(int width) const
{
    // Four rows and three gaps: keys 50 high with spacing 10 need 230.
    return keySize(width).height() * 4 + 3 * m_spacing;
}

QSize Keypad::sizeHint() const
{
    const int width = 3 * 100 + 2 * m_spacing;
    return {width, heightForWidth(width)};
}

// Places the keys from the width alone, so the rows fit only if the pad gets the height that
// heightForWidth asks for. With keys of 100 by 50 and spacing 10, index 9 ("00") falls in row 3,
// column 0, at x 0 and y 180.
void Keypad::resizeEvent(QResizeEvent*)
{
    const QSize key = keySize(width());
    for (int i = 0; i < m_keys.size(); ++i) {
        const int row = i / 3, column = i % 3;
        m_keys[i]->setGeometry(column * (key.width() + m_spacing), row * (key.height() + m_spacing), key.width(),
                               key.height());
    }
}

// ---- NumberInputBox ----

std::optional<double> readNumberEntry(const QString& text)
{
    // Empty text and a lone "." fail to parse and give no value rather than 0, so a caller can
    // tell a cleared entry from a typed zero. "5." still reads as 5.
    bool ok = false;
    if (text.count(QLatin1Char('.')) > 1) return std::nullopt;
    const double value = text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

NumberInputBox::NumberInputBox(QLineEdit* controller, std::function<void(std::optional<double>)> onChange,
                               const QString& unit, int width, int height, int radius, QWidget* parent)
    : QWidget(parent), m_field(controller)
{
    setObjectName(QStringLiteral("NumberInputBox"));
    // A plain QWidget subclass paints its style sheet's background and border only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedSize(width, height);
    const AppTheme& theme = currentTheme();
    setStyleSheet(
        QStringLiteral("#NumberInputBox{border:1px solid %1;border-radius:%2px;background:white;}"
                       "#NumberInputBoxUnit{background:%3;border-left:1px solid %1;border-top-right-radius:%2px;"
                       "border-bottom-right-radius:%2px;color:black;}"
                       "QLineEdit{border:none;background:transparent;}")
            .arg(theme.primary.name())
            .arg(radius)
            .arg(theme.primaryLight.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    // The box takes over the caller's field, which from here on is deleted with it.
    m_field->setParent(this);
    // The pattern limits the characters, not their arrangement: "1.2.3" can be typed, and
    // readNumberEntry then reports no value.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_field));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textChanged also fires when code sets the text, so onChange hears those changes as well as
    // typed ones.
    connect(m_field, &QLineEdit::textChanged, this, [onChange](const QString& text) {
        if (onChange) onChange(readNumberEntry(text));
    });
    row->addWidget(m_field, 1);
    auto* label = new QLabel(unit, this);
    label->setObjectName(QStringLiteral("NumberInputBoxUnit"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(spx(22));
    label->setFont(font);
    label->setContentsMargins(spx(10), 0, spx(10), 0);
    row->addWidget(label);
}

// ---- InputBox ----

InputBox::InputBox(std::function<void(const QString&)> onChange, const QString& hint, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InputBox"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedSize(spx(270), spx(50));
    const AppTheme& theme = currentTheme();
    setStyleSheet(QStringLiteral("#InputBox{border:1px solid %1;border-radius:4px;background:white;}"
                                 "QLineEdit{border:none;background:transparent;color:%2;}")
                      .arg(theme.primary.name(), theme.textSelection.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(spx(10), 0, spx(10), 0);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("InputBoxField"));
    m_field->setPlaceholderText(hint);
    QFont font = m_field->font();
    font.setPixelSize(spx(22));
    m_field->setFont(font);
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(0xFFBDBDBD));
    m_field->setPalette(palette);
    connect(m_field, &QLineEdit::textChanged, this, [onChange](const QString& text) {
        if (onChange) onChange(text);
    });
    row->addWidget(m_field);
}

// ---- InputTextField ----

InputTextField::InputTextField(Options options, QWidget* parent) : QLineEdit(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("InputTextField"));
    setReadOnly(m_options.readOnly);
    setAlignment(m_options.alignment | Qt::AlignVCenter);
    setPlaceholderText(m_options.hint);
    // The field does not take ownership of the validator.
    if (m_options.validator) setValidator(m_options.validator);
    setTextMargins(m_options.padding);
    const AppTheme& theme = currentTheme();
    setStyleSheet(QStringLiteral("InputTextField{border:1px solid %1;border-radius:4px;color:%2;font-size:%3px;"
                                 "background:white;}"
                                 "InputTextField:disabled{border:1px solid black;}")
                      .arg(theme.primary.name(), theme.textSelection.name())
                      .arg(std::max(1, qRound(m_options.fontSize))));
    // The layout sits inside the line edit and pushes the suffix to the right edge. It reserves no
    // room in the text, so the padding has to keep typed text clear of the suffix.
    if (m_options.suffix) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 4, 0);
        row->addStretch(1);
        row->addWidget(m_options.suffix);
    }
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_options.onChanged) m_options.onChanged(text);
    });
}

// Runs at each show, so an autofocus field that was hidden takes the focus again when it returns.
void InputTextField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    if (m_options.autofocus) setFocus();
}

void InputTextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The application-wide filter is in place only while the field has the focus, so unfocused
    // fields do not look at other widgets' events.
    qApp->installEventFilter(this);
}

void InputTextField::focusOutEvent(QFocusEvent* event)
{
    qApp->removeEventFilter(this);
    QLineEdit::focusOutEvent(event);
}

bool InputTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        // A press on the field's own children, such as the suffix, keeps the focus. Elsewhere the
        // focus goes, and the press still reaches its target because the event is passed on, not
        // consumed.
        if (target != this && !isAncestorOf(target)) clearFocus();
    }
    return QLineEdit::eventFilter(watched, event);
}

// ---- IndividualToggleButtons ----

IndividualToggleButtons::IndividualToggleButtons(QStringList labels, std::function<void(int)> onSelected,
                                                 QColor selectedColor, QColor unselectedTextColor, int height,
                                                 int width, QWidget* parent)
    : QWidget(parent),
      m_labels(std::move(labels)),
      m_onSelected(std::move(onSelected)),
      m_selectedColor(std::move(selectedColor)),
      m_unselectedText(std::move(unselectedTextColor)),
      m_height(height),
      m_width(width)
{
    setObjectName(QStringLiteral("IndividualToggleButtons"));
    setFixedSize(sizeHint());
    rebuild();
}

QSize IndividualToggleButtons::sizeHint() const
{
    // One fixed width per label: three labels at 80 make 240.
    return {int(m_labels.size()) * m_width, m_height};
}

void IndividualToggleButtons::rebuild()
{
    // The tapped button may be the one being replaced: it goes once its click has returned.
    for (auto* old : m_buttons) {
        old->hide();
        // The new buttons reuse these names, so the old ones give theirs up to keep a lookup by
        // name from finding a button about to be deleted.
        old->setObjectName(QString());
        old->deleteLater();
    }
    m_buttons.clear();
    for (int i = 0; i < m_labels.size(); ++i) {
        const bool selected = i == m_selected;
        SimpleButton::Options o;
        o.width = m_width;
        o.height = m_height;
        o.fontSize = 18;
        o.fontWeight = QFont::DemiBold;
        o.backgroundColor = selected ? m_selectedColor : QColor(Qt::white);
        o.foregroundColor = selected ? QColor(Qt::white) : m_unselectedText;
        auto* button = new SimpleButton(
            m_labels[i],
            [this, i] {
                // The selection and the buttons are updated before the callback runs, so it sees
                // the new state. The index is not compared with the current one: choosing the same
                // button again reports again.
                m_selected = i;
                rebuild();
                if (m_onSelected) m_onSelected(i);
            },
            o, this);
        button->setObjectName(QStringLiteral("IndividualToggleButton_%1").arg(i));
        // Square corners, a 2-wide outline in the selected colour.
        button->setGeometry(i * m_width, 0, m_width, m_height);
        auto* outline = new QWidget(button);
        // The outline covers the whole button, so it must let presses through to it.
        outline->setAttribute(Qt::WA_TransparentForMouseEvents);
        outline->setAttribute(Qt::WA_StyledBackground, true);
        outline->setStyleSheet(
            QStringLiteral("border:2px solid %1;background:transparent;").arg(m_selectedColor.name()));
        outline->setGeometry(0, 0, m_width, m_height);
        // Children created under a parent already on screen stay hidden until shown, as happens on
        // each rebuild after a tap.
        button->show();
        m_buttons.append(button);
    }
}
