#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_keypad.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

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
        m_columns = std::max(m_columns, int(rows[r].size()));
        for (int c = 0; c < rows[r].size(); ++c) {
            const VirtualNumberKey& key = rows[r][c];
            const bool digit = key.keyType == VirtualNumberKeyType::string && key.text;
            if (digit || key.actionResponse == VirtualNumberKeyAction::backspace) m_keys.append({key, r, c});
        }
    }
    auto span = [&](int n, int length) { return n > 0 ? n * length + (n - 1) * m_look.spacing : 0; };
    m_size = QSize(span(m_columns, m_cell.width()), span(m_rows, m_cell.height()));
}

QRect CashKeypad::boxOf(const Key& key) const
{
    // The cells share the pad's width and height less the spacing, as a grid layout shares them.
    auto start = [&](int index, int count, int length) {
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
    if (index == m_pressed && shown == m_downShown) return;
    if (m_pressed >= 0) update(boxOf(m_keys[m_pressed]));
    m_pressed = index;
    m_downShown = index >= 0 && shown;
    if (m_pressed >= 0) update(boxOf(m_keys[m_pressed]));
}

void CashKeypad::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const int pad = m_look.digit.padding;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        const Key& k = m_keys[i];
        const QRect box = boxOf(k);
        if (!event->rect().intersects(box)) continue;
        const bool down = i == m_pressed && m_downShown;
        const QPixmap picture = k.key.keyType == VirtualNumberKeyType::string
                                    ? padkeys::digit(*k.key.text, m_look.digit, font(), box.size(), pad, down, ratio)
                                    : padkeys::backspace(m_look.backspace, box.size(), m_look.backspace.padding, down, ratio);
        painter.drawPixmap(box.topLeft(), picture);
    }
}

void CashKeypad::mousePressEvent(QMouseEvent* event)
{
    const int i = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : -1;
    if (i < 0) {
        event->ignore();
        return;
    }
    setDown(i, true);
}

void CashKeypad::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed < 0) return;
    setDown(m_pressed, indexAt(event->position().toPoint()) == m_pressed);
}

void CashKeypad::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressed < 0) return;
    const int pressed = m_pressed;
    const bool over = indexAt(event->position().toPoint()) == pressed;
    setDown(-1, false);
    if (over && m_onKey) m_onKey(m_keys[pressed].key);
}
