#include "ui/general/landscape_pos/widgets/tip_selection_widget.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include "extensions/cents.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "utils/math_utils.h"

namespace {

constexpr double kTipRowWidth = 824;
constexpr double kGap = 16;
constexpr double kTileHeight = 120;
constexpr double kTileRadius = 8;
constexpr double kRowWidth = 404;
constexpr double kRowHeight = 68;

// Eleven digits, a billion dollars less a cent; a further digit is refused.
constexpr qsizetype kMaxDigits = 11;

qint64 centsOf(double amount)
{
    return Cents::fromAmount(amount);
}

QString percentText(double percentage)
{
    return QString::number(std::llround(percentage)) + QLatin1Char('%');
}

// The custom field's money text: the sign, then the amount once a digit other than a leading
// zero was typed.
QString customText(qint64 cents, bool negative)
{
    return (negative ? QStringLiteral("-") : QString()) +
           (cents > 0 ? MathUtils::currencyFormat(cents / 100.0) : QString());
}

struct MoneyEntry {
    qint64 cents = 0;
    bool negative = false;
};

// What was typed, read as money whose digits enter from the right, with a leading minus; none
// when it holds more digits than the field takes.
std::optional<MoneyEntry> moneyEntryOf(const QString& typed)
{
    MoneyEntry entry;
    entry.negative = typed.trimmed().startsWith(QLatin1Char('-'));
    QString digits;
    for (const QChar c : typed)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (digits.size() > kMaxDigits) return std::nullopt;
    if (!digits.isEmpty()) entry.cents = digits.toLongLong();
    return entry;
}

}  // namespace

TipTile::TipTile(QList<Line> lines, QWidget* parent) : QAbstractButton(parent), m_lines(std::move(lines))
{
    setCursor(Qt::PointingHandCursor);
    // A tap takes the focus from the custom field, so it shows the choice again.
    setFocusPolicy(Qt::ClickFocus);
}

void TipTile::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    update();
}

void TipTile::setColors(const QColor& highlight, const QColor& fill, const QColor& text)
{
    m_highlight = highlight;
    m_fill = fill;
    m_text = text;
    update();
}

void TipTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = kit::rf(kTileRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(m_highlighted ? m_highlight : m_fill);
    p.drawRoundedRect(QRectF(rect()), radius, radius);

    // The lines stacked and centred as one block.
    QList<QFont> fonts;
    int total = 0;
    for (const Line& line : m_lines) {
        QFont f = font();
        f.setPixelSize(std::max(1, qRound(kit::spf(line.fontSize))));
        f.setBold(line.bold);
        fonts.append(f);
        total += QFontMetrics(f).height();
    }
    p.setPen(m_highlighted ? kit::white : m_text);
    int y = (height() - total) / 2;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        p.setFont(fonts[i]);
        const int lineHeight = QFontMetrics(fonts[i]).height();
        p.drawText(QRect(0, y, width(), lineHeight), Qt::AlignCenter, m_lines[i].text);
        y += lineHeight;
    }
}

TipSelectionWidget::TipSelectionWidget(const PageContext& context, std::function<void(double)> onTipChanged,
                                       QList<TipSelection> tips, double initialAmount, QWidget* parent)
    : Page(context, parent),
      m_onTipChanged(std::move(onTipChanged)),
      m_tips(std::move(tips)),
      m_selectedCents(centsOf(initialAmount))
{
    setObjectName(QStringLiteral("TipSelectionWidget"));

    m_tileRow = new QWidget(this);
    m_tileRow->setObjectName(QStringLiteral("TipSelectionTiles"));

    m_customTip = new QLineEdit(this);
    m_customTip->setObjectName(QStringLiteral("CustomTipField"));
    m_customTip->setAlignment(Qt::AlignCenter);
    // Only a tap focuses the field: taking the focus when the page opens would hide the hint.
    m_customTip->setFocusPolicy(Qt::ClickFocus);
    m_customTip->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_customTip->setPlaceholderText(QStringLiteral("Custom Tip"));
    setKind(m_customTip, "customTipField");
    setTextSize(m_customTip, 24);
    m_customTip->installEventFilter(this);
    connect(m_customTip, &QLineEdit::textEdited, this, &TipSelectionWidget::customTextEdited);

    m_noTip = new TipTile({{QStringLiteral("No Tip"), 24, false}}, this);
    m_noTip->setObjectName(QStringLiteral("NoTipButton"));
    connect(m_noTip, &QAbstractButton::clicked, this, &TipSelectionWidget::noTipOnSelect);

    rebuildTiles();
}

