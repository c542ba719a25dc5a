/*
 * Builds and paints the touch keys of number pads and arranges them as a grid or as a wide band
 * with the grid in the middle and backspace on the right. A tap goes from the button's clicked
 * signal to the owner's callback; the keys keep no entered text. Digit and backspace keys paint by
 * asking padkeys for a picture, which comes from a cache keyed by look, size, padding, press state
 * and pixel ratio. A new drawing option therefore has to enter that key as well as the drawing
 * code.
 */
#include "ui/shared_widgets/input/number_keys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include "ui/kit/cached_picture.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"

namespace {

// ---- key pictures ----

void paintFace(QPainter& painter, const QRect& face, double radius, const QColor& fill,
               const std::optional<QColor>& border, bool down)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts a one pixel border on whole pixels. The extra pixel at the bottom
    // is room for the shadow, which moves down by 1.5 and so ends exactly at the face's lower
    // edge.
    QRectF shape = QRectF(face).adjusted(0.5, 0.5, -0.5, -1.5);
    // A raised key: a soft shadow under the face, darker while pressed.
    painter.setPen(Qt::NoPen);
    if (fill.alpha() == 0) {
        // A bare icon key: only a press shade.
        if (down) {
            painter.setBrush(kit::black10);
            painter.drawRoundedRect(shape, radius, radius);
        }
        // A fully transparent fill ends here, so such a key has neither shadow nor border, even
        // with a border colour set.
        return;
    }
    painter.setBrush(down ? kit::black10 : kit::black18);
    painter.drawRoundedRect(shape.translated(0, 1.5), radius, radius);
    painter.setBrush(down ? fill.darker(112) : fill);
    if (border) painter.setPen(QPen(*border, 1));
    painter.drawRoundedRect(shape, radius, radius);
}

// Hands `draw` the face inside the padding: a 108x100 picture with padding 4 gives a 100x92
// rectangle at (4, 4). Whatever `draw` depends on beyond size, padding, press state and ratio must
// be part of `look`, or two different keys would share one picture.
QPixmap cached(const QString& look, QSize size, int padding, bool down, qreal ratio,
               const std::function<void(QPainter&, const QRect&)>& draw)
{
    const QString key = QStringLiteral("PadKey|%1|%2x%3|%4|%5|%6")
                            .arg(look)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(padding)
                            .arg(down ? 1 : 0)
                            .arg(ratio);
    return kit::cachedPicture(key, size, ratio, [&](QPainter& painter) {
        draw(painter, QRect(QPoint(0, 0), size).marginsRemoved({padding, padding, padding, padding}));
    });
}

}  // namespace

namespace padkeys {

QPixmap digit(const QString& text, const PinpadNumberOptions& options, const QFont& base, QSize size, int padding,
              bool down, qreal ratio)
{
    QFont digits = base;
    digits.setBold(true);
    digits.setPixelSize(std::max(1, kit::sp(options.fontSize.value_or(70))));
    // Resolved before the cache key is made, so a new primary colour in the theme asks for a new
    // picture.
    const QColor fill = options.backgroundColor.value_or(currentTheme().primary);
    // QFont::key() already covers family, weight and pixel size, so the font size has no field of
    // its own.
    const QString look = QStringLiteral("digit|%1|%2|%3|%4|%5|%6")
                             .arg(text, digits.key())
                             .arg(options.radius)
                             .arg(fill.rgba())
                             .arg(options.borderColor ? options.borderColor->rgba() : 0)
                             .arg(options.textColor.rgba());
    return cached(look, size, padding, down, ratio, [&](QPainter& painter, const QRect& face) {
        paintFace(painter, face, options.radius, fill, options.borderColor, down);
        painter.setFont(digits);
        painter.setPen(options.textColor);
        painter.drawText(face, Qt::AlignCenter, text);
    });
}

QPixmap backspace(const BackSpaceButtonOptions& options, QSize size, int padding, bool down, qreal ratio)
{
    const QColor fill = options.backgroundColor.value_or(currentTheme().primary);
    const QString path =
        options.filledIcon ? QStringLiteral("icons/backspace.svg") : QStringLiteral("icons/backspace_outlined.svg");
    // The corner radius is not listed because it is the constant 8 below; as an option it would
    // have to be added.
    const QString look = QStringLiteral("backspace|%1|%2|%3|%4|%5")
                             .arg(path)
                             .arg(options.iconSize)
                             .arg(fill.rgba())
                             .arg(options.borderColor ? options.borderColor->rgba() : 0)
                             .arg(options.iconColor.rgba());
    return cached(look, size, padding, down, ratio, [&](QPainter& painter, const QRect& face) {
        paintFace(painter, face, 8, fill, options.borderColor, down);
        const QPixmap icon = icons::tinted(path, options.iconSize, options.iconColor);
        // QRect::center() rounds down for an even width, and the + 1 makes up for it. A face 100
        // wide from x = 4 has its center at 53; a 30 wide icon then starts at 53 - 15 + 1 = 39,
        // with 35 free on both sides.
        painter.drawPixmap(face.center().x() - icon.width() / 2 + 1, face.center().y() - icon.height() / 2 + 1, icon);
    });
}

}  // namespace padkeys

