/*
 * Builds, sizes and paints the shared push buttons from their option structs. The constructors
 * apply fixed sizes, take over any child widget and route the click signal to the stored action;
 * painting reads the options and the current theme afresh, so a setter only has to store its value
 * and request a repaint. Where a button has a margin, it belongs to the widget but stays
 * unpainted, so fixed sizes and size hints have to add it. KORIconTextButton does no painting of
 * its own: it translates its options for StackedButton and fills that box with labels.
 * FutureButton alone keeps a running state, which a coroutine clears once the action ends.
 */
#include "ui/shared_widgets/buttons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "ui/kit/icons.h"
#include "ui/kit/scale.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"

namespace {

// Sizes are scaled and set in pixels. The floor of 1 matters because Qt rejects a pixel size of
// zero or less, and an empty family leaves the application's default in place.
QFont fontOf(double size, QFont::Weight weight = QFont::Normal, const QString& family = {})
{
    QFont f;
    if (!family.isEmpty()) f.setFamily(family);
    f.setPixelSize(std::max(1, kit::sp(size)));
    f.setWeight(weight);
    return f;
}

// A one-pixel outline drawn on this box stays inside the widget.
QRectF strokeBox(const QRect& r)
{
    // A rect 100 wide becomes a box from 0.5 to 99.5; a pen of width 1 reaches half a pixel to
    // each side and so ends exactly at 0 and 100.
    return QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
}

QPainterPath roundedShape(const QRectF& box, double radius)
{
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    return shape;
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

}  // namespace

// ---- Button ----

Button::Button(Options options, QWidget* parent) : QAbstractButton(parent), m_options(std::move(options))
{
    setCursor(Qt::PointingHandCursor);
    // The option gives the width of the painted face, so the margins come on top: width 100 with 5
    // left and 5 right fixes the widget at 110.
    if (m_options.width) setFixedWidth(*m_options.width + m_options.margin.left() + m_options.margin.right());
    if (m_options.height) setFixedHeight(*m_options.height + m_options.margin.top() + m_options.margin.bottom());
    if (m_options.child) {
        m_options.child->setParent(this);
        // Without this the child would receive the presses itself and the button under it would
        // not click.
        m_options.child->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* layout = new QVBoxLayout(this);
        const int pad = kit::sp(m_options.padding);
        layout->setContentsMargins(m_options.margin + QMargins(pad, pad, pad, pad));
        layout->addWidget(m_options.child);
    }
    setEnabled(bool(m_options.action));
    // The action is looked up at the moment of the click, so setAction can replace it without
    // connecting again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_options.action) m_options.action();
    });
}

void Button::setAction(std::function<void()> action)
{
    m_options.action = std::move(action);
    setEnabled(bool(m_options.action));
}

void Button::setLabel(const QString& label)
{
    // sizeHint and paintEvent read this copy rather than QAbstractButton's text, so the two are
    // changed together. The hint depends on the label, hence updateGeometry as well as a repaint.
    m_options.label = label;
    setText(label);
    updateGeometry();
    update();
}

void Button::setBadge(const QString& badge)
{
    // The badge is painted over the corner and has no part in sizeHint, so a repaint is enough.
    m_options.badge = badge;
    update();
}

void Button::setColor(std::optional<QColor> color)
{
    m_options.color = std::move(color);
    update();
}

QRect Button::face() const
{
    return rect().marginsRemoved(m_options.margin);
}

// Works outwards: content, padding, fixed sizes, margin. A label measuring 60 by 20 with a scaled
// padding of 2 gives 60 + 24 + 4 = 88 by 20 + 12 + 4 = 36. A fixed width or height replaces the
// padded value before the margin is added, which matches the constructor.
QSize Button::sizeHint() const
{
    const int pad = kit::sp(m_options.padding);
    QSize content;
    if (m_options.child)
        content = m_options.child->sizeHint();
    else
        content =
            QFontMetrics(fontOf(m_options.fontSize, m_options.fontWeight)).size(Qt::TextSingleLine, m_options.label) +
            QSize(24, 12);
    QSize s = content + QSize(2 * pad, 2 * pad);
    if (m_options.width) s.setWidth(*m_options.width);
    if (m_options.height) s.setHeight(*m_options.height);
    return s.grownBy(m_options.margin);
}

