/*
 * Builds two dialogs of coloured tiles: one for the parties of a table, with an extra tile to add
 * a party, and one for the orders of a party, with a bar of party actions below. The helpers in
 * sharetable supply the tile lines, action names and widths, and ShareTile paints the result. The
 * constructors lay everything out once from the stored party data. A tap only answers with a copy
 * of the chosen item, an action or the text "addParty"; carrying it out is left to the caller.
 */
#include "ui/general/landscape_pos/widgets/dialogs/share_table_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/floor_objects.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/math_utils.h"

namespace sharetable {

// The name serves twice: as the translation key of the label in ShowShareOrder::retranslate and as
// the end of the button's object name. A new action needs an entry here, in glyphOf and in
// allActions.
QString nameOf(ShareOrderAction a)
{
    switch (a) {
        case ShareOrderAction::clearParty:
            return QStringLiteral("clearParty");
        case ShareOrderAction::combineParty:
            return QStringLiteral("combineParty");
        case ShareOrderAction::undoSplit:
            return QStringLiteral("undoSplit");
        case ShareOrderAction::switchTable:
            return QStringLiteral("switchTable");
        case ShareOrderAction::check:
            return QStringLiteral("check");
    }
    return {};
}

// Gives the code that icons::korGlyph draws for the action, or 0 for a value outside the enum.
int glyphOf(ShareOrderAction a)
{
    switch (a) {
        case ShareOrderAction::clearParty:
            return 0xF373;
        case ShareOrderAction::combineParty:
            return 0xF374;
        case ShareOrderAction::undoSplit:
            return 0xF376;
        case ShareOrderAction::switchTable:
            return 0xF3AC;
        case ShareOrderAction::check:
            return 0xF2D5;
    }
    return 0;
}

// This order sets the order of the bar, and retranslate relies on it to match labels with actions.
QList<ShareOrderAction> allActions()
{
    return {ShareOrderAction::clearParty, ShareOrderAction::combineParty, ShareOrderAction::undoSplit,
            ShareOrderAction::switchTable, ShareOrderAction::check};
}

namespace {
// A missing time gives an empty string, so the tile keeps its number of lines.
QString timeOf(const std::optional<DateTime>& t)
{
    return t ? DateTimeExtension::format(t->toLocal(), QStringLiteral("h:mm a")) : QString();
}
}  // namespace

QStringList partyLines(const Party& p)
{
    // The number comes from the first order only. With no order, or with its number missing or
    // empty, "0000" stands in: a party of 4 without orders reads "# 0000 (4)".
    QString number = QStringLiteral("0000");
    if (!p.orders.isEmpty() && p.orders.first().orderNum && !p.orders.first().orderNum->isEmpty())
        number = *p.orders.first().orderNum;
    return {QStringLiteral("# ") + number + QStringLiteral(" (") + QString::number(p.partySize.value_or(0)) +
                QLatin1Char(')'),
            DoubleExtension::toTimeString(p.seatDuration.value_or(0)), timeOf(p.seatTime),
            p.createdBy.value_or(QString()), MathUtils::currencyFormat(p.amountDue.value_or(0))};
}

QStringList orderLines(const PartyOrder& o)
{
    // Unlike partyLines there is no "0000" here; an order without a number shows just "# ".
    return {QStringLiteral("# ") + o.orderNum.value_or(QString()), o.getDuration(), timeOf(o.seatTime),
            o.staffName.value_or(QString()), MathUtils::currencyFormat(o.amountDue.value_or(0))};
}

int bodyMinimumWidth(int parties)
{
    // Two parties give 450 and three give 600. From five parties on the width is fixed at 600 and
    // the tiles wrap into more rows.
    return parties >= 5 ? 600 : 150 * parties + 150;
}

}  // namespace sharetable