// ---- PadKey ----

PadKey::PadKey(int height, int width, int padding, QWidget* parent)
    : QAbstractButton(parent), m_size(width + 2 * padding, height + 2 * padding), m_padding(padding)
{
    setFixedSize(m_size);
    setCursor(Qt::PointingHandCursor);
    // Tapping a key must not take the keyboard focus from the field being filled.
    setFocusPolicy(Qt::NoFocus);
}

// ---- PinpadNumber ----

PinpadNumber::PinpadNumber(VirtualNumberKey key, std::function<void(const QString&)> onPressed, int height, int width,
                           Options options, QWidget* parent)
    : PadKey(height, width, options.padding, parent), m_key(std::move(key)), m_options(std::move(options))
{
    const QString text = m_key.text.value_or(QString());
    setObjectName(QStringLiteral("PinpadNumber-") + text);
    setText(text);
    // The lambda holds its own copy of the text, so what a press reports is fixed at construction.
    // An empty callback is skipped.
    connect(this, &QAbstractButton::clicked, this, [text, onPressed = std::move(onPressed)] {
        if (onPressed) onPressed(text);
    });
}

QColor PinpadNumber::background() const
{
    return m_options.backgroundColor.value_or(currentTheme().primary);
}

// Changes colours, radius and font size. The widget's size and the padding used for painting were
// fixed by the constructor, so `options.padding` has no effect here.
void PinpadNumber::setLook(Options options)
{
    m_options = std::move(options);
    update();
}

void PinpadNumber::paintEvent(QPaintEvent*)
{
    // size() is in logical pixels; the ratio goes along so that each screen density gets its own
    // sharp picture.
    QPainter(this).drawPixmap(
        0, 0, padkeys::digit(text(), m_options, font(), size(), padding(), isDown(), devicePixelRatioF()));
}

// ---- BackSpaceButton ----

BackSpaceButton::BackSpaceButton(std::function<void(const VirtualNumberKey&)> onPressed, int height, int width,
                                 Options options, QWidget* parent)
    : PadKey(height, width, options.padding, parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("BackSpaceButton"));
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed) onPressed(VirtualNumberKey::action(VirtualNumberKeyAction::backspace));
    });
}

void BackSpaceButton::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, padkeys::backspace(m_options, size(), padding(), isDown(), devicePixelRatioF()));
}

// ---- EnterButton ----

EnterButton::EnterButton(std::function<void(const VirtualNumberKey&)> onPressed, int height, int width, int iconSize,
                         int padding, QWidget* parent)
    : PadKey(height, width, padding, parent), m_iconSize(iconSize)
{
    setObjectName(QStringLiteral("EnterButton"));
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed) onPressed(VirtualNumberKey::action(VirtualNumberKeyAction::enter));
    });
}

void EnterButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap icon = icons::tinted(QStringLiteral("icons/return.svg"), m_iconSize, currentTheme().primaryDark);
    const QRect f = face();
    painter.drawPixmap(f.center().x() - icon.width() / 2 + 1, f.center().y() - icon.height() / 2 + 1, icon);
}

// ---- NumberKeyGrid ----

NumberKeyGrid::NumberKeyGrid(const VirtualNumberKeyRows& rows, std::function<void(const VirtualNumberKey&)> onKey,
                             Look look, QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(look.spacing);
    const int pad = look.digit.padding;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const VirtualNumberKey& key = rows[r][c];
            QWidget* cell = nullptr;
            // An unset optional never equals a value, so a blank key fails all three tests and
            // `cell` stays null.
            if (key.keyType == VirtualNumberKeyType::string && key.text) {
                cell = new PinpadNumber(
                    key, [onKey](const QString& text) { onKey(VirtualNumberKey::digit(text)); }, look.keyHeight,
                    look.keyWidth, look.digit, this);
            } else if (key.actionResponse == VirtualNumberKeyAction::backspace) {
                cell = new BackSpaceButton(onKey, look.keyHeight, look.keyWidth, look.backspace, this);
            } else if (key.actionResponse == VirtualNumberKeyAction::enter) {
                cell = new EnterButton(onKey, look.keyHeight, look.keyWidth, look.enterIconSize, pad, this);
            }
            // The spacer has the outer size of a key, 108x108 for a 100 pixel key with padding 4,
            // so a blank keeps its column and row open.
            if (cell)
                grid->addWidget(cell, r, c, Qt::AlignCenter);
            else
                grid->addItem(new QSpacerItem(look.keyWidth + 2 * pad, look.keyHeight + 2 * pad), r, c);
        }
    }
}

