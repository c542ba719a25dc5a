/*
 * Paints a cash number pad as a single widget and turns mouse presses on it into key callbacks.
 * The constructor keeps the digit and backspace cells with their row and column, and `boxOf`
 * places them from the widget's present size. Painting and hit testing both use `boxOf`, so a key
 * reacts where it is drawn. The press, move and release handlers change the pressed state through
 * `setDown`, which repaints the keys concerned. The key pictures live in one application-wide
 * store, which must be told the look with `lookIs` before a picture is asked of it.
 */
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_keypad.h"

#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ui/kit/theme.h"
#include "utils/application_owned.h"

namespace {

// Two absent colours match, and an absent one never matches a present one. Comparing `rgba()`
// makes two colours equal when their channels are, even if they were specified in different colour
// models.
bool sameKeyColour(const std::optional<QColor>& a, const std::optional<QColor>& b)
{
    return a.has_value() == b.has_value() && (!a || a->rgba() == b->rgba());
}

// The key pictures of the look the pads were last drawn in. Every cash view draws the same keys,
// and naming each picture for the shared picture cache (its whole look written out as text) cost
// more than copying it from there. Held by the application, so no picture outlives it.
class CashKeyPictures : public QObject {
public:
    using QObject::QObject;

    // Forgets what it holds unless it was drawn in this look.
    void lookIs(const NumberKeyGridLook& look, const QFont& font, QSize box, qreal ratio)
    {
        // The look does not carry the theme's primary colour, so it is compared on its own: a
        // theme change drops the pictures even when the look stays equal.
        const QColor primary = currentTheme().primary;
        const PinpadNumberOptions& d = look.digit;
        const BackSpaceButtonOptions& b = look.backspace;
        // Key width and spacing are not compared: the width shows in `box` together with the
        // padding, and spacing moves keys without changing a picture. A new look field that alters
        // a picture has to join this list, or pictures of the earlier look would still be served.
        const bool same = m_valid && m_font == font && m_box == box && m_ratio == ratio &&
                          m_primary == primary.rgba() && m_look.digit.radius == d.radius &&
                          m_look.digit.fontSize == d.fontSize && m_look.digit.textColor.rgba() == d.textColor.rgba() &&
                          sameKeyColour(m_look.digit.backgroundColor, d.backgroundColor) &&
                          sameKeyColour(m_look.digit.borderColor, d.borderColor) && m_look.digit.padding == d.padding &&
                          m_look.backspace.iconSize == b.iconSize &&
                          sameKeyColour(m_look.backspace.backgroundColor, b.backgroundColor) &&
                          sameKeyColour(m_look.backspace.borderColor, b.borderColor) &&
                          m_look.backspace.iconColor.rgba() == b.iconColor.rgba() &&
                          m_look.backspace.padding == b.padding && m_look.backspace.filledIcon == b.filledIcon;
        if (same) return;
        // The picture keys do not name the look, so all of them go at once. Two pads of different
        // looks painted in turn would empty the store each time.
        m_pictures.clear();
        m_valid = true;
        m_look = look;
        m_font = font;
        m_box = box;
        m_ratio = ratio;
        m_primary = primary.rgba();
    }

    // A digit by its text, or the backspace key.
    QPixmap picture(bool digit, const QString& text, bool down)
    {
        // Kind, then state, then text: the digit 7 held down is "d17", the backspace key at rest
        // is "b0". The two flags have a fixed width, so no text can be mistaken for them.
        const QString key = QString(QChar(digit ? u'd' : u'b')) + QChar(down ? u'1' : u'0') + text;
        if (const auto it = m_pictures.constFind(key); it != m_pictures.constEnd()) return *it;
        const QPixmap drawn =
            digit ? padkeys::digit(text, m_look.digit, m_font, m_box, m_look.digit.padding, down, m_ratio)
                  : padkeys::backspace(m_look.backspace, m_box, m_look.backspace.padding, down, m_ratio);
        m_pictures.insert(key, drawn);
        return drawn;
    }

private:
    // False until the first `lookIs`, so the default members below are never taken for a look that
    // pictures were drawn in.
    bool m_valid = false;
    NumberKeyGridLook m_look;
    QFont m_font;
    QSize m_box;
    qreal m_ratio = 1;
    QRgb m_primary = 0;
    QHash<QString, QPixmap> m_pictures;
};

}  // namespace

CashKeypad::CashKeypad(const VirtualNumberKeyRows& rows, std::function<void(const VirtualNumberKey&)> onKey,
                       NumberKeyGridLook look, QWidget* parent)
    : QWidget(parent), m_onKey(std::move(onKey)), m_look(std::move(look))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const int pad = m_look.digit.padding;
    m_cell = QSize(m_look.keyWidth + 2 * pad, m_look.keyHeight + 2 * pad);
    m_rows = int(rows.size());
    for (int r = 0; r < m_rows; ++r) {
        // The longest row sets the number of columns; shorter rows leave their last cells empty.
        m_columns = std::max(m_columns, int(rows[r].size()));
        for (int c = 0; c < rows[r].size(); ++c) {
            const VirtualNumberKey& key = rows[r][c];
            const bool digit = key.keyType == VirtualNumberKeyType::string && key.text;
            // A skipped cell still counts in the row and column numbers, so the keys around it
            // keep their places.
            if (digit || key.actionResponse == VirtualNumberKeyAction::backspace) m_keys.append({key, r, c});
        }
    }
    // Spacing stands between cells only: 4 cells of 90 with spacing 8 take 4 * 90 + 3 * 8 = 384.
    // No cells take 0 rather than a negative length.
    auto span = [&](int n, int length) { return n > 0 ? n * length + (n - 1) * m_look.spacing : 0; };
    m_size = QSize(span(m_columns, m_cell.width()), span(m_rows, m_cell.height()));
}

