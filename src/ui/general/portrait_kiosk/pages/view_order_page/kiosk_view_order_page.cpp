/*
 * Shows the cart as one self-painted row per order line, above a bottom part with the totals, the
 * promotion code and the check-out button. The page watches the order service, and each new order
 * state runs through its refresh(), which builds the rows anew and passes the order on to the
 * bottom part. A row does not change its own copy of the line: it selects the line in a shared
 * provider and asks the order service, and the result comes back as a new order. The page owns the
 * flag for the on-screen keyboard; the promotion field switches it and the bottom part resizes by
 * it. Check out waits out a debounce, has the held order checked and then goes to the table number
 * page or on to payment.
 */
#include "ui/general/portrait_kiosk/pages/view_order_page/kiosk_view_order_page.h"

#include <nlohmann/json.hpp>

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "platform/run_for.h"
#include "platform/usage_analytics.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "services/flows/item_choices.h"
#include "services/http/api_service/promotion_api/promotion_code_available.h"
#include "services/kiosk/kiosk_checkout.h"
#include "services/orvo/image_utils.h"
#include "services/orvo/order_service.h"
#include "services/orvo/promotion_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_checkout_routing.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_dialogs.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_text_input.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/virtual_keyboard.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

namespace {

constexpr int kGlyphMinus = 62238;
constexpr int kGlyphPlus = 62228;
constexpr int kGlyphComment = 62381;
constexpr int kGlyphDelete = 62138;
constexpr int kToastMs = 2000;

QString translated(const char* key)
{
    return Translator::tr(QString::fromLatin1(key));
}

bool displayCommentButton(ProviderContainer& window)
{
    const auto data = storeDataOf(window);
    // The button is shown unless the store's setting is present and says no: missing store data, a
    // missing setting block and an unset value all count as yes.
    if (!data || !data->selfOrderSetting) return true;
    return data->selfOrderSetting->displayCommentButton.value_or(true);
}

}  // namespace

// ---- one line ----

