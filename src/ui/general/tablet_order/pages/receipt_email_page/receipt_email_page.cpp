/*
 * Supplies the e-mail side of the receipt entry page: the keyboard hint and the check of the typed
 * text.
 */
#include "ui/general/tablet_order/pages/receipt_email_page/receipt_email_page.h"

#include <QLineEdit>

#include "platform/usage_analytics.h"
#include "utils/guest_text.h"

ReceiptEmailPage::ReceiptEmailPage(const PageContext& context)
    : ReceiptEntryPage(context, "ReceiptEmailPage", QStringLiteral("email"))
{
    field()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("ReceiptEmailPage")));
}

bool ReceiptEmailPage::isEmail(const QString& text)
{
    return guest_text::isEmail(text);
}

QString ReceiptEmailPage::validate(const QString& text) const
{
    // Tested first so that a blank field gets its own message key. An empty result means the text
    // is accepted.
    if (text.isEmpty()) return QStringLiteral("receiptEmail.emailNull");
    if (!isEmail(text)) return QStringLiteral("receiptEmail.emailCheck");
    return {};
}