double TipSelectionWidget::tileWidth(int count)
{
    if (count <= 0) return 0;
    return std::max(0.0, (kTipRowWidth - (count - 1) * kGap) / count);
}

void TipSelectionWidget::setTips(QList<TipSelection> tips)
{
    if (tips == m_tips) return;
    m_tips = std::move(tips);
    rebuildTiles();
}

void TipSelectionWidget::rebuildTiles()
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
    for (const TipSelection& tip : m_tips) {
        const QString money = MathUtils::currencyFormat(tip.amount);
        QList<TipTile::Line> lines;
        if (tip.percentage)
            lines = {{percentText(*tip.percentage), 36, true}, {money, 24, false}};
        else
            lines = {{money, 36, false}};
        auto* tile = new TipTile(lines, m_tileRow);
        tile->setObjectName(QStringLiteral("TipSelectionTile-%1").arg(m_tiles.size()));
        connect(tile, &QAbstractButton::clicked, this, [this, tip] { onTipSelect(tip); });
        tile->show();
        m_tiles.append(tile);
    }
    layoutTiles();
    applyTheme(theme());
}

void TipSelectionWidget::layoutTiles()
{
    // The tiles share the width exactly, so they always stand in one row; each edge is scaled
    // from design units on its own, so rounding never pushes the last tile out.
    const int n = int(m_tiles.size());
    const double tw = tileWidth(n);
    const int rowHeight = n > 0 ? h(kTileHeight) : 0;
    for (int i = 0; i < n; ++i) {
        const int left = w(i * (tw + kGap));
        m_tiles[i]->setGeometry(left, 0, w(tw), rowHeight);
    }
    m_tileRow->setGeometry(0, 0, w(kTipRowWidth), rowHeight);

    const int top = rowHeight + h(kGap);
    m_customTip->setGeometry(0, top, w(kRowWidth), h(kRowHeight));
    m_noTip->setGeometry(w(kTipRowWidth) - w(kRowWidth), top, w(kRowWidth), h(kRowHeight));
    setFixedSize(w(kTipRowWidth), top + h(kRowHeight));
}

void TipSelectionWidget::onTipSelect(const TipSelection& tip)
{
    m_selectedCents = centsOf(tip.amount);
    m_isCustomTip = false;
    m_isNoTip = false;
    refresh();
    report();
}

void TipSelectionWidget::noTipOnSelect()
{
    m_selectedCents = 0;
    m_isCustomTip = false;
    m_isNoTip = true;
    refresh();
    report();
}

void TipSelectionWidget::customTextEdited(const QString& text)
{
    const std::optional<MoneyEntry> entry = moneyEntryOf(text);
    if (entry) {
        m_customCents = entry->cents;
        m_customNegative = entry->negative;
    }
    // Too many digits: the field keeps what it had.
    const QString shown = customText(m_customCents, m_customNegative);
    m_customTip->setText(shown);
    m_customTip->setCursorPosition(int(shown.size()));
    if (!entry) return;
    Debouncer::run(kDebounceTag, kDebounceMs, this, [this] { customTipOnChanged(); });
}

void TipSelectionWidget::customTipOnChanged()
{
    if (m_customNegative) return;
    m_isCustomTip = true;
    m_isNoTip = false;
    m_selectedCents = m_customCents;
    refresh();
    report();
}

void TipSelectionWidget::refresh()
{
    if (!m_isCustomTip) {
        // A tile or "No Tip" took the choice: the custom field empties, and what was still being
        // typed no longer counts.
        Debouncer::cancel(kDebounceTag);
        m_customTip->clear();
        m_customCents = 0;
        m_customNegative = false;
    }
    applyTheme(theme());
}

void TipSelectionWidget::report()
{
    if (m_onTipChanged) m_onTipChanged(selectedTip());
}

bool TipSelectionWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_customTip && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_customTipFocused = event->type() == QEvent::FocusIn;
        m_customTip->setPlaceholderText(m_customTipFocused ? QString() : QStringLiteral("Custom Tip"));
        applyTheme(theme());
    }
    return Page::eventFilter(watched, event);
}

void TipSelectionWidget::applyTheme(const AppTheme& theme)
{
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->setColors(theme.primary, kit::paleGrey, kit::darkGrey);
        m_tiles[i]->setHighlighted(!m_isCustomTip && centsOf(m_tips[i].amount) == m_selectedCents);
    }
    m_noTip->setColors(theme.primary, kit::paleGrey, kit::darkGrey);
    m_noTip->setHighlighted(m_isNoTip);
    // Grey at rest, outlined while typing, filled once a custom tip is the choice.
    setLookState(m_customTip, m_customTipFocused ? "focused" : m_isCustomTip ? "chosen" : "");
}