KioskViewOrderPageDetail::KioskViewOrderPageDetail(const PageContext& context, OrderDetail line, bool commentButton,
                                                   QWidget* parent)
    : QWidget(parent), m_context(context), m_line(std::move(line)), m_comment(commentButton)
{
    setObjectName(QStringLiteral("KioskViewOrderPageDetail-") + m_line.id.value_or(QString()));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The row's height depends on how its texts wrap at a given width, so the layout has to ask
    // heightForWidth(); the fixed vertical policy keeps it from stretching the row beyond that.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_pictureUrl = DataImageUtils::getMenuItemImageUrl(m_line.menuItemID);
    // An item without a picture gets the store's logo. That may be empty as well, which
    // paintEvent() checks before it asks for a picture.
    if (m_pictureUrl.isEmpty()) m_pictureUrl = LocalStorage::logoUrl();

    const auto store = m_context.container->read(storeSnapshotProvider);
    const int language = context.container->read(languageCodeProvider);
    // Without a store snapshot the texts are empty, but the row still has its controls and its
    // quantity.
    const kioskcheckout::CartLineText texts =
        store ? kioskcheckout::cartLine(m_line, *store, language) : kioskcheckout::CartLineText{};
    auto font = [this](double size, int weight) {
        QFont f = this->font();
        f.setPixelSize(qRound(kit::spf(size)));
        f.setWeight(QFont::Weight(weight));
        return f;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    // The number after the colour is the most lines a text may take; 0, as for the name, sets no
    // limit.
    m_texts << TextBlock{
        QStringLiteral("KioskViewOrderPageDetailName"), texts.name, font(30, QFont::Bold), kit::black87, 0, left, {}};
    for (const QString& promotion : texts.promotions)
        m_texts << TextBlock{
            QStringLiteral("KioskViewOrderPageDetailPromotion"), promotion, font(22, 400), kit::red, 1, left, {}};
    if (!texts.modifiers.isEmpty())
        m_texts << TextBlock{QStringLiteral("KioskViewOrderPageDetailModifiers"),
                             texts.modifiers,
                             font(22, 400),
                             kit::black54,
                             3,
                             left,
                             {}};
    for (const QString& combo : texts.combo)
        m_texts << TextBlock{
            QStringLiteral("KioskViewOrderPageDetailCombo"), combo, font(22, 400), kit::black54, 4, left, {}};
    // Added even when the note is empty, unlike the modifiers above: layOut() keeps one line of
    // height for it.
    m_texts << TextBlock{
        QStringLiteral("KioskViewOrderPageDetailNote"), texts.note, font(22, 400), kit::red, 1, left, {}};
    m_prices << TextBlock{QStringLiteral("KioskViewOrderPageDetailPrice"),
                          texts.price,
                          font(26, QFont::Bold),
                          kit::black87,
                          1,
                          right,
                          {}};
    for (const QString& amount : texts.promotionAmounts)
        m_prices << TextBlock{
            QStringLiteral("KioskViewOrderPageDetailPromotionAmount"), amount, font(22, 400), kit::red, 1, right, {}};
    // The one-line width of each text is measured once here. layOut() runs for many widths and
    // only has to compare this number with the space it has.
    for (QList<TextBlock>* list : {&m_texts, &m_prices})
        for (TextBlock& b : *list) b.advance = QFontMetrics(b.font).horizontalAdvance(b.text);
}

int KioskViewOrderPageDetail::layOut(int width, QList<TextBlock>* texts, QList<TextBlock>* prices, QRect* picture,
                                     QMap<Part, QRect>* parts) const
{
    // The one place that computes the row's geometry, used for measuring as well as for the real
    // layout. It writes into the lists and rectangles the caller passes in and returns the height
    // the row needs, so it can be const and be tried on copies.
    const int margin = kit::w(16);
    const int gap = kit::w(12);
    const int control = kit::w(58);
    const int top = kit::h(16);
    *picture = QRect(margin, top, kit::w(120), kit::w(120));

    // The controls from the right edge inwards.
    int x = width - margin;
    // Each call cuts a piece off the right end and leaves a gap, so the order of calls is the
    // order on screen from right to left. Unscaled at width 1000: x starts at 984, Delete gets 926
    // to 984, x moves to 914, and a price column of 140 then starts at 774. The rectangles have
    // top 0 until the row's height is known.
    auto take = [&](int w) {
        x -= w;
        const QRect r(x, 0, w, control);
        x -= gap;
        return r;
    };
    QMap<Part, QRect> placed;
    placed[Part::Delete] = take(control);
    int priceWidth = kit::w(140);
    // The price column grows to its widest amount. The controls to its left move inwards and the
    // texts lose that space, so amounts are not cut off.
    for (const TextBlock& b : *prices) priceWidth = std::max(priceWidth, b.advance);
    const QRect priceColumn = take(priceWidth);
    // Without the comment button no space is taken and no entry is made in the map, which is also
    // how partEnabled() knows that the part is absent.
    if (m_comment) placed[Part::Comment] = take(control);
    placed[Part::Edit] = take(kit::w(130));
    placed[Part::Plus] = take(control);
    const QRect quantity = take(kit::w(66));
    placed[Part::Minus] = take(control);
    // QRect::right() is the last pixel inside the rectangle, hence the 1 added to get the edge
    // after it.
    const int textLeft = picture->right() + 1 + gap;
    // After the last control x already lies one gap further left, so it is the right end of the
    // texts. The floor keeps the width positive on a very narrow row.
    const int textWidth = std::max(kit::w(40), x - textLeft);

    int y = top;
    for (int i = 0; i < texts->size(); ++i) {
        TextBlock& b = (*texts)[i];
        const QFontMetrics m(b.font);
        // Most texts fit on one line: only a longer one is wrapped, which is the costly part, and
        // layouts ask for the same widths again and again.
        int height = m.height();
        // A text limited to one line is never measured for wrapping; paintEvent() clips what does
        // not fit.
        if (b.maxLines != 1 && b.advance > textWidth) {
            // The text's index sits in the upper 32 bits and the width in the lower: text 2 at
            // width 300 gives 2 * 4294967296 + 300. The entries stay valid because the texts and
            // fonts do not change after the constructor.
            const quint64 key = (quint64(i) << 32) | quint32(textWidth);
            auto it = m_wrapped.find(key);
            if (it == m_wrapped.end())
                it = m_wrapped.insert(
                    key,
                    m.boundingRect(QRect(0, 0, textWidth, 100000), int(b.align) | Qt::TextWordWrap, b.text).height());
            height = std::max(height, *it);
        }
        // With a limit of 3 lines and a line spacing of 28, a text that wraps to 140 still gets
        // only 84.
        if (b.maxLines > 0) height = std::min(height, m.lineSpacing() * b.maxLines);
        // An empty note still keeps its line, as the row always had one.
        if (b.text.isEmpty()) height = b.name.endsWith(QLatin1String("Note")) ? m.height() : 0;
        b.rect = QRect(textLeft, y, textWidth, height);
        y += height + kit::h(4);
    }
    // y has moved past the gap after the last text, so that gap is taken off again. The picture
    // and the controls set the least height: unscaled, a picture of 120 at top 16 ends at 136, and
    // 16 below it make a row of 152.
    const int contentBottom = std::max({y - kit::h(4), picture->bottom() + 1, top + control});
    const int height = contentBottom + kit::h(16);

    // Controls sit in the middle of the row's height; prices start at the top of their column.
    const int controlTop = (height - control) / 2;
    // In a row 152 high a control of 58 starts at (152 - 58) / 2 = 47. The pieces were cut with
    // top 0, so moving the top is all that is left to do.
    for (auto it = placed.begin(); it != placed.end(); ++it) it->moveTop(controlTop);
    // The quantity box joins the map only here, moved by the same offset. It is drawn and can be
    // looked up through partRect(), but it is not a control.
    placed.insert(Part::Quantity, quantity.translated(0, controlTop));
    int py = top;
    for (TextBlock& b : *prices) {
        const int h = QFontMetrics(b.font).height();
        b.rect = QRect(priceColumn.left(), py, priceColumn.width(), h);
        py += h + kit::h(4);
    }
    *parts = placed;
    // Several promotion amounts can make the price column longer than the texts, so the taller of
    // the two decides. As with the texts, the gap after the last amount is replaced by the bottom
    // margin.
    return std::max(height, py - kit::h(4) + kit::h(16));
}

int KioskViewOrderPageDetail::heightForWidth(int width) const
{
    // Layouts ask again and again for the same widths; wrapping the texts is the costly part.
    if (width == m_heightFor.first) return m_heightFor.second;
    // The measuring works on copies, so that asking about another width does not move the
    // rectangles with which the row is painted and tapped at its present size.
    QList<TextBlock> texts = m_texts;
    QList<TextBlock> prices = m_prices;
    QRect picture;
    QMap<Part, QRect> parts;
    m_heightFor = {width, layOut(width, &texts, &prices, &picture, &parts)};
    return m_heightFor.second;
}

QSize KioskViewOrderPageDetail::sizeHint() const
{
    // Before the row has a parent there is no real width to go by, so a width of 1000, scaled,
    // stands in.
    const int width = parentWidget() ? parentWidget()->width() : kit::w(1000);
    return {width, heightForWidth(width)};
}

void KioskViewOrderPageDetail::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The members receive their rectangles here and nowhere else. Until the first resize the parts
    // map is empty, so partRect() gives an empty rectangle and partAt() finds nothing.
    layOut(width(), &m_texts, &m_prices, &m_picture, &m_parts);
}

