#include "ui/general/portrait_kiosk/pages/view_order_page/kiosk_view_order_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
#include "services/kiosk/kiosk_checkout.h"
#include "services/orvo/image_utils.h"
#include "services/http/api_service/promotion_api/promotion_code_available.h"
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
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shared_widgets/virtual_keyboard.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

namespace {

constexpr int kGlyphMinus = 62238;
constexpr int kGlyphPlus = 62228;
constexpr int kGlyphComment = 62381;
constexpr int kGlyphDelete = 62138;
constexpr int kToastMs = 2000;

int sw(double v) { return qRound(ScreenScaling::w(v)); }
int sh(double v) { return qRound(ScreenScaling::h(v)); }

QString translated(const char* key) { return Translator::tr(QString::fromLatin1(key)); }

// A picture by address, shown whole in its box; drawn again once it has arrived.
class CartPicture : public QWidget {
public:
    CartPicture(QString url, QWidget* parent) : QWidget(parent), m_url(std::move(url)) {}
    QString url() const { return m_url; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_url.isEmpty()) return;
        const QPixmap picture = networkpicture::pictureFor(m_url, this);
        if (picture.isNull()) return;
        QPainter p(this);
        const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), picture);
    }

private:
    QString m_url;
};

QLabel* glyph(int codePoint, int size, const QColor& colour)
{
    auto* icon = new QLabel;
    icon->setPixmap(icons::korGlyph(codePoint, size, colour));
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

Button* iconButton(const QString& name, int codePoint, const QColor& background, const QColor& colour, int side,
                   std::function<void()> action, QWidget* parent)
{
    ButtonOptions o;
    o.width = side;
    o.height = side;
    o.color = background;
    o.borderColor = background;
    o.radius = 10;
    o.child = glyph(codePoint, qRound(side * 0.6), colour);
    o.action = std::move(action);
    auto* button = new Button(o, parent);
    button->setObjectName(name);
    return button;
}

bool displayCommentButton()
{
    const auto data = currentStoreData();
    if (!data || !data->selfOrderSetting) return true;
    return data->selfOrderSetting->displayCommentButton.value_or(true);
}

}  // namespace

// ---- one line ----

