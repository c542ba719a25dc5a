/*
 * Lets the guest choose a receipt and carries out the choice. A click runs onSelected as a task
 * tied to the page: no receipt and print finish the page at once, while text and e-mail open a
 * TextOrEmailPage and wait for its answer. That second page checks what was typed, starts the send
 * and answers, which closes the choice page too; going back gives no answer and leaves the choice
 * open. Print and send run on the container because they have to outlast the pages that start
 * them. Both read the held order at the moment of use and allow for there being none.
 */
#include "ui/general/portrait_pos/pages/payment_page/credit_card_receipt_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/immersive_mode.h"
#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "services/print_service/print_service.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_tile.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "utils/assets.h"
#include "utils/guest_text.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

constexpr int kNoReceiptGlyph = 62227;

QString translated(const QString& key)
{
    return Translator::tr(key);
}

// `height` is in design units and is scaled here, so callers pass the unscaled number: 56 for a
// receipt choice, 48 for back and confirm, 64 for a pad key.
PaymentTile* button(QWidget* parent, const QString& name, const QString& text, bool filled, int height = 56)
{
    auto* b = new PaymentTile(parent, name, {text}, filled);
    b->setFixedHeight(px(height));
    return b;
}

QLabel* centred(QWidget* parent, const QString& name, const QString& text, double size, int weight = 400)
{
    auto* l = handpos::label(parent, name, dpText(size), weight);
    l->setAlignment(Qt::AlignCenter);
    l->setText(text);
    return l;
}

}  // namespace

// ---- the receipt choice ----

QString CreditCardReceiptPage::toLabel(ReceiptOption option)
{
    // The last part of each key also becomes part of the button's object name in the constructor,
    // so renaming a key renames the button as well.
    switch (option) {
        case ReceiptOption::noReceipt:
            return QStringLiteral("handpos.paymentPage.noReceipt");
        case ReceiptOption::print:
            return QStringLiteral("handpos.paymentPage.print");
        case ReceiptOption::text:
            return QStringLiteral("handpos.paymentPage.text");
        case ReceiptOption::email:
            return QStringLiteral("handpos.paymentPage.email");
    }
    return {};
}

CreditCardReceiptPage::CreditCardReceiptPage(const PageContext& context, double amount,
                                             QList<CcTransactionResponse> transactions)
    : OverlayOf(context), m_transactions(std::move(transactions))
{
    setObjectName(QStringLiteral("CreditCardReceiptPage"));
    setPlacement(Placement::Fill);
    // With dismissal off, the page is left through onSelected, so a choice is made before it
    // closes.
    setDismissible(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(16), px(40), px(16), px(24));
    column->setSpacing(px(14));
    column->addWidget(centred(this, QStringLiteral("CreditCardReceiptPageTitle"),
                              translated("handpos.paymentPage.paymentApproved"), 24, 700));
    auto* mark = handpos::label(this, QStringLiteral("CreditCardReceiptPageMark"), dpText(48), 700, "hhPrimaryText");
    mark->setAlignment(Qt::AlignCenter);
    mark->setText(QStringLiteral("\u2714"));
    column->addWidget(mark);
    column->addWidget(
        centred(this, QStringLiteral("CreditCardReceiptPageAmount"), MathUtils::currencyFormat(amount), 22, 700));
    column->addWidget(centred(this, QStringLiteral("CreditCardReceiptPageQuestion"),
                              translated("handpos.paymentPage.receiptType"), 16));
    column->addSpacing(px(8));
    // The shipped pictures of the kiosk's receipt choices; no receipt is the icon font's no-entry sign.
    const std::pair<ReceiptOption, const char*> options[] = {{ReceiptOption::noReceipt, nullptr},
                                                             {ReceiptOption::print, "images/print.png"},
                                                             {ReceiptOption::text, "images/sms.png"},
                                                             {ReceiptOption::email, "images/email.png"}};
    for (const auto& [option, picture] : options) {
        // Takes what follows the last dot: "handpos.paymentPage.noReceipt" gives "noReceipt", and
        // the button is named "CreditCardReceiptPage-noReceipt".
        const QString name = toLabel(option).section(QLatin1Char('.'), -1);
        auto* b = button(this, QStringLiteral("CreditCardReceiptPage-") + name, translated(toLabel(option)), false);
        // A null picture marks the choice drawn from the icon font instead of an image file.
        b->setIcon(picture ? QIcon(assetPath(QString::fromLatin1(picture)))
                           : QIcon(icons::korGlyph(kNoReceiptGlyph, px(40), kit::darkGrey)));
        // The click comes after this loop and its local array are gone, so the handler keeps its
        // own copy of the choice.
        const ReceiptOption chosen = option;
        connect(b, &QAbstractButton::clicked, this, [this, chosen] {
            runFor(this, [this, chosen] { return onSelected(chosen); }, {}, {},
                   {.what = QStringLiteral("receipt choice")});
        });
        column->addWidget(b);
    }
    column->addStretch(1);
}