QRectF paintCornerRibbon(QPainter& p, const QRectF& box, const QColor& color)
{
    const double side = kit::rf(35);
    QPainterPath ribbon;
    ribbon.moveTo(box.right() - side, box.top());
    ribbon.lineTo(box.right(), box.top());
    ribbon.lineTo(box.right(), box.top() + side);
    ribbon.closeSubpath();
    p.fillPath(ribbon, color);
    // The square spans 0.55 of the ribbon's side, for example 19.25 for a side of 35. Its centre
    // lies 0.275 of the side in from both edges, well within the triangle, so a centred mark sits
    // on the colour.
    return QRectF(box.right() - side * 0.55, box.top(), side * 0.55, side * 0.55);
}

void Button::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = strokeBox(face());
    // The radius is capped at half the shorter side, so a radius of 50 on a box 80 by 30 becomes
    // 15 and the ends turn into half circles.
    const QPainterPath shape = roundedShape(box, std::min(m_options.radius, std::min(box.width(), box.height()) / 2));
    QColor fill = m_options.color.value_or(theme.primary);
    // The disabled look wins over a fill set by the caller; the darker pressed shade applies only
    // to an enabled button.
    if (!isEnabled())
        fill = kit::black12;
    else if (isDown())
        fill = fill.darker(115);
    p.fillPath(shape, fill);
    if (!m_options.borderless && isEnabled())
        p.strokePath(shape, QPen(m_options.borderColor.value_or(theme.primary), 1));
    // A child widget draws itself on top, so the label is painted only when there is none.
    if (!m_options.child) {
        p.setFont(fontOf(m_options.fontSize, m_options.fontWeight));
        p.setPen(isEnabled() ? m_options.textColor : kit::black38);
        p.drawText(face(), Qt::AlignCenter, m_options.label);
    }
    if (!m_options.badge.isEmpty()) {
        // A triangular ribbon over the top-end corner, following the button's corner.
        p.save();
        // The ribbon has a sharp corner that would stick out past the button's rounded one. The
        // clip is undone by the restore below.
        p.setClipPath(shape);
        const QRectF mark = paintCornerRibbon(p, box, theme.primary);
        p.setPen(kit::white);
        p.setFont(fontOf(15, QFont::Bold));
        p.drawText(mark, Qt::AlignCenter, m_options.badge);
        p.restore();
    }
}

// ---- SimpleButton ----

SimpleButton::SimpleButton(const QString& label, std::function<void()> action, Options options, QWidget* parent)
    : QAbstractButton(parent), m_options(std::move(options)), m_action(std::move(action))
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    if (m_options.width) setFixedWidth(*m_options.width + m_options.margin.left() + m_options.margin.right());
    if (m_options.height) setFixedHeight(*m_options.height + m_options.margin.top() + m_options.margin.bottom());
    setEnabled(m_options.isEnabled);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The option is tested besides the widget's own state, so a button built with isEnabled
        // false does not run its action even if someone calls setEnabled(true) later.
        if (m_action && m_options.isEnabled) m_action();
    });
}

QSize SimpleButton::sizeHint() const
{
    // The text is measured with the same font that paintEvent uses; changing one without the other
    // would cut the text or leave odd gaps. Fixed sizes then replace the measured ones, and the
    // result never drops below the 10 by 10 minimum.
    QSize s = QFontMetrics(fontOf(m_options.fontSize, m_options.fontWeight, m_options.fontFamily))
                  .size(Qt::TextSingleLine, text())
                  .grownBy(m_options.padding) +
              QSize(16, 8);
    if (m_options.width) s.setWidth(*m_options.width);
    if (m_options.height) s.setHeight(*m_options.height);
    return s.grownBy(m_options.margin).expandedTo(minimumSizeHint());
}

void SimpleButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = strokeBox(rect().marginsRemoved(m_options.margin));
    const QPainterPath shape = roundedShape(box, m_options.borderRadius);
    // An enabled button without a background colour gets no fill, so whatever lies behind it shows
    // through and a press does not change its look.
    if (!isEnabled())
        p.fillPath(shape, kit::black12);
    else if (m_options.backgroundColor)
        p.fillPath(shape, isDown() ? m_options.backgroundColor->darker(115) : *m_options.backgroundColor);
    if (m_options.borderColor) p.strokePath(shape, QPen(*m_options.borderColor, 1));
    const QColor fg = m_options.foregroundColor.value_or(theme.primary);
    // 97 of 255 is about 38 % opacity, applied to whichever text colour was chosen.
    p.setPen(isEnabled() ? fg : withAlpha(fg, 97));
    p.setFont(fontOf(m_options.fontSize, m_options.fontWeight, m_options.fontFamily));
    // Only the horizontal part of textAlign counts: left is tested before right, anything else is
    // centred, and the text is always centred vertically.
    Qt::Alignment align = Qt::AlignVCenter;
    align |= (m_options.textAlign & Qt::AlignLeft)    ? Qt::AlignLeft
             : (m_options.textAlign & Qt::AlignRight) ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
    p.drawText(box.toRect().marginsRemoved(m_options.padding), int(align), text());
}

// ---- StackedButton ----

StackedButton::StackedButton(Options options, QWidget* parent) : QAbstractButton(parent), m_options(std::move(options))
{
    setCursor(Qt::PointingHandCursor);
    if (m_options.width) setFixedWidth(*m_options.width + m_options.margin.left() + m_options.margin.right());
    if (m_options.height) setFixedHeight(*m_options.height + m_options.margin.top() + m_options.margin.bottom());
    m_layout =
        new QBoxLayout(m_options.direction == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    // Margin and padding both go into the layout, so its size hint already contains them.
    m_layout->setContentsMargins(m_options.margin + m_options.padding);
    m_layout->setSpacing(m_options.spacing);
    m_layout->setAlignment(Qt::AlignCenter);
    setEnabled(bool(m_options.action));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_options.action) m_options.action();
    });
}

// Contents appear in the order they are added. The layout makes each widget a child of the button,
// and mouse events pass through it so that a tap on an icon or caption counts as a tap on the
// button.
void StackedButton::addContent(QWidget* widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_layout->addWidget(widget, 0, Qt::AlignCenter);
}

QSize StackedButton::sizeHint() const
{
    // The layout's hint includes the margins, so they are added only where a fixed size replaces
    // it. An empty button still asks for 10 by 10.
    QSize s = m_layout->sizeHint().expandedTo({10, 10});
    if (m_options.width) s.setWidth(*m_options.width + m_options.margin.left() + m_options.margin.right());
    if (m_options.height) s.setHeight(*m_options.height + m_options.margin.top() + m_options.margin.bottom());
    return s;
}

void StackedButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = strokeBox(rect().marginsRemoved(m_options.margin));
    const QPainterPath shape = roundedShape(box, m_options.borderRadius);
    if (m_options.backgroundColor) p.fillPath(shape, *m_options.backgroundColor);
    if ((isDown() || underMouse()) && isEnabled()) {
        // The default tint is the foreground colour at 31 of 255, about 12 %. It is laid over the
        // background rather than replacing it, and a fully transparent hoverColor switches it off.
        const QColor hover =
            m_options.hoverColor.value_or(withAlpha(m_options.foregroundColor.value_or(theme.primary), 31));
        if (hover.alpha() > 0) p.fillPath(shape, hover);
    }
    // There are two ways to have no border: a width of 0 or a fully transparent colour. Leaving
    // the colour unset gives a themed border instead.
    if (m_options.borderWidth > 0) {
        const QColor border = m_options.borderColor.value_or(theme.primary);
        if (border.alpha() > 0) p.strokePath(shape, QPen(border, m_options.borderWidth));
    }
}