QStringList KioskViewOrderPageDetail::texts(const QString& name) const
{
    QStringList out;
    // The quantity is painted straight from the line and is in neither list, so it is answered
    // separately. Other names can match several blocks, such as one per promotion, and their texts
    // come in display order.
    if (name == QLatin1String("KioskViewOrderPageDetailQuantity")) return {QString::number(m_line.quantity)};
    for (const QList<TextBlock>* list : {&m_texts, &m_prices})
        for (const TextBlock& b : *list)
            if (b.name == name) out << b.text;
    return out;
}

QRect KioskViewOrderPageDetail::partRect(Part part) const
{
    return m_parts.value(part);
}

bool KioskViewOrderPageDetail::partEnabled(Part part) const
{
    // The quantity box never reacts, nor does a part this row has no rectangle for. Minus is off
    // at a quantity of 1: taking a line out of the cart is left to Delete and its question.
    if (part == Part::Quantity || !m_parts.contains(part)) return false;
    return part != Part::Minus || m_line.quantity > 1;
}

std::optional<KioskViewOrderPageDetail::Part> KioskViewOrderPageDetail::partAt(const QPoint& at) const
{
    // Disabled parts are skipped, so a press on a greyed Minus counts as a press on nothing.
    for (Part part : {Part::Minus, Part::Plus, Part::Edit, Part::Comment, Part::Delete})
        if (partEnabled(part) && m_parts.value(part).contains(at)) return part;
    return std::nullopt;
}

void KioskViewOrderPageDetail::mousePressEvent(QMouseEvent* event)
{
    // The press only remembers the part and repaints it as held down; the action waits for the
    // release.
    m_pressed = partAt(event->position().toPoint());
    if (m_pressed) update(m_parts.value(*m_pressed));
    event->accept();
}

void KioskViewOrderPageDetail::mouseReleaseEvent(QMouseEvent* event)
{
    // The pressed part is cleared before anything else, so that the repaint below shows the part
    // released and no old press remains once an action has started.
    const std::optional<Part> pressed = std::exchange(m_pressed, std::nullopt);
    if (!pressed) return;
    update(m_parts.value(*pressed));
    // As with an ordinary button, sliding off the part before letting go cancels the tap.
    if (partAt(event->position().toPoint()) != pressed) return;
    switch (*pressed) {
        case Part::Minus:
            _reduceQty();
            break;
        case Part::Plus:
            _addQty();
            break;
        case Part::Edit:
            _editClick();
            break;
        case Part::Comment:
            _commentClick();
            break;
        case Part::Delete:
            _deleteClick();
            break;
        // partAt() never returns the quantity; the case is there so that the switch names each
        // part.
        case Part::Quantity:
            break;
    }
}

namespace {

// The controls' glyphs, drawn once per look for every row.
QPixmap cachedGlyph(int codePoint, int size, const QColor& colour)
{
    // The cache lives as long as the program. Code point, size and colour are all in the key, so a
    // new scale or theme colour gets its own entry instead of an old picture.
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1/%2/%3").arg(codePoint).arg(size).arg(colour.rgba());
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, icons::korGlyph(codePoint, size, colour));
    return *it;
}

void paintKey(QPainter& p, const QRect& r, const QColor& fill, int glyph, const QColor& colour, bool enabled, bool down)
{
    // The saved state confines the opacity of a disabled key to this key; the next one is painted
    // at full strength again.
    p.save();
    if (!enabled) p.setOpacity(0.4);
    if (fill.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(down ? fill.darker(115) : fill);
        p.drawRoundedRect(QRectF(r), kit::rf(10), kit::rf(10));
    } else if (down) {
        // A key with a transparent fill has no colour to darken, so its pressed state is a light
        // wash over the rectangle.
        p.fillRect(r, kit::black10);
    }
    const QPixmap icon = cachedGlyph(glyph, qRound(r.height() * 0.6), colour);
    const QSizeF size = icon.deviceIndependentSize();
    // QRect::center() rounds down: for a key of 58 at 0 it gives 28, and the 1 added makes it 29,
    // the true middle. The icon's size is taken in logical units, since its pixel size can be
    // larger on a dense screen.
    p.drawPixmap(QPointF(r.center().x() + 1 - size.width() / 2, r.center().y() + 1 - size.height() / 2), icon);
    p.restore();
}

}  // namespace