// Runs as a coroutine because text and e-mail wait for a second page. Each path either calls
// finish() or deliberately leaves this page open for another choice.
QCoro::Task<> CreditCardReceiptPage::onSelected(ReceiptOption option)
{
    switch (option) {
        case ReceiptOption::noReceipt:
            finish();
            co_return;
        case ReceiptOption::print: {
            // The print runs on after the page has closed; its outcome is the print pipeline's.
            const OrderPtr order = container().read(takingOrderProvider);
            // Without a held order nothing is printed, yet the page still closes. An empty
            // transaction list is passed as nullopt, so the print call can tell "no card
            // transactions given" from a list.
            if (order)
                runFor(&container(), PrintService::printOrder(
                                         *order, false,
                                         m_transactions.isEmpty() ? std::nullopt : std::make_optional(m_transactions)));
            finish();
            co_return;
        }
        case ReceiptOption::text:
        case ReceiptOption::email: {
            auto* page = new TextOrEmailPage(
                context(), option == ReceiptOption::text ? QStringLiteral("text") : QStringLiteral("email"));
            // The task is held in a local, so it stays in this coroutine's frame for as long as
            // the wait lasts.
            auto asking = page->ask();
            const std::optional<QString> result = co_await guarded(asking);
            // Back on the second page gives no result; this page then stays, and the guest can
            // pick a different kind of receipt.
            if (result) finish();
            co_return;
        }
    }
}

void CreditCardReceiptPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::white);
}

// ---- the number or address ----

std::optional<QString> TextOrEmailPage::validate(const QString& kind, const QString& text)
{
    // Any kind other than "text" is checked as an e-mail address. The empty case is tested first,
    // so that a guest who typed nothing is asked to enter something and is not told that the entry
    // is wrong.
    if (kind == QLatin1String("text")) {
        if (text.isEmpty()) return QStringLiteral("handpos.paymentPage.enterYourNumber");
        // Counts the dashes too: ten digits and two dashes, as in 555-123-4567, make 12
        // characters. One digit fewer makes 11 and is turned down.
        if (text.size() < 12) return QStringLiteral("handpos.paymentPage.validateYourNumber");
        return std::nullopt;
    }
    if (text.isEmpty()) return QStringLiteral("handpos.paymentPage.enterYourEmail");
    if (!guest_text::isEmail(text)) return QStringLiteral("handpos.paymentPage.validateYourEmail");
    return std::nullopt;
}

