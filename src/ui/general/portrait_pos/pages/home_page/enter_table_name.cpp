#include "ui/general/portrait_pos/pages/home_page/enter_table_name.h"

#include <nlohmann/json.hpp>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

#include "constants/order_constants.h"
#include "models/orvo/data/data.h"
#include "services/orvo/party_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/widgets/floor_plan_tiles.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/number_pads.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/floor_objects.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

// One letter key.
class TableLetterButton : public QAbstractButton {
public:
    TableLetterButton(QString letter, QWidget* parent) : QAbstractButton(parent)
    {
        setText(std::move(letter));
        setObjectName(QStringLiteral("TableLetterButton-") + text());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(px(40), px(40));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(handpos::withOpacity(kit::grey500, 0.5), 1));
        p.setBrush(isDown() ? kit::grey100 : kit::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), px(6), px(6));
        QFont f = font();
        f.setPixelSize(std::max(1, handpos::sp(dpText(18))));
        f.setWeight(QFont::Medium);
        p.setFont(f);
        p.setPen(handpos::withOpacity(kit::black, 0.87));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

QString EnterTableName::getTableLetters(const QList<FloorSection>& sections)
{
    QSet<QChar> seen;
    for (const FloorSection& s : sections)
        for (const auto& table : s.tableList)
            if (table)
                for (const QChar c : table->name.value_or(QString()))
                    if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
                        seen.insert(c);
    QList<QChar> letters(seen.begin(), seen.end());
    std::sort(letters.begin(), letters.end(), [](QChar a, QChar b) { return a.unicode() < b.unicode(); });
    return QString(letters.constData(), letters.size());
}

std::optional<FloorSection> EnterTableName::findSectionByTableName(const QList<FloorSection>& sections,
                                                                   const QString& name)
{
    for (const FloorSection& s : sections)
        for (const auto& table : s.tableList)
            if (table && table->name == name) return s;
    return std::nullopt;
}

QColor EnterTableName::getTableStatusColor(const QString& status)
{
    if (status.isEmpty() || status == QLatin1String("available")) return kit::green;
    return floorobjects::statusColour(status).value_or(kit::grey600);
}

QString EnterTableName::getFirstPartHint(const FloorSectionTable& table)
{
    const QString status = table.tableStatus.value_or(QString());
    const bool empty = status.isEmpty() || status == QLatin1String("available");
    return table.name.value_or(QString()) + QStringLiteral(" -- ") +
           Translator::tr(empty ? QStringLiteral("handpos.homePage.floorPlan.emptyTable")
                                : QStringLiteral("handpos.homePage.floorPlan.occupied"));
}

QString EnterTableName::getGuestSuffix(int guests)
{
    const QString key = QStringLiteral("handpos.homePage.floorPlan.guest");
    if (Translator::language().left(2).toLower() != QLatin1String("en")) return Translator::tr(key);
    const char* form = guests == 0 ? ".zero" : guests == 1 ? ".one" : guests == 2 ? ".two" : ".other";
    return handpos::translate(key + QLatin1String(form), {{QStringLiteral("value"), QString::number(guests)}});
}

QString EnterTableName::getSecondPartHint(const FloorSectionTable& table)
{
    const int guests = table.guests.value_or(0);
    if (guests == 0) return {};
    return QStringLiteral(" • ") + QString::number(guests) + QLatin1Char(' ') + getGuestSuffix(guests);
}