void KioskViewOrderPageDetail::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::grey100);
    const double radius = kit::rf(16);
    p.drawRoundedRect(QRectF(rect()), radius, radius);

    if (!m_pictureUrl.isEmpty()) {
        const QPixmap picture = networkpicture::pictureFor(m_pictureUrl, this);
        if (!picture.isNull()) {
            // The picture keeps its proportions and is centred in its square: one of 240 by 120 is
            // drawn as 120 by 60 in a square of 120. While there is no picture the square stays
            // empty.
            const QSize fitted = picture.size().scaled(m_picture.size(), Qt::KeepAspectRatio);
            p.drawPixmap(QRect(m_picture.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), picture);
        }
    }
    for (const QList<TextBlock>* list : {&m_texts, &m_prices})
        for (const TextBlock& b : *list) {
            if (b.text.isEmpty() || b.rect.isEmpty()) continue;
            p.setFont(b.font);
            p.setPen(b.colour);
            p.save();
            // A block's height may have been cut to its line limit, and drawText() would let the
            // rest run into the text below; the clip cuts it off.
            p.setClipRect(b.rect);
            p.drawText(b.rect, int(b.align) | Qt::TextWordWrap, b.text);
            p.restore();
        }

    const AppTheme& theme = currentTheme();
    // An empty m_pressed equals no part, so nothing is drawn as held down while no press is
    // active.
    auto down = [this](Part part) { return m_pressed == part; };
    paintKey(p, m_parts.value(Part::Minus), kit::grey300, kGlyphMinus, kit::black87, partEnabled(Part::Minus),
             down(Part::Minus));
    paintKey(p, m_parts.value(Part::Plus), theme.secondary, kGlyphPlus, kit::white, true, down(Part::Plus));
    if (m_comment)
        paintKey(p, m_parts.value(Part::Comment), kit::transparent, kGlyphComment, theme.primary, true,
                 down(Part::Comment));
    paintKey(p, m_parts.value(Part::Delete), kit::transparent, kGlyphDelete, kit::red, true, down(Part::Delete));

    // The quantity in its outlined box.
    const QRect quantity = m_parts.value(Part::Quantity);
    QFont qf = font();
    qf.setPixelSize(qRound(kit::spf(30)));
    qf.setBold(true);
    p.setBrush(kit::white);
    p.setPen(QPen(kit::grey400, 1));
    // Shifting the edges by half a pixel puts the 1-pixel border on whole pixels, which keeps it
    // sharp with antialiasing on.
    p.drawRoundedRect(QRectF(quantity).adjusted(0.5, 0.5, -0.5, -0.5), kit::rf(6), kit::rf(6));
    p.setFont(qf);
    p.setPen(kit::black87);
    p.drawText(quantity, Qt::AlignCenter, QString::number(m_line.quantity));

    // Edit: the primary button with its label.
    const QRect edit = m_parts.value(Part::Edit);
    p.setPen(Qt::NoPen);
    p.setBrush(down(Part::Edit) ? theme.primary.darker(115) : theme.primary);
    p.drawRoundedRect(QRectF(edit), kit::rf(8), kit::rf(8));
    QFont ef = font();
    ef.setPixelSize(qRound(kit::spf(24)));
    p.setFont(ef);
    p.setPen(kit::white);
    p.drawText(edit, Qt::AlignCenter, translated("kiosk.viewOrder.edit"));
}

void KioskViewOrderPageDetail::select()
{
    // The calls that set a quantity or delete an item do not say which line they mean, so this
    // selection has to be made before them.
    m_context.container->notifier(selectedOrderDetailsProvider)->setState({m_line});
}

void KioskViewOrderPageDetail::_addQty()
{
    select();
    // Sends the new quantity itself and not a step: from 2 it asks for 3. The work is tied to the
    // container and not to this row, because the order change it causes makes the page replace the
    // row.
    runFor(m_context.container, m_context.container->notifier(orderServiceProvider)->setQuantity(m_line.quantity + 1),
           {}, {}, {.what = QStringLiteral("kiosk cart quantity")});
}

void KioskViewOrderPageDetail::_reduceQty()
{
    // The key is already disabled at 1; the check also covers a direct call and keeps 0 from being
    // sent as a quantity.
    if (m_line.quantity <= 1) return;
    select();
    runFor(m_context.container, m_context.container->notifier(orderServiceProvider)->setQuantity(m_line.quantity - 1),
           {}, {}, {.what = QStringLiteral("kiosk cart quantity")});
}

void KioskViewOrderPageDetail::_deleteClick()
{
    auto* dialog = new KioskConfirmDialog(m_context, QStringLiteral("kiosk.viewOrder.deleteItem"));
    // The row is drawn again when the order changes: the answer is handled with the window's state.
    ProviderContainer* container = m_context.container;
    // The coroutine gets its own copy of the line, as this row may be gone before the guest
    // answers.
    const OrderDetail line = m_line;
    // Everything the coroutine needs is passed as a parameter, because parameters are copied into
    // its frame. Captures would live in the lambda object, which ends with this function while the
    // dialog is still open.
    auto asking = [](KioskExclusiveDialog* dialog, ProviderContainer* container, OrderDetail line) -> QCoro::Task<> {
        auto showing = showPortraitKioskExclusiveDialog(dialog);
        const std::optional<bool> answer = co_await showing;  // unguarded: not a member; a lambda without captures
        // A dialog closed without an answer counts the same as a no.
        if (!answer || !*answer) co_return;
        // The line is selected only now, after the answer, so that the delete that follows acts on
        // this line even if another one was selected in the meantime.
        container->notifier(selectedOrderDetailsProvider)->setState({line});
        auto deleting = container->notifier(orderServiceProvider)->deleteItem();
        co_await deleting;  // unguarded: not a member; a lambda without captures
    };
    runFor(container, asking(dialog, container, line), {}, {}, {.what = QStringLiteral("kiosk cart delete")});
}

void KioskViewOrderPageDetail::_commentClick()
{
    select();
    auto* dialog = new KioskViewOrderPageDetailCommentDialog(m_context, m_line);
    runFor(m_context.container, dialog->ask(), {}, {}, {.what = QStringLiteral("kiosk cart comment")});
}

