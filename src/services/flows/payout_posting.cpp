/*
 * Sends payouts, their edits and their voids to the order server and sorts each answer into a
 * money outcome. A new payout gets a key made of its terminal and time; when its answer is lost,
 * the day's payouts are loaded and searched for the one the journal entry describes. Edits and
 * voids take a shorter path, sent once with no look-up.
 */
#include "services/flows/payout_posting.h"

#include <algorithm>

#include "extensions/cents.h"
#include "services/http/api_service/payout_api/payout_api.h"
#include "services/http/client/query.h"
#include "utils/translator.h"

namespace {

// To the second: the server may keep no finer time than that.
QString stampOf(const Payout& p)
{
    // Integer division drops the fraction: 1700000000999999 microseconds give "1700000000". No
    // time gives an empty string, so two payouts without one compare equal here.
    return p.payoutTime ? QString::number(p.payoutTime->microsecondsSinceEpoch() / 1000000) : QString();
}

QString timeOf(const Payout& p)
{
    if (!p.payoutTime) return QString();
    // Local time, for the text shown to staff only; the key and the match use stampOf. Five past
    // nine reads "09:05".
    const DateTime t = p.payoutTime->toLocal();
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace

QCoro::Task<MoneyPosting::Outcome> PayoutPosting::update(Payout payout, QString staff)
{
    auto updating = MoneyPosting::sentOnce(PayoutApi().sendUpdatedPayout(std::move(payout), std::move(staff)),
                                           QStringLiteral("Payout edit"));
    co_return co_await updating;
}

QCoro::Task<MoneyPosting::Outcome> PayoutPosting::voidPayout(QString payoutId, QString staff)
{
    auto voiding = MoneyPosting::sentOnce(PayoutApi().sendPayoutVoid(std::move(payoutId), std::move(staff)),
                                          QStringLiteral("Payout void"));
    co_return co_await voiding;
}

bool PayoutPosting::holds(const QList<Payout>& payouts, const Payout& payout)
{
    // Amounts are compared in whole cents, a missing one as 0, so floating-point noise cannot hide
    // a match. A deleted payout does not count even when all else agrees.
    return std::any_of(payouts.begin(), payouts.end(), [&](const Payout& p) {
        return !p.isDeleted && stampOf(p) == stampOf(payout) && p.terminal == payout.terminal &&
               p.payoutBy == payout.payoutBy &&
               Cents::fromAmount(p.amount.value_or(0)) == Cents::fromAmount(payout.amount.value_or(0));
    });
}

QCoro::Task<MoneyPosting::Result> PayoutPosting::create(Payout payout, std::shared_ptr<UiFeedback> ui)
{
    MoneyPosting::Posting posting;
    const QString terminal = payout.terminal.value_or(QString());
    // The form keeps its payout (and its time) until it is done: a retry of it is this posting.
    // The terminal's payouts go one at a time: one not known is settled by what it sent first.
    posting.scope = QStringLiteral("payout/") + terminal + QLatin1Char('/');
    // For terminal T1 and a stamp of 1700000000 the scope is "payout/T1/" and the key
    // "payout/T1/1700000000".
    posting.key = posting.scope + stampOf(payout);
    posting.what = Translator::tr(QStringLiteral("moneyPosting.payout"))
                       .replace(QStringLiteral("{to}"), payout.payoutTo.value_or(QString()))
                       .replace(QStringLiteral("{time}"), timeOf(payout));
    posting.cents = Cents::fromAmount(payout.amount.value_or(0));
    posting.staff = payout.payoutBy.value_or(QString());
    posting.match = stampOf(payout);
    auto send = [payout](QString) -> QCoro::Task<MoneyPosting::Answer> {
        auto creating = PayoutApi().sendNewPayout(payout);
        co_return MoneyPosting::statusAnswer(co_await creating);
    };
    // By what the journal kept of the payout sent, never by the form on screen now.
    auto lookUp = [terminal](CardJournal::Entry entry) -> QCoro::Task<std::optional<bool>> {
        Payout sent;
        sent.terminal = terminal;
        sent.payoutBy = entry.staff;
        sent.amount = Cents::toAmount(entry.amountCents);
        bool stamped = false;
        const qint64 seconds = entry.match.toLongLong(&stamped);
        // The match was written by stampOf, so it is in seconds; the time rebuilt from it has the
        // same stamp, its fraction gone. An empty match is no number and leaves the time unset.
        if (stamped) sent.payoutTime = DateTime::fromMicrosecondsSinceEpoch(seconds * 1000000);
        // Loads the payout's own local day, so one settled after midnight is still found; without
        // a time it is today's list.
        const DateTime day = sent.payoutTime ? sent.payoutTime->toLocal() : Clock::current().now().toLocal();
        auto loading = PayoutApi().payouts(http::formatQueryDateTime(day));
        const QList<Payout> payouts = co_await loading;
        co_return holds(payouts, sent);
    };
    auto posting_ = MoneyPosting(CardJournal::shared(), std::move(ui)).post(std::move(posting), send, lookUp);
    co_return co_await posting_;
}
