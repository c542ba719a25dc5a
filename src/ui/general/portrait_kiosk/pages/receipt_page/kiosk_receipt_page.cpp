/*
 * Lets the guest choose how to get the receipt and, for text or email, enter where it goes.
 * KioskReceiptPage turns the store's receipt options into buttons and fetches the order when it is
 * first shown; print uses that copy, and text or email pass it on to KioskReceiptOptionsPage. That
 * page fills a read-only field from on-screen keys, checks the entry and starts the sending.
 * Printing and sending are not waited for, and the way forward from either page ends at the
 * order-complete page.
 */
#include "ui/general/portrait_kiosk/pages/receipt_page/kiosk_receipt_page.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "services/orvo/order_service.h"
#include "services/print_service/print_service.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "ui/shared_widgets/input/virtual_keyboard.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/guest_text.h"
#include "utils/string_utils.h"

namespace {

constexpr int kNoReceiptGlyph = 62227;
const QString kOrderComplete = QStringLiteral("/order-complete");

// How both receipt pages open: the top strip, then under a stretch the thanks line.
QLabel* addThanksHead(QVBoxLayout* column, QWidget* page, const Data* data, const QString& name)
{
    setKind(page, "page");
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TopAd(data, page));
    // Works together with the stretch that each page adds lower down: the two share the spare
    // height above and below the content.
    column->addStretch(1);
    QLabel* thanks = kiosklook::label(page, name, 96, QFont::Bold, kit::black87, Qt::AlignCenter);
    column->addWidget(thanks);
    column->addSpacing(kit::h(30));
    // Returned without text, so that the page can keep it and set the wording in its
    // retranslate().
    return thanks;
}

struct ChoiceLook {
    QString kind;
    QString labelKey;
    QString picture;
    int icon;
};

// The list is static, so the returned reference stays valid after the call. A kind that is not in
// the list gets the last entry, the one for no receipt.
const ChoiceLook& lookOf(const QString& kind)
{
    static const QList<ChoiceLook> looks{
        {QStringLiteral("text"), QStringLiteral("kiosk.receipt.text"), QStringLiteral("images/sms.png"), 0},
        {QStringLiteral("email"), QStringLiteral("kiosk.receipt.email"), QStringLiteral("images/email.png"), 0},
        {QStringLiteral("print"), QStringLiteral("kiosk.receipt.print"), QStringLiteral("images/print.png"), 0},
        {QStringLiteral("noReceipt"), QStringLiteral("kiosk.receipt.noReceipt"), QString(), kNoReceiptGlyph},
    };
    for (const ChoiceLook& l : looks)
        if (l.kind == kind) return l;
    return looks.last();
}

// An entry counts only if it is an object whose receiptOption is a JSON number. An object with
// receiptOption 2 gives 2; the string "2" or a missing key gives nullopt, which equals none of the
// choice numbers, so the entry is passed over.
std::optional<int> optionNumber(const Json& entry)
{
    if (!entry.is_object()) return std::nullopt;
    const auto it = entry.find("receiptOption");
    if (it == entry.end() || !it->is_number()) return std::nullopt;
    // Read as a double so that 1 and 1.0 in the settings both become 1.
    return static_cast<int>(it->get<double>());
}

}  // namespace

// ---- the choice button

KioskReceiptOptionButton::KioskReceiptOptionButton(QString label, std::function<void()> onTap, QString picture,
                                                   int icon, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setTextSize(this, 40, QFont::Bold);
    // A picture takes precedence over a glyph. With neither, or when the file cannot be loaded,
    // m_picture stays null and paintEvent() leaves the square empty.
    if (!picture.isEmpty()) {
        const int side = kit::w(214);
        QPixmap loaded(assetPath(picture));
        if (!loaded.isNull()) m_picture = loaded.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else if (icon) {
        m_picture = icons::korGlyph(icon, kit::w(100), kit::darkGrey);
    }
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function would throw, so a button without an action simply does
        // nothing.
        if (onTap) onTap();
    });
}

