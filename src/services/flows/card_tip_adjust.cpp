#include "services/flows/card_tip_adjust.h"

#include "extensions/cents.h"
#include "services/http/api_service/api_result.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "utils/translator.h"

std::optional<bool> CardTipAdjust::holds(const QList<CcTransactionResponse>& transactions, const QString& reference,
                                         qint64 tipCents)
{
    for (const CcTransactionResponse& t : transactions)
        if (t.posReferenceNumber == reference) return Cents::fromAmount(t.tipAmount) == tipCents;
    return std::nullopt;
}

QCoro::Task<MoneyPosting::Result> CardTipAdjust::adjust(QString reference, double tip, std::shared_ptr<UiFeedback> ui,
                                                        std::shared_ptr<std::optional<CcTransactionResponse>> answer)
{
    MoneyPosting::Posting posting;
    // One payment's changes go one at a time: an earlier one not known is settled by its own tip.
    posting.scope = QStringLiteral("tipAdjust/") + reference + QLatin1Char('/');
    posting.cents = Cents::fromAmount(tip);
    posting.key = posting.scope + QString::number(posting.cents);
    posting.what =
        Translator::tr(QStringLiteral("moneyPosting.tipAdjust")).replace(QStringLiteral("{reference}"), reference);
    posting.match = reference;
    auto send = [reference, tip, answer](QString) -> QCoro::Task<MoneyPosting::Answer> {
        auto adjusting = CcTransactionApi().sendTipAdjust(reference, tip);
        const HttpResponse r = co_await adjusting;
        MoneyPosting::Answer said = MoneyPosting::statusAnswer(r);
        if (said.outcome != MoneyPosting::Outcome::Done) co_return said;
        // The server answers with the payment's record: a body of another shape may or may not
        // have gone.
        try {
            CcTransactionResponse record = apiresult::record<CcTransactionResponse>(r);
            if (answer) *answer = std::move(record);
            co_return said;
        } catch (const std::exception&) {
        }
        co_return MoneyPosting::Answer{MoneyPosting::Outcome::NotKnown, {}};
    };
    // By what the journal kept of the change sent, never by the dialog's tip now.
    auto lookUp = [](CardJournal::Entry entry) -> QCoro::Task<std::optional<bool>> {
        auto loading = CcTransactionApi().getUnbatched();
        const QList<CcTransactionResponse> unbatched = co_await loading;
        co_return holds(unbatched, entry.match, entry.amountCents);
    };
    auto posting_ = MoneyPosting(CardJournal::shared(), std::move(ui)).post(std::move(posting), send, lookUp);
    co_return co_await posting_;
}