KioskViewOrderPageDetail::KioskViewOrderPageDetail(const PageContext& context, OrderDetail line, bool commentButton,
                                                   QWidget* parent)
    : QWidget(parent), m_context(context), m_line(std::move(line))
{
    setObjectName(QStringLiteral("KioskViewOrderPageDetail-") + m_line.id.value_or(QString()));
    
    const AppTheme& theme = currentTheme();
    const auto store = currentStoreSnapshot();
    const int language = context.container->read(languageCodeProvider);
    const kioskcheckout::CartLineText texts =
        store ? kioskcheckout::cartLine(m_line, *store, language) : kioskcheckout::CartLineText{};

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(sw(16), sh(16), sw(16), sh(16));
    row->setSpacing(sw(12));

    QString url = DataImageUtils::getMenuItemImageUrl(m_line.menuItemID);
    if (url.isEmpty()) url = LocalStorage::logoUrl();
    auto* picture = new CartPicture(url, this);
    picture->setObjectName(QStringLiteral("KioskViewOrderPageDetailPicture"));
    picture->setFixedSize(sw(120), sw(120));
    row->addWidget(picture, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(sh(4));
    auto* name = kiosklook::label(this, QStringLiteral("KioskViewOrderPageDetailName"), 30, QFont::Bold);
    name->setWordWrap(true);
    name->setText(texts.name);
    column->addWidget(name);
    for (const QString& promotion : texts.promotions) {
        auto* promo = kiosklook::label(this, QStringLiteral("KioskViewOrderPageDetailPromotion"), 22, 400, kit::red);
        promo->setText(promotion);
        column->addWidget(promo);
    }
    auto addWrapped = [&](const QString& name, const QString& text, int lines) {
        auto* label = kiosklook::label(this, name, 22, 400, kit::black54);
        label->setWordWrap(true);
        label->setText(text);
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines);
        column->addWidget(label);
    };
    if (!texts.modifiers.isEmpty()) addWrapped(QStringLiteral("KioskViewOrderPageDetailModifiers"), texts.modifiers, 3);
    for (const QString& combo : texts.combo) addWrapped(QStringLiteral("KioskViewOrderPageDetailCombo"), combo, 4);
    auto* note = kiosklook::label(this, QStringLiteral("KioskViewOrderPageDetailNote"), 22, 400, kit::red);
    note->setText(texts.note);
    column->addWidget(note);
    column->addStretch(1);
    row->addLayout(column, 1);

    const int control = sw(58);
    auto* minus = iconButton(QStringLiteral("KioskViewOrderPageDetailMinus"), kGlyphMinus, kit::grey300, kit::black87,
                             control, m_line.quantity > 1 ? std::function<void()>([this] { _reduceQty(); }) : nullptr, this);
    auto* quantity = kiosklook::label(this, QStringLiteral("KioskViewOrderPageDetailQuantity"), 30, QFont::Bold,
                                      kit::black87, Qt::AlignCenter);
    quantity->setText(QString::number(m_line.quantity));
    quantity->setFixedSize(sw(66), control);
    setKind(quantity, "outlinedBox");
    auto* plus = iconButton(QStringLiteral("KioskViewOrderPageDetailPlus"), kGlyphPlus, theme.secondary, kit::white, control,
                            [this] { _addQty(); }, this);
    row->addWidget(minus, 0, Qt::AlignVCenter);
    row->addWidget(quantity, 0, Qt::AlignVCenter);
    row->addWidget(plus, 0, Qt::AlignVCenter);

    ButtonOptions edit;
    edit.height = control;
    edit.fontSize = 24;
    edit.label = translated("kiosk.viewOrder.edit");
    edit.width = sw(130);
    edit.action = [this] { _editClick(); };
    auto* editButton = new Button(edit, this);
    editButton->setObjectName(QStringLiteral("KioskViewOrderPageDetailEdit"));
    row->addWidget(editButton, 0, Qt::AlignVCenter);
    if (commentButton) {
        auto* comment = iconButton(QStringLiteral("KioskViewOrderPageDetailComment"), kGlyphComment, kit::transparent,
                                   theme.primary, control, [this] { _commentClick(); }, this);
        row->addWidget(comment, 0, Qt::AlignVCenter);
    }

    auto* prices = new QVBoxLayout;
    prices->setSpacing(sh(4));
    auto* price = kiosklook::label(this, QStringLiteral("KioskViewOrderPageDetailPrice"), 26, QFont::Bold, kit::black87,
                                   Qt::AlignRight | Qt::AlignVCenter);
    price->setMinimumWidth(sw(140));
    price->setText(texts.price);
    prices->addWidget(price);
    for (const QString& amount : texts.promotionAmounts) {
        auto* off = kiosklook::label(this, QStringLiteral("KioskViewOrderPageDetailPromotionAmount"), 22, 400, kit::red,
                                     Qt::AlignRight | Qt::AlignVCenter);
        off->setText(amount);
        prices->addWidget(off);
    }
    prices->addStretch(1);
    row->addLayout(prices);
    row->addWidget(iconButton(QStringLiteral("KioskViewOrderPageDetailDelete"), kGlyphDelete, kit::transparent, kit::red,
                              control, [this] { _deleteClick(); }, this),
                   0, Qt::AlignVCenter);
}

void KioskViewOrderPageDetail::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::grey100);
    const double radius = ScreenScaling::r(16);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
}

void KioskViewOrderPageDetail::select()
{
    m_context.container->notifier(selectedOrderDetailsProvider)->setState({m_line});
}

void KioskViewOrderPageDetail::_addQty()
{
    select();
    runFor(m_context.container, m_context.container->notifier(orderServiceProvider)->setQuantity(m_line.quantity + 1), {}, {},
           {.what = QStringLiteral("kiosk cart quantity")});
}

