#include "services/flows/tip_pool_payout.h"

#include <nlohmann/json.hpp>

#include <QCryptographicHash>
#include <QStringList>

#include "extensions/cents.h"
#include "services/http/api_service/tip_pool_api/tip_pool_api.h"
#include "utils/translator.h"

namespace {

QCoro::Task<std::optional<bool>> poolPaidOut(std::shared_ptr<TipPoolApi> api, QString poolId, CardJournal::Entry entry)
{
    auto loading = api->getTipPools();
    const QList<TipPool> pools = co_await loading;
    for (const TipPool& p : pools) {
        if (p.id != poolId) continue;
        const qint64 now = Cents::fromAmount(p.getBalance());
        if (now == entry.baseCents - entry.amountCents) co_return true;
        // Unchanged: unless new tips came in exactly as much as was paid out, it did not go.
        if (now == entry.baseCents && entry.amountCents != 0) co_return false;
        co_return std::nullopt;
    }
    co_return std::nullopt;
}

// Who gets how much, in the request's order: a retry of the same distribution is the same posting.
QString payeesOf(const TipPoolDistributionRequest& request)
{
    QStringList parts;
    for (const TipPoolDistributionDetails& d : request.distributions)
        parts << QStringLiteral("%1:%2").arg(d.staffId).arg(Cents::fromAmount(d.amount));
    return parts.join(QLatin1Char(','));
}

}  // namespace

QCoro::Task<TipPoolPayout::Result> TipPoolPayout::distribute(std::shared_ptr<TipPoolApi> api, TipPool pool,
                                                             TipPoolDistributionRequest request,
                                                             std::shared_ptr<UiFeedback> ui)
{
    Result out;
    qint64 cents = 0;
    for (const TipPoolDistributionDetails& d : request.distributions) cents += Cents::fromAmount(d.amount);
    MoneyPosting::Posting posting;
    // The pool's distributions go one at a time, each its own posting: one not known is settled
    // by the pool's balance before another is sent.
    posting.scope = QStringLiteral("tip-pool/") + pool.id + QLatin1Char('/');
    posting.match = payeesOf(request);
    posting.staff = QString::number(request.staffId);
    posting.key = posting.scope +
                  QString::fromLatin1(
                      QCryptographicHash::hash(posting.match.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    posting.what = Translator::tr(QStringLiteral("moneyPosting.tipPool")).replace(QStringLiteral("{name}"), pool.name);
    posting.cents = cents;
    posting.baseCents = Cents::fromAmount(pool.getBalance());
    // A balance read before the earlier distribution went out is that much less now.
    posting.baseAfter = [](const CardJournal::Entry& earlier, qint64 base) {
        return base == earlier.baseCents ? base - earlier.amountCents : base;
    };
    auto answer = std::make_shared<std::optional<TipPoolDistribution>>();
    const QString poolId = pool.id;
    auto send = [api, poolId, request, answer](QString) -> QCoro::Task<MoneyPosting::Answer> {
        auto sending = api->sendDistribution(poolId, request);
        const HttpResponse r = co_await sending;
        const MoneyPosting::Answer said = MoneyPosting::statusAnswer(r);
        // A 200 of the wrong shape throws here: not known.
        if (said.outcome == MoneyPosting::Outcome::Done) *answer = apiresult::record<TipPoolDistribution>(r);
        co_return said;
    };
    auto lookUp = [api, poolId](CardJournal::Entry entry) { return poolPaidOut(api, poolId, std::move(entry)); };
    auto posting_ = MoneyPosting(CardJournal::shared(), std::move(ui)).post(std::move(posting), send, lookUp);
    out.posting = co_await posting_;
    if (!out.posting.done()) co_return out;
    if (*answer) {
        out.distribution = *answer;
    } else {
        TipPoolDistribution sent;
        sent.staffId = request.staffId;
        sent.poolName = pool.name;
        for (const TipPoolDistributionDetails& d : request.distributions)
            sent.distributions.append(TipPoolTransaction{d.amount, d.staff, {}});
        out.distribution = sent;
    }
    co_return out;
}
