#include "ui/shared_widgets/combine_party_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "services/orvo/party_service.h"
#include "services/theme/responsive_utils.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/handpos_basics.h"
#include "utils/math_utils.h"
#include "utils/screen_scaling.h"

using handpos::dpText;
using handpos::px;

namespace {

double titleSize() { return dpText(ResponsiveUtils::getCombinePartyPopupTittleFontSize().value_or(14)); }

// Widths of the five columns inside `width`.
QList<int> columnWidths(int width)
{
    QList<int> out;
    for (double share : CombinePartyView::columnShares()) out.append(qRound(width * share / 100));
    return out;
}

}  // namespace

QList<double> CombinePartyView::columnShares()
{
    const double rest = (100.0 - 30 - 5) / 3;
    return {rest, 30, rest, rest, 5};
}

// ---- rows ----

CombinePartyRow::CombinePartyRow(Party party, QWidget* parent) : QAbstractButton(parent), m_party(std::move(party))
{
    setObjectName(QStringLiteral("CombinePartyRow-") + m_party.id.value_or(QString()));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(px(50));
    QFont f = font();
    f.setPixelSize(std::max(1, handpos::sp(titleSize())));
    setFont(f);
}

QStringList CombinePartyRow::columnsOf(const Party& party)
{
    QStringList tables;
    for (const auto& t : party.tables)
        if (t) tables << *t;
    return {tables.join(QStringLiteral(", ")), party.createdBy.value_or(QString()),
            QString::number(party.partySize.value_or(0)), MathUtils::currencyFormat(party.amountDue.value_or(0))};
}

void CombinePartyRow::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QSize CombinePartyRow::sizeHint() const { return {px(300), px(50)}; }

void CombinePartyRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme& theme = currentTheme();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_selected ? theme.primary : handpos::withOpacity(kit::grey500, 0.5), 1));
    p.setBrush(m_selected ? theme.primary : kit::white);
    p.drawRoundedRect(box, px(3), px(3));
    p.setFont(font());
    p.setPen(m_selected ? kit::white : theme.textSelection);
    const QStringList texts = columnsOf(m_party);
    const QList<int> widths = columnWidths(width() - 2 * px(8));
    int x = px(8);
    for (int i = 0; i < texts.size(); ++i) {
        const QRect cell(x, 0, widths[i] - px(4), height());
        p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(texts[i], Qt::ElideRight, cell.width()));
        x += widths[i];
    }
    if (m_selected) {
        const int check = px(15);
        p.drawPixmap(width() - px(8) - check, (height() - check) / 2,
                     icons::tinted(QStringLiteral("icons/check.svg"), check, kit::white));
    }
}

// ---- the view ----

CombinePartyView::CombinePartyView(const PageContext& context, Party party, QString tableName,
                                   std::optional<QString> floorKind)
    : OverlayOf(context), m_party(std::move(party)), m_tableName(std::move(tableName)), m_floorKind(std::move(floorKind))
{
    setObjectName(QStringLiteral("CombinePartyView"));
    setDismissible(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, px(12));
    column->setSpacing(px(8));
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("CombinePartyHeader"));
    header->setFixedHeight(px(40));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(px(12), 0, px(12), 0);
    m_title = handpos::label(header, QStringLiteral("CombinePartyTitle"), dpText(16), QFont::Bold, "hhWhiteText");
    headerRow->addWidget(m_title);
    column->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(px(12), 0, px(12), 0);
    body->setSpacing(px(6));
    m_select = handpos::label(this, QStringLiteral("CombinePartySelect"), dpText(14));
    m_tableParty = handpos::label(this, QStringLiteral("CombinePartyTable"), dpText(14));
    body->addWidget(m_select);
    body->addWidget(m_tableParty);
    auto* headings = new QWidget(this);
    auto* headingRow = new QHBoxLayout(headings);
    headingRow->setContentsMargins(px(8), 0, px(8), 0);
    headingRow->setSpacing(0);
    const QList<double> shares = columnShares();
    for (int i = 0; i < 5; ++i) {
        auto* heading = handpos::label(headings, QStringLiteral("CombinePartyHeading-%1").arg(i), titleSize(), QFont::Medium);
        headingRow->addWidget(heading, qRound(shares[i] * 10));
        m_headings.append(heading);
    }
    body->addWidget(headings);
    QWidget* list = handpos::listBody(&m_list, Qt::Vertical, {}, px(10));
    auto* scroll = handpos::scrollArea(this, QStringLiteral("CombinePartyList"), list);
    scroll->setFixedHeight(px(250));
    body->addWidget(scroll);
    column->addLayout(body);

    m_doneLabel = handpos::label(nullptr, QStringLiteral("CombinePartyDoneLabel"), dpText(20), QFont::Normal, "hhWhiteText");
    ButtonOptions done;
    done.child = m_doneLabel;
    done.width = px(200);
    done.height = px(70);
    done.radius = px(8);
    done.action = [this] { run([this] { return this->done(); }, {}, {}, {.what = QStringLiteral("combine parties")}); };
    auto* doneButton = new Button(done, this);
    doneButton->setObjectName(QStringLiteral("CombinePartyDone"));
    column->addWidget(doneButton, 0, Qt::AlignHCenter);

    QMetaObject::invokeMethod(this, [this] { run([this] { return loadParties(); }, {}, {}, {.what = QStringLiteral("parties")}); },
                              Qt::QueuedConnection);
}