void KioskReceiptOptionButton::setLabel(const QString& label)
{
    setText(label);
    updateGeometry();
    update();
}

QSize KioskReceiptOptionButton::sizeHint() const
{
    // A square of 310, a gap of 30 and one line of text. paintEvent() divides the height by the
    // same figures, so the two have to change together.
    return {kit::w(310), kit::w(310) + kit::h(30) + QFontMetrics(font()).height()};
}

void KioskReceiptOptionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int side = kit::w(310);
    const QRectF square((width() - side) / 2.0, 0, side, side);
    QPainterPath shape;
    // The path lies one pixel inside the square because the pen is 2 wide and half of it falls
    // outside the path; without the inset the widget's edge would cut the outline.
    shape.addRoundedRect(square.adjusted(1, 1, -1, -1), kit::w(46), kit::w(46));
    p.fillPath(shape, isDown() ? kit::grey200 : kit::white);
    p.setPen(QPen(kit::receiptGrey, 2));
    p.drawPath(shape);
    if (!m_picture.isNull()) {
        // The logical size, not the pixel count, is what the painter works in; with the pixel
        // count a high-density picture would sit off centre.
        const QSizeF size = m_picture.deviceIndependentSize();
        p.drawPixmap(QPointF(square.center().x() - size.width() / 2, square.center().y() - size.height() / 2),
                     m_picture);
    }
    p.setPen(currentTheme().primary);
    p.drawText(QRectF(0, side + kit::h(30), width(), height() - side - kit::h(30)), Qt::AlignHCenter | Qt::AlignTop,
               text());
}

// Returns the choices to show and whether they go in two rows. Four or more entries give all four
// choices without a look at their content. With fewer, the matching choices come in the order of
// this table, whatever the order in the settings: entries 0 and 1 give text, then print, in one
// row.
std::pair<QList<KioskReceiptChoice>, bool> kioskReceiptChoices(const QList<Json>& receiptOptions)
{
    static const QList<KioskReceiptChoice> all{{1, QStringLiteral("text")},
                                               {2, QStringLiteral("email")},
                                               {0, QStringLiteral("print")},
                                               {3, QStringLiteral("noReceipt")}};
    if (receiptOptions.size() >= 4) return {all, true};
    QList<KioskReceiptChoice> shown;
    for (const KioskReceiptChoice& c : all)
        for (const Json& entry : receiptOptions)
            if (optionNumber(entry) == c.number) {
                shown << c;
                // One match is enough, so a number listed twice still makes a single button.
                break;
            }
    return {shown, false};
}

// ---- "/receipt"

