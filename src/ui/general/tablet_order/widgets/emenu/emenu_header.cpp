/*
 * Builds the e-menu's top bar and the call-service dialog opened from it. The header watches the
 * order, the tablet mode, the store snapshot, the member and the profile flag. An order change
 * goes to redrawValues(), which rewrites texts in place; the others go to rebuild(), which throws
 * the row away and makes it anew, since they decide which chips exist. Taps lead out through the
 * flags and callbacks in the inputs, or through the overlay host and router of the page context.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_header.h"

#include <nlohmann/json.hpp>

#include <QBoxLayout>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "providers/device_mode_providers.h"
#include "providers/taking_order.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/tablet_order/e_menu_flavor_utils.h"
#include "services/tablet_order/emenu_cart_texts.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_customer_auth.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sizes.h"
#include "ui/general/tablet_order/widgets/emenu/table_dialogs.h"
#include "ui/general/tablet_order/widgets/header/language_controls.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"
#include "ui/general/tablet_order/widgets/service/call_service_dialogs.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/page.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/shared_flag.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/log_service.h"
#include "utils/translator.h"

// The look of the stored company's edition.
static EMenuHeaderLook editionLook()
{
    // Filled by position: the assets folder, the chip colour, then the cart icon path without its
    // extension.
    return {EMenuFlavorUtils::getAssetsPath(), EMenuFlavorUtils::getHeaderButtonColorCode(),
            EMenuFlavorUtils::getCartIconPath()};
}

namespace {

const QString kImages = QStringLiteral("images/em_v1_tablet_order/");

bool rewardsEnabled(ProviderContainer& window)
{
    // Missing store data, missing self-order settings and an unset switch all count as rewards
    // being off.
    const auto data = storeDataOf(window);
    return data && data->selfOrderSetting && data->selfOrderSetting->enableRewards.value_or(false);
}

// The edition's picture when the program ships it, else the kit's icon in white; `width` wide.
QPixmap picture(const QString& file, int width, const QString& fallbackIcon)
{
    const QString relative = kImages + file;
    // Two checks, because a file can exist and still not decode; in that case the pixmap is null
    // and the tinted icon is used as well. Scaling is by width, so the height follows the
    // picture's proportions.
    if (QFile::exists(assetPath(relative))) {
        QPixmap p(assetPath(relative));
        if (!p.isNull()) return p.scaledToWidth(width, Qt::SmoothTransformation);
    }
    return icons::tinted(fallbackIcon, width, kit::white);
}

QLabel* whiteText(QWidget* parent, const char* name, double size, int weight = -1)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps Qt from reading markup into member and table names, which come from data.
    label->setTextFormat(Qt::PlainText);
    setTextSize(label, emenu::kLogicalPixel * size, weight);
    setTextColour(label, kit::white);
    return label;
}

QLabel* pictureLabel(QWidget* parent, const QPixmap& pixmap)
{
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

// The common base of the header's tap areas. The hover colour is transparent and the border width
// 0, so a chip shows just its own fill.
StackedButton::Options chipOptions(QColor colour, int gap, std::function<void()> onTap)
{
    StackedButton::Options o;
    o.direction = Qt::Horizontal;
    o.backgroundColor = colour;
    o.hoverColor = kit::transparent;
    o.borderWidth = 0;
    o.borderRadius = kit::r(16);
    o.padding = QMargins(kit::r(32), kit::r(16), kit::r(32), kit::r(16));
    o.spacing = gap;
    // A chip without an action of its own still lets its children take taps.
    o.action = onTap ? std::move(onTap) : [] {};
    return o;
}

// A tap area without a fill of its own, for the logo and the member link: the chip's options with
// the background unset and the padding removed, so the header's primary colour shows through.
StackedButton::Options plainArea(std::function<void()> onTap)
{
    StackedButton::Options o = chipOptions(kit::transparent, 0, std::move(onTap));
    o.backgroundColor.reset();
    o.padding = {};
    return o;
}

}  // namespace

// ---- EMenuV1TabletOrderMenuPageHeaderButton ----

EMenuV1TabletOrderMenuPageHeaderButton::EMenuV1TabletOrderMenuPageHeaderButton(QColor colour, int gap,
                                                                               std::function<void()> onTap,
                                                                               QWidget* parent)
    : StackedButton(chipOptions(colour, gap, std::move(onTap)), parent)
{
}

void EMenuV1TabletOrderMenuPageHeaderButton::addChild(QWidget* child, bool passTaps)
{
    // With passTaps the child goes straight into the layout and bypasses addContent(), so it
    // handles its own presses. The language dropdown needs this, as its chip has no action;
    // pictures and texts take the other branch and leave the tap to the chip.
    if (passTaps)
        contentLayout()->addWidget(child, 0, Qt::AlignCenter);
    else
        addContent(child);
}

// ---- EMenuV1TabletOrderMenuPageHeader ----

EMenuV1TabletOrderMenuPageHeader::EMenuV1TabletOrderMenuPageHeader(const PageContext& context, EMenuHeaderInputs inputs,
                                                                   QWidget* parent)
    : QWidget(parent), m_context(context), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderMenuPageHeader"));
    setFixedHeight(kit::r(emenu::kLogicalPixel * kHeight));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // The order changes with each edit, so it is kept off the rebuild path: its watcher refreshes
    // the table, guest and cart texts without replacing a widget. The watchers below can add or
    // remove chips and therefore rebuild.
    ProviderContainer& c = *m_context.container;
    c.watch(takingOrderProvider, this,
            std::function<void(const OrderPtr&)>([this](const OrderPtr&) { redrawValues(); }));
    c.watch(tabletOrderModeProvider, this,
            std::function<void(const TabletOrderSetting&)>([this](const TabletOrderSetting&) { rebuild(); }));
    c.watch(storeSnapshotProvider, this,
            std::function<void(const StoreSnapshotPtr&)>([this](const StoreSnapshotPtr&) { rebuild(); }));
    using CustomerValue = AsyncValue<std::optional<Customer>>;
    c.watch(membership::customerServiceProvider, this,
            std::function<void(const CustomerValue&)>([this](const CustomerValue&) { rebuild(); }));
    if (m_inputs.profileOpen) connect(m_inputs.profileOpen, &SharedFlag::changed, this, [this] { rebuild(); });
    // Fills the row for the first time, from the values the providers hold now.
    rebuild();
}

QSize EMenuV1TabletOrderMenuPageHeader::sizeHint() const
{
    return {QWidget::sizeHint().width(), kit::r(emenu::kLogicalPixel * kHeight)};
}

void EMenuV1TabletOrderMenuPageHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), currentTheme().primary);
}

void EMenuV1TabletOrderMenuPageHeader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Captions are translated while the chips are being made, so a new language needs a full
    // rebuild.
    if (event->type() == QEvent::LanguageChange) rebuild();
}

QWidget* EMenuV1TabletOrderMenuPageHeader::logo()
{
    const EMenuHeaderLook look = m_inputs.look ? m_inputs.look() : editionLook();
    // An edition without a folder of its own must not leave a double slash: an empty path gives
    // "images/em_v1_tablet_order/menu_header_logo.png", and a path "x" gives
    // "images/em_v1_tablet_order/x/menu_header_logo.png".
    const QString folder = look.assetsPath.isEmpty() ? QString() : look.assetsPath + QLatin1Char('/');
    auto* area = new StackedButton(plainArea([this] { runFor(this, onHome()); }), this);
    area->setObjectName(QStringLiteral("EMenuHeaderLogo"));
    area->setFixedSize(kit::r(200), kit::r(emenu::kLogicalPixel * kHeight));
    QPixmap image(assetPath(kImages + folder + QStringLiteral("menu_header_logo.png")));
    // A logo that is missing or cannot be decoded gives a null pixmap, and the home icon takes its
    // place, so the way home stays visible.
    if (image.isNull())
        image = icons::tinted(QStringLiteral("icons/home.svg"), kit::r(100), kit::white);
    else
        image = image.scaledToHeight(kit::r(100), Qt::SmoothTransformation);
    area->addContent(pictureLabel(area, image));
    return area;
}

// Makes one of three forms: nothing while the member is loading, a sign-up/login link when nobody
// is signed in or the load failed, or the member's name and level. The null result is expected by
// rebuild(), which leaves the chip out until the provider changes and triggers the next rebuild.
QWidget* EMenuV1TabletOrderMenuPageHeader::memberChip()
{
    const auto customer = m_context.container->read(membership::customerServiceProvider);
    if (customer.isLoading()) return nullptr;
    auto* chip = new StackedButton(plainArea({}), this);
    chip->setObjectName(QStringLiteral("EMenuHeaderMemberChip"));
    chip->contentLayout()->setSpacing(kit::r(12));
    // There are two layers of optional here: whether the provider has a value, and whether that
    // value holds a customer. Both empty cases, and an error, collapse into "nobody signed in".
    const std::optional<Customer> who = customer.hasError() ? std::nullopt : customer.value().value_or(std::nullopt);
    if (!who) {
        m_member = whiteText(chip, "EMenuHeaderMemberText", 16, QFont::Bold);
        m_member->setText(Translator::tr(QStringLiteral("tabletOrder.menuPage.signUpLogin")));
        chip->addContent(m_member);
        // A failed load shows the link without its action.
        if (customer.hasError())
            chip->setEnabled(false);
        else
            connect(chip, &QAbstractButton::clicked, this, [this] {
                if (m_inputs.onAuth) m_inputs.onAuth();
            });
        return chip;
    }
    m_member = whiteText(chip, "EMenuHeaderMemberText", 18, QFont::Bold);
    QString level;
    // The level stays empty without a membership or reward level. First name "Ann" with level
    // "Gold" reads "Ann  ★ Gold"; without a level the text ends after the star.
    if (who->customerMembership && who->customerMembership->rewardLv) level = who->customerMembership->rewardLv->name;
    m_member->setText(who->fName + QStringLiteral("  ★ ") + level);
    chip->addContent(m_member);
    // The arrow is chosen once, when the chip is made; the watch on profileOpen rebuilds the
    // header so that it follows the flag.
    const bool open = m_inputs.profileOpen && m_inputs.profileOpen->isOn();
    chip->addContent(pictureLabel(chip, icons::tinted(open ? QStringLiteral("icons/arrow_drop_down.svg")
                                                           : QStringLiteral("icons/chevron_right.svg"),
                                                      kit::r(open ? 48 : 32), kit::white)));
    // Sets the flag instead of toggling it, so a tap while the profile is open leaves it open.
    connect(chip, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.profileOpen) m_inputs.profileOpen->set(true);
    });
    return chip;
}

// Replaces the whole row from the current provider values. Parts are added from left to right, and
// a chip that does not apply is not created, so its pointer stays null; redrawValues() and the
// accessors below rely on that.
void EMenuV1TabletOrderMenuPageHeader::rebuild()
{
    // A rebuild can start inside a tap on one of these parts: the member chip sets profileOpen,
    // whose change signal leads here. Deleting the chip at once would pull it from under its own
    // click handler, so deletion waits for the event loop, and hiding keeps the old part off the
    // screen until then.
    for (QWidget* part : m_parts) {
        part->hide();
        part->deleteLater();
    }
    m_parts.clear();
    while (m_row->count() > 0) delete m_row->takeAt(0);
    // Cleared before anything is added, because the labels and chips they point to are about to be
    // deleted and may have no successor in the new mode.
    m_member = m_table = m_guests = m_cartCount = nullptr;
    m_memberChip = m_tableChip = m_callService = m_cart = nullptr;

    const TabletOrderSetting setting = m_context.container->read(tabletOrderModeProvider);
    const EMenuHeaderLook look = m_inputs.look ? m_inputs.look() : editionLook();
    // fromRgba() keeps the alpha byte of the colour code, which building a QColor from a plain
    // QRgb would ignore.
    const QColor chipColour = QColor::fromRgba(look.headerButtonColor);
    const bool digital = setting.tableSideMode() == TableSideMode::DigitalMenu;
    // Each part is also recorded in m_parts, the list the next rebuild clears; a widget put into
    // the row without it would stay behind. Spacers need no entry, as they go with the layout
    // items.
    auto add = [this](QWidget* part) {
        m_row->addWidget(part, 0, Qt::AlignVCenter);
        m_parts << part;
    };

    add(logo());
    if (rewardsEnabled(*m_context.container)) {
        m_memberChip = memberChip();
        if (m_memberChip) add(m_memberChip);
    }
    // Takes up the free width, so the logo and member chip sit on the left and all later chips on
    // the right.
    m_row->addStretch(1);

    // The empty action becomes a no-op in chipOptions(); the dropdown inside, added with passTaps,
    // does the work.
    auto* language = new EMenuV1TabletOrderMenuPageHeaderButton(chipColour, kit::r(4), {}, this);
    language->setObjectName(QStringLiteral("EMenuHeaderLanguage"));
    language->addChild(pictureLabel(
        language, picture(QStringLiteral("language.png"), kit::r(48), QStringLiteral("icons/language.svg"))));
    auto* dropdown = new LanguageDropdown(36, kit::white, kit::white, language);
    dropdown->setObjectName(QStringLiteral("EMenuHeaderLanguageDropdown"));
    language->addChild(dropdown, true);
    add(language);

    // A digital menu is for looking and not for ordering, so the table, call-service and cart
    // chips are all left out in that mode.
    if (!digital) {
        auto* table = new EMenuV1TabletOrderMenuPageHeaderButton(
            chipColour, 0, [this] { onChangeTableParam(); }, this);
        table->setObjectName(QStringLiteral("EMenuHeaderTable"));
        m_table = whiteText(table, "EMenuHeaderTableText", 18);
        table->addChild(m_table);
        table->contentLayout()->addSpacing(kit::r(16));
        table->addChild(pictureLabel(table, icons::korGlyph(icons::kGuestsGlyph, kit::r(44), kit::white)));
        table->contentLayout()->addSpacing(kit::r(8));
        m_guests = whiteText(table, "EMenuHeaderGuests", 18);
        table->addChild(m_guests);
        m_row->addSpacing(kit::r(48));
        add(table);
        m_tableChip = table;
    }
    // In StaffOrder mode this chip appears just when password protection is on. The other modes
    // show it whatever that setting is, except DigitalMenu, which the first test rules out.
    if (!digital && (setting.tableSideMode() != TableSideMode::StaffOrder || setting.passwordProtection)) {
        auto* call = new EMenuV1TabletOrderMenuPageHeaderButton(
            chipColour, kit::r(12), [this] { onCallService(); }, this);
        call->setObjectName(QStringLiteral("EMenuHeaderCallService"));
        call->addChild(pictureLabel(call, icons::tinted(QStringLiteral("icons/waiter.svg"), kit::r(44), kit::white)));
        auto* label = whiteText(call, "EMenuHeaderCallServiceText", 18);
        label->setText(Translator::tr(QStringLiteral("kiosk.callService")));
        call->addChild(label);
        m_row->addSpacing(kit::r(48));
        add(call);
        m_callService = call;
    }
    if (!digital) {
        auto* cart = new EMenuV1TabletOrderMenuPageHeaderButton(
            chipColour, kit::r(12),
            [this] {
                // The chip flips the shared flag and does nothing else, so whoever shows the cart
                // has to follow that flag. Without a flag the tap has no effect.
                if (m_inputs.cartOpen) m_inputs.cartOpen->toggle();
            },
            this);
        cart->setObjectName(QStringLiteral("EMenuHeaderCart"));
        cart->addChild(pictureLabel(cart, picture(look.cartIconPath + QStringLiteral(".png"), kit::r(44),
                                                  QStringLiteral("icons/shopping-cart.svg"))));
        m_cartCount = new QLabel(cart);
        m_cartCount->setObjectName(QStringLiteral("EMenuHeaderCartCount"));
        m_cartCount->setAlignment(Qt::AlignCenter);
        m_cartCount->setFixedSize(kit::r(44), kit::r(44));
        setKind(m_cartCount, "emenuCountDisc");
        setTextSize(m_cartCount, 28, QFont::Bold);
        cart->addChild(m_cartCount);
        m_row->addSpacing(kit::r(48));
        add(cart);
        m_cart = cart;
    }
    m_row->addSpacing(kit::r(96));
    // The new table, guest and count labels are still empty; this fills them from the current
    // order, so it must follow their creation.
    redrawValues();
}

// Runs on each order change and at the end of each rebuild. Every label is tested first, because a
// digital menu has none of them. Without an order the table caption ends after " #: " and the
// guest text is empty.
void EMenuV1TabletOrderMenuPageHeader::redrawValues()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (m_table)
        m_table->setText(Translator::tr(QStringLiteral("tabletOrder.menuPage.table")) + QStringLiteral(" #: ") +
                         (order ? order->tableName.value_or(QString()) : QString()));
    if (m_guests) m_guests->setText(order ? QString::number(order->numOfGuest) : QString());
    if (m_cartCount) {
        // The disc shows a positive number or disappears: with 3 pending it reads "3", with 0 it
        // is emptied and hidden, so no bare disc is left beside the cart.
        const int pending = emenucart::pendingQuantity(order.get());
        m_cartCount->setText(pending > 0 ? QString::number(pending) : QString());
        m_cartCount->setVisible(pending > 0);
    }
}

bool EMenuV1TabletOrderMenuPageHeader::showsMemberChip() const
{
    // False when rewards are off and also while the member is still loading.
    return m_memberChip != nullptr;
}
bool EMenuV1TabletOrderMenuPageHeader::showsTableChip() const
{
    return m_tableChip != nullptr;
}
bool EMenuV1TabletOrderMenuPageHeader::showsCallService() const
{
    return m_callService != nullptr;
}
bool EMenuV1TabletOrderMenuPageHeader::showsCart() const
{
    return m_cart != nullptr;
}
QString EMenuV1TabletOrderMenuPageHeader::memberText() const
{
    return m_member ? m_member->text() : QString();
}
QString EMenuV1TabletOrderMenuPageHeader::tableText() const
{
    return m_table ? m_table->text() : QString();
}
QString EMenuV1TabletOrderMenuPageHeader::guestText() const
{
    return m_guests ? m_guests->text() : QString();
}
QString EMenuV1TabletOrderMenuPageHeader::cartCountText() const
{
    return m_cartCount ? m_cartCount->text() : QString();
}

QCoro::Task<> EMenuV1TabletOrderMenuPageHeader::onHome()
{
    // Taken before the await, so the jump home at the end does not have to read a member of the
    // header.
    Router* router = m_context.router;
    auto releasing = m_context.container->notifier(takingOrderProvider)->unsubscribeFromOrder();
    try {
        // An unsuccessful release and a std::exception are logged and go no further, so neither
        // keeps the guest from reaching the home page.
        const bool released = co_await guardedBy(this, releasing);
        if (!released) LogService::info(QStringLiteral("e-menu home: the order was not released"));
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("e-menu home: releasing the order failed: ") + QString::fromUtf8(e.what()));
    }
    // Home whether the release worked or not.
    router->replaceAll(QStringLiteral("/em-v1-home"));
}

void EMenuV1TabletOrderMenuPageHeader::onChangeTableParam()
{
    if (m_context.overlays) m_context.overlays->open(new TableParamDialog(m_context, m_context));
}

void EMenuV1TabletOrderMenuPageHeader::onCallService()
{
    // The dialog is made just when there is an overlay host to open it; without one the tap does
    // nothing.
    if (m_context.overlays) m_context.overlays->open(new EMenuV1TabletOrderCallService(m_context));
}

// ---- EMenuV1TabletOrderCallService ----

const QStringList& EMenuV1TabletOrderCallService::keys()
{
    // The order matters: the buttons are created and captioned by index, and submitOnClicked()
    // tells check-out and water apart by positions 0 and 1. A new entry in front or between them
    // would change what the buttons send.
    static const QStringList k{QStringLiteral("kiosk.checkOut"), QStringLiteral("kiosk.addMoreWater"),
                               QStringLiteral("tabletOrder.menuPage.callService.callServer")};
    return k;
}

// Builds the dialog without captions. The title and choices get their texts in retranslate(),
// which also makes the cancel button.
EMenuV1TabletOrderCallService::EMenuV1TabletOrderCallService(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderCallService"));
    setKind(this, "emenuDialog");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::r(60), kit::r(60), kit::r(60), kit::r(60));
    column->setSpacing(kit::r(40));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("EMenuCallServiceTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    setTextSize(m_title, 52, QFont::Bold);
    column->addWidget(m_title);
    SimpleButtonOptions look;
    look.borderColor = currentTheme().primary;
    look.backgroundColor = kit::white;
    look.foregroundColor = currentTheme().primary;
    look.borderRadius = kit::r(40);
    look.fontSize = 44;
    look.height = kit::r(140);
    // The key is captured by value, and m_choices is filled in the order of keys(), which lets
    // retranslate() match button i with key i.
    for (const QString& key : keys()) {
        auto* choice = new SimpleButton(
            QString(), [this, key] { submitOnClicked(key); }, look, this);
        choice->setObjectName(QStringLiteral("EMenuCallService-") + key);
        m_choices << choice;
        column->addWidget(choice);
    }
    // A fixed place for the cancel button, which is replaced at each retranslation; the slot keeps
    // it centred below the choices.
    m_cancelSlot = new QWidget(this);
    auto* slot = new QHBoxLayout(m_cancelSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_cancelSlot, 0, Qt::AlignHCenter);
}

QSize EMenuV1TabletOrderCallService::sizeHint() const
{
    return sizeForWidth(kit::r(1200));
}

void EMenuV1TabletOrderCallService::retranslate()
{
    m_title->setText(text(QStringLiteral("kiosk.callService")));
    for (int i = 0; i < m_choices.size(); ++i) m_choices[i]->setText(text(keys()[i]));
    // The caption is handed over at construction, so the button is made anew for the new language.
    // Deleting the old widget also takes it out of the slot's layout, so two never stand side by
    // side.
    delete m_cancel;
    PrimaryColorButtonOptions look;
    look.width = kit::r(400);
    look.height = kit::r(100);
    look.fontSize = 40;
    m_cancel = new PrimaryColorButton(
        text(QStringLiteral("cancel")), [this] { finish(); }, look, m_cancelSlot);
    m_cancel->setObjectName(QStringLiteral("EMenuCallServiceCancel"));
    m_cancelSlot->layout()->addWidget(m_cancel);
}

void EMenuV1TabletOrderCallService::submitOnClicked(const QString& key)
{
    // Ignores taps while a request is under way; sendAndClose() below is given the address of this
    // flag.
    if (m_sending) return;
    if (key == keys()[0]) {
        // Copied before finish(), because the check-out dialog opens after this one closes and
        // needs a context that does not depend on it.
        const PageContext c = context();
        finish();
        // Runs for the window: this dialog is gone by then.
        runFor(c.router, [c]() -> QCoro::Task<> {
            auto* dialog = new CallServiceCheckOutDialog(c);
            auto asking = dialog->ask();
            co_await asking;  // unguarded: not a member; a lambda without this, over the window's context
        });
        return;
    }
    // Check-out has returned above, so two choices are left: position 1 sends the water text, and
    // any other key sends the help text.
    const QString description = key == keys()[1] ? call_service::kMoreWater : call_service::kHelp;
    run([this, description] { return call_service::sendAndClose(this, description, &m_sending); });
}

// Wraps the flag as a plain callback. A null flag gives an empty function, which the sign-in
// dialog tests for before calling. The QPointer turns the call into a no-op if the flag is
// destroyed before a sign-in completes.
std::function<void(bool)> emenu::signInHintSetter(SharedFlag* signInHint)
{
    if (!signInHint) return {};
    QPointer<SharedFlag> flag(signInHint);
    return [flag](bool on) {
        if (flag) flag->set(on);
    };
}

// Makes the header as a child of the page, wires it to the page's flags and appends it to the
// column. The flags are kept as plain pointers in the inputs, so they have to live as long as the
// header does.
EMenuV1TabletOrderMenuPageHeader* emenu::addMenuPageHeader(Page* page, SharedFlag* cartOpen, SharedFlag* profileOpen,
                                                           SharedFlag* signInHint, QBoxLayout* column)
{
    EMenuHeaderInputs inputs;
    inputs.cartOpen = cartOpen;
    inputs.profileOpen = profileOpen;
    // The page pointer can be captured as it is, because the header holding this callback is the
    // page's child and goes with it. The setter is built once and copied into each sign-in dialog
    // that a tap opens.
    inputs.onAuth = [page, setter = signInHintSetter(signInHint)] {
        runFor(page, emenu::showCustomerSignIn(page->context(), true, setter));
    };
    auto* header = new EMenuV1TabletOrderMenuPageHeader(page->context(), std::move(inputs), page);
    column->addWidget(header);
    return header;
}
