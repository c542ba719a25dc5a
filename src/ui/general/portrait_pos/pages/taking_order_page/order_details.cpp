#include "ui/general/portrait_pos/pages/taking_order_page/order_details.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "models/general/menu/item_name_util.h"
#include "platform/run_for.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/payment_info_details.h"
#include "ui/general/portrait_pos/widgets/table_action_rules.h"
#include "ui/kit/icons.h"
#include "ui/kit/handpos_order_palette.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "utils/math_utils.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

constexpr int kShareGlyph = 62330;
constexpr int kAddItemGlyph = 62159;
constexpr int kNoteGlyph = 62381;

bool isSent(const OrderDetail& line) { return line.sendStatus == QLatin1String("sent"); }

QString quantitySuffix(int quantity) { return quantity >= 2 ? QStringLiteral(" x") + QString::number(quantity) : QString(); }

// Money in the primary colour, bold.
QString money(double amount, bool rich)
{
    const QString text = MathUtils::currencyFormat(amount);
    if (!rich) return text;
    return QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>")
        .arg(currentTheme().primary.name(), text.toHtmlEscaped());
}

QString plain(const QString& text, bool rich) { return rich ? text.toHtmlEscaped() : text; }

// A bar across the list with a bold label on a tinted ground.
class LabelBar : public QLabel {
public:
    LabelBar(const QString& objectName, const QString& text, QColor colour, QWidget* parent) : QLabel(parent), m_colour(colour)
    {
        setObjectName(objectName);
        setTextFormat(Qt::PlainText);
        setText(text);
        setTextSize(this, dpText(13), QFont::Bold);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, colour);
        setPalette(pal);
        setContentsMargins(px(16), px(6), px(16), px(6));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.fillRect(rect(), handpos::withOpacity(m_colour, 0.3));
        p.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_colour;
};