QSize CombinePartyView::sizeHint() const
{
    return sizeForWidth(qRound(ScreenScaling::screenSize().width()) - 2 * px(16));
}

void CombinePartyView::retranslate()
{
    m_title->setText(text(QStringLiteral("combineParty")));
    m_select->setText(text(QStringLiteral("selectCombineParty")));
    m_tableParty->setText(handpos::translate(QStringLiteral("table&Party"), {{QStringLiteral("tableName"), m_tableName}}));
    const char* keys[] = {"combinedView.table", "combinedView.server", "combinedView.guest", "combinedView.amount"};
    for (int i = 0; i < 4; ++i) m_headings[i]->setText(text(QString::fromLatin1(keys[i])));
    m_doneLabel->setText(text(QStringLiteral("done")));
}

void CombinePartyView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = px(4);
    QPainterPath box;
    box.addRoundedRect(rect(), radius, radius);
    p.fillPath(box, kit::white);
    // The header bar in the primary colour, its upper corners following the box.
    p.save();
    p.setClipPath(box);
    p.fillRect(QRect(0, 0, width(), px(40)), currentTheme().primary);
    p.restore();
}

QCoro::Task<> CombinePartyView::loadParties()
{
    auto loading = container().notifier(partyServiceProvider)->getParties(m_floorKind);
    const QList<Party> parties = co_await guarded(loading);
    m_listed.clear();
    for (const Party& p : parties)
        if (p.id != m_party.id) m_listed.append(p);
    showRows();
}

void CombinePartyView::showRows()
{
    for (CombinePartyRow* row : m_rows) row->deleteLater();
    m_rows.clear();
    for (const Party& party : m_listed) {
        auto* row = new CombinePartyRow(party, m_list->parentWidget());
        connect(row, &QAbstractButton::clicked, this, [this, id = party.id.value_or(QString())] { toggle(id); });
        m_list->insertWidget(m_list->count() - 1, row);
        m_rows.append(row);
    }
}

void CombinePartyView::toggle(const QString& partyId)
{
    if (m_selected.contains(partyId)) m_selected.removeAll(partyId);
    else m_selected.append(partyId);
    for (int i = 0; i < m_rows.size() && i < m_listed.size(); ++i)
        m_rows[i]->setSelected(m_selected.contains(m_listed[i].id.value_or(QString())));
}

QCoro::Task<> CombinePartyView::done()
{
    if (m_busy) co_return;
    if (m_emptyChoiceDoesNothing && m_selected.isEmpty()) co_return;
    m_busy = true;
    bool combined = false;
    try {
        // Unless told otherwise, called also with nothing ticked: the server decides.
        auto combining = container().notifier(partyServiceProvider)
                             ->combineParty(m_party.id.value_or(QString()), m_selected, m_floorKind);
        combined = co_await guarded(combining);
    } catch (const std::exception&) {
        // The request layer has told the user; the view stays open.
    }
    m_busy = false;
    if (combined) answer(true);
}