KioskReceiptPage::KioskReceiptPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("KioskReceiptPage"));
    auto* column = new QVBoxLayout(this);
    m_thanks = addThanksHead(column, this, storeData().get(), QStringLiteral("KioskReceiptThanks"));
    m_points =
        kiosklook::label(this, QStringLiteral("KioskReceiptPoints"), 40, QFont::Normal, kit::black87, Qt::AlignCenter);
    m_points->setWordWrap(true);
    column->addWidget(m_points);
    m_type =
        kiosklook::label(this, QStringLiteral("KioskReceiptType"), 48, QFont::Normal, kit::black87, Qt::AlignCenter);
    m_type->setWordWrap(true);
    column->addWidget(m_type);
    column->addSpacing(h(60));

    const auto data = storeData();
    // Without store data or a self-order setting the list is empty, which leads to the immediate
    // push at the end of the constructor.
    const QList<Json> options = data && data->selfOrderSetting ? data->selfOrderSetting->receiptOptions : QList<Json>();
    const auto [choices, twoRows] = kioskReceiptChoices(options);
    auto* grid = new QWidget(this);
    auto* rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(h(40));
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < choices.size(); ++i) {
        // A row is opened for the first button and, in the two-row form, again at i == 2, so four
        // choices stand two by two. The stretches at both ends of a row keep its buttons centred.
        if (!row || (twoRows && i == 2)) {
            if (row) row->addStretch(1);
            row = new QHBoxLayout;
            row->setSpacing(w(40));
            row->addStretch(1);
            rows->addLayout(row);
        }
        // A copy, because the tap callback needs the kind long after this loop has ended.
        const QString kind = choices[i].kind;
        const ChoiceLook& look = lookOf(kind);
        auto* button = new KioskReceiptOptionButton(
            QString(), [this, kind] { _receiptSelectClick(kind); }, look.picture, look.icon, grid);
        button->setObjectName(QStringLiteral("KioskReceiptOption-") + kind);
        row->addWidget(button);
        // Kept together with its kind so that retranslate() can look up the label; the buttons are
        // created without text.
        m_buttons << std::make_pair(kind, button);
    }
    if (row) row->addStretch(1);
    if (twoRows) {
        // Two rows may need more height than the page has left, so they can scroll instead of
        // squeezing the other widgets. Its stretch of 3, against 1 above and 1 below, gives it the
        // larger part of the spare height.
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(grid);
        // The scroll area, its viewport and the grid are separate widgets that can each paint a
        // background, so all three are set for the page to show through.
        for (QWidget* part : {static_cast<QWidget*>(scroll), scroll->viewport(), grid}) setKind(part, "transparent");
        column->addWidget(scroll, 3);
    } else {
        column->addWidget(grid);
    }
    column->addStretch(1);
    column->addWidget(new PoweredByKORVESSA(this), 0, Qt::AlignHCenter);
    column->addWidget(new BottomAd(storeData().get(), this));

    // A new order comes back with or without the customer: the points line follows it.
    watch(orderServiceProvider, [this](const Order&) { retranslate(); });
    if (choices.isEmpty()) {
        // Nothing to choose: the guest would wait for the idle reset.
        router().push(kOrderComplete);
    }
}

void KioskReceiptPage::retranslate()
{
    m_thanks->setText(text(QStringLiteral("thankYou")));
    setTextColour(m_thanks, theme().primary);
    const Order order = container().read(orderServiceProvider);
    // The order watch calls this method too, so the line appears or disappears when a customer is
    // added to or dropped from the order.
    m_points->setVisible(order.customerID.has_value());
    m_points->setText(text(QStringLiteral("kiosk.receipt.pointsMessage")));
    m_type->setText(text(QStringLiteral("kiosk.receipt.receiptType")));
    for (const auto& [kind, button] : m_buttons) button->setLabel(text(lookOf(kind).labelKey));
}

void KioskReceiptPage::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // Showing the page again, for example on the way back from the options page, must not fetch a
    // second time. The flag is set before the task starts, so it also covers a fetch that is still
    // running.
    if (m_fetchStarted) return;
    m_fetchStarted = true;
    run([this] { return fetch(); }, {}, {}, {.what = QStringLiteral("kiosk receipt order")});
}

QCoro::Task<> KioskReceiptPage::fetch()
{
    const QString id = container().read(orderServiceProvider).id;
    // Without an id there is no order to ask for, and m_fetched stays unset.
    if (id.isEmpty()) co_return;
    auto fetching = container().notifier(orderServiceProvider)->getOrderById(id);
    // Print, text and email all work from this copy and not from the provider's current order.
    m_fetched = co_await guarded(fetching);
}

void KioskReceiptPage::_receiptSelectClick(const QString& kind)
{
    if (kind == QLatin1String("print")) {
        // The paper is not waited for: the print pipeline reports its own failures.
        if (m_fetched) runFor(&container(), PrintService::printOrder(*m_fetched));
        router().push(kOrderComplete);
    } else if (kind == QLatin1String("noReceipt")) {
        router().push(kOrderComplete);
    } else if (kind == QLatin1String("text") || kind == QLatin1String("email")) {
        // The next page takes the order's id and contact details from this copy, so until the
        // fetch has delivered it the tap has no effect.
        if (m_fetched) router().push(KioskReceiptOptionsRoute(*m_fetched, kind));
    }
}

