/*
 * Takes a phone number for the receipt, reshaping it at each edit and checking its length before
 * it is sent. The last accepted text is kept, so refused input falls back to it.
 */
#include "ui/general/tablet_order/pages/receipt_text_page/receipt_text_page.h"

#include <QLineEdit>

#include "platform/usage_analytics.h"
#include "utils/guest_text.h"

ReceiptTextPage::ReceiptTextPage(const PageContext& context)
    : ReceiptEntryPage(context, "ReceiptTextPage", QStringLiteral("text"))
{
    field()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("ReceiptTextPage")));
}

std::optional<QString> ReceiptTextPage::shaped(const QString& typed)
{
    return guest_text::shapedPhone(typed);
}

void ReceiptTextPage::edited(const QString& typed)
{
    const std::optional<QString> next = shaped(typed);
    if (next) m_accepted = *next;
    // Set only when different, because setText() moves the cursor to the end.
    if (field()->text() != m_accepted) field()->setText(m_accepted);
}

QString ReceiptTextPage::validate(const QString& text) const
{
    if (text.isEmpty()) return QStringLiteral("kiosk.receiptText.phoneNull");
    // A full number is 12 characters with its dashes, as in 123-456-7890.
    if (text.size() < 12) return QStringLiteral("kiosk.receiptText.phoneCheck");
    return {};
}

QString ReceiptTextPage::destination(const QString& text) const
{
    return guest_text::phoneDigits(text);
}
