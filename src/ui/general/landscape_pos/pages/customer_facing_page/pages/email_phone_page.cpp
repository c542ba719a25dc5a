/*
 * Takes the address for an e-receipt, checks it and sends the receipt. One field serves both
 * kinds: the receipt type in the run decides the title, hints, length limit, validator and icon,
 * and the page redraws itself whenever the run reports a receipt change. Typing clears the last
 * error and, for a phone number, rewrites the text into its dashed form. Done checks the entry,
 * starts the sending in the background, stores the address in the run and moves on to the closing
 * page.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/email_phone_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "providers/taking_order.h"
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_page_header.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_run.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"

namespace {

const QString kEmail = QStringLiteral("email");

bool isEmail(const QString& type)
{
    return type == kEmail;
}

}  // namespace

// Non-digits and everything after the tenth digit are dropped, then a dash goes in front of the
// fourth and the seventh digit. "5551" gives "555-1" and "5551234567" gives "555-123-4567"; "555"
// stays without a dash, so deleting backwards never gets stuck on a trailing one.
QString EmailPhonePage::phoneMask(const QString& typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c.isDigit() && digits.size() < 10) digits += c;
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i == 3 || i == 6) out += u'-';
        out += digits[i];
    }
    return out;
}

// Any type other than "email", an empty one included, is checked as a phone number, and by length
// alone: "555-123-456" has 11 characters and is refused, "555-123-4567" has 12 and passes. The
// caller trims the entry first, so blanks alone count as empty.
std::optional<QString> EmailPhonePage::entryError(const QString& receiptType, const QString& trimmed)
{
    if (isEmail(receiptType)) {
        // Static, so the pattern is built once and not at each tap on Done. The anchors make the
        // whole entry match, not just a part of it.
        static const QRegularExpression pattern(QStringLiteral(R"(^\w+([-.+]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)"));
        if (trimmed.isEmpty()) return QStringLiteral("Email address can\u2019t be empty");
        if (!pattern.match(trimmed).hasMatch()) return QStringLiteral("Email address invalid");
        return std::nullopt;
    }
    if (trimmed.isEmpty()) return QStringLiteral("Phone number can\u2019t be empty");
    if (trimmed.size() < kPhoneLength) return QStringLiteral("Phone number invalid");
    return std::nullopt;
}

EmailPhonePage::EmailPhonePage(const PageContext& context, CustomerFacingRun* runState, QWidget* parent)
    : Page(context, parent), m_run(runState)
{
    setObjectName(QStringLiteral("EmailPhonePage"));
    m_header = new CustomerFacingPageHeader(this);

    auto* badge = new QWidget(this);
    badge->setFixedSize(w(87), w(87));
    m_circle = new QLabel(badge);
    m_circle->setGeometry(0, 0, w(87), w(87));
    m_icon = new QLabel(badge);
    m_icon->setObjectName(QStringLiteral("EmailPhonePageIcon"));
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setGeometry(0, 0, w(87), w(87));

    m_error = customerfacing::label(QStringLiteral("EmailPhonePageError"), 12, false, this);
    m_error->hide();
    setTextColour(m_error, kit::pureRed);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("EmailPhonePageField"));
    m_field->setFixedSize(std::min(qRound(kit::screenSize().width() * 0.3), w(650)), h(50));
    m_field->setAlignment(Qt::AlignCenter);
    setKind(m_field, "emailPhoneField");
    QFont fieldFont = m_field->font();
    fieldFont.setPixelSize(sp(18));
    m_field->setFont(fieldFont);
    // QLineEdit emits textEdited for the user's edits but not for setText, so writing the masked
    // text back does not call this handler again.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (m_run && !isEmail(m_run->receiptType.value_or(QString()))) {
            const QString masked = phoneMask(typed);
            if (masked != typed) m_field->setText(masked);
        }
        setError(QString());
    });
    // Unlike textEdited, textChanged also fires for setText and clear, so the Clear button follows
    // the field however it changes. m_clear is created further down; the field's text must not be
    // changed before that.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& t) { m_clear->setVisible(!t.isEmpty()); });

    m_note = customerfacing::label(QStringLiteral("EmailPhonePageNote"), 24, false, this);

    auto* cancel = customerfacing::commandButton(
        QStringLiteral("EmailPhonePageCancelButton"), QStringLiteral("Cancel"),
        [this] {
            if (m_run) m_run->animateToPage(CustomerFacingRun::kReceipt);
        },
        this);
    m_clear = customerfacing::commandButton(
        QStringLiteral("EmailPhonePageClearButton"), QStringLiteral("Clear"),
        [this] {
            m_field->clear();
            setError(QString());
        },
        this);
    m_clear->hide();
    // Debounced because each _onDone that passes the check sends a receipt.
    auto* done = customerfacing::commandButton(
        QStringLiteral("EmailPhonePageDoneButton"), QStringLiteral("Done"),
        [this] { Debouncer::run(kDoneTag, kDoneDebounceMs, this, [this] { _onDone(); }); }, this);

    auto* body = customerfacing::frame(this, m_header);
    body->setSpacing(h(16));
    body->addStretch(1);
    body->addWidget(badge, 0, Qt::AlignHCenter);
    body->addWidget(m_error);
    body->addWidget(m_field, 0, Qt::AlignHCenter);
    body->addWidget(m_note);
    body->addStretch(2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(w(16));
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_clear);
    buttons->addWidget(done);
    body->addLayout(buttons);

    // The signal covers both the type and the address, so refresh also runs when _onDone stores
    // the address; it must therefore leave the typed text alone.
    if (m_run) connect(m_run, &CustomerFacingRun::receiptChanged, this, &EmailPhonePage::refresh);
    refresh();
}

void EmailPhonePage::applyTheme(const AppTheme& theme)
{
    customerfacing::colorHeader(m_header, theme);
    refresh();
}

// Switches the page between its two forms. Without a run, or before a type is chosen, it takes the
// phone form.
void EmailPhonePage::refresh()
{
    const QString type = m_run ? m_run->receiptType.value_or(QString()) : QString();
    const bool email = isEmail(type);
    m_header->setTitle((type.isEmpty() ? type : type.left(1).toUpper() + type.mid(1)) + QStringLiteral(" Receipt"));
    m_field->setPlaceholderText(email ? QStringLiteral("Email address") : QStringLiteral("Phone number"));
    m_field->setInputMethodHints(email ? Qt::ImhEmailCharactersOnly : Qt::ImhDialableCharactersOnly);
    // 32767 is QLineEdit's own default limit, which has to be put back after the phone form has
    // cut it to 12.
    m_field->setMaxLength(email ? 32767 : kPhoneLength);
    // The phone validator stops letters before textEdited is emitted; a comma gets past it and is
    // then dropped by phoneMask. The e-mail form has to remove the validator, or it would refuse
    // letters and the @ sign.
    if (email)
        m_field->setValidator(nullptr);
    else
        m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,-]*")), m_field));
    m_note->setText(QStringLiteral("The text receipt will be sent to your ") +
                    (email ? QStringLiteral("email") : QStringLiteral("phone")));
    const QColor primary = theme().primary;
    m_circle->setPixmap(icons::tinted(QStringLiteral("icons/receipt_page/circle.svg"), w(87), primary));
    // The type is part of the icon's file name, "text" giving text-receipt-icon.svg, so a new
    // receipt type needs an icon named after it.
    if (!type.isEmpty())
        m_icon->setPixmap(icons::tinted(QStringLiteral("icons/receipt_page/%1-receipt-icon.svg").arg(type),
                                        email ? w(48) : w(57), primary));
}

void EmailPhonePage::setError(const QString& error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

void EmailPhonePage::_onDone()
{
    if (!m_run) return;
    const QString type = m_run->receiptType.value_or(QString());
    const QString entry = m_field->text().trimmed();
    // A faulty entry keeps the customer on this page with the message shown; nothing is sent or
    // stored.
    if (const auto error = entryError(type, entry)) {
        setError(*error);
        return;
    }
    setError(QString());
    const OrderPtr order = container().read(takingOrderProvider);
    const QString orderId = order ? order->id : QString();
    // What passed the check is what is sent; the guest is not kept waiting for the answer.
    runFor(&container(), [entry, type, orderId] { return SendEReceipt::send(entry, type, orderId); }, {}, {},
           {.what = QStringLiteral("e-receipt")});
    // Stored before the page change, so the address is already in the run when the closing page
    // appears.
    m_run->setReceiptAddress(entry);
    m_run->animateToPage(CustomerFacingRun::kComplete);
}