// ---- "/receipt-options"

KioskReceiptOptionsPage::KioskReceiptOptionsPage(const PageContext& context, Order order, QString type)
    : Page(context), m_order(std::move(order)), m_type(std::move(type))
{
    setObjectName(QStringLiteral("KioskReceiptOptionsPage"));
    auto* column = new QVBoxLayout(this);
    m_thanks = addThanksHead(column, this, storeData().get(), QStringLiteral("KioskReceiptOptionsThanks"));
    m_title = kiosklook::label(this, QStringLiteral("KioskReceiptOptionsTitle"), 44, QFont::Normal, kit::black87,
                               Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    column->addSpacing(h(40));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("KioskReceiptOptionsPicture"));
    const QString asset = isPhoneView() ? QStringLiteral("images/sms.png") : QStringLiteral("images/email.png");
    const QPixmap loaded(assetPath(asset));
    if (!loaded.isNull())
        picture->setPixmap(loaded.scaled(w(214), w(214), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(h(40));

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("KioskReceiptOptionsField"));
    // Only the page's keys change it: no system keyboard, no typing.
    m_field->setReadOnly(true);
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFixedSize(w(800), h(110));
    setKind(m_field, "outlinedField");
    setTextSize(m_field, 44);
    column->addWidget(m_field, 0, Qt::AlignHCenter);
    m_failure = kiosklook::label(this, QStringLiteral("KioskReceiptOptionsFailure"), 30, QFont::Normal, kit::red,
                                 Qt::AlignCenter);
    setKind(m_failure, "errorText");
    column->addWidget(m_failure);
    column->addSpacing(h(40));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(w(40));
    buttons->addStretch(1);
    const ButtonOptions back = kiosklook::outlinedButton(w(360), h(110), 40, kit::black, [this] { _backClick(); });
    m_back = new Button(back, this);
    m_back->setObjectName(QStringLiteral("KioskReceiptOptionsBack"));
    // Starts as a copy of the back button's options so that both have the same size and font; only
    // the colours and the action are replaced.
    ButtonOptions confirm = back;
    confirm.color = currentTheme().primaryDark;
    confirm.borderColor = currentTheme().primaryDark;
    confirm.textColor = kit::white;
    confirm.action = [this] { _confirmClick(isPhoneView() ? QStringLiteral("text") : QStringLiteral("email")); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("KioskReceiptOptionsConfirm"));
    buttons->addWidget(m_back);
    buttons->addWidget(m_confirm);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("KioskReceiptOptionsKeys"));
    panel->setFixedHeight(h(400));
    fillBackground(panel, kit::grey200);
    auto* keys = new QVBoxLayout(panel);
    keys->setContentsMargins(0, 0, 0, 0);
    // The two views differ in how the field is changed: the number pad reports each key to
    // onPadKey(), which edits the text in this class, while the keyboard works on the field
    // through its target. Both start from the contact stored with the order, or from an empty
    // string when there is none.
    if (isPhoneView()) {
        m_field->setText(StringUtils::formatPhoneNumber(m_order.customerPhone.value_or(QString())));
        auto* pad = new NumberKeyPad([this](const VirtualNumberKey& key) { onPadKey(key); }, panel);
        pad->setObjectName(QStringLiteral("KioskReceiptOptionsPad"));
        keys->addWidget(pad);
    } else {
        m_field->setText(m_order.customerEmail.value_or(QString()));
        // Held as a member because the keyboard is given a raw pointer to it and goes on taking
        // keys after the constructor has returned.
        m_target = std::make_unique<VirtualKeyboardTarget>(m_field);
        VirtualKeyboardOptions options;
        // Lower than the panel's 400: the remaining 70 is split by the centring below, about 35
        // above and 35 under the keys.
        options.height = h(330);
        auto* keyboard = new VirtualKeyboard(m_target.get(), options, nullptr, panel);
        keyboard->setObjectName(QStringLiteral("KioskReceiptOptionsKeyboard"));
        keys->addWidget(keyboard, 0, Qt::AlignVCenter);
    }
    column->addWidget(panel);
}

