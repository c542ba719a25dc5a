/*
 * Builds touch controls for entering digits, numbers and text and for picking one button out of a
 * row. A click or edit goes straight out through the std::function given at construction, and an
 * empty function is skipped. NumberInputBox first turns its text into a number with
 * readNumberEntry, while IndividualToggleButtons stores the new index and rebuilds its row before
 * it reports. The keys and the number box read currentTheme() each time they paint. The number box
 * paints with the rounded-outline helpers, whose ground and line both pass their corners through
 * fitted() and so agree on which are round.
 */
#include "ui/general/landscape_pos/widgets/input/keypad.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

namespace {

// A look drawn the way the window sheet draws a 1-wide outline with round corners, for boxes
// whose radius the caller chooses: the sheet's rules cannot take it.
constexpr int kOutline = 1;

// Radii in pixels; 0 means a square corner.
struct Corners {
    int topLeft, topRight, bottomRight, bottomLeft;
};
// Which sides carry a line. A side that is off also gives the ground no inset there.
struct Sides {
    bool left, top, right, bottom;
};

// Corners too large for the box are square, as pairs along each side.
Corners fitted(const QRect& box, Corners c)
{
    // The test is strict, so a pair that exactly fills its side is kept: two radii of 25 on a
    // 50-long side stay, two of 26 make 52 and both drop to 0. The checks run in turn on the
    // changed values, so a corner squared by a width check counts as 0 in the height checks.
    if (c.topLeft + c.topRight > box.width()) c.topLeft = c.topRight = 0;
    if (c.bottomLeft + c.bottomRight > box.width()) c.bottomLeft = c.bottomRight = 0;
    if (c.topLeft + c.bottomLeft > box.height()) c.topLeft = c.bottomLeft = 0;
    if (c.topRight + c.bottomRight > box.height()) c.topRight = c.bottomRight = 0;
    return c;
}

// The ground inside the outline's middle line.
QPainterPath outlinedGround(const QRect& area, Corners corners, Sides sides = {true, true, true, true})
{
    const Corners c = fitted(area, corners);
    // With no round corner the whole area is filled without an inset; callers paint the outline
    // over its edge afterwards.
    if (!c.topLeft && !c.topRight && !c.bottomRight && !c.bottomLeft) {
        QPainterPath square;
        square.addRect(area);
        return square;
    }
    const QRectF box(area);
    // A side with a line pulls the path's straight edge in by half the line, 0.5; a side without
    // one lets the ground reach the very edge.
    const double left = sides.left ? kOutline : 0, top = sides.top ? kOutline : 0;
    const double right = sides.right ? kOutline : 0, bottom = sides.bottom ? kOutline : 0;
    QPainterPath path;
    double y = box.top() + top / 2;
    path.moveTo(box.left() + c.topLeft, y);
    path.lineTo(box.right() - c.topRight, y);
    double x = box.right() - right / 2;
    // arcTo takes the box of the whole ellipse and counts angles counter-clockwise from three
    // o'clock, so 90 with a sweep of -90 runs clockwise from the top to the right. With radius 4
    // and both lines present the box is 7 by 7 and its right edge falls exactly on x.
    path.arcTo(x - 2 * c.topRight + right, y, 2 * c.topRight - right, 2 * c.topRight - top, 90, -90);
    path.lineTo(x, box.bottom() - c.bottomRight);
    y = box.bottom() - bottom / 2;
    path.arcTo(x - 2 * c.bottomRight + right, y - 2 * c.bottomRight + bottom, 2 * c.bottomRight - right,
               2 * c.bottomRight - bottom, 0, -90);
    path.lineTo(box.left() + c.bottomLeft, y);
    x = box.left() + left / 2;
    path.arcTo(x, box.bottom() - 2 * c.bottomLeft + int(bottom) / 2, 2 * c.bottomLeft - left, 2 * c.bottomLeft - bottom,
               270, -90);
    path.lineTo(x, box.top() + c.topLeft);
    path.arcTo(x, box.top() + int(top) / 2, 2 * c.topLeft - left, 2 * c.topLeft - top, 180, -90);
    path.closeSubpath();
    return path;
}

// One side: a straight band between its corners, then the corners' quarter arcs it carries.
void paintSide(QPainter& p, const QRectF& band, double radius1, double radius2, int startAngle1, int span1,
               int startAngle2, int span2, const QPointF& origin1, const QPointF& origin2, const QColor& colour)
{
    // The band is filled without a pen, because a pen would add half its width on every edge.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(band);
    QPen pen(colour, kOutline, Qt::SolidLine, Qt::SquareCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Moving the arc's box in by half the pen and making it one pen smaller keeps the stroke
    // inside the corner: radius 4 gives a 7-wide box whose stroke covers 0 to 8. The angles are in
    // sixteenths of a degree, as drawArc takes them.
    const double half = kOutline / 2.0;
    // A square corner has no arc, and its box would come out with a size of -1.
    if (radius1 > 0)
        p.drawArc(QRectF(origin1.x() + half, origin1.y() + half, 2 * radius1 - kOutline, 2 * radius1 - kOutline),
                  startAngle1, span1);
    if (radius2 > 0)
        p.drawArc(QRectF(origin2.x() + half, origin2.y() + half, 2 * radius2 - kOutline, 2 * radius2 - kOutline),
                  startAngle2, span2);
}

// The outline's sides in the order the sheet draws them: bottom, right, left, top.
void paintOutline(QPainter& p, const QRect& area, Corners corners, Sides sides, const QColor& colour)
{
    const Corners c = fitted(area, corners);
    const QRectF b(area);
    const double w = kOutline;
    // paintSide leaves its own pen and brush in the painter, so the caller's are saved here and
    // put back at the end.
    p.save();
    // A side draws 45 degrees of each of its two corners and the neighbouring side draws the other
    // 45. Here the left corner runs from -90 to -135 and the right one from -90 to -45. If a
    // neighbouring side is off, its half of the shared corner stays undrawn.
    if (sides.bottom) {
        const double x1 = b.x() + c.bottomLeft, x2 = b.x() + b.width() - c.bottomRight, y2 = b.y() + b.height();
        paintSide(p, QRectF(x1, y2 - w, x2 - x1, w), c.bottomLeft, c.bottomRight, -90 * 16, -45 * 16, -90 * 16, 45 * 16,
                  {x1 - c.bottomLeft, y2 - 2 * c.bottomLeft}, {x2 - c.bottomRight, y2 - 2 * c.bottomRight}, colour);
    }
    if (sides.right) {
        const double x2 = b.x() + b.width(), y1 = b.y() + c.topRight, y2 = b.y() + b.height() - c.bottomRight;
        paintSide(p, QRectF(x2 - w, y1, w, y2 - y1), c.topRight, c.bottomRight, 45 * 16, -45 * 16, 315 * 16, 45 * 16,
                  {x2 - 2 * c.topRight, y1 - c.topRight}, {x2 - 2 * c.bottomRight, y2 - c.bottomRight}, colour);
    }
    // For the unit's ground in NumberInputBox only this branch runs, and with left radii of 0 it
    // draws just the straight band over the full height.
    if (sides.left) {
        const double x1 = b.x(), y1 = b.y() + c.topLeft, y2 = b.y() + b.height() - c.bottomLeft;
        paintSide(p, QRectF(x1, y1, w, y2 - y1), c.topLeft, c.bottomLeft, 135 * 16, 45 * 16, 180 * 16, 45 * 16,
                  {x1, y1 - c.topLeft}, {x1, y2 - c.bottomLeft}, colour);
    }
    if (sides.top) {
        const double x1 = b.x() + c.topLeft, x2 = b.x() + b.width() - c.topRight, y1 = b.y();
        paintSide(p, QRectF(x1, y1, x2 - x1, w), c.topLeft, c.topRight, 135 * 16, -45 * 16, 45 * 16, 45 * 16,
                  {x1 - c.topLeft, y1}, {x2 - c.topRight, y1}, colour);
    }
    p.restore();
}

// A flat key: theme primary text (or the backspace icon) on theme light primary, outlined.
class KeypadKey : public QAbstractButton {
public:
    KeypadKey(const QString& text, bool backspace, QWidget* parent) : QAbstractButton(parent), m_backspace(backspace)
    {
        setText(text);
        // A tap on a key leaves the keyboard focus where it was, for example in an entry field.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = currentTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 1-wide antialiased pen is centred on its path, so the half-pixel inset puts the line
        // on whole pixels and keeps it inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(theme.primary, 1));
        p.setBrush(isDown() ? theme.primaryLight.darker(110) : theme.primaryLight);
        p.drawRoundedRect(box, 4, 4);
        const QRect inner = rect().adjusted(std::max(1, kit::sp(4)), std::max(1, kit::sp(4)), -std::max(1, kit::sp(4)),
                                            -std::max(1, kit::sp(4)));
        // The digit or icon shrinks with the key once the padded box is smaller than the scaled
        // 40.
        const int size = std::min({std::max(1, kit::sp(40)), inner.height(), inner.width()});
        if (m_backspace) {
            const QPixmap icon = icons::tinted(QStringLiteral("icons/backspace_outlined.svg"), size, theme.primary);
            // QRect::center() rounds towards the top left for even sizes, which the added 1 makes
            // up for: in a 92-wide box starting at 0 the centre is 45, and a 40-wide icon starts
            // at 45 - 20 + 1 = 26, leaving 26 on both sides.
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

// A 2-wide outline over a toggle button, drawn edge by edge: bottom, right, left, top, each the
// whole side long.
class ToggleOutline : public QWidget {
public:
    ToggleOutline(QColor colour, QWidget* parent) : QWidget(parent), m_colour(std::move(colour))
    {
        // The outline covers the whole button, so without this it would take the clicks meant for
        // the button beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        constexpr int kLine = 2;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int w = width(), h = height();
        p.fillRect(QRectF(0, h - kLine, w, kLine), m_colour);
        p.fillRect(QRectF(w - kLine, 0, kLine, h), m_colour);
        p.fillRect(QRectF(0, 0, kLine, h), m_colour);
        p.fillRect(QRectF(0, 0, w, kLine), m_colour);
    }

private:
    QColor m_colour;
};

}  // namespace

// ---- Keypad ----

QStringList Keypad::keyTexts()
{
    // The order is also the layout: resizeEvent places keys by their index, three to a row. The
    // empty text marks the backspace key.
    return {QStringLiteral("1"), QStringLiteral("2"),  QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"),  QStringLiteral("7"), QStringLiteral("8"),
            QStringLiteral("9"), QStringLiteral("00"), QStringLiteral("0"), QString()};
}

// An aspect ratio of 0 or less becomes 1, since keySize divides by it. The keys are children of
// the keypad, and each click handler keeps its own copy of the callback.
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

QSize Keypad::keySize(int width) const
{
    // Two gaps lie between three keys, so a width of 316 with spacing 8 gives (316 - 16) / 3 =
    // 100. The division rounds down, and up to two leftover pixels stay empty at the right. Both
    // sizes are held at 1 or more for very narrow widths.
    const int keyWidth = std::max(1, (width - 2 * m_spacing) / 3);
    return {keyWidth, std::max(1, qRound(keyWidth / m_aspect))};
}

int Keypad::heightForWidth(int width) const
{
    // Four rows with three gaps: at width 316, spacing 8 and aspect 1 this is 400 + 24 = 424.
    return keySize(width).height() * 4 + 3 * m_spacing;
}

QSize Keypad::sizeHint() const
{
    const int width = 3 * 100 + 2 * m_spacing;
    return {width, heightForWidth(width)};
}

void Keypad::resizeEvent(QResizeEvent*)
{
    // Only the width decides the key size. A keypad given less height than heightForWidth asks for
    // has its lower keys cut off rather than shrunk.
    const QSize key = keySize(width());
    for (int i = 0; i < m_keys.size(); ++i) {
        // Index 11, the backspace, lands in row 3, column 2, the bottom right.
        const int row = i / 3, column = i % 3;
        m_keys[i]->setGeometry(column * (key.width() + m_spacing), row * (key.height() + m_spacing), key.width(),
                               key.height());
    }
}

// ---- NumberInputBox ----

std::optional<double> readNumberEntry(const QString& text)
{
    bool ok = false;
    if (text.count(QLatin1Char('.')) > 1) return std::nullopt;
    const double value = text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// The controller must not be null. It becomes a child of this box, which then deletes it along
// with itself.
NumberInputBox::NumberInputBox(QLineEdit* controller, std::function<void(std::optional<double>)> onChange,
                               const QString& unit, int width, int height, int radius, QWidget* parent)
    : QWidget(parent), m_field(controller), m_radius(radius)
{
    setObjectName(QStringLiteral("NumberInputBox"));
    setFixedSize(width, height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    m_field->setParent(this);
    setKind(m_field, "bareField");
    // The pattern limits the characters, not their arrangement: "1.2.3" can be typed and is
    // reported as no number. The validator is a child of the field and lives as long as it does.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_field));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textChanged also fires when code sets the text, so onChange is not limited to typing.
    connect(m_field, &QLineEdit::textChanged, this, [onChange](const QString& text) {
        if (onChange) onChange(readNumberEntry(text));
    });
    row->addWidget(m_field, 1);
    m_unit = new QLabel(unit, this);
    m_unit->setObjectName(QStringLiteral("NumberInputBoxUnit"));
    m_unit->setTextFormat(Qt::PlainText);
    m_unit->setAlignment(Qt::AlignCenter);
    setTextColour(m_unit, kit::black);
    QFont font = m_unit->font();
    // QFont refuses a pixel size of 0 or less, so the scaled size is held at 1 or more.
    font.setPixelSize(std::max(1, kit::sp(22)));
    m_unit->setFont(font);
    // One more on the left for the line painted there.
    m_unit->setContentsMargins(std::max(1, kit::sp(10)) + kOutline, 0, std::max(1, kit::sp(10)), 0);
    row->addWidget(m_unit);
}

void NumberInputBox::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int r = m_radius;
    const QRect box = rect();
    // The box's ground and line go first, then the unit's on top of them. The layout's margin of 1
    // keeps the unit inside the outer line, and the label, being a child, paints its text after
    // all of this.
    p.fillPath(outlinedGround(box, {r, r, r, r}), kit::white);
    paintOutline(p, box, {r, r, r, r}, {true, true, true, true}, theme.primary);
    // The unit's box: its own right corners, a line on its left side only.
    const QRect unit = m_unit->geometry();
    const Corners unitCorners{0, r, r, 0};
    p.fillPath(outlinedGround(unit, unitCorners, {true, false, false, false}), theme.primaryLight);
    paintOutline(p, unit, unitCorners, {true, false, false, false}, theme.primary);
}

// ---- InputBox ----

InputBox::InputBox(std::function<void(const QString&)> onChange, const QString& hint, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InputBox"));
    setKind(this, "outlinedBox");
    setFixedSize(std::max(1, kit::sp(270)), std::max(1, kit::sp(50)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(std::max(1, kit::sp(10)), 0, std::max(1, kit::sp(10)), 0);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("InputBoxField"));
    setKind(m_field, "searchField");
    m_field->setPlaceholderText(hint);
    QFont font = m_field->font();
    font.setPixelSize(std::max(1, kit::sp(22)));
    m_field->setFont(font);
    // Only the placeholder colour is changed; the rest of the field's palette is carried over.
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::PlaceholderText, kit::grey400);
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
    // QLineEdit does not take ownership of a validator, so the caller must keep it alive as long
    // as the field uses it.
    if (m_options.validator) setValidator(m_options.validator);
    // The suffix does not widen these margins by itself, so the caller's padding has to leave room
    // for it or long text runs beneath it.
    setTextMargins(m_options.padding);
    setKind(this, "textField");
    setTextPixels(this, m_options.fontSize);
    // Adding the suffix to the layout makes it a child of the field. The stretch pushes it to the
    // right end.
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

void InputTextField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    // This happens on every show, so a field that is hidden and shown again takes the focus again.
    if (m_options.autofocus) setFocus();
}

void InputTextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Presses on other widgets never reach this field, so it watches the whole application, but
    // only while it has the focus. focusOutEvent takes the filter off again.
    qApp->installEventFilter(this);
}

void InputTextField::focusOutEvent(QFocusEvent* event)
{
    qApp->removeEventFilter(this);
    QLineEdit::focusOutEvent(event);
}

bool InputTextField::eventFilter(QObject* watched, QEvent* event)
{
    // An application-wide filter also sees objects that are not widgets, such as windows, so the
    // type must be checked before the cast.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        // A press on a child, such as the suffix, counts as inside and keeps the focus. The press
        // itself is not swallowed, so the widget that was tapped still reacts to it.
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
    // sizeHint reads the labels and the button size, which the initialiser list has already set.
    // Three labels at 120 by 48 give a fixed 360 by 48; no labels give a width of 0.
    setFixedSize(sizeHint());
    rebuild();
}

QSize IndividualToggleButtons::sizeHint() const
{
    return {int(m_labels.size()) * m_width, m_height};
}

void IndividualToggleButtons::rebuild()
{
    // The tapped button may be the one being replaced: it goes once its click has returned.
    for (auto* old : m_buttons) {
        old->hide();
        // The old button exists until the event loop deletes it, so its name is cleared to keep a
        // lookup by name from finding it instead of its replacement.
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
        o.backgroundColor = selected ? m_selectedColor : kit::white;
        o.foregroundColor = selected ? kit::white : m_unselectedText;
        auto* button = new SimpleButton(
            m_labels[i],
            [this, i] {
                // The index is stored before rebuild, which colours the buttons from it, and the
                // callback comes last, so selectedIndex() already returns the new index inside it.
                m_selected = i;
                rebuild();
                if (m_onSelected) m_onSelected(i);
            },
            o, this);
        button->setObjectName(QStringLiteral("IndividualToggleButton_%1").arg(i));
        // Square corners, a 2-wide outline in the selected colour.
        button->setGeometry(i * m_width, 0, m_width, m_height);
        // The outline is a child of the button, so it is painted over it and goes away with it.
        auto* outline = new ToggleOutline(m_selectedColor, button);
        outline->setGeometry(0, 0, m_width, m_height);
        // A child made after its parent is already visible stays hidden until shown, which is the
        // case on every rebuild caused by a tap.
        button->show();
        m_buttons.append(button);
    }
}