void KioskViewOrderPageDetail::_reduceQty()
{
    if (m_line.quantity <= 1) return;
    select();
    runFor(m_context.container, m_context.container->notifier(orderServiceProvider)->setQuantity(m_line.quantity - 1), {}, {},
           {.what = QStringLiteral("kiosk cart quantity")});
}

void KioskViewOrderPageDetail::_deleteClick()
{
    auto* dialog = new KioskConfirmDialog(m_context, QStringLiteral("kiosk.viewOrder.deleteItem"));
    // The row is drawn again when the order changes: the answer is handled with the window's state.
    ProviderContainer* container = m_context.container;
    const OrderDetail line = m_line;
    auto asking = [](KioskExclusiveDialog* dialog, ProviderContainer* container, OrderDetail line) -> QCoro::Task<> {
        auto showing = showPortraitKioskExclusiveDialog(dialog);
        const std::optional<bool> answer = co_await showing;  // unguarded: touches only its arguments
        if (!answer || !*answer) co_return;
        container->notifier(selectedOrderDetailsProvider)->setState({line});
        auto deleting = container->notifier(orderServiceProvider)->deleteItem();
        co_await deleting;  // unguarded: touches only its arguments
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
    const auto store = currentStoreSnapshot();
    if (!store) return;
    MenuMenuItemPtr found;
    for (const auto& row : store->menuBookItems())
        if (row && row->menuItemId == m_line.menuItemID && row->menuId == m_line.menuID) {
            found = row;
            break;
        }
    if (!found) return;
    m_context.container->notifier(selectedMenuItemProvider)->setState(*found);
    const bool choices = found->multiPrice ||
                         (found->menuItem && (!found->menuItem->modifierGroups.isEmpty() || !found->menuItem->comboSections.isEmpty()));
    if (choices) m_context.router->push(KioskModificationsRoute(true));
}

// ---- comment dialog ----

KioskViewOrderPageDetailCommentDialog::KioskViewOrderPageDetailCommentDialog(const PageContext& context, OrderDetail line)
    : OverlayOf(context), m_line(std::move(line)), m_keyboard(std::make_unique<KeyboardShownFlag>(true))
{
    setObjectName(QStringLiteral("KioskViewOrderPageDetailCommentDialog"));
    setPlacement(Placement::Fill);
    setDismissible(false);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("KioskViewOrderPageDetailCommentCard"));
    setKind(card, "roundCard");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, h(40));
    column->setSpacing(h(30));
    m_title = kiosklook::label(card, QStringLiteral("KioskViewOrderPageDetailCommentTitle"), 40, QFont::Bold, kit::white,
                               Qt::AlignCenter);
    m_title->setAutoFillBackground(true);
    fillBackground(m_title, currentTheme().primary);
    m_title->setFixedHeight(h(110));
    column->addWidget(m_title);
    m_field = new QLineEdit(card);
    m_field->setObjectName(QStringLiteral("KioskViewOrderPageDetailCommentField"));
    m_field->setMaxLength(kMaxLength);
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
    if (watched == m_field && event->type() == QEvent::MouseButtonPress) m_keyboard->set(true);
    return OverlayOf::eventFilter(watched, event);
}

// ---- promotion input ----

KioskViewOrderPagePromotionInput::KioskViewOrderPagePromotionInput(const PageContext& context, KeyboardShownFlag* keyboard,
                                                                   QWidget* parent)
    : QWidget(parent), m_context(context), m_keyboard(keyboard)
{
    setObjectName(QStringLiteral("KioskViewOrderPagePromotionInput"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sh(10));
    m_title = kiosklook::label(this, QStringLiteral("KioskViewOrderPagePromotionTitle"), 30, QFont::Bold);
    column->addWidget(m_title);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("KioskViewOrderPagePromotionField"));
    m_field->setAttribute(Qt::WA_InputMethodEnabled, false);  // the kiosk's own keyboard only
    m_field->setFixedSize(sw(650), sh(90));
    setKind(m_field, "outlinedField");
    setTextSize(m_field, 32);
    // Codes are typed in capitals.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != text.toUpper()) m_field->setText(text.toUpper());
    });
    m_field->installEventFilter(this);
    row->addWidget(m_field);
    ButtonOptions button;
    button.width = sw(220);
    button.height = sh(90);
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
    if (code.isEmpty()) return;
    if (m_field->text() != code) m_field->setText(code);
    m_result = {{QStringLiteral("result"), true}, {QStringLiteral("message"), QStringLiteral("Promotion code applied")}};
    showResult();
}