KioskReceiptOptionsPage::~KioskReceiptOptionsPage() = default;

QString KioskReceiptOptionsPage::fieldText() const
{
    return m_field->text();
}
QString KioskReceiptOptionsPage::failure() const
{
    return m_failure->text();
}

void KioskReceiptOptionsPage::retranslate()
{
    m_thanks->setText(text(QStringLiteral("thankYou")));
    setTextColour(m_thanks, theme().primary);
    m_title->setText(text(isPhoneView() ? QStringLiteral("kiosk.textEmail.textTitle")
                                        : QStringLiteral("kiosk.textEmail.emailtitle")));
    m_field->setPlaceholderText(text(isPhoneView() ? QStringLiteral("kiosk.textEmail.yourNumber")
                                                   : QStringLiteral("kiosk.textEmail.yourEmail")));
    m_back->setLabel(text(QStringLiteral("back")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

void KioskReceiptOptionsPage::onPadKey(const VirtualNumberKey& key)
{
    // Only keys that carry text and the backspace key have an effect; any other key from the pad
    // is ignored.
    if (key.keyType == VirtualNumberKeyType::string && key.text)
        _numberClick(*key.text);
    else if (key.keyType == VirtualNumberKeyType::action && key.actionResponse == VirtualNumberKeyAction::backspace)
        _backSpaceClick();
}

void KioskReceiptOptionsPage::_numberClick(const QString& digit)
{
    // The whole text is fitted again after each digit, which leaves the dashes and the greatest
    // length to fittedPhone() and keeps them out of this method.
    m_field->setText(guest_text::fittedPhone(m_field->text() + digit));
}

void KioskReceiptOptionsPage::_backSpaceClick()
{
    // A dash counts as a character; the text is not fitted again until the next digit.
    QString t = m_field->text();
    if (t.isEmpty()) return;
    // One tap removes one character, so "555-" becomes "555" and it takes another tap to reach
    // "55".
    t.chop(1);
    m_field->setText(t);
}

// Returns the translation key of the message to show, or an empty string when the entry is
// accepted; _confirmClick() relies on that empty string to go on.
QString KioskReceiptOptionsPage::phoneFailure(const QString& text)
{
    if (text.isEmpty()) return QStringLiteral("kiosk.textEmail.enterYourNumber");
    // The dashes are part of the count: 555-010-0199 has 12 characters and passes, while
    // 555-010-019 has 11 and is refused.
    if (text.size() < 12) return QStringLiteral("kiosk.textEmail.validateYourNumber");
    return {};
}

// Answers in the same way as phoneFailure(), with a key or an empty string. The empty field is
// tested first so that it gets its own message and not the one for a malformed address.
QString KioskReceiptOptionsPage::emailFailure(const QString& text)
{
    if (text.isEmpty()) return QStringLiteral("kiosk.textEmail.enterYourEmail");
    if (!guest_text::isEmail(text)) return QStringLiteral("kiosk.textEmail.validateYourEmail");
    return {};
}

// The kind selects the check that applies and is then handed to the service along with the field's
// text and the order's id.
void KioskReceiptOptionsPage::_confirmClick(const QString& kind)
{
    const QString shown = m_field->text();
    const QString key = kind == QLatin1String("text") ? phoneFailure(shown) : emailFailure(shown);
    // Set on success as well, which clears the message left by an earlier attempt.
    m_failure->setText(key.isEmpty() ? QString() : text(key));
    if (!key.isEmpty()) return;
    // Not waited for: the service's answer changes nothing for the guest.
    runFor(&container(), SendEReceipt::send(shown, kind, m_order.id));
    router().push(kOrderComplete);
}

void KioskReceiptOptionsPage::_backClick()
{
    // Goes back to the named route and not just one page, so the choice page ends up in front
    // whatever has been opened above it.
    router().popUntil(QStringLiteral("KioskReceiptRoute"));
}