namespace {

// A coloured tile with five bold lines and an optional count badge; a tap runs `onTap`.
class ShareTile : public QAbstractButton {
public:
    ShareTile(QColor fill, bool seated, QStringList lines, QString badge, QSize size, QWidget* parent)
        : QAbstractButton(parent), m_fill(fill), m_seated(seated), m_lines(std::move(lines)), m_badge(std::move(badge))
    {
        setFixedSize(size);
        QFont f;
        // setPixelSize needs a value above 0, so a very small scale is held at 1.
        f.setPixelSize(std::max(1, qRound(kit::spf(13))));
        f.setBold(true);
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawRoundedRect(rect(), 8, 8);
        // The theme is read at each paint, so a repaint picks up a changed text colour without
        // rebuilding the tile.
        p.setPen(m_seated ? currentTheme().textSelection : kit::white);
        p.setFont(font());
        const int n = int(m_lines.size());
        // Splits the height evenly: a tile of 110 with five lines gives 22 to each. The max avoids
        // a division by zero when there are no lines.
        const int slot = height() / std::max(1, n);
        for (int i = 0; i < n; ++i) p.drawText(QRect(0, i * slot, width(), slot), Qt::AlignCenter, m_lines[i]);
        if (!m_badge.isEmpty()) {
            const int side = 22;
            // The badge is a circle of 22 in the top right corner, drawn last so that it lies over
            // the fill and the lines.
            const QRect mark(width() - side, 0, side, side);
            p.setPen(Qt::NoPen);
            p.setBrush(kit::red);
            p.drawEllipse(mark);
            p.setPen(kit::white);
            p.drawText(mark, Qt::AlignCenter, m_badge);
        }
    }

private:
    QColor m_fill;
    bool m_seated;
    QStringList m_lines;
    QString m_badge;
};

// A status for which floorobjects has no colour gets grey.
QColor statusFill(const QString& status)
{
    return floorobjects::statusColour(status).value_or(kit::grey500);
}

}  // namespace

// ---- the parties of a table ----

ShowShareTable::ShowShareTable(const PageContext& context, QList<Party> parties, QString tableName)
    : OverlayOf(context), m_parties(std::move(parties))
{
    // The header below takes objectName(), so this comes first.
    setObjectName(QStringLiteral("ShowShareTable"));
    setDismissible(true);
    auto* column = cardColumn({0, 0, 0, 0}, 0);
    m_header = new DialogHeader(
        objectName(), {50, 20, QFont::Bold, 30}, [this] { finish(); }, this);
    m_header->setTitle(tableName);
    column->addWidget(m_header);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    setKind(scroll, "transparent");
    // Created without a parent; scroll->setWidget below makes the scroll area its owner.
    m_body = new QWidget;
    setKind(m_body, "transparent");
    m_body->setObjectName(QStringLiteral("ShowShareTableBody"));
    const int n = int(m_parties.size());
    const int minWidth = sharetable::bodyMinimumWidth(n);
    auto* grid = new QGridLayout(m_body);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(20);
    // Tiles flow left to right and wrap within the body's width.
    const int perRow = std::max(1, (std::max(minWidth, 600) - 40 + 20) / 130);
    // Runs one step past the parties: index n is the tile for adding a party, so that tile is
    // there even when the list is empty.
    for (int i = 0; i <= n; ++i) {
        QAbstractButton* tile;
        if (i < n) {
            const Party& party = m_parties[i];
            const QString status = party.getStatus();
            // One order or none shows no badge; the count appears from two orders on.
            const QString badge = party.orders.size() >= 2 ? QString::number(party.orders.size()) : QString();
            tile = new ShareTile(statusFill(status), tableStatusOf(status) == TableStatus::Seated,
                                 sharetable::partyLines(party), badge, QSize(110, 110), m_body);
            tile->setObjectName(partyName(i));
            // The tile remembers only its index, so m_parties must keep its order and length while
            // the dialog lives.
            connect(tile, &QAbstractButton::clicked, this, [this, i] { answer(ShareTableChoice(m_parties[i])); });
        } else {
            auto* content = new QWidget;
            auto* stack = new QVBoxLayout(content);
            auto* plus = new QLabel(QStringLiteral("+"), content);
            plus->setAlignment(Qt::AlignCenter);
            setTextSize(plus, 30, QFont::Bold);
            setTextColour(plus, currentTheme().primary);
            m_addLabel = new QLabel(content);
            m_addLabel->setAlignment(Qt::AlignCenter);
            m_addLabel->setTextFormat(Qt::PlainText);
            setTextSize(m_addLabel, 15);
            setTextColour(m_addLabel, currentTheme().primary);
            stack->addWidget(plus);
            stack->addWidget(m_addLabel);
            // Lets the taps pass through the labels to the button that holds them.
            content->setAttribute(Qt::WA_TransparentForMouseEvents);
            ButtonOptions o;
            o.width = 110;
            o.height = 110;
            o.child = content;
            o.color = kit::white;
            o.borderless = true;
            // Fills the QString side of the variant; callers tell it from a party by the type
            // held.
            o.action = [this] { answer(ShareTableChoice(QStringLiteral("addParty"))); };
            tile = new Button(o, m_body);
            tile->setObjectName(QStringLiteral("ShareTableAddParty"));
        }
        grid->addWidget(tile, i / perRow, i % perRow);
    }
    m_body->setMinimumWidth(minWidth);
    scroll->setWidget(m_body);
    // The party tiles and the extra one, divided by perRow and rounded up. Five parties make 6
    // tiles at 4 a row: (6 + 3) / 4 = 2 rows.
    const int rows = (n + 1 + perRow - 1) / perRow;
    // Each row counts 130, and 20 completes the margins, as the last row has no gap below it: two
    // rows need 280. Three would need 410, so the height stops at 400 and the area scrolls.
    scroll->setFixedHeight(std::min(400, rows * 130 + 20));
    scroll->setMinimumWidth(minWidth);
    column->addWidget(scroll);
}