// ---- KORIconTextButton ----

QColor KORIconTextButton::iconColorFor(const Icon& icon, bool svg)
{
    const AppTheme& theme = currentTheme();
    if (icon.isEnabled) {
        if (icon.iconColor) return *icon.iconColor;
        if (icon.foregroundColor) return *icon.foregroundColor;
        return theme.primary;
    }
    // Disabled: the text colour at 60 %, or black at 60 % for a drawing without one.
    if (icon.textColor) return withAlpha(*icon.textColor, 153);
    // Only an SVG turns black here. A glyph without a text colour keeps the colour it has when
    // enabled.
    return svg ? kit::black60 : (icon.iconColor ? *icon.iconColor : icon.foregroundColor.value_or(theme.primary));
}

QPixmap KORIconTextButton::picture(int codePoint, const Icon& icon)
{
    const int size = std::max(1, kit::sp(icon.iconFontSize));
    QPixmap glyph = icon.isSVGIcon ? icons::tinted(icon.iconPath, size, iconColorFor(icon, true))
                                   : icons::korGlyph(codePoint, size, iconColorFor(icon, false));
    if (icon.showXIcon) {
        // The cross sits over the icon's bottom-right corner: white backing, then the red cross.
        QPainter p(&glyph);
        // For a size of 30 the cross covers the 15 by 15 square starting at (15, 15). Both glyphs
        // use the same square, and the white one must be drawn first or it would hide the red.
        const int half = size / 2;
        const QRect corner(size - half, size - half, half, half);
        p.drawPixmap(corner, icons::korGlyph(0xF32B, half, kit::white));
        p.drawPixmap(corner, icons::korGlyph(0xF2BA, half, kit::pureRed));
    }
    return glyph;
}

QFont KORIconTextButton::captionFont(const Icon& icon)
{
    return fontOf(icon.textFontSize, icon.fontWeight);
}

StackedButton::Options KORIconTextButton::stackedOptions(const Icon& icon, std::function<void()> action)
{
    StackedButton::Options o;
    // The enabled flag travels through the action: StackedButton disables itself when it is given
    // none, so a disabled icon must drop its action here.
    o.action = icon.isEnabled ? std::move(action) : std::function<void()>();
    o.direction = icon.direction.value_or(Qt::Vertical);
    if (icon.isEnabled) {
        o.foregroundColor = icon.foregroundColor;
        o.backgroundColor = icon.backgroundColor;
    } else {
        if (icon.textColor) o.foregroundColor = withAlpha(*icon.textColor, 153);
        if (icon.backgroundColor) o.backgroundColor = withAlpha(*icon.backgroundColor, 153);
    }
    o.hoverColor = icon.hoverColor;
    o.width = icon.width;
    o.height = icon.height;
    o.borderRadius = icon.borderRadius;
    o.borderColor = icon.borderColor;
    o.padding = icon.padding;
    o.margin = icon.margin;
    // A spacing given without a direction is ignored.
    o.spacing = icon.direction ? icon.spacing : 0;
    return o;
}

