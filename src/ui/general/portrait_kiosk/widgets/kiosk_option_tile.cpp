/*
 * Paints the kiosk's option tiles by hand and sets them in cells with optional minus and plus
 * buttons. A tile only keeps state: its setters store a value and ask for a repaint, and
 * paintEvent lays everything out from the current size, top down (card, picture, name) with the
 * price fixed to the bottom edge and the badge last, over the rest. A cell owns the layout around
 * a tile and passes taps on its buttons to the caller's callbacks; counts and looks are for the
 * caller to update.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_option_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextOption>
#include <QVBoxLayout>

#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/kit/kiosk_colours.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/network_picture.h"

KioskOptionTile::KioskOptionTile(QString name, QString price, QWidget* parent)
    : QAbstractButton(parent), m_name(std::move(name)), m_price(std::move(price))
{
    // The name is drawn from m_name; setting it as the button's text as well gives accessibility
    // tools something to read.
    setText(m_name);
}

void KioskOptionTile::setLook(Look look)
{
    m_look = look;
    update();
}

void KioskOptionTile::setBadge(int count)
{
    m_badge = count;
    update();
}

void KioskOptionTile::setImageUrl(const QString& url, double designHeight)
{
    m_imageUrl = url;
    m_imageHeight = designHeight;
    update();
}

// Sizes go through the kit scale on each paint, so nothing measured is kept between paints. The
// examples below take a scale of 1.
void KioskOptionTile::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = kit::rf(14);
    const double border = m_look == Look::Bordered ? kit::rf(5) : 1;
    // A pen is centred on its path, so half its width would fall outside the widget and be
    // clipped. The inset is that half plus one pixel: 3.5 for a border of 5, 1.5 for a border of
    // 1.
    const QRectF box = QRectF(rect()).adjusted(border / 2 + 1, border / 2 + 1, -border / 2 - 1, -border / 2 - 1);
    p.setPen(QPen(m_look == Look::Bordered ? theme.secondary : kit::grey300, border));
    p.setBrush(m_look == Look::Filled ? theme.primary : kit::white);
    p.drawRoundedRect(box, radius, radius);

    double top = box.top() + kit::rf(10);
    // The picture's space is kept as soon as a height is set, even with no address or while the
    // picture is not there yet, so the name does not jump when it arrives.
    if (m_imageHeight > 0) {
        const QRectF imageBox(box.left() + kit::rf(10), top, box.width() - 2 * kit::rf(10), kit::hf(m_imageHeight));
        if (!m_imageUrl.isEmpty()) {
            const QPixmap picture = networkpicture::pictureFor(m_imageUrl, this);
            if (!picture.isNull()) {
                // Fits the whole picture without distortion: 400 x 200 in a space of 180 x 120
                // becomes 180 x 90, centred with 15 free above and below.
                const QSize fitted = picture.size().scaled(imageBox.size().toSize(), Qt::KeepAspectRatio);
                p.drawPixmap(QRectF(imageBox.center().x() - fitted.width() / 2.0,
                                    imageBox.center().y() - fitted.height() / 2.0, fitted.width(), fitted.height()),
                             picture, picture.rect());
            }
        }
        top = imageBox.bottom() + kit::rf(6);
    }
    const bool filled = m_look == Look::Filled;
    // The price strip is reserved before the name is laid out, so a long name cannot run into it;
    // without a price the name gets that space too.
    const double priceHeight = m_price.isEmpty() ? 0 : kit::spf(30) * 1.5;
    QFont font = p.font();
    font.setPixelSize(std::max(1, qRound(kit::spf(m_nameSize))));
    font.setBold(true);
    p.setFont(font);
    p.setPen(filled ? kit::white : (m_imageHeight > 0 ? kit::black87 : kit::kioskQuietName));
    const QRectF nameBox(box.left() + kit::rf(10), top, box.width() - 2 * kit::rf(10),
                         box.bottom() - top - priceHeight - kit::rf(6));
    // At most four lines, the last cut with an ellipsis.
    const QFontMetrics metrics(font);
    // Whole lines that fit, from 1 to 4: a height of 130 with a line spacing of 40 gives 3. The
    // lower bound keeps one line even when the space is too small or negative.
    const int lines = std::max(1, std::min(4, int(nameBox.height() / metrics.lineSpacing())));
    // The last line needs what one laid-out line takes, which can pass both the font's height and
    // its line spacing: measured so, a name that fits one line is never cut to its first letter.
    const int oneLine =
        metrics.boundingRect(nameBox.toRect(), Qt::TextWordWrap | Qt::AlignCenter, QStringLiteral("X")).height();
    // Continuing that example, with one laid-out line measuring 42 and a font height of 38, the
    // limit is 2 * 40 + 42 = 122.
    const int limit = (lines - 1) * metrics.lineSpacing() + std::max(oneLine, metrics.height());
    QString shown = m_name;
    const QRect needed = metrics.boundingRect(nameBox.toRect(), Qt::TextWordWrap | Qt::AlignCenter, shown);
    if (needed.height() > limit) {
        // Shortens by one character at a time and measures with the ellipsis included, so the text
        // finally drawn is the one that was checked. It stops at one character, which is drawn
        // even if it is still too tall.
        while (shown.size() > 1 &&
               metrics.boundingRect(nameBox.toRect(), Qt::TextWordWrap | Qt::AlignCenter, shown + QStringLiteral("…"))
                       .height() > limit)
            shown.chop(1);
        shown += QStringLiteral("…");
    }
    p.drawText(nameBox, Qt::TextWordWrap | Qt::AlignCenter, shown);
    if (!m_price.isEmpty()) {
        // Starts from the painter's font, which is the name's by now, so the price is bold too.
        QFont priceFont = p.font();
        priceFont.setPixelSize(std::max(1, qRound(kit::spf(28))));
        p.setFont(priceFont);
        p.setPen(filled ? kit::white : theme.primary);
        p.drawText(QRectF(box.left(), box.bottom() - priceHeight - kit::rf(6), box.width(), priceHeight),
                   Qt::AlignCenter, m_price);
    }
    // Drawn after the rest so that it lies on top; 0 and negative counts draw nothing.
    if (m_badge >= 1) {
        const double d = kit::rf(54);
        const QRectF badge(box.right() - d - kit::rf(4), box.top() + kit::rf(4), d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(theme.secondary);
        p.drawEllipse(badge);
        QFont badgeFont = p.font();
        badgeFont.setPixelSize(std::max(1, qRound(kit::spf(24))));
        badgeFont.setBold(true);
        p.setFont(badgeFont);
        p.setPen(kit::white);
        p.drawText(badge, Qt::AlignCenter, QStringLiteral("x") + QString::number(m_badge));
    }
}

// The tile needs its object name before it comes here, because the buttons derive theirs from it
// ("x" gives "x-minus" and "x-plus").
KioskOptionCell::KioskOptionCell(KioskOptionTile* tile, std::function<void()> onMinus, std::function<void()> onPlus,
                                 QWidget* parent)
    : QWidget(parent), m_tile(tile), m_onMinus(std::move(onMinus))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(kit::hf(8)));
    tile->setParent(this);
    // A button is of fixed height by default, and a tile has no height of its own: it takes
    // what the cell leaves above its steppers.
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(tile, 1);
    // The member is tested because the parameter has been moved from. With neither callback there
    // is no row and both button pointers stay null; with just one, both buttons are made and the
    // other has an empty action.
    if (!m_onMinus && !onPlus) return;
    auto* row = new QHBoxLayout;
    row->setSpacing(qRound(kit::wf(10)));
    auto step = [&](const QString& label, std::function<void()> action) {
        ButtonOptions o;
        o.height = qRound(kit::hf(64));
        o.fontSize = 36;
        o.fontWeight = QFont::Bold;
        o.label = label;
        o.action = std::move(action);
        return o;
    };
    // Copied, not moved: setMinusEnabled() needs the callback again to restore it.
    m_minus = new Button(step(QStringLiteral("−"), m_onMinus), this);
    m_minus->setObjectName(tile->objectName() + QStringLiteral("-minus"));
    m_plus = new Button(step(QStringLiteral("+"), std::move(onPlus)), this);
    m_plus->setObjectName(tile->objectName() + QStringLiteral("-plus"));
    row->addWidget(m_minus, 1);
    row->addWidget(m_plus, 1);
    column->addLayout(row);
}

// Swaps the action for an empty one and back, keeping the button in place so the row does not
// shift. Does nothing in a cell without steppers.
void KioskOptionCell::setMinusEnabled(bool enabled)
{
    if (!m_minus) return;
    m_minus->setAction(enabled ? m_onMinus : std::function<void()>{});
}

QWidget* kioskOptionHeading(QWidget* parent, const QString& objectName, const QString& title, const QString& marker,
                            bool required)
{
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = kiosklook::label(row, objectName + QStringLiteral("Title"), 36, QFont::Bold);
    left->setText(title);
    left->setWordWrap(true);
    auto* right = kiosklook::label(row, objectName + QStringLiteral("Marker"), 30, QFont::Bold,
                                   required ? currentTheme().primary : kit::grey600, Qt::AlignRight | Qt::AlignVCenter);
    right->setText(marker);
    // The title takes the spare width and wraps in it, while the marker keeps its own width at the
    // right.
    layout->addWidget(left, 1);
    layout->addWidget(right);
    return row;
}