EnterTableName::EnterTableName(PageContext context, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_sections(handposfloor::diningSections(storeDataOf(*context.container).get())),
      m_navigator(context, this, [self = QPointer<EnterTableName>(this)]() -> QCoro::Task<> {
          if (!self) co_return;
          auto refreshing = self->refreshTableStatus();
          co_await guardedBy(self.data(), refreshing);
      })
{
    setObjectName(QStringLiteral("EnterTableName"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, px(12), 0, 0);
    column->setSpacing(0);
    auto* person = new QLabel(this);
    person->setPixmap(icons::tinted(QStringLiteral("icons/handpos/person_outline.svg"), px(60), kit::black));
    person->setAlignment(Qt::AlignCenter);
    column->addWidget(person);
    m_title = handpos::label(this, QStringLiteral("EnterTableNameTitle"), 40, QFont::Medium);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    column->addSpacing(px(12));
    m_typed = handpos::label(this, QStringLiteral("EnterTableNameText"), 48, QFont::Medium);
    m_typed->setAlignment(Qt::AlignCenter);
    QFont spaced = m_typed->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, px(6));
    m_typed->setFont(spaced);
    m_typed->setFixedHeight(handpos::h(56));
    column->addWidget(m_typed);

    const QString letters = getTableLetters(m_sections);
    if (!letters.isEmpty()) {
        column->addSpacing(px(6));
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("EnterTableNameLetters"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(letters.size() <= 5);
        setKind(scroll, "transparent");
        setKind(scroll->viewport(), "transparent");
        auto* strip = new QWidget;
        setKind(strip, "transparent");
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(handpos::w(24), 0, handpos::w(24), 0);
        row->setSpacing(handpos::w(8));
        if (letters.size() <= 5) row->addStretch(1);
        for (const QChar c : letters) {
            auto* key = new TableLetterButton(QString(c), strip);
            connect(key, &QAbstractButton::clicked, this, [this, c] { onLetter(QString(c)); });
            row->addWidget(key);
        }
        if (letters.size() <= 5) row->addStretch(1);
        strip->adjustSize();
        scroll->setWidget(strip);
        scroll->setFixedSize(qRound(kit::screenSize().width() * 5 / 7), px(40));
        column->addWidget(scroll, 0, Qt::AlignHCenter);
        column->addSpacing(px(12));
    }

    m_refresh = handpos::label(nullptr, QStringLiteral("EnterTableNameRefresh"), 22, QFont::Normal, "hhMuted");
    ConfirmNumberPad::Options pad;
    pad.height = px(300);
    pad.onDigit = [this](const QString& digit) { onLetter(digit); };
    pad.onAction = [this] { onBackspace(); };
    pad.actionContent = m_refresh;
    pad.onConfirm = [this] { select(); };
    pad.dimmed = true;
    m_pad = new ConfirmNumberPad(pad, this);
    // The pad fills the height the texts above and the hint below leave, up to its own height: on
    // a short screen its keys shrink rather than run under the hint.
    m_pad->setMinimumHeight(px(120));
    m_pad->setMaximumHeight(px(300));
    m_pad->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* padRow = new QHBoxLayout;
    padRow->setContentsMargins(px(72), 0, px(72), 0);
    padRow->addWidget(m_pad);
    column->addLayout(padRow, 1);
    column->addSpacing(px(36));

    auto* hint = new QHBoxLayout;
    hint->setSpacing(0);
    hint->addStretch(1);
    m_hintFirst = handpos::label(this, QStringLiteral("EnterTableNameHint"), dpText(15), QFont::Medium);
    m_hintSecond = handpos::label(this, QStringLiteral("EnterTableNameGuests"), dpText(15), QFont::Normal, "hhFaint");
    hint->addWidget(m_hintFirst);
    hint->addWidget(m_hintSecond);
    hint->addStretch(1);
    auto* hintBox = new QWidget(this);
    hintBox->setLayout(hint);
    hintBox->setFixedHeight(px(25));
    column->addWidget(hintBox);
    column->addSpacing(px(8));
    retranslate();
    showHint();
}

void EnterTableName::retranslate()
{
    m_title->setText(Translator::tr(QStringLiteral("handpos.homePage.floorPlan.enterTable")));
    m_refresh->setText(Translator::tr(QStringLiteral("handpos.homePage.floorPlan.refresh")));
    m_refresh->adjustSize();
    m_pad->setConfirmLabel(Translator::tr(QStringLiteral("handpos.homePage.floorPlan.selectTable")));
    showHint();
}

void EnterTableName::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void EnterTableName::onLetter(const QString& key)
{
    m_text += key;
    textChanged();
}

void EnterTableName::onBackspace()
{
    m_text.clear();
    textChanged();
}

void EnterTableName::textChanged()
{
    m_typed->setText(m_text);
    m_lookedUp.reset();
    m_dimmed = true;
    m_pad->setDimmed(true);
    showHint();
    Debouncer::run(kSearchTag, kSearchMs, this, [this] {
        if (m_text.isEmpty() || !findSectionByTableName(m_sections, m_text)) return;
        m_dimmed = false;
        m_pad->setDimmed(false);
        runFor(this, [this] { return refreshTableStatus(); }, {}, {}, {.what = QStringLiteral("table status")});
    });
}

QCoro::Task<> EnterTableName::refreshTableStatus()
{
    const QString name = m_text;
    const std::optional<FloorSection> section = findSectionByTableName(m_sections, name);
    if (!section) co_return;
    std::optional<FloorSectionTable> found;
    try {
        auto loading = FloorPlanService::getFloorOrdersById(section->id.value_or(QString()));
        const QList<FloorSectionTable> live = co_await guardedBy(this, loading);
        for (const FloorSectionTable& t : live)
            if (t.name == name) {
                found = t;
                break;
            }
    } catch (const std::exception&) {
        // No looked-up table: the hint stays empty.
    }
    if (m_text != name) co_return;  // typed on meanwhile
    m_lookedUp = found;
    showHint();
}

void EnterTableName::select()
{
    // Pressable while dimmed; without a looked-up table it opens nothing.
    if (!m_lookedUp) return;
    m_navigator.openTable(m_lookedUp->name.value_or(QString()));
}

void EnterTableName::showHint()
{
    if (!m_lookedUp) {
        m_hintFirst->clear();
        m_hintSecond->clear();
        return;
    }
    m_hintFirst->setText(getFirstPartHint(*m_lookedUp));
    // Out of the sheet's looks first: a repolish puts back the palette the label had before.
    setKind(m_hintFirst, "");
    QPalette pal = m_hintFirst->palette();
    pal.setColor(QPalette::WindowText, getTableStatusColor(m_lookedUp->tableStatus.value_or(QString())));
    m_hintFirst->setPalette(pal);
    m_hintSecond->setText(getSecondPartHint(*m_lookedUp));
}

QString EnterTableName::hintText() const
{
    return m_hintFirst->text() + m_hintSecond->text();
}