// ---- NumberKeyPad ----

VirtualNumberKeyRows NumberKeyGrid::moneyRows()
{
    // "00" is one key, so a single press hands over two characters; an owner can't count on one
    // character per digit key.
    auto d = [](const char* t) { return VirtualNumberKey::digit(QString::fromLatin1(t)); };
    return {{d("1"), d("2"), d("3")},
            {d("4"), d("5"), d("6")},
            {d("7"), d("8"), d("9")},
            {d("00"), d("0"), VirtualNumberKey::action(VirtualNumberKeyAction::backspace)}};
}

NumberKeyGrid::Look NumberKeyGrid::tintedLook(int keySize, double textSize, const QColor& primary,
                                              const QColor& primaryLight)
{
    Look keys;
    keys.keyHeight = keys.keyWidth = keySize;
    keys.digit.fontSize = textSize;
    keys.digit.textColor = primary;
    keys.digit.backgroundColor = primaryLight;
    keys.digit.padding = 4;
    keys.backspace.iconSize = qRound(textSize);
    keys.backspace.backgroundColor = primaryLight;
    keys.backspace.iconColor = primary;
    keys.backspace.padding = 4;
    return keys;
}

VirtualNumberKeyRows NumberKeyPad::rows()
{
    auto d = [](const char* t) { return VirtualNumberKey::digit(QString::fromLatin1(t)); };
    return {{d("1"), d("2"), d("3")},
            {d("4"), d("5"), d("6")},
            {d("7"), d("8"), d("9")},
            {VirtualNumberKey::blank(), d("0"), VirtualNumberKey::blank()}};
}

NumberKeyPad::NumberKeyPad(std::function<void(const VirtualNumberKey&)> onKey, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NumberKeyPad"));
    setFixedHeight(std::max(1, kit::h(400)));
    const AppTheme& theme = currentTheme();
    auto* band = new QHBoxLayout(this);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);
    // As wide as the backspace column on the right, which keeps the digits centred.
    band->addSpacing(std::max(1, kit::w(250)));

    const int margin = qRound(kit::spf(2));
    // Reckoned from the screen, not from this widget, so the pad is laid out for the full screen
    // width. With a screen of 1920 and side columns of 250, 1420 remain; a third is 473, and a
    // margin of 2 on both sides leaves a key 469 wide.
    const int available = std::max(3, qRound(kit::screenSize().width()) - 2 * std::max(1, kit::w(250)));
    NumberKeyGrid::Look look;
    look.keyHeight = std::max(1, kit::h(100));
    look.keyWidth = available / 3 - 2 * margin;
    look.digit.radius = 4;
    look.digit.fontSize = 37;
    look.digit.textColor = theme.textSelection;
    look.digit.backgroundColor = kit::white;
    look.digit.padding = margin;
    auto* grid = new NumberKeyGrid(rows(), onKey, look, this);
    band->addWidget(grid, 1);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    BackSpaceButton::Options back;
    // Scaled here because BackSpaceButton passes the icon size on as it is, while padkeys::digit
    // scales the font size itself.
    back.iconSize = std::max(1, kit::sp(60));
    back.backgroundColor = kit::white;
    back.iconColor = theme.primary;
    back.filledIcon = true;
    auto* backspace = new BackSpaceButton(onKey, std::max(1, kit::h(95)), std::max(1, kit::w(180)), back, this);
    right->addWidget(backspace, 0, Qt::AlignHCenter | Qt::AlignTop);
    right->addStretch(1);
    auto* rightBox = new QWidget(this);
    rightBox->setFixedWidth(std::max(1, kit::w(250)));
    // Installing the layout also makes the backspace key a child of `rightBox`, although it was
    // created with the pad as its parent.
    rightBox->setLayout(right);
    band->addWidget(rightBox);
}

void NumberKeyPad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kit::grey200);
}