void KioskViewOrderPagePromotionInput::showResult()
{
    const bool applied = m_result.value(QStringLiteral("result")).toBool();
    m_button->setLabel(translated(applied ? "kiosk.viewOrder.remove" : "kiosk.viewOrder.apply"));
    m_message->setText(m_result.value(QStringLiteral("message")).toString());
    setTextColour(m_message, applied ? currentTheme().primary : kit::red);
}

bool KioskViewOrderPagePromotionInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::MouseButtonPress && m_keyboard) m_keyboard->set(!m_keyboard->isOn());
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Focus that moves to a key comes straight back; only a field left alone closes it.
            if (m_closeKeyboard) m_closeKeyboard->cancel();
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
    m_field->setFocus(Qt::OtherFocusReason);
    if (m_applying) return;
    runFor(this, apply(), {}, {}, {.what = QStringLiteral("kiosk promotion code")});
}

QCoro::Task<> KioskViewOrderPagePromotionInput::apply()
{
    m_applying = true;
    auto promotions = m_context.container->notifier(promotionServiceProvider);
    if (m_result.value(QStringLiteral("result")).toBool()) {
        auto removing = promotions->removePromoCode();
        const bool removed = co_await guardedBy(this, removing);
        if (removed) {
            m_field->clear();
            m_result.clear();
        }
    } else {
        auto applying = promotions->setPromoCode(m_field->text());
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
    column->setContentsMargins(sw(50), sh(40), sw(50), sh(50));
    column->setSpacing(sh(30));
    auto* summary = new QHBoxLayout;
    m_count = kiosklook::label(this, QStringLiteral("KioskViewOrderPageTotalItem"), 34, QFont::Bold);
    summary->addWidget(m_count, 1, Qt::AlignTop);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(sh(10));
    auto* rowsColumn = new QVBoxLayout;
    rowsColumn->addLayout(m_rows);
    rowsColumn->addStretch(1);
    summary->addLayout(rowsColumn, 2);
    column->addLayout(summary, 1);

    m_promotion = new KioskViewOrderPagePromotionInput(context, keyboard, this);
    m_promotion->setVisible(false);
    column->addWidget(m_promotion);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(sw(30));
    m_back = new Button(kiosklook::outlinedButton(sw(350), sh(120), 36, kit::black, [this] { m_context.router->pop(); }), this);
    m_back->setObjectName(QStringLiteral("KioskViewOrderPageBack"));
    ButtonOptions checkOut;
    checkOut.height = sh(120);
    checkOut.fontSize = 36;
    checkOut.fontWeight = QFont::Bold;
    checkOut.color = currentTheme().secondary;
    checkOut.borderColor = currentTheme().secondary;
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
    const int band = sh(1920) / 5;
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
    retranslate();
}

void KioskViewOrderPageBottomPart::setPromotionAvailable(bool available)
{
    m_promotionAvailable = available;
    m_promotion->setVisible(available);
    layOutHeight();
}

void KioskViewOrderPageBottomPart::layOutHeight()
{
    const bool keyboard = m_keyboard && m_keyboard->isOn();
    m_keyboardBand->setVisible(keyboard);
    setFixedHeight(sh(m_promotionAvailable ? 1100 : 800) + (keyboard ? m_keyboardBand->height() : 0));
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
    m_order = order;
    if (m_promotionAvailable) m_promotion->refresh(order);
    m_count->setText(Translator::tr(QStringLiteral("kiosk.viewOrder.totalItem"))
                         .replace(QStringLiteral("{count}"), QString::number(kioskcheckout::itemCount(order))));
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
        label->setText(row.labelIsKey ? Translator::tr(row.label) : row.label);
        auto* amount = kiosklook::label(this, QStringLiteral("KioskViewOrderPageSummaryAmount"), size, weight, colour,
                                        Qt::AlignRight | Qt::AlignVCenter);
        amount->setText(row.amount);
        amount->setMinimumWidth(sw(220));
        line->addWidget(label, 1);
        line->addWidget(amount);
        m_rows->addLayout(line);
    }
    m_checkOut->setAction(kioskcheckout::hasLines(order) ? std::function<void()>([this] { _checkOutClick(); })
                                                         : std::function<void()>{});
}