void ShowShareTable::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}

void ShowShareTable::retranslate()
{
    // Only this label is translated here; the header shows the table name as given.
    if (m_addLabel) m_addLabel->setText(text(QStringLiteral("addParty")));
}

// ---- the orders of a party ----

ShowShareOrder::ShowShareOrder(const PageContext& context, Party party) : OverlayOf(context), m_party(std::move(party))
{
    setObjectName(QStringLiteral("ShowShareOrder"));
    setKind(this, "card");
    setDismissible(true);
    setFixedWidth(500);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new DialogHeader(
        objectName(), {60, 20, QFont::Bold, 30}, [this] { finish(); }, this);
    m_header->setTitle(m_party.getOrderNumber());
    column->addWidget(m_header);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    setKind(scroll, "transparent");
    auto* body = new QWidget;
    setKind(body, "transparent");
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(25);
    // The width of 500 less the side margins of 20 and three gaps of 20 leaves 420, so each of the
    // four tiles is 105 wide and high.
    const int tile = (500 - 20 - 3 * 20) / 4;
    for (int i = 0; i < m_party.orders.size(); ++i) {
        const PartyOrder& order = m_party.orders[i];
        const QString status = order.orderStatus.value_or(QString());
        auto* t = new ShareTile(statusFill(status), tableStatusOf(status) == TableStatus::Seated,
                                sharetable::orderLines(order), QString(), QSize(tile, tile), body);
        t->setObjectName(orderName(i));
        // Looks the order up by index at the tap, so m_party.orders must not change after the
        // tiles are built.
        connect(t, &QAbstractButton::clicked, this, [this, i] { answer(ShareOrderChoice(m_party.orders[i])); });
        grid->addWidget(t, i / 4, i % 4);
    }
    scroll->setWidget(body);
    // Rounds up to rows of four: 5 orders give 8 / 4 = 2, and none gives 0, which leaves a strip
    // 20 high.
    const int rows = (int(m_party.orders.size()) + 3) / 4;
    scroll->setFixedHeight(std::min(400, rows * (tile + 25) + 20));
    column->addWidget(scroll);

    auto* rule = new QWidget(this);
    rule->setFixedHeight(1);
    fillBackground(rule, currentTheme().primary);
    column->addWidget(rule);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(50);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QList<ShareOrderAction> actions = sharetable::allActions();
    for (int i = 0; i < actions.size(); ++i) {
        const ShareOrderAction a = actions[i];
        auto* content = new QWidget;
        // Without this the glyph and label would lie over the button and take its taps.
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* stack = new QVBoxLayout(content);
        stack->setContentsMargins(0, 2, 0, 2);
        stack->setSpacing(0);
        auto* glyph = new QLabel(content);
        glyph->setAlignment(Qt::AlignCenter);
        glyph->setPixmap(icons::korGlyph(sharetable::glyphOf(a), 20, currentTheme().primary));
        auto* label = new QLabel(content);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        setTextSize(label, 10, QFont::Bold);
        setTextColour(label, currentTheme().primary);
        // Appended in the order of allActions and still without text; retranslate sets it by the
        // same index.
        m_actionLabels.append(label);
        stack->addWidget(glyph);
        stack->addWidget(label);
        ButtonOptions o;
        o.height = 50;
        o.child = content;
        o.color = kit::white;
        o.borderless = true;
        o.radius = 0;
        o.padding = 0;
        // Captures the action by value, as the loop variable is gone by the time of the tap.
        o.action = [this, a] { answer(ShareOrderChoice(a)); };
        auto* b = new Button(o, bar);
        b->setObjectName(actionName(a));
        // The equal stretch shares the bar evenly among the buttons, whatever the length of their
        // labels.
        row->addWidget(b, 1);
        // A thin line goes between neighbouring buttons, with none after the last.
        if (i + 1 < actions.size()) {
            auto* line = new QWidget(bar);
            line->setFixedWidth(1);
            fillBackground(line, currentTheme().primary);
            row->addWidget(line);
        }
    }
    column->addWidget(bar);
}

void ShowShareOrder::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}

void ShowShareOrder::retranslate()
{
    const QList<ShareOrderAction> actions = sharetable::allActions();
    // Pairs labels and actions by index and stops at the shorter list.
    for (int i = 0; i < actions.size() && i < m_actionLabels.size(); ++i)
        m_actionLabels[i]->setText(text(sharetable::nameOf(actions[i])));
}
