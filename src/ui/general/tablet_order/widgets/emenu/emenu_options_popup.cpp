/*
 * Builds the popup where a guest sets an item's options and adds it to the order, or edits a line
 * already ordered, and the small note editor that opens from it. The popup holds one session,
 * which gives it the option pages, the step model and the request being composed; the option
 * slides and the footer read from that same session. Changes flow one way: a slide, a step button
 * or the note editor alters the session or the shared request, and syncAll() then redraws price,
 * slides and footer from the result. Adding runs from onNext() through onAdd() and proceedToAdd()
 * to send(), which answers true after the order call has gone through. Closing any other way
 * counts as not added.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_options_popup.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>

#include "hooks/keyboard_visible.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/device_mode_providers.h"
#include "providers/order_detail_request.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_options_slides.h"
#include "ui/general/tablet_order/widgets/emenu/item_badges.h"
#include "ui/general/tablet_order/widgets/emenu/open_food_road.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"
#include "ui/general/tablet_order/widgets/service/call_service_dialogs.h"
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/page_context.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/network_picture.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace emenu {

namespace {

// These are design sizes, turned into real pixels by the kit scale functions where they are used.
constexpr double kWidth = 1000;
constexpr double kPictureHeight = 420;
constexpr int kCloseGlyph = 0xF2BA;  // the close cross

// The item's picture, cropped to fill its frame.
class Picture : public QWidget {
public:
    Picture(QString url, QWidget* parent) : QWidget(parent), m_url(std::move(url))
    {
        // Just the height is fixed; the width follows the column the picture sits in.
        setFixedHeight(kit::h(kPictureHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QPixmap picture = networkpicture::pictureFor(m_url, this);
        QPainter p(this);
        // The grey goes down first, so a picture that is not available leaves a plain grey frame
        // and not a hole.
        p.fillRect(rect(), kit::grey200);
        if (picture.isNull()) return;
        // Scaling by expanding covers the whole frame, and what sticks out is cut equally on both
        // sides. In a frame of 1000 by 420, a picture of 800 by 600 scales to 1000 by 750, and
        // drawing starts (750 - 420) / 2 = 165 pixels down.
        const QPixmap scaled = picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap(0, 0, scaled, (scaled.width() - width()) / 2, (scaled.height() - height()) / 2, width(), height());
    }

private:
    QString m_url;
};

class CloseCross : public QAbstractButton {
public:
    explicit CloseCross(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        // The button is larger than its glyph to give fingers more room: 64 against 40 leaves a
        // margin of 12 design pixels around the cross.
        setFixedSize(kit::h(64), kit::h(64));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int glyph = kit::h(40);
        p.drawPixmap((width() - glyph) / 2, (height() - glyph) / 2, icons::korGlyph(kCloseGlyph, glyph, kit::black54));
    }
};

// The footer's note: the note as it stands, or a light grey placeholder.
class NoteField : public QAbstractButton {
public:
    explicit NoteField(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kit::h(64));
        QFont f = font();
        f.setPixelSize(kit::sp(22));
        setFont(f);
    }
    // Whether the placeholder shows is kept as a flag, because text() returns the shown words in
    // both cases and paintEvent() must pick the colour.
    void showNote(const QString& note, const QString& placeholder)
    {
        m_placeholder = note.isEmpty();
        setText(note.isEmpty() ? placeholder : note);
        update();
    }
    bool showsPlaceholder() const { return m_placeholder; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kit::grey300, 1));
        p.setBrush(kit::white);
        // A one-pixel pen is centred on its path, so the half-pixel inset puts the border on whole
        // pixels and keeps it inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.setPen(m_placeholder ? kit::grey500 : kit::black87);
        const QRect box = rect().adjusted(kit::w(16), 0, -kit::w(16), 0);
        p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
    }

private:
    bool m_placeholder = true;
};

// The popup's step buttons and the note editor's confirm button share this height and text size;
// the width is given in design pixels.
PrimaryColorButtonOptions footerButton(double width)
{
    PrimaryColorButtonOptions o;
    o.width = kit::w(width);
    o.height = kit::h(64);
    o.fontSize = kit::sp(24);
    return o;
}

}  // namespace

QCoro::Task<bool> showOptionsPopup(const PageContext& context, OptionsPopupArgs args)
{
    // The constructor dereferences the item without a check, so a null one has to be turned away
    // here.
    if (!args.item) co_return false;
    auto* popup = new EMenuV1OptionsPopup(context, std::move(args));
    auto asking = popup->ask();
    const std::optional<bool> added =
        co_await asking;  // unguarded: not a member; a free function; the popup is gone by then
    // No answer, as when the guest closes the popup, reads as false.
    co_return added.value_or(false);
}

// ---- EMenuV1OptionsPopup ----

EMenuV1OptionsPopup::EMenuV1OptionsPopup(const PageContext& context, OptionsPopupArgs args)
    : OverlayOf(context),
      m_args(std::move(args)),
      m_session(std::make_unique<OptionsSession>(context.container, m_args.item, m_args.edit))
{
    setObjectName(QStringLiteral("EMenuV1OptionsPopup"));
    setKind(this, "card");
    setDismissible(m_args.closeOnOutsideTap);
    // The passcode page of the open-food flow shows above the popup's page.
    setStaysWithPage(true);
    const MenuItem& item = *m_args.item;
    const auto store = context.container->read(storeSnapshotProvider);
    // The menu link gives the variant prices; it is looked up only for an open order.
    if (store && container().read(takingOrderProvider) && item.id)
        m_session->setMenuLink(store->getMenuBookItem(m_args.menuId, *item.id));
    m_session->setOnChanged([this] { syncAll(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kit::h(24));
    column->setSpacing(kit::h(16));
    if (item.imageID && item.image && item.image->imageUrl) column->addWidget(new Picture(*item.image->imageUrl, this));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(kit::w(32), item.imageID ? 0 : kit::h(24), kit::w(32), 0);
    body->setSpacing(kit::h(16));
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(kit::w(12));
    const int language = m_session->language();
    // Without a store snapshot or an item id the name stays empty.
    m_name = new QLabel(store && item.id ? ItemNameUtil::getItemName(*store, *item.id, language) : QString(), this);
    m_name->setObjectName(QStringLiteral("EMenuOptionsName"));
    // Plain text keeps characters such as < in menu data from being read as markup.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setWordWrap(true);
    setKind(m_name, "primaryText");
    setTextSize(m_name, 36, QFont::Bold);
    titleRow->addWidget(m_name, 0, Qt::AlignVCenter);
    m_tags = new QWidget(this);
    auto* tagRow = new QHBoxLayout(m_tags);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(4);
    for (auto* badge : itemtags::make(m_args.tags, currentTheme().primary, m_tags)) tagRow->addWidget(badge);
    titleRow->addWidget(m_tags, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    m_price = new QLabel(this);
    m_price->setObjectName(QStringLiteral("EMenuOptionsPrice"));
    m_price->setTextFormat(Qt::PlainText);
    setTextSize(m_price, 32, QFont::Bold);
    // An open item's price is not known here; it is asked for when the guest adds the item.
    m_price->setVisible(!item.isOpenItem);
    titleRow->addWidget(m_price, 0, Qt::AlignVCenter);
    auto* close = new CloseCross(this);
    close->setObjectName(QStringLiteral("EMenuOptionsClose"));
    connect(close, &QAbstractButton::clicked, this, [this] { finish(); });
    titleRow->addWidget(close, 0, Qt::AlignTop);
    body->addLayout(titleRow);

    if (item.description && !item.description->isEmpty()) {
        auto* description = new QLabel(*item.description, this);
        description->setObjectName(QStringLiteral("EMenuOptionsDescription"));
        description->setTextFormat(Qt::PlainText);
        description->setWordWrap(true);
        setKind(description, "mutedText");
        setTextSize(description, 24);
        body->addWidget(description);
    }

    // An item without option pages gets neither scroll area nor slides, so m_slides must be
    // checked before use.
    if (m_session->pages().count() > 0) {
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("EMenuOptionsArea"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        useSlimScrollBar(m_scroll->verticalScrollBar());
        setKind(m_scroll, "transparent");
        // The slides borrow the session through a plain pointer; the popup's member keeps it
        // alive.
        m_slides = new EMenuV1OptionsPopupOptionsSlides(m_session.get());
        setKind(m_slides, "transparent");
        m_scroll->setWidget(m_slides);
        // A fixed height keeps the popup the same size as the guest moves between short and long
        // pages.
        m_scroll->setFixedHeight(kit::h(kOptionsHeight));
        body->addWidget(m_scroll);
    }
    column->addLayout(body);

    const TabletOrderSetting setting = container().read(tabletOrderModeProvider);
    // In digital-menu mode there is no footer, and with it no way to step, write a note or add.
    // Other methods therefore check m_footer first.
    if (setting.tableSideMode() != TableSideMode::DigitalMenu) {
        auto* divider = new QWidget(this);
        divider->setFixedHeight(1);
        setKind(divider, "divider");
        column->addWidget(divider);
        m_footer = new EMenuV1OptionsPopupFooter(this, setting.allowNote);
        column->addWidget(m_footer);
    }

    // The note editor writes to this provider directly, and this watch is what brings the new note
    // into the footer.
    watch(orderDetailRequestProvider, [this](const std::optional<OrderDetailReqBody>&) { syncAll(); });
    auto* keyboard = useKeyboardVisible(this);
    connect(keyboard, &KeyboardVisibility::changed, this, [this](bool) { placeAboveKeyboard(); });
    // The price label and the footer buttons were made with empty texts; this first pass fills
    // them.
    syncAll();
}

EMenuV1OptionsPopup::~EMenuV1OptionsPopup()
{
    // Debounced work is filed under these names, so steps still waiting are dropped with the
    // popup. The names must match those in onNext() and onPrevious().
    Debouncer::cancel(QStringLiteral("onNext"));
    Debouncer::cancel(QStringLiteral("onPrevious"));
}

QSize EMenuV1OptionsPopup::sizeHint() const
{
    return sizeForWidth(kit::w(kWidth));
}

QString EMenuV1OptionsPopup::nameText() const
{
    return m_name->text();
}
QString EMenuV1OptionsPopup::priceText() const
{
    return m_args.item->isOpenItem ? QString() : m_price->text();
}

QStringList EMenuV1OptionsPopup::tagObjectNames() const
{
    QStringList out;
    for (auto* badge : m_tags->findChildren<ItemTag*>(Qt::FindDirectChildrenOnly)) out << badge->objectName();
    return out;
}

void EMenuV1OptionsPopup::retranslate()
{
    if (m_footer) m_footer->sync();
}

void EMenuV1OptionsPopup::syncAll()
{
    // Everything is read afresh from the session, so this can be called at any time after
    // construction and as often as needed. Without a request the price is blank.
    const auto request = m_session->request();
    m_price->setText(request ? MathUtils::currencyFormat(request->total) : QString());
    if (m_slides) m_slides->sync();
    if (m_footer) m_footer->sync();
}

void EMenuV1OptionsPopup::placeAboveKeyboard()
{
    // Keep clear of the on-screen keyboard: no taller than what it leaves of the window.
    const int keyboard = qRound(QGuiApplication::inputMethod()->keyboardRectangle().height());
    const QWidget* top = window();
    // In a window 1200 high a keyboard of 500 leaves the popup at most 700. If the keyboard leaves
    // less than the scaled 200, that floor wins. With no keyboard the limit is lifted again.
    setMaximumHeight(keyboard > 0 && top ? std::max(kit::h(200), top->height() - keyboard) : QWIDGETSIZE_MAX);
}

void EMenuV1OptionsPopup::onNext()
{
    auto& model = m_session->model();
    // The button only looks disabled and still reports taps, so the state is checked here too.
    if (m_sending || model.buttonDisabled()) return;
    if (model.addsNow()) {
        onAdd();
        return;
    }
    // The model is fetched again when the step runs, and a redraw follows only if the step moved.
    Debouncer::run(QStringLiteral("onNext"), 0, this, [this] {
        if (m_session->model().next()) syncAll();
    });
}

void EMenuV1OptionsPopup::onPrevious()
{
    Debouncer::run(QStringLiteral("onPrevious"), 0, this, [this] {
        // Going back has three outcomes: nothing happened, a step back, or the cancelling of a
        // choice opened for its own options. In the last case the request still holds that choice,
        // so it is taken out before the redraw; otherwise the guest would still be charged for
        // something they backed out of.
        const auto back = m_session->model().previous();
        if (back == emenuoptions::PopupModel::Back::ChoiceCancelled) {
            // The choice that opened goes again with its own options.
            if (const auto request = m_session->request())
                m_session->store(emenuoptions::withoutOpenedChoice(*request));
        }
        if (back != emenuoptions::PopupModel::Back::None) syncAll();
    });
}

void EMenuV1OptionsPopup::onNote()
{
    auto* note = new EMenuV1OptionsPopupNote(context());
    auto asking = note->ask();
    // No result is needed from the editor, since it stores the note itself.
    run(std::move(asking));
}

void EMenuV1OptionsPopup::onAdd()
{
    if (!m_args.item->isOpenItem) {
        proceedToAdd();
        return;
    }
    // The guest may take a while over the open-food questions, and the popup can be gone when the
    // callback comes, hence the guarded pointer.
    QPointer<EMenuV1OptionsPopup> self(this);
    openfood::ask(context(), *m_args.item, this, false, [self](const openfood::Given& given) {
        if (self) self->proceedToAdd({given.note, given.name, given.price});
    });
}

void EMenuV1OptionsPopup::proceedToAdd(ProceedArgs args)
{
    if (m_sending) return;
    // Set before the work starts, so a second tap during the call cannot add the item twice. It is
    // cleared on failure, or by send() when there is no request; after success the popup ends.
    m_sending = true;
    run([this, args] { return send(args); }, {},
        [self = QPointer<EMenuV1OptionsPopup>(this)](const RunFailure&) {
            // The order-server client has shown the failure; the popup stays open.
            if (self) self->m_sending = false;
        });
}

QCoro::Task<> EMenuV1OptionsPopup::send(ProceedArgs args)
{
    const auto request = m_session->request();
    if (!request) {
        m_sending = false;
        co_return;
    }
    auto taking = container().notifier(takingOrderProvider);
    // An edit replaces the existing line with the request as it stands, and the open-food values
    // in args are not used.
    if (m_args.edit) {
        auto replacing = taking->replaceOrderDetail(m_args.orderDetailId.value_or(QString()), *request);
        co_await guarded(replacing);
    } else {
        // The open-food values go on a copy, so the request being composed keeps its own. A given
        // price of 12.5 becomes the copy's priceOverride; values not given leave the line's fields
        // as they are.
        OrderDetailReqBody line = *request;
        if (args.openFoodName) line.name = args.openFoodName;
        if (args.openFoodPrice) line.priceOverride = args.openFoodPrice;
        if (args.note) line.note = args.note;
        auto creating = taking->createOrderDetail(line);
        co_await guarded(creating);
    }
    // Reached only once the order call has succeeded, so a failed one neither reports an added
    // item nor closes the popup.
    container().notifier(isMenuItemAddedProvider)->setIsMenuItemAdded();
    answer(true);
}

// ---- EMenuV1OptionsPopupFooter ----

EMenuV1OptionsPopupFooter::EMenuV1OptionsPopupFooter(EMenuV1OptionsPopup* popup, bool allowNote)
    : QWidget(popup), m_popup(popup)
{
    setObjectName(QStringLiteral("EMenuV1OptionsPopupFooter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::w(32), 0, kit::w(32), 0);
    row->setSpacing(kit::w(20));
    m_previous = new PrimaryColorButton(
        QString(), [popup] { popup->onPrevious(); }, footerButton(200), this);
    m_previous->setObjectName(QStringLiteral("EMenuOptionsPrevious"));
    row->addWidget(m_previous);
    if (allowNote) {
        auto* note = new NoteField(this);
        note->setObjectName(QStringLiteral("EMenuOptionsNote"));
        connect(note, &QAbstractButton::clicked, this, [popup] { popup->onNote(); });
        m_note = note;
        row->addWidget(note, 1);
    } else {
        row->addStretch(1);
    }
    m_next = new PrimaryColorButton(
        QString(), [popup] { popup->onNext(); }, footerButton(240), this);
    m_next->setObjectName(QStringLiteral("EMenuOptionsNext"));
    row->addWidget(m_next);
}

void EMenuV1OptionsPopupFooter::sync()
{
    const auto& model = m_popup->session().model();
    // The previous button keeps its room so the note field does not jump.
    auto keep = m_previous->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_previous->setSizePolicy(keep);
    m_previous->setText(Translator::tr(QStringLiteral("tabletOrder.menuPage.previous")));
    m_previous->setVisible(model.showsPrevious());
    m_next->setText(Translator::tr(model.buttonKey()));
    // This changes the look alone; onNext() does the refusing.
    m_next->setDisabledLook(model.buttonDisabled());
    // m_note is only ever given a NoteField, which makes the cast valid, and it has no field to
    // update when notes are not allowed.
    if (auto* note = static_cast<NoteField*>(m_note)) {
        const auto request = m_popup->session().request();
        note->showNote(request ? request->note.value_or(QString()) : QString(),
                       Translator::tr(QStringLiteral("tabletOrder.menuPage.cart.note")));
    }
}

// ---- EMenuV1OptionsPopupNote ----

EMenuV1OptionsPopupNote::EMenuV1OptionsPopupNote(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("EMenuV1OptionsPopupNote"));
    setDismissible(true);
    auto* column = cardColumn({w(40), h(32), w(40), h(32)}, h(24));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("EMenuOptionsNoteTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    setKind(m_title, "primaryText");
    setTextSize(m_title, 32, QFont::Bold);
    column->addWidget(m_title);
    const auto request = container().read(orderDetailRequestProvider);
    m_field = new QLineEdit(request ? request->note.value_or(QString()) : QString(), this);
    m_field->setObjectName(QStringLiteral("EMenuOptionsNoteField"));
    setKind(m_field, "textField");
    setTextSize(m_field, 26);
    m_field->setMinimumHeight(h(64));
    column->addWidget(m_field);
    m_buttonBox = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttonBox);
    row->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_buttonBox, 0, Qt::AlignHCenter);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { onSubmit(); });
}

QSize EMenuV1OptionsPopupNote::sizeHint() const
{
    return sizeForWidth(w(720));
}

void EMenuV1OptionsPopupNote::retranslate()
{
    m_title->setText(text(QStringLiteral("tabletOrder.menuPage.cart.note")));
    // The button takes its label when it is made, so a language change replaces it. Deleting the
    // old one also takes it out of the layout.
    delete m_confirm;
    m_confirm = new PrimaryColorButton(
        text(QStringLiteral("confirm")), [this] { onSubmit(); }, footerButton(240), m_buttonBox);
    m_confirm->setObjectName(QStringLiteral("EMenuOptionsNoteConfirm"));
    m_buttonBox->layout()->addWidget(m_confirm);
}

void EMenuV1OptionsPopupNote::showEvent(QShowEvent* event)
{
    OverlayOf::showEvent(event);
    m_field->setFocus();
}

void EMenuV1OptionsPopupNote::onSubmit()
{
    auto holder = container().notifier(orderDetailRequestProvider);
    // The request is read again at this point, so changes made since the editor opened are kept
    // and only the note is replaced. An emptied field stores an empty note, which the footer shows
    // as its placeholder. Dismissing the editor without submitting leaves the old note.
    if (auto request = container().read(orderDetailRequestProvider)) {
        request->note = m_field->text();
        holder->setState(*request);
    }
    finish();
}

}  // namespace emenu