// `kind` decides which of the two input fields is created; the other pointer stays null. text()
// tells the two forms of the page apart by that, and the key pad is built only where the phone
// field exists.
TextOrEmailPage::TextOrEmailPage(const PageContext& context, QString kind) : OverlayOf(context), m_kind(std::move(kind))
{
    setObjectName(QStringLiteral("TextOrEmailPage"));
    setPlacement(Placement::Fill);
    setDismissible(false);
    const bool phone = m_kind == QLatin1String("text");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(16), px(32), px(16), px(16));
    column->setSpacing(px(12));
    column->addWidget(centred(this, QStringLiteral("TextOrEmailPageTitle"),
                              translated(phone ? QStringLiteral("handpos.paymentPage.enterPhoneNumber")
                                               : QStringLiteral("handpos.paymentPage.enterEmail")),
                              20, 700));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("TextOrEmailPagePicture"));
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap shown(assetPath(phone ? QStringLiteral("images/sms.png") : QStringLiteral("images/email.png")));
    // A picture that fails to load leaves the label empty, and the rest of the page is built as
    // usual.
    if (!shown.isNull())
        picture->setPixmap(shown.scaled(px(120), px(120), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(picture);
    if (phone) {
        // Read-only, so no system keyboard opens: the pad below types; the hint shows while empty.
        m_phoneField = new QLineEdit(this);
        m_phoneField->setObjectName(QStringLiteral("TextOrEmailPagePhone"));
        m_phoneField->setReadOnly(true);
        m_phoneField->setFocusPolicy(Qt::NoFocus);
        m_phoneField->setAlignment(Qt::AlignCenter);
        setTextSize(m_phoneField, dpText(22), 700);
        m_phoneField->setFixedHeight(px(48));
        m_phoneField->setPlaceholderText(translated("handpos.paymentPage.yourNumber"));
        column->addWidget(m_phoneField);
    } else {
        m_emailField = new QLineEdit(this);
        m_emailField->setObjectName(QStringLiteral("TextOrEmailPageEmail"));
        m_emailField->setPlaceholderText(translated("handpos.paymentPage.yourEmail"));
        m_emailField->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
        m_emailField->setFixedHeight(px(48));
        column->addWidget(m_emailField);
        m_emailField->setFocus();
    }
    m_error = handpos::label(this, QStringLiteral("TextOrEmailPageError"), dpText(13), 400, "hhErrorText");
    m_error->setAlignment(Qt::AlignCenter);
    column->addWidget(m_error);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(px(12));
    auto* back = button(this, QStringLiteral("TextOrEmailPageBack"), translated("handpos.paymentPage.back"), false, 48);
    // Finishes without an answer, which the waiting choice page sees as an empty optional.
    connect(back, &QAbstractButton::clicked, this, [this] {
        restoreImmersive();
        finish();
    });
    auto* confirmButton =
        button(this, QStringLiteral("TextOrEmailPageConfirm"), translated("handpos.paymentPage.confirm"), true, 48);
    connect(confirmButton, &QAbstractButton::clicked, this, [this] { confirm(); });
    actions->addWidget(back, 1);
    actions->addWidget(confirmButton, 1);
    column->addLayout(actions);

    if (phone) {
        auto* grid = new QGridLayout;
        grid->setSpacing(px(8));
        // Laid out three to a row. The empty entry, at index 9, keeps the bottom left cell free:
        // "0" at index 10 lands in row 3, column 1, and "<" at index 11 in column 2.
        const QStringList keys{"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "<"};
        for (int i = 0; i < keys.size(); ++i) {
            if (keys[i].isEmpty()) continue;
            const bool backspace = keys[i] == QLatin1String("<");
            auto* k =
                button(this, QStringLiteral("TextOrEmailPageKey-") + (backspace ? QStringLiteral("back") : keys[i]),
                       backspace ? QStringLiteral("\u232B") : keys[i], false, 64);
            // An empty string is how key() is told to delete.
            const QString digit = backspace ? QString() : keys[i];
            connect(k, &QAbstractButton::clicked, this, [this, digit] { key(digit); });
            grid->addWidget(k, i / 3, i % 3);
        }
        column->addLayout(grid);
    }
    column->addStretch(1);
}

// The phone number comes from m_phone, which key() maintains, and not from the read-only field
// that merely shows it.
QString TextOrEmailPage::text() const
{
    return m_phoneField ? m_phone : m_emailField->text();
}

// Applies one pad key to m_phone and then shows the result. An empty `digit` deletes: "555-1"
// loses the 1, then the dash left at the end, and becomes "555". For a digit, the whole new text
// is shaped again; if shapedPhone returns nothing, the number stays as it was. Needs m_phoneField,
// so it is for the phone form only.
void TextOrEmailPage::key(const QString& digit)
{
    if (digit.isEmpty()) {
        if (!m_phone.isEmpty()) m_phone.chop(1);
    } else if (const auto shaped = guest_text::shapedPhone(m_phone + digit)) {
        m_phone = *shaped;  // the mask drops digits beyond the tenth
    }
    // A dash left last by backspace goes with it.
    if (m_phone.endsWith(QLatin1Char('-'))) m_phone.chop(1);
    m_phoneField->setText(m_phone);
}

// An entry that fails validation shows its message and leaves the page open with the text kept, so
// the guest can correct it.
void TextOrEmailPage::confirm()
{
    const QString value = text();
    if (const auto error = validate(m_kind, value)) {
        m_error->setText(translated(*error));
        return;
    }
    restoreImmersive();
    const OrderPtr order = container().read(takingOrderProvider);
    // Tied to the container, so closing the page does not end the send. It is not waited for: the
    // answer below means that sending has begun, not that the receipt arrived. If no order is
    // held, an empty order id goes along.
    runFor(&container(), SendEReceipt::send(value, m_kind, order ? order->id : QString()));
    answer(QStringLiteral("confirm"));
}

// Does nothing for a phone number, whose pad is part of the page and brings up no system keyboard.
void TextOrEmailPage::restoreImmersive()
{
    // The system keyboard of the e-mail field may have brought the system bars back.
    if (m_kind == QLatin1String("email")) immersive::enter(window()->windowHandle());
}

void TextOrEmailPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::white);
}