KORIconTextButton::KORIconTextButton(int codePoint, std::function<void()> action, Icon icon, QWidget* parent)
    : StackedButton(stackedOptions(icon, std::move(action)), parent)
{
    const int size = std::max(1, kit::sp(icon.iconFontSize));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("KORIconTextButtonIcon"));
    // The local label hides the static function of the same name, so the call has to be qualified.
    picture->setPixmap(KORIconTextButton::picture(codePoint, icon));
    picture->setFixedSize(size, size);
    addContent(picture);
    if (!icon.text.isEmpty()) {
        auto* caption = new QLabel(icon.text, this);
        caption->setObjectName(QStringLiteral("KORIconTextButtonText"));
        // Captions are shown literally; without this a QLabel may take text that looks like markup
        // for rich text.
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(captionFont(icon));
        // A caption wider than its button breaks between its words rather than being cut.
        const int room = icon.width.value_or(0) - icon.padding.left() - icon.padding.right();
        // With a width of 80 and 4 of padding on each side, a caption wider than 72 wraps. Without
        // a fixed width the room is zero or negative and the caption stays on one line.
        if (room > 0 && QFontMetrics(caption->font()).horizontalAdvance(icon.text) > room) {
            caption->setWordWrap(true);
            caption->setFixedWidth(room);
        }
        if (icon.textColor) {
            QPalette pal = caption->palette();
            // This sets the colour for every palette group, the disabled one included, so the
            // fading to 60 % has to be worked out here.
            pal.setColor(QPalette::WindowText, icon.isEnabled ? *icon.textColor : withAlpha(*icon.textColor, 153));
            caption->setPalette(pal);
        }
        addContent(caption);
    }
}

// ---- FutureButton ----

FutureButton::FutureButton(Options options, QWidget* parent)
    : QAbstractButton(parent),
      m_options(std::move(options)),
      m_spinner(new Spinner(this, 24))  // action: the press runs
{
    setCursor(Qt::PointingHandCursor);
    if (m_options.height) setFixedHeight(*m_options.height);
    m_spinner->setColor(kit::white);
    m_spinner->hide();
    if (m_options.child) {
        m_options.child->setParent(this);
        m_options.child->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(QMargins() + kit::sp(m_options.padding));
        layout->addWidget(m_options.child, 0, Qt::AlignCenter);
    }
    connect(this, &QAbstractButton::clicked, this, &FutureButton::runAction);
}

// Starts the action unless one is running or none is set. The busy flag goes up before the
// coroutine starts, because the action may finish without ever suspending, and the clean-up must
// then come after the flag was set.
void FutureButton::runAction()
{
    if (m_busy || !m_options.action) return;
    m_busy = true;
    if (m_options.child) m_options.child->hide();
    // Centred anew on each run, since the button may have been resized since the last one.
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    m_spinner->show();
    update();
    QPointer<FutureButton> self(this);
    // The lambda captures nothing: its arguments are copied into the coroutine's frame and live
    // until it ends, whereas captures would die with this local lambda. That also keeps the action
    // alive if the button is deleted while it runs.
    auto drive = [](QPointer<FutureButton> self, std::function<QCoro::Task<>()> action) -> QCoro::Task<> {
        try {
            auto task = action();
            co_await task;  // unguarded: through a pointer; the button is looked at through self afterwards
        } catch (...) {
            // The action's own error handling has run; the button only becomes idle again.
        }
        // The button may have been destroyed during the wait, so no member is touched before this
        // check.
        if (!self) co_return;
        self->m_busy = false;
        self->m_spinner->hide();
        if (self->m_options.child) self->m_options.child->show();
        self->update();
    };
    auto running = drive(self, m_options.action);
    // Dropping the task does not cancel it; a QCoro task starts at once and runs on without its
    // handle.
    Q_UNUSED(running);
}

QSize FutureButton::sizeHint() const
{
    QSize s =
        m_options.child ? m_options.child->sizeHint() : QFontMetrics(font()).size(0, m_options.label) + QSize(24, 12);
    s += QSize(2, 2) * kit::sp(m_options.padding);
    if (m_options.height) s.setHeight(*m_options.height);
    return s;
}

void FutureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedShape(strokeBox(rect()), m_options.radius);
    p.fillPath(shape, m_options.color.value_or(currentTheme().primary));
    // While busy the label is left out because the spinner takes its place; the fill stays the
    // same.
    if (!m_options.child && !m_busy) {
        p.setPen(kit::white);
        p.drawText(rect(), Qt::AlignCenter, m_options.label);
    }
}