// The rounded quantity box of a card.
class QuantityBox : public QWidget {
public:
    QuantityBox(int quantity, QColor colour, QWidget* parent) : QWidget(parent), m_text(QString::number(quantity)), m_colour(colour)
    {
        setObjectName(QStringLiteral("PortraitPosTakingOrderOrderDetailQuantity"));
        setFixedSize(px(28), px(28));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = font();
        f.setPixelSize(handpos::sp(dpText(13)));
        f.setBold(true);
        setFont(f);
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(handpos::withOpacity(m_colour, 0.3));
        p.drawRoundedRect(rect(), px(6), px(6));
        p.setPen(m_colour);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QColor m_colour;
};

class SeatHeader : public QAbstractButton {
public:
    SeatHeader(bool current, QWidget* parent) : QAbstractButton(parent), m_current(current)
    {
        setFixedHeight(handpos::h(60));
        setFocusPolicy(Qt::NoFocus);
    }
    void setContent(QPixmap icon, QString text)
    {
        m_icon = std::move(icon);
        setText(std::move(text));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const AppTheme& theme = currentTheme();
        p.fillRect(rect(), m_current ? theme.primaryDark : theme.primaryLight);
        QFont f = font();
        f.setPixelSize(handpos::sp(dpText(14)));
        f.setBold(true);
        p.setFont(f);
        const int textWidth = QFontMetrics(f).horizontalAdvance(text());
        const int iconWidth = m_icon.isNull() ? 0 : px(18) + px(6);
        int x = (width() - textWidth - iconWidth) / 2;
        if (!m_icon.isNull()) {
            p.drawPixmap(x, (height() - px(18)) / 2, m_icon);
            x += iconWidth;
        }
        p.setPen(m_current ? kit::white : kit::black);
        p.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    bool m_current;
    QPixmap m_icon;
};

}  // namespace

// ---- grouping and texts ----

bool OrderLineGroups::isSentGroupDetail(const OrderDetail& line, const QList<OrderDetail>& seatLines)
{
    if (!line.breakLine) return isSent(line);
    const OrderDetail* before = nullptr;
    for (const OrderDetail& other : seatLines)
        if (other.index < line.index && (!before || other.index > before->index)) before = &other;
    return before ? isSentGroupDetail(*before, seatLines) : false;
}

QList<OrderDetail> OrderLineGroups::getDetailsForGroup(const QList<OrderDetail>& seatLines, bool sent)
{
    QList<OrderDetail> out;
    for (const OrderDetail& line : seatLines)
        if (isSentGroupDetail(line, seatLines) == sent) out << line;
    std::stable_sort(out.begin(), out.end(), [](const OrderDetail& a, const OrderDetail& b) { return a.index < b.index; });
    return out;
}

QString OrderLineTexts::getOrderDetailName(const StoreSnapshot* store, int language, const OrderDetail& line)
{
    QString name = store ? ItemNameUtil::getItemName(*store, line.menuItemID, language) : line.menuItemName.value_or(QString());
    if (line.variantName && !line.variantName->isEmpty()) {
        const QString variant = store && line.variantID ? ItemNameUtil::getVariantName(*store, *line.variantID, language)
                                                        : *line.variantName;
        name += QStringLiteral(" (") + variant + QStringLiteral(")");
    }
    return name;
}

QString OrderLineTexts::optionsText(const StoreSnapshot* store, int language, const OrderDetail& line, bool rich)
{
    auto modifierName = [&](int id) { return store ? ItemNameUtil::getModifierName(*store, id, language) : QString(); };
    QStringList entries;
    for (const OrderModifierDetail& m : line.modifierList) {
        QString e = plain(modifierName(m.modifierItemID) + quantitySuffix(m.quantity), rich);
        if (m.totalAmount > 0) e += money(m.totalAmount, rich);
        entries << e;
    }
    for (const OrderComboDetail& c : line.comboDetailsList) {
        QString name = store ? ItemNameUtil::getItemName(*store, c.menuItemID, language) : QString();
        if (c.variantName && !c.variantName->isEmpty()) {
            const QString variant = store && c.variantID ? ItemNameUtil::getVariantName(*store, *c.variantID, language)
                                                         : *c.variantName;
            name += QStringLiteral(" (") + variant + QStringLiteral(")");
        }
        QString e = plain(name + quantitySuffix(c.quantity), rich);
        if (!c.modifierList.isEmpty()) {
            e += plain(QStringLiteral(" ("), rich);
            for (int i = 0; i < c.modifierList.size(); ++i) {
                const OrderModifierDetail& m = c.modifierList[i];
                e += plain(modifierName(m.modifierItemID) + quantitySuffix(m.quantity), rich);
                if (m.totalAmount > 0) e += money(m.totalAmount, rich);
                if (i + 1 < c.modifierList.size()) e += plain(QStringLiteral(", "), rich);
            }
            e += plain(QStringLiteral(")"), rich);
        }
        if (c.subtotalAmount > 0) e += money(c.subtotalAmount, rich);
        entries << e;
    }
    for (const OrderSpecialRequest& r : line.specialRequestList) {
        const QString prefix = store ? ItemNameUtil::getPrefixName(*store, r.prefix, language) : r.prefix;
        QString e = plain(prefix + QLatin1Char(' ') + modifierName(r.requestID) + quantitySuffix(r.quantity), rich);
        if (r.totalAmount.value_or(0) > 0) e += money(*r.totalAmount, rich);
        entries << e;
    }
    return entries.join(plain(QStringLiteral(" • "), rich));
}

QList<std::pair<QString, QString>> OrderLineTexts::subLines(const OrderDetail& line)
{
    QList<std::pair<QString, QString>> out;
    if (line.orderType == QLatin1String("to go")) out.append({Translator::tr(QStringLiteral("togo")), QString()});
    if (!line.getNoteString().isEmpty()) {
        const QString note = line.note.value_or(QString());
        QString suffix;
        if (line.notePrice > 0)
            suffix = (note.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("+") +
                     MathUtils::currencyFormat(line.notePrice);
        out.append({Translator::tr(QStringLiteral("note")) + QStringLiteral(": ") + note, suffix});
    }
    for (const OrderDiscount& d : line.discountList)
        out.append({d.name + QStringLiteral(": "), QStringLiteral("-") + MathUtils::currencyFormat(d.amount)});
    for (const OrderPromotionDetail& d : line.promotionList)
        out.append({d.name + QStringLiteral(": "), QStringLiteral("-") + MathUtils::currencyFormat(d.amount)});
    return out;
}

double OrderLineTexts::shownPrice(const OrderDetail& line)
{
    return line.usingMembershipPrice ? line.originalPrice.value_or(0) : line.subtotalAmount;
}

// ---- a card ----

PortraitPosTakingOrderOrderDetailCard::PortraitPosTakingOrderOrderDetailCard(const OrderDetail& line, int seatIndex,
                                                                             bool editable, const StoreSnapshot* store,
                                                                             int language, QWidget* parent)
    : QAbstractButton(parent), m_line(line), m_seatIndex(seatIndex)
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-") + line.id.value_or(QString()));
    setFocusPolicy(Qt::NoFocus);
    Q_UNUSED(editable);
    if (line.breakLine) {
        setFixedHeight(px(5));
        return;
    }
    const bool sent = isSent(line);
    const AppTheme& theme = currentTheme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(px(12), px(8), px(12), px(8));
    row->setSpacing(px(8));
    row->addWidget(new QuantityBox(line.quantity, sent ? theme.primary : kit::unsentOrange, this), 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(px(2));
    const char* kind = sent ? "hhFaint" : "hhText";
    auto* name = handpos::label(this, QStringLiteral("PortraitPosTakingOrderOrderDetailName"), dpText(13), QFont::DemiBold,
                                sent ? "hhMuted" : "hhText");
    Q_UNUSED(kind);
    name->setWordWrap(true);
    name->setText(OrderLineTexts::getOrderDetailName(store, language, line));
    middle->addWidget(name);
    const QString options = OrderLineTexts::optionsText(store, language, line);
    if (!options.isEmpty()) {
        auto* o = handpos::label(this, QStringLiteral("PortraitPosTakingOrderOrderDetailOptions"), dpText(12), QFont::Normal,
                                 "hhMuted");
        o->setTextFormat(Qt::RichText);  // every outside text in it is escaped
        o->setWordWrap(true);
        o->setText(options);
        middle->addWidget(o);
    }
    for (const auto& [text, suffix] : OrderLineTexts::subLines(line)) {
        auto* sub = handpos::label(this, QStringLiteral("PortraitPosTakingOrderOrderDetailSubItem"), dpText(12), QFont::Normal,
                                   "hhPrimaryText");
        sub->setTextFormat(Qt::RichText);  // escaped below
        sub->setWordWrap(true);
        sub->setText(QStringLiteral("<i>") + text.toHtmlEscaped() + QStringLiteral("</i>") +
                     (suffix.isEmpty() ? QString() : QStringLiteral("<b>") + suffix.toHtmlEscaped() + QStringLiteral("</b>")));
        middle->addWidget(sub);
    }
    row->addLayout(middle, 1);
    auto* price = handpos::label(this, QStringLiteral("PortraitPosTakingOrderOrderDetailPrice"), dpText(13), QFont::DemiBold,
                                 sent ? "hhMuted" : "hhText");
    price->setAlignment(Qt::AlignRight | Qt::AlignTop);
    price->setFixedWidth(px(60));
    price->setText(MathUtils::currencyFormat(OrderLineTexts::shownPrice(line)));
    row->addWidget(price, 0, Qt::AlignTop);
    for (QLabel* l : findChildren<QLabel*>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PortraitPosTakingOrderOrderDetailCard::sizeHint() const
{
    if (m_line.breakLine) return {100, px(5)};
    return layout() ? layout()->sizeHint() : QSize(100, px(44));
}

void PortraitPosTakingOrderOrderDetailCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_line.breakLine) {
        p.fillRect(QRect(0, (height() - 2) / 2, width(), 2), currentTheme().textSelection);
        return;
    }
    p.fillRect(rect(), kit::white);
    p.fillRect(QRect(0, height() - 1, width(), 1), handpos::withOpacity(kit::grey500, 0.3));
}

// ---- the list ----

PortraitPosTakingOrderOrderDetails::PortraitPosTakingOrderOrderDetails(PageContext context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderOrderDetails"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("PortraitPosTakingOrderOrderDetailsScroll"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setKind(m_area, "hhPage");
    setKind(m_area->viewport(), "hhPage");
    column->addWidget(m_area);
    auto& container = *context.container;
    container.watch(takingOrderProvider, this, [this](const OrderPtr&) { refresh(); });
    container.watch(seatNumberProvider, this, [this](int) { refresh(); });
    container.watch(storeSnapshotProvider, this, [this](const StoreSnapshotPtr&) { refresh(); });
    refresh();
}

QWidget* PortraitPosTakingOrderOrderDetails::seatHeader(int seatIndex, int seatNumber, bool current, bool editable)
{
    auto* header = new SeatHeader(current, nullptr);
    header->setObjectName(QStringLiteral("PortraitPosTakingOrderSeatHeader-") + QString::number(seatIndex));
    const QColor ink = current ? kit::white : kit::black;
    if (seatNumber == 0) header->setContent(icons::korGlyph(kShareGlyph, px(18), ink), QStringLiteral("Share"));
    else if (seatNumber > 0)
        header->setContent(icons::tinted(QStringLiteral("icons/handpos/person_outline.svg"), px(18), ink),
                           QStringLiteral("Seat ") + QString::number(seatNumber));
    if (editable) {
        header->setCursor(Qt::PointingHandCursor);
        connect(header, &QAbstractButton::clicked, this, [this, seatIndex] { onSeat(seatIndex); });
    }
    return header;
}

void PortraitPosTakingOrderOrderDetails::refresh()
{
    auto& container = *m_context.container;
    m_order = container.read(takingOrderProvider);
    const int scroll = m_area->verticalScrollBar() ? m_area->verticalScrollBar()->value() : 0;
    auto* content = new QWidget;
    setKind(content, "hhPage");
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_order) {
        const Order& order = *m_order;
        const StoreSnapshotPtr store = container.read(storeSnapshotProvider);
        const int language = container.read(languageCodeProvider);
        const bool editable = PortraitPosTableActions::isAllowToEdit(order);
        const int currentSeat = container.read(seatNumberProvider);
        const AppTheme& theme = currentTheme();
        for (int i = 0; i < order.seatList.size(); ++i) {
            const OrderSeat& seat = order.seatList[i];
            if (order.seatList.size() > 1) column->addWidget(seatHeader(i, seat.seat, i == currentSeat, editable));
            if (seat.detailsList.isEmpty()) {
                auto* placeholder = new QWidget;
                placeholder->setObjectName(QStringLiteral("PortraitPosTakingOrderAddItem"));
                placeholder->setFixedHeight(std::max(px(60), qRound(ScreenScaling::screenSize().height()) - px(466)));
                auto* box = new QVBoxLayout(placeholder);
                box->addStretch(1);
                auto* glyph = new QLabel(placeholder);
                glyph->setPixmap(icons::korGlyph(kAddItemGlyph, px(28), theme.primary));
                glyph->setAlignment(Qt::AlignCenter);
                glyph->setFixedSize(px(48), px(48));
                setKind(glyph, "transparent");
                box->addWidget(glyph, 0, Qt::AlignHCenter);
                auto* text = handpos::label(placeholder, QStringLiteral("PortraitPosTakingOrderAddItemText"), dpText(18));
                text->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.addItem")));
                text->setAlignment(Qt::AlignCenter);
                box->addWidget(text);
                box->addStretch(1);
                column->addWidget(placeholder);
                continue;
            }
            const QList<OrderDetail> unsent = OrderLineGroups::getDetailsForGroup(seat.detailsList, false);
            const QList<OrderDetail> sent = OrderLineGroups::getDetailsForGroup(seat.detailsList, true);
            auto addCards = [&](const QList<OrderDetail>& lines) {
                for (const OrderDetail& line : lines) {
                    auto* card = new PortraitPosTakingOrderOrderDetailCard(line, i, editable, store.get(), language);
                    connect(card, &QAbstractButton::clicked, this, [this, card] { onLine(card); });
                    column->addWidget(card);
                }
            };
            if (!unsent.isEmpty()) {
                if (!sent.isEmpty())
                    column->addWidget(new LabelBar(QStringLiteral("PortraitPosTakingOrderUnsentBar"),
                                                   Translator::tr(QStringLiteral("handpos.takingOrderPage.unsent")),
                                                   kit::unsentOrange, nullptr));
                addCards(unsent);
            }
            if (!sent.isEmpty()) {
                column->addWidget(new LabelBar(QStringLiteral("PortraitPosTakingOrderSentBar"),
                                               Translator::tr(QStringLiteral("handpos.takingOrderPage.sent")), theme.primary,
                                               nullptr));
                addCards(sent);
            }
            if (!order.note.isEmpty()) {
                column->addWidget(handpos::divider(nullptr));
                auto* noteRow = new QWidget;
                noteRow->setObjectName(QStringLiteral("PortraitPosTakingOrderOrderNote"));
                auto* r = new QHBoxLayout(noteRow);
                r->setContentsMargins(px(12), px(6), px(12), px(6));
                auto* glyph = new QLabel(noteRow);
                glyph->setPixmap(icons::korGlyph(kNoteGlyph, px(18), kit::grey600));
                r->addWidget(glyph, 0, Qt::AlignTop);
                auto* note = handpos::label(noteRow, QStringLiteral("PortraitPosTakingOrderOrderNoteText"), dpText(13),
                                            QFont::Normal, "hhMuted");
                QFont f = note->font();
                f.setItalic(true);
                note->setFont(f);
                note->setWordWrap(true);
                note->setText(order.note);
                r->addWidget(note, 1);
                column->addWidget(noteRow);
            }
            auto* totals = new PaymentInfoDetails;
            totals->setOrder(order);
            column->addWidget(totals);
        }
    }
    column->addStretch(1);
    // The old content may hold the card or header being tapped: it goes once the tap is over.
    if (QWidget* old = m_area->takeWidget()) old->deleteLater();
    m_area->setWidget(content);
    m_content = content;
    if (m_area->verticalScrollBar()) m_area->verticalScrollBar()->setValue(scroll);
}

void PortraitPosTakingOrderOrderDetails::onSeat(int seatIndex)
{
    auto& container = *m_context.container;
    container.notifier(seatNumberProvider)->setState(seatIndex);
    container.notifier(selectedOrderItemsProvider)->clearSelection();
}

void PortraitPosTakingOrderOrderDetails::onLine(PortraitPosTakingOrderOrderDetailCard* card)
{
    if (!m_order) return;
    const OrderDetail& line = card->line();
    if (!PortraitPosTableActions::isAllowToEdit(*m_order) && !line.breakLine) return;
    const int seatIndex = card->seatIndex();
    const QString id = line.id.value_or(QString());
    auto& container = *m_context.container;
    auto selection = container.notifier(selectedOrderItemsProvider);
    selection->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(seatIndex, line));
    // The reference points into the shared order, so it lapses with it.
    std::shared_ptr<const OrderDetail> record;
    if (seatIndex >= 0 && seatIndex < m_order->seatList.size())
        for (const OrderDetail& held : m_order->seatList[seatIndex].detailsList)
            if (held.id == line.id) record = std::shared_ptr<const OrderDetail>(m_order, &held);
    if (record) selection->upsertReference(id, record);
    const HandposOrderDoors doors = container.read(handposOrderDoorsProvider);
    if (doors.openLineSheet)
        runFor(this, doors.openLineSheet(m_context, id, seatIndex), {}, {}, {.what = QStringLiteral("line sheet")});
}
