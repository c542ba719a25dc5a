/*
 * Turns unsettled card journal entries into notifications for staff and announces them once per
 * program run. The list is built from CardJournalSettler on every call and nothing is kept here,
 * so an entry that has been settled is gone from the next list. The id given to each notification
 * carries the journal entry's id behind a fixed prefix, which lets a notification be traced back
 * to its entry. The only state is the flag that the start notice has been shown.
 */
#include "ui/shared_widgets/card_journal_notice.h"

#include "extensions/cents.h"
#include "extensions/string_extension.h"
#include "services/flows/card_journal_settler.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

QString textKeyOf(const CardJournal::Entry& e)
{
    // A posting whose answer was lost, whatever it moved: staff check it before it goes again.
    if (e.pending) return QStringLiteral("cardJournal.notKnown");
    // There is no default case, so a compiler with enum warnings on can point out a new kind
    // without a text. Until it has one, the return after the switch gives it the unknown text.
    switch (e.kind) {
        case CardJournal::Kind::Unrecorded:
            return QStringLiteral("cardJournal.unrecorded");
        case CardJournal::Kind::Unknown:
            return QStringLiteral("cardJournal.unknown");
        case CardJournal::Kind::Voided:
            return QStringLiteral("cardJournal.voided");
        case CardJournal::Kind::Refunded:
            return QStringLiteral("cardJournal.refunded");
        case CardJournal::Kind::HouseRefunded:
            return QStringLiteral("cardJournal.houseRefunded");
        case CardJournal::Kind::GiftCardVoided:
            return QStringLiteral("cardJournal.giftCardVoided");
        case CardJournal::Kind::DepositTaking:
            return QStringLiteral("cardJournal.depositTaking");
        case CardJournal::Kind::DepositTaken:
            return QStringLiteral("cardJournal.depositTaken");
        case CardJournal::Kind::DepositReturning:
            return QStringLiteral("cardJournal.depositReturning");
        case CardJournal::Kind::DepositReturned:
            return QStringLiteral("cardJournal.depositReturned");
        // A posting gets this far only when it is no longer pending, hence the text for a posted
        // one.
        case CardJournal::Kind::Posting:
            return QStringLiteral("cardJournal.posted");
        case CardJournal::Kind::TabAuthorising:
        case CardJournal::Kind::TabRaising:
            return QStringLiteral("cardJournal.tabAuthorising");
        case CardJournal::Kind::TabAuthorised:
            return QStringLiteral("cardJournal.tabAuthorised");
        case CardJournal::Kind::TabRaised:
            return QStringLiteral("cardJournal.tabRaised");
        case CardJournal::Kind::TabCapturing:
            return QStringLiteral("cardJournal.tabCapturing");
        case CardJournal::Kind::TabCaptured:
            return QStringLiteral("cardJournal.tabCaptured");
    }
    return QStringLiteral("cardJournal.unknown");
}

// Shared by entries() and entryIdOf(); both must use the same prefix or notifications lose their
// link to the journal.
const QString kIdPrefix = QStringLiteral("local-card-journal-");

bool& noticeShown()
{
    static bool shown = false;
    return shown;
}

}  // namespace

QList<PosNotification> CardJournalNotice::entries()
{
    QList<PosNotification> out;
    for (const CardJournal::Entry& e : CardJournalSettler::instance()->unsettled()) {
        // The entry's own card comes first, then the one in its approval; with neither, the
        // placeholder is replaced by nothing.
        const QString card = !e.card.isEmpty()                   ? e.card
                             : e.approval && e.approval->cardNum ? *e.approval->cardNum
                                                                 : QString();
        PosNotification n;
        n.id = kIdPrefix + e.id;
        n.title = Translator::tr(QStringLiteral("cardJournal.title"));
        // One chain serves every text, because a placeholder that a text lacks is simply not
        // found. Amount and tip are added in cents before conversion, so 1000 and 150 are shown as
        // one sum of 1150 cents.
        n.description = Translator::tr(textKeyOf(e))
                            .replace(QStringLiteral("{what}"), e.what)
                            .replace(QStringLiteral("{amount}"),
                                     MathUtils::currencyFormat(Cents::toAmount(e.amountCents + e.tipCents)))
                            .replace(QStringLiteral("{ref}"), e.reference)
                            .replace(QStringLiteral("{card}"), card)
                            .replace(QStringLiteral("{order}"), e.orderId);
        // The journal keeps milliseconds and this call takes microseconds: 1500 becomes 1500000.
        n.time = DateTime::fromMicrosecondsSinceEpoch(e.createdMs * 1000);
        n.notificationType = kType;
        // Deposits and postings get no orderID on the notification, though their text may still
        // name the order.
        if (!CardJournal::isDeposit(e.kind) && e.kind != CardJournal::Kind::Posting) n.orderID = e.orderId;
        out.append(n);
    }
    return out;
}

QString CardJournalNotice::entryIdOf(const PosNotification& notification)
{
    // "local-card-journal-42" gives "42"; a notification from elsewhere gives an empty string,
    // which callers can use to tell the two apart.
    return notification.id.startsWith(kIdPrefix) ? notification.id.mid(kIdPrefix.size()) : QString();
}

void CardJournalNotice::showOnStart(const PageContext& context)
{
    // Returning here leaves the flag down, so a later call can still show the notice once there is
    // an overlay host and something unsettled.
    if (noticeShown() || !context.overlays || CardJournalSettler::instance()->unsettled().isEmpty()) return;
    noticeShown() = true;
    context.overlays->showMessageWhenIdle(Translator::tr(QStringLiteral("cardJournal.notice")), ToastPosition::Top,
                                          kNoticeMs);
}

void CardJournalNotice::resetForTesting()
{
    noticeShown() = false;
}

// Here totalAmount goes to the formatter as it is, unlike the cents in entries(). A missing card
// number is passed on as an empty string.
QString CardJournalNotice::approvalText(const QString& key, const CardSale::Approval& approval)
{
    return Translator::tr(key)
        .replace(QStringLiteral("{last4}"),
                 StringExtension::cardLastFour(approval.response.cardNum.value_or(QString())))
        .replace(QStringLiteral("{amount}"), MathUtils::currencyFormat(approval.response.totalAmount));
}