QRect CashKeypad::boxOf(const Key& key) const
{
    // The cells share the pad's width and height less the spacing, as a grid layout shares them.
    auto start = [&](int index, int count, int length) {
        // Multiplying before dividing spreads the leftover pixels over the cells. For 3 columns in
        // 102 pixels with spacing 5, 92 are free, the cells start at 0, 35 and 71, and they are
        // 30, 31 and 31 long.
        const int free = length - (count - 1) * m_look.spacing;
        return index * free / count + index * m_look.spacing;
    };
    auto cellLength = [&](int index, int count, int length) {
        return start(index + 1, count, length) - m_look.spacing - start(index, count, length);
    };
    const int x = start(key.column, m_columns, width());
    const int y = start(key.row, m_rows, height());
    const int w = cellLength(key.column, m_columns, width());
    const int h = cellLength(key.row, m_rows, height());
    // The key keeps its full size when its cell is smaller, and the offset turns negative: a 90
    // wide key in an 80 wide cell starts 5 to the left of it and overlaps its neighbours.
    return QRect(x + (w - m_cell.width()) / 2, y + (h - m_cell.height()) / 2, m_cell.width(), m_cell.height());
}

QRect CashKeypad::keyRect(const VirtualNumberKey& key) const
{
    for (const Key& k : m_keys)
        if (k.key == key) return boxOf(k);
    return {};
}

int CashKeypad::indexAt(const QPoint& at) const
{
    // Keys pressed closer than their size overlap in their padding: the nearest centre wins.
    int found = -1;
    int best = 0;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const QRect box = boxOf(m_keys[i]);
        if (!box.contains(at)) continue;
        const int distance = (box.center() - at).manhattanLength();
        // The strict comparison keeps the earlier key when two centres are equally far. `best` has
        // no meaning until a first key is found, hence the test on `found`.
        if (found < 0 || distance < best) {
            found = int(i);
            best = distance;
        }
    }
    return found;
}

std::optional<VirtualNumberKey> CashKeypad::keyAt(const QPoint& at) const
{
    const int i = indexAt(at);
    return i >= 0 ? std::optional<VirtualNumberKey>(m_keys[i].key) : std::nullopt;
}

std::optional<VirtualNumberKey> CashKeypad::downKey() const
{
    return m_pressed >= 0 && m_downShown ? std::optional<VirtualNumberKey>(m_keys[m_pressed].key) : std::nullopt;
}

void CashKeypad::setDown(int index, bool shown)
{
    // Mouse moves come here many times during one press; without a change of state nothing is
    // repainted.
    if (index == m_pressed && shown == m_downShown) return;
    // Both the key left and the key entered are repainted, so the old box is marked before
    // `m_pressed` changes.
    if (m_pressed >= 0) update(boxOf(m_keys[m_pressed]));
    m_pressed = index;
    m_downShown = index >= 0 && shown;
    if (m_pressed >= 0) update(boxOf(m_keys[m_pressed]));
}

void CashKeypad::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    CashKeyPictures& kept = applicationOwned<CashKeyPictures>();
    // Every key's box is a cell's size.
    kept.lookIs(m_look, font(), m_cell, devicePixelRatioF());
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const Key& k = m_keys[i];
        const QRect box = boxOf(k);
        // After a press usually one key's box is dirty, and the other keys are not drawn again.
        if (!event->rect().intersects(box)) continue;
        const bool down = i == m_pressed && m_downShown;
        const bool digit = k.key.keyType == VirtualNumberKeyType::string;
        painter.drawPixmap(box.topLeft(), kept.picture(digit, digit ? *k.key.text : QString(), down));
    }
}

void CashKeypad::mousePressEvent(QMouseEvent* event)
{
    const int i = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : -1;
    // Another button or a press between the keys is ignored, so Qt offers it to the parent widget.
    if (i < 0) {
        event->ignore();
        return;
    }
    setDown(i, true);
}

void CashKeypad::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed < 0) return;
    // Sliding off the key draws it up and sliding back draws it down again. The press never passes
    // to another key.
    setDown(m_pressed, indexAt(event->position().toPoint()) == m_pressed);
}

void CashKeypad::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0) return;
    // Kept aside because `setDown` resets `m_pressed`. The reset comes before the callback, so
    // code called from there already finds the pad at rest.
    const int pressed = m_pressed;
    const bool over = indexAt(event->position().toPoint()) == pressed;
    setDown(-1, false);
    if (over && m_onKey) m_onKey(m_keys[pressed].key);
}