void KioskViewOrderPageBottomPart::_checkOutClick()
{
    if (m_debounce) m_debounce->cancel();
    m_debounce = uiClock()->start("checkout", kCheckoutDebounceMs, false, [this] {
        m_debounce.reset();
        if (m_checking) return;
        runFor(this, checkOut(), {}, {}, {.what = QStringLiteral("kiosk check out")});
    });
}

QCoro::Task<> KioskViewOrderPageBottomPart::checkOut()
{
    m_checking = true;
    const Order order = m_context.container->notifier(orderServiceProvider)->state();
    auto checking = kioskcheckout::checkHeldOrder(*m_context.container);
    const std::optional<OrderInvalidResponse> answer = co_await guardedBy(this, checking);
    m_checking = false;
    if (const auto toast = kioskcheckout::checkoutToast(answer)) {
        if (m_context.overlays) m_context.overlays->showMessage(*toast, ToastPosition::Center, kToastMs);
        co_return;
    }
    FirebaseAnalyticsUtils::logBeginCheckout(order);
    const auto data = currentStoreData();
    const SelfOrderSetting setting = data && data->selfOrderSetting ? *data->selfOrderSetting : SelfOrderSetting{};
    if (kioskcheckout::checkoutRoute(order.orderType, setting.tableTrackerMode.value_or(false),
                                     setting.acceptCashPmt.value_or(false),
                                     LocalStorage::acceptCreditCardPayment()) == kioskcheckout::Next::TrackingNumber) {
        m_context.router->push(QStringLiteral("/tracking-number"));
        co_return;
    }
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
    m_heading->setContentsMargins(0, h(30), 0, h(30));
    column->addWidget(m_heading);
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
    m_list->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    m_bottom = new KioskViewOrderPageBottomPart(context, m_keyboard.get(), this);
    column->addWidget(m_bottom);
    refresh(watch(orderServiceProvider, [this](const Order& order) { refresh(order); }));
    run([this] { return checkIsPromoCodeAvailable(); }, {}, {}, {.what = QStringLiteral("kiosk promotion availability")});
}

KioskViewOrderPage::~KioskViewOrderPage() = default;

QCoro::Task<> KioskViewOrderPage::checkIsPromoCodeAvailable()
{
    auto checking = PromotionCodeAvailable::check(LocalStorage::companyId(), LocalStorage::branchId());
    const bool available = co_await guarded(checking);
    m_bottom->setPromotionAvailable(available);
    m_bottom->refresh(container().notifier(orderServiceProvider)->state());
}

void KioskViewOrderPage::retranslate()
{
    m_heading->setText(text(QStringLiteral("kiosk.viewOrder.reviewOrder")));
    setTextColour(m_heading, theme().primary);
    m_bottom->retranslate();
    refresh(container().notifier(orderServiceProvider)->state());
}

void KioskViewOrderPage::refresh(const Order& order)
{
    for (auto* row : m_details) row->deleteLater();
    m_details.clear();
    const bool comments = displayCommentButton();
    const auto lines = kioskcheckout::cartLines(order);
    for (int i = 0; i < lines.size(); ++i) {
        auto* row = new KioskViewOrderPageDetail(context(), lines[i], comments);
        m_list->insertWidget(i, row);
        m_details << row;
    }
    m_bottom->refresh(order);
}