void KioskViewOrderPageDetail::_editClick()
{
    select();
    const auto store = m_context.container->read(storeSnapshotProvider);
    // Without a snapshot, or when the item is not found in it below, the tap ends with the line
    // selected and no page opened.
    if (!store) return;
    MenuMenuItemPtr found;
    for (const auto& row : store->menuBookItems())
        if (row && row->menuItemId == m_line.menuItemID && row->menuId == m_line.menuID) {
            found = row;
            break;
        }
    if (!found) return;
    // The item is published before the page is pushed, so that it is already in place when the
    // page opens. An item that asks for no choices is selected without opening a page.
    m_context.container->notifier(selectedMenuItemProvider)->setState(*found);
    if (itemchoices::asksForChoices(*found, itemchoices::kLineEdit))
        m_context.router->push(KioskModificationsRoute(true));
}

// ---- comment dialog ----

KioskViewOrderPageDetailCommentDialog::KioskViewOrderPageDetailCommentDialog(const PageContext& context,
                                                                             OrderDetail line)
    : OverlayOf(context), m_line(std::move(line)), m_keyboard(std::make_unique<KeyboardShownFlag>(true))
{
    setObjectName(QStringLiteral("KioskViewOrderPageDetailCommentDialog"));
    setPlacement(Placement::Fill);
    // The dialog is left through its buttons: Cancel and Confirm both end it with finish(), and
    // only Confirm sends the note.
    setDismissible(false);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("KioskViewOrderPageDetailCommentCard"));
    setKind(card, "roundCard");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, h(40));
    column->setSpacing(h(30));
    m_title = kiosklook::label(card, QStringLiteral("KioskViewOrderPageDetailCommentTitle"), 40, QFont::Bold,
                               kit::white, Qt::AlignCenter);
    m_title->setAutoFillBackground(true);
    fillBackground(m_title, currentTheme().primary);
    m_title->setFixedHeight(h(110));
    column->addWidget(m_title);
    m_field = new QLineEdit(card);
    m_field->setObjectName(QStringLiteral("KioskViewOrderPageDetailCommentField"));
    m_field->setMaxLength(kMaxLength);
    // The field starts with the line's present note, so confirming without a change sends the same
    // text again. A note longer than kMaxLength is cut to that length by the field.
    m_field->setText(m_line.note.value_or(QString()));
    m_field->setAttribute(Qt::WA_InputMethodEnabled, false);  // the kiosk's own keyboard only
    m_field->setFixedHeight(h(140));
    setKind(m_field, "outlinedField");
    setTextSize(m_field, 32);
    m_field->installEventFilter(this);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(w(40), 0, w(40), 0);
    fieldRow->addWidget(m_field);
    column->addLayout(fieldRow);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(w(40), 0, w(40), 0);
    buttons->setSpacing(w(30));
    m_cancel = new Button(kiosklook::outlinedButton(0, h(100), 34, kit::grey500, [this] { finish(); }), card);
    m_cancel->setObjectName(QStringLiteral("KioskViewOrderPageDetailCommentCancel"));
    ButtonOptions confirm;
    confirm.height = h(100);
    confirm.fontSize = 34;
    confirm.action = [this] {
        ProviderContainer* c = this->context().container;
        // The note is addressed by the line's id, so it does not depend on the selection. The
        // field is read before finish(), and the work is tied to the container so that it can
        // outlast the dialog.
        runFor(c, c->notifier(orderServiceProvider)->setNote(m_line.id.value_or(QString()), m_field->text()), {}, {},
               {.what = QStringLiteral("kiosk cart note")});
        finish();
    };
    m_confirm = new Button(confirm, card);
    m_confirm->setObjectName(QStringLiteral("KioskViewOrderPageDetailCommentConfirm"));
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_confirm, 1);
    column->addLayout(buttons);
    card->setFixedWidth(w(900));

    // The frame gets plain pointers to this target and to the keyboard flag. Both belong to the
    // dialog and have to stay alive as long as the frame uses them.
    m_target = std::make_unique<VirtualKeyboardTarget>(m_field);
    auto* frame = new DialogWithKeyboard(card, m_keyboard.get(), m_target.get(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

KioskViewOrderPageDetailCommentDialog::~KioskViewOrderPageDetailCommentDialog() = default;

void KioskViewOrderPageDetailCommentDialog::retranslate()
{
    m_title->setText(text(QStringLiteral("kiosk.viewOrder.addComment")));
    m_cancel->setLabel(text(QStringLiteral("cancel")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

bool KioskViewOrderPageDetailCommentDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the field brings the keyboard back after it was hidden. The event is only watched
    // here and then passed to the base class, so the field can still place its cursor.
    if (watched == m_field && event->type() == QEvent::MouseButtonPress) m_keyboard->set(true);
    return OverlayOf::eventFilter(watched, event);
}

// ---- promotion input ----

KioskViewOrderPagePromotionInput::KioskViewOrderPagePromotionInput(const PageContext& context,
                                                                   KeyboardShownFlag* keyboard, QWidget* parent)
    : QWidget(parent), m_context(context), m_keyboard(keyboard)
{
    setObjectName(QStringLiteral("KioskViewOrderPagePromotionInput"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(10));
    m_title = kiosklook::label(this, QStringLiteral("KioskViewOrderPagePromotionTitle"), 30, QFont::Bold);
    column->addWidget(m_title);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("KioskViewOrderPagePromotionField"));
    m_field->setAttribute(Qt::WA_InputMethodEnabled, false);  // the kiosk's own keyboard only
    m_field->setFixedSize(kit::w(650), kit::h(90));
    setKind(m_field, "outlinedField");
    setTextSize(m_field, 32);
    // Codes are typed in capitals.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Setting the text emits textChanged again, but the second time the text is already in
        // capitals and the chain stops: "save10" is replaced once by "SAVE10".
        if (text != text.toUpper()) m_field->setText(text.toUpper());
    });
    m_field->installEventFilter(this);
    row->addWidget(m_field);
    ButtonOptions button;
    button.width = kit::w(220);
    button.height = kit::h(90);
    button.fontSize = 30;
    button.color = currentTheme().secondary;
    button.borderColor = currentTheme().secondary;
    button.radius = 0;
    button.action = [this] { _buttonClick(); };
    m_button = new Button(button, this);
    m_button->setObjectName(QStringLiteral("KioskViewOrderPagePromotionButton"));
    row->addWidget(m_button);
    row->addStretch(1);
    column->addLayout(row);
    m_message = kiosklook::label(this, QStringLiteral("KioskViewOrderPagePromotionMessage"), 24);
    column->addWidget(m_message);
    retranslate();
}

KioskViewOrderPagePromotionInput::~KioskViewOrderPagePromotionInput()
{
    // The callback captures this widget, so a timer still waiting must not outlive it.
    if (m_closeKeyboard) m_closeKeyboard->cancel();
}

void KioskViewOrderPagePromotionInput::retranslate()
{
    m_title->setText(translated("kiosk.viewOrder.promoCode"));
    showResult();
}

void KioskViewOrderPagePromotionInput::refresh(const Order& order)
{
    const QString code = order.promotionCode.value_or(QString());
    // An order without a code leaves the field alone: a code being typed, or the message about a
    // refused one, survives other changes to the order.
    if (code.isEmpty()) return;
    // Setting the same text again would move the cursor for no reason.
    if (m_field->text() != code) m_field->setText(code);
    // A code on the order counts as applied, even if it was entered before this page was built;
    // the button then offers to remove it.
    m_result = {{QStringLiteral("result"), true},
                {QStringLiteral("message"), QStringLiteral("Promotion code applied")}};
    showResult();
}

void KioskViewOrderPagePromotionInput::showResult()
{
    // An empty result reads as false with no message, so the starting state and the state after a
    // removal both show the apply label and a blank line.
    const bool applied = m_result.value(QStringLiteral("result")).toBool();
    m_button->setLabel(translated(applied ? "kiosk.viewOrder.remove" : "kiosk.viewOrder.apply"));
    m_message->setText(m_result.value(QStringLiteral("message")).toString());
    setTextColour(m_message, applied ? currentTheme().primary : kit::red);
}

bool KioskViewOrderPagePromotionInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        // Each press on the field turns the keyboard on or off, unlike the comment dialog, where a
        // press only turns it on.
        if (event->type() == QEvent::MouseButtonPress && m_keyboard) m_keyboard->set(!m_keyboard->isOn());
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Focus that moves to a key comes straight back; only a field left alone closes it.
            if (m_closeKeyboard) m_closeKeyboard->cancel();
            // Each focus change restarts the wait, and only the focus at its end counts. A tap on
            // a key that takes the focus for a moment therefore does not close the keyboard.
            m_closeKeyboard = uiClock()->start("closeKeyboard", kCloseKeyboardMs, false, [this] {
                m_closeKeyboard.reset();
                if (!m_field->hasFocus() && m_keyboard && m_keyboard->isOn()) m_keyboard->set(false);
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KioskViewOrderPagePromotionInput::_buttonClick()
{
    // The tap on the button may have taken the focus; giving it back to the field keeps the
    // keyboard open when the timer checks.
    m_field->setFocus(Qt::OtherFocusReason);
    if (m_applying) return;
    runFor(this, apply(), {}, {}, {.what = QStringLiteral("kiosk promotion code")});
}

QCoro::Task<> KioskViewOrderPagePromotionInput::apply()
{
    m_applying = true;
    auto promotions = m_context.container->notifier(promotionServiceProvider);
    // The last result decides the direction: after an applied code the button removes it,
    // otherwise the field's text is sent as a new code.
    if (m_result.value(QStringLiteral("result")).toBool()) {
        auto removing = promotions->removePromoCode();
        const bool removed = co_await guardedBy(this, removing);
        // If the removal is refused, the field and the result stay as they are and the button
        // still offers to remove the code.
        if (removed) {
            m_field->clear();
            m_result.clear();
        }
    } else {
        auto applying = promotions->setPromoCode(m_field->text());
        // The answer is kept whole, since showResult() reads its "result" and "message" entries,
        // for a refusal as well as for a success.
        m_result = co_await guardedBy(this, applying);
    }
    m_applying = false;
    showResult();
}

// ---- bottom part ----

KioskViewOrderPageBottomPart::KioskViewOrderPageBottomPart(const PageContext& context, KeyboardShownFlag* keyboard,
                                                           QWidget* parent)
    : QWidget(parent), m_context(context), m_keyboard(keyboard)
{
    setObjectName(QStringLiteral("KioskViewOrderPageBottomPart"));
    setKind(this, "panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::w(50), kit::h(40), kit::w(50), kit::h(50));
    column->setSpacing(kit::h(30));
    auto* summary = new QHBoxLayout;
    m_count = kiosklook::label(this, QStringLiteral("KioskViewOrderPageTotalItem"), 34, QFont::Bold);
    summary->addWidget(m_count, 1, Qt::AlignTop);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(kit::h(10));
    auto* rowsColumn = new QVBoxLayout;
    rowsColumn->addLayout(m_rows);
    rowsColumn->addStretch(1);
    summary->addLayout(rowsColumn, 2);
    column->addLayout(summary, 1);

    m_promotion = new KioskViewOrderPagePromotionInput(context, keyboard, this);
    // Hidden until the page learns that the store takes promotion codes; see
    // setPromotionAvailable().
    m_promotion->setVisible(false);
    column->addWidget(m_promotion);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kit::w(30));
    m_back = new Button(
        kiosklook::outlinedButton(kit::w(350), kit::h(120), 36, kit::black, [this] { m_context.router->pop(); }), this);
    m_back->setObjectName(QStringLiteral("KioskViewOrderPageBack"));
    ButtonOptions checkOut;
    checkOut.height = kit::h(120);
    checkOut.fontSize = 36;
    checkOut.fontWeight = QFont::Bold;
    checkOut.color = currentTheme().secondary;
    checkOut.borderColor = currentTheme().secondary;
    // Built without an action: refresh() gives it one as soon as the order has lines.
    m_checkOut = new Button(checkOut, this);
    m_checkOut->setObjectName(QStringLiteral("KioskViewOrderPageCheckOut"));
    buttons->addWidget(m_back);
    buttons->addWidget(m_checkOut, 1);
    column->addLayout(buttons);

    // The keyboard band: a fifth of the screen, its keys typing into the promotion code.
    m_keyboardBand = new QWidget(this);
    m_keyboardBand->setObjectName(QStringLiteral("KioskViewOrderPageKeyboard"));
    m_keyboardBand->setAutoFillBackground(true);
    fillBackground(m_keyboardBand, kit::grey200);
    // Unscaled the band is 1920 / 5 = 384 high, and the keys take 0.8 of that, rounded to 307.
    const int band = kit::h(1920) / 5;
    m_keyboardBand->setFixedHeight(band);
    auto* bandLayout = new QVBoxLayout(m_keyboardBand);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    VirtualKeyboardOptions keys;
    keys.type = VirtualKeyboardType::Alphanumeric;
    keys.height = qRound(band * 0.8);
    keys.textColor = currentTheme().textSelection;
    keys.fontSize = 30;
    auto* target = new VirtualKeyboardTarget(m_promotion->field(), m_keyboardBand);
    bandLayout->addWidget(new VirtualKeyboard(target, keys, m_promotion->field(), m_keyboardBand), 0, Qt::AlignVCenter);
    m_keyboardBand->setVisible(false);
    column->addWidget(m_keyboardBand);
    if (m_keyboard) connect(m_keyboard, &KeyboardShownFlag::changed, this, [this] { layOutHeight(); });
    layOutHeight();
    // Comes last because it reaches refresh(), which needs the labels, the rows layout and the
    // check-out button to exist. m_order is still the default order at this point.
    retranslate();
}

void KioskViewOrderPageBottomPart::setPromotionAvailable(bool available)
{
    m_promotionAvailable = available;
    // Only shows or hides the input. refresh() skips the input while it is unavailable, so a
    // caller that turns it on has to refresh afterwards to bring in a code already on the order.
    m_promotion->setVisible(available);
    layOutHeight();
}

void KioskViewOrderPageBottomPart::layOutHeight()
{
    const bool keyboard = m_keyboard && m_keyboard->isOn();
    m_keyboardBand->setVisible(keyboard);
    // The part has a fixed height and the list above it gets what is left. Unscaled it is 800, or
    // 1100 with the promotion input, and the open keyboard adds 384, up to 1484.
    setFixedHeight(kit::h(m_promotionAvailable ? 1100 : 800) + (keyboard ? m_keyboardBand->height() : 0));
}

void KioskViewOrderPageBottomPart::retranslate()
{
    m_promotion->retranslate();
    m_back->setLabel(translated("kiosk.back"));
    m_checkOut->setLabel(translated("kiosk.viewOrder.checkOut"));
    refresh(m_order);
}

void KioskViewOrderPageBottomPart::refresh(const Order& order)
{
    // Kept so that retranslate() can fill the texts again without a new order arriving.
    m_order = order;
    if (m_promotionAvailable) m_promotion->refresh(order);
    m_count->setText(Translator::tr(QStringLiteral("kiosk.viewOrder.totalItem"))
                         .replace(QStringLiteral("{count}"), QString::number(kioskcheckout::itemCount(order))));
    // takeAt() hands each item over to the caller. The labels are children of this widget and not
    // of the layouts, so they are deleted one by one; deleting the line's layout alone would leave
    // them on the screen.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (item->layout()) {
            while (QLayoutItem* inner = item->layout()->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item;
    }
    const QColor error = kit::red;
    for (const auto& row : kioskcheckout::summaryRows(order)) {
        auto* line = new QHBoxLayout;
        const double size = row.total ? 40 : 28;
        const int weight = row.total ? QFont::Bold : 400;
        const QColor colour = row.error ? error : kit::black87;
        auto* label = kiosklook::label(this, QStringLiteral("KioskViewOrderPageSummaryLabel"), size, weight, colour,
                                       Qt::AlignRight | Qt::AlignVCenter);
        // Some labels are translation keys and others are finished texts, which are shown as they
        // come.
        label->setText(row.labelIsKey ? Translator::tr(row.label) : row.label);
        auto* amount = kiosklook::label(this, QStringLiteral("KioskViewOrderPageSummaryAmount"), size, weight, colour,
                                        Qt::AlignRight | Qt::AlignVCenter);
        amount->setText(row.amount);
        // The common least width lines up the labels on the left of the amounts as long as no
        // amount is wider.
        amount->setMinimumWidth(kit::w(220));
        line->addWidget(label, 1);
        line->addWidget(amount);
        m_rows->addLayout(line);
    }
    // An order without lines gets an empty action, so a tap on the button has no check-out to
    // start.
    m_checkOut->setAction(kioskcheckout::hasLines(order) ? std::function<void()>([this] { _checkOutClick(); })
                                                         : std::function<void()>{});
}

void KioskViewOrderPageBottomPart::_checkOutClick()
{
    // Each tap restarts the wait, so a quick series of taps starts one check-out, after the last
    // of them.
    if (m_debounce) m_debounce->cancel();
    m_debounce = uiClock()->start("checkout", kCheckoutDebounceMs, false, [this] {
        m_debounce.reset();
        // Tested when the wait is over and not at the tap, since an earlier check-out may have
        // begun or ended in between.
        if (m_checking) return;
        runFor(this, checkOut(), {}, {}, {.what = QStringLiteral("kiosk check out")});
    });
}

QCoro::Task<> KioskViewOrderPageBottomPart::checkOut()
{
    m_checking = true;
    // One copy is taken before the wait; the analytics event, the choice of route and the payment
    // all use it, even if the service's order changes during the check.
    const Order order = m_context.container->notifier(orderServiceProvider)->state();
    auto checking = kioskcheckout::checkHeldOrder(*m_context.container);
    const std::optional<OrderInvalidResponse> answer = co_await guardedBy(this, checking);
    // Cleared before the toast, so that a guest whose order was turned down can correct it and
    // check out again.
    m_checking = false;
    if (const auto toast = kioskcheckout::checkoutToast(answer)) {
        if (m_context.overlays) m_context.overlays->showMessage(*toast, ToastPosition::Center, kToastMs);
        co_return;
    }
    FirebaseAnalyticsUtils::logBeginCheckout(order);
    const auto data = storeDataOf(*m_context.container);
    // Missing store data gives default settings, and unset values read as false below: no table
    // tracker and no cash.
    const SelfOrderSetting setting = data && data->selfOrderSetting ? *data->selfOrderSetting : SelfOrderSetting{};
    if (kioskcheckout::checkoutRoute(order.orderType, setting.tableTrackerMode.value_or(false),
                                     setting.acceptCashPmt.value_or(false),
                                     LocalStorage::acceptCreditCardPayment()) == kioskcheckout::Next::TrackingNumber) {
        m_context.router->push(QStringLiteral("/tracking-number"));
        co_return;
    }
    // Set again for the second wait, so that another tap cannot start a second check-out while the
    // payment route is being worked out.
    m_checking = true;
    auto routing = kioskcheckoutui::routeToPayment(m_context, order);
    co_await guardedBy(this, routing);
    m_checking = false;
}

// ---- page ----

KioskViewOrderPage::KioskViewOrderPage(const PageContext& context)
    : Page(context), m_keyboard(std::make_unique<KeyboardShownFlag>(false))
{
    setObjectName(QStringLiteral("KioskViewOrderPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TopAd(storeData().get(), this));
    m_heading = kiosklook::label(this, QStringLiteral("KioskViewOrderPageHeading"), 56, QFont::Bold, theme().primary,
                                 Qt::AlignCenter);
    // Spacing of the column, not the label's margins: the window's style sheet resets a label's
    // margins when it polishes it, and the heading then stood against the top edge.
    column->addSpacing(h(30));
    column->addWidget(m_heading);
    column->addSpacing(h(30));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("KioskViewOrderPageDetailList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(scroll->verticalScrollBar());
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("KioskViewOrderPageDetailListBody"));
    m_list = new QVBoxLayout(body);
    m_list->setContentsMargins(w(40), 0, w(40), h(20));
    m_list->setSpacing(h(20));
    // The stretch stays the last item: rows are inserted before it, so a short cart keeps to the
    // top of the list.
    m_list->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // The bottom part and the promotion input only borrow the flag; the page owns it.
    m_bottom = new KioskViewOrderPageBottomPart(context, m_keyboard.get(), this);
    column->addWidget(m_bottom);
    // The rows are drawn once the page is set up (retranslate), not here as well.
    watch(orderServiceProvider, [this](const Order& order) { refresh(order); });
    // Runs in the background: the page is usable at once, and the promotion input appears when a
    // positive answer comes.
    run([this] { return checkIsPromoCodeAvailable(); }, {}, {},
        {.what = QStringLiteral("kiosk promotion availability")});
}

KioskViewOrderPage::~KioskViewOrderPage() = default;

QCoro::Task<> KioskViewOrderPage::checkIsPromoCodeAvailable()
{
    auto checking = PromotionCodeAvailable::check(LocalStorage::companyId(), LocalStorage::branchId());
    const bool available = co_await guarded(checking);
    m_bottom->setPromotionAvailable(available);
    // The refreshes before this one passed over the hidden input, so it needs the present order
    // now to show a code that is already applied.
    m_bottom->refresh(container().notifier(orderServiceProvider)->state());
}

void KioskViewOrderPage::retranslate()
{
    m_heading->setText(text(QStringLiteral("kiosk.viewOrder.reviewOrder")));
    setTextColour(m_heading, theme().primary);
    m_bottom->retranslate();
    // The rows take their texts when they are built, so a change of language replaces them all.
    refresh(container().notifier(orderServiceProvider)->state());
}

void KioskViewOrderPage::refresh(const Order& order)
{
    // Deleted later and not at once, because an order change may arrive while a handler of one of
    // these rows is still running.
    for (auto* row : m_details) row->deleteLater();
    m_details.clear();
    const bool comments = displayCommentButton(container());
    const auto lines = kioskcheckout::cartLines(order);
    for (int i = 0; i < lines.size(); ++i) {
        auto* row = new KioskViewOrderPageDetail(context(), lines[i], comments);
        // The old rows remain in the layout until the event loop deletes them. Inserting at i puts
        // the new ones ahead of them in cart order, where appending would place them after the
        // stretch.
        m_list->insertWidget(i, row);
        m_details << row;
    }
    m_bottom->refresh(order);
}
