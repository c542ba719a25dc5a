/*
 * Runs card operations by sending one command to a terminal and turning its answer into a
 * PaymentResult. A public method logs the request and picks the command name and address;
 * _saleLike then chooses between the handheld's own reader and the LAN, while _simple serves
 * voids, refunds and tip adjustments. On the LAN, PaxUtils builds the frame, _get carries it under
 * the certificate check, and PaxUtils parses the reply. Failures are kept apart as not sent,
 * outcome unknown or declined, because only an unknown outcome may have charged the card. The
 * certificate pins and the test settings are shared by all PaxApi objects.
 */
#include "services/http/api_service/pax_api/pax_api.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSslCertificate>

#include <qcorosignal.h>

#include "local_storage/device_policy.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "platform/payvanta.h"
#include "services/http/api_service/dejavoo_api/dejavoo_utils.h"
#include "services/http/api_service/pax_api/pax_utils.h"
#include "services/http/client/query.h"
#include "services/http/client/single_https_get.h"
#include "utils/log_redaction.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

// These settings are process-wide and read when a request starts, so a change does not touch an
// exchange already running.
int g_port = 0;
int g_msPerSecond = 1000;
std::function<QCoro::Task<>()> g_giveUp;

// The three codes below are the ones _externalTerminal takes as an approval, provided an amount
// above zero comes with them; any other code ends as a decline.
const QString kSuccess = QStringLiteral("000000");
const QString kDuplicate = QStringLiteral("100011");
const QString kPartial = QStringLiteral("000002");  // approved for less than asked: money taken
const QString kDuplicatedText = QStringLiteral("Duplicated transaction");

// Gives text such as "AB:0F:..." of 32 upper-case pairs. Pins are compared as text, so another
// case or separator would make every stored pin mismatch.
QString fingerprint(const QSslCertificate& certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

Json pins()
{
    try {
        if (auto stored = SpUtil::getObjectAwait(PaxApi::kPinsKey)) return *stored;
    } catch (const std::exception&) {
    }
    return Json::object();
}

// Replaces the pins of all addresses at once, so a caller must start from pins() and edit that
// object; storing a fresh one would drop the other terminals.
void storePins(const Json& value)
{
    SpUtil::putObjectText(PaxApi::kPinsKey, QString::fromStdString(value.dump()));
}

// Enough of a failed answer to diagnose it, without what a frame may carry (card, holder,
// signature, auth code): a frame is logged by its size only, any other text cut short.
QString shortBody(const QByteArray& body)
{
    // Either control character is enough to mark a frame, so a piece that lost its start but still
    // holds a separator is also logged by size only.
    if (body.contains(PaxUtils::kStx) || body.contains(PaxUtils::kFs))
        return QStringLiteral("<frame of %1 bytes>").arg(body.size());
    return shortLogText(QString::fromUtf8(body));
}

// A refusal's kind from the answer's result and host codes (the answer was read once already).
DeclineKind declineOf(const QString& answer)
{
    // parsePaymentResponse does not carry the host code over, so the text is parsed a second time
    // here. Callers have already had the same text parsed, so a damaged frame has thrown before
    // this point.
    const PaxHttpResponse p = PaxUtils::parseAnswer(answer);
    return PaxUtils::declineKind(p.responseCode, p.hostInformation.hostResponseCode);
}

QString money(std::optional<double> v)
{
    return v ? MathUtils::currencyFormat(*v) : QStringLiteral("null");
}

// Gives unlessGivenUp a signal to await. Q_OBJECT in a .cpp file needs the pax_api.moc include at
// the end of the file.
class Finish : public QObject {
    Q_OBJECT
signals:
    void done();
};

// The exchange's result, or a time-out once `giveUp` ends first; the exchange then runs on to its
// own end unheard.
QCoro::Task<SingleHttpsGet::Result> unlessGivenUp(QCoro::Task<SingleHttpsGet::Result> exchange, QCoro::Task<> giveUp)
{
    // Held by shared_ptr in both helper coroutines, because the loser of the race still calls
    // end() after the outer function has returned.
    struct Race {
        std::optional<SingleHttpsGet::Result> result;
        Finish finish;
        void end(SingleHttpsGet::Result r)
        {
            // The first end wins; a later answer or time-out is dropped, so finish.done is emitted
            // once.
            if (result) return;
            // The result must be set before the signal, since the waiting coroutine may resume
            // inside the emit and read it at once.
            result = std::move(r);
            emit finish.done();
        }
    };
    auto race = std::make_shared<Race>();
    // The lambdas capture nothing and take their state as parameters: parameters are kept in the
    // coroutine frame, while captures would vanish with the temporary lambda at the first
    // suspension.
    auto answered = [](std::shared_ptr<Race> r, QCoro::Task<SingleHttpsGet::Result> t) -> QCoro::Task<> {
        r->end(co_await t);
    }(race, std::move(exchange));
    auto gaveUp = [](std::shared_ptr<Race> r, QCoro::Task<> t) -> QCoro::Task<> {
        co_await t;
        SingleHttpsGet::Result late;
        // Giving up says nothing of the terminal, which may already have the command, so the
        // result is unknown and not unsent.
        late.outcome = SingleHttpsGet::Outcome::Unknown;
        late.error = QStringLiteral("No answer in time");
        late.timedOut = true;
        r->end(late);
    }(race, std::move(giveUp));
    // QCoro tasks start running when called, so one side may have ended already. Its signal would
    // then be past, and waiting for it would never finish.
    if (!race->result) {
        auto ended = qCoro(&race->finish, &Finish::done);
        co_await ended;
    }
    co_return *race->result;
}

}  // namespace

PaxApi::PaxApi()
{
    // The address is read once, at construction. It stays empty when there are no terminal
    // settings or they name no address; a later change of the settings does not reach this object.
    if (const auto setting = LocalStorage::posTerminalSetting())
        ipAddress = setting->paymentSetting.ipAddress.value_or(QString());
}

PaxCertificatePin::PaxCertificatePin(QString address) : m_address(std::move(address)) {}

// Called with the terminal's certificate during an exchange. The public fields keep what was seen,
// so that _get can afterwards tell a changed certificate from any other failure.
bool PaxCertificatePin::accept(const QSslCertificate& certificate)
{
    // Refused without setting mismatch, so _get reports the exchange's own error and not a changed
    // certificate.
    if (certificate.isNull()) return false;
    presented = fingerprint(certificate);
    const auto pinned = PaxApi::pinnedCertificate(m_address);
    if (!pinned) {
        Json all = pins();
        all[m_address.toStdString()] = presented.toStdString();
        storePins(all);
        return true;
    }
    stored = *pinned;
    mismatch = stored != presented;
    return !mismatch;
}

std::optional<QString> PaxApi::pinnedCertificate(const QString& address)
{
    const Json all = pins();
    const auto it = all.find(address.toStdString());
    if (it == all.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// Afterwards pinnedCertificate() gives nothing for the address, so the next accept() stores the
// certificate then presented as the new pin. Erasing an address that has no pin changes nothing.
void PaxApi::forgetCertificate(const QString& address)
{
    Json all = pins();
    all.erase(address.toStdString());
    storePins(all);
    LogService::info(QStringLiteral("[%1] Certificate forgotten").arg(address));
}

void PaxApi::setPortForTesting(int port)
{
    g_port = port;
}
void PaxApi::setTimeScaleForTesting(int msPerSecond)
{
    // Zero or a negative value restores 1000. With 10, the 120 second limit of a sale becomes 1200
    // ms.
    g_msPerSecond = msPerSecond > 0 ? msPerSecond : 1000;
}
void PaxApi::setGiveUpForTesting(std::function<QCoro::Task<>()> giveUp)
{
    g_giveUp = std::move(giveUp);
}

// Sends one command and sorts what happened into a Transport, which callers pass on as the
// payment's outcome. NotSent is given where the request never left, Unknown where the terminal may
// have acted on it; mixing the two up could lead to a second charge.
QCoro::Task<PaxApi::Transport> PaxApi::_get(QString command, std::optional<QString> ip, int timeOut, bool saleLike)
{
    // Only a missing ip falls back to the device's address. An empty string counts as given and is
    // used as it stands.
    const QString address = ip.value_or(ipAddress);
    if (!SingleExchange::isPlainHost(address)) {
        LogService::error(QStringLiteral("Pax payment exception: invalid terminal address"));
        co_return Transport{false, QStringLiteral("Invalid terminal address"), PaymentResult::Outcome::NotSent};
    }
    // Shared, because the check is handed to the exchange and its mismatch is read again after the
    // exchange has ended.
    auto check = std::make_shared<PaxCertificatePin>(address);
    auto exchange = SingleHttpsGet::send(address, g_port ? g_port : 10009, "/?" + command.toLatin1(), check,
                                         timeOut * g_msPerSecond);
    // The give-up task is made anew for each request. Without one, the exchange is awaited
    // directly and its own time limit applies.
    auto get = g_giveUp ? unlessGivenUp(std::move(exchange), g_giveUp()) : std::move(exchange);
    const SingleHttpsGet::Result r = co_await get;
    if (r.outcome == SingleHttpsGet::Outcome::Answered) {
        if (r.status == 200) co_return Transport{true, QString::fromUtf8(r.body)};
        if (r.status < 500) {
            LogService::error(QStringLiteral("Pax payment error: %1 %2").arg(r.status).arg(shortBody(r.body)));
            co_return Transport{false, QString::fromUtf8(r.body)};
        }
        const QString text = QStringLiteral("Request failed with status %1").arg(r.status);
        if (saleLike) {
            // A 5xx says nothing of the card: the sale may have reached it.
            LogService::error(
                QStringLiteral("Pax payment exception: %1 %2, outcome unknown").arg(text, shortBody(r.body)));
            co_return Transport{false, kOutcomeUnknownText, PaymentResult::Outcome::Unknown};
        }
        LogService::error(QStringLiteral("Pax payment exception: %1 %2").arg(text, shortBody(r.body)));
        co_return Transport{false, text};
    }
    // Tested before the general outcomes, since a refused certificate also ends the exchange as a
    // failure and the user would otherwise not learn that pairing is needed.
    if (check->mismatch) {
        LogService::error(QStringLiteral("[%1] Certificate mismatch: stored %2, presented %3")
                              .arg(address, check->stored, check->presented));
        co_return Transport{false, kCertificateChangedText, PaymentResult::Outcome::NotSent};
    }
    if (r.outcome == SingleHttpsGet::Outcome::Unknown) {
        LogService::error(QStringLiteral("Pax payment exception: %1, outcome unknown").arg(r.error));
        co_return Transport{false, kOutcomeUnknownText, PaymentResult::Outcome::Unknown};
    }
    LogService::error(QStringLiteral("Pax payment exception: %1").arg(r.error));
    co_return Transport{false, r.error, PaymentResult::Outcome::NotSent};
}

// Runs a sale-like command on a LAN terminal. A damaged frame or an approval without an amount
// throws PaxFrameError, which reaches whoever awaits the task, so callers must handle that besides
// a failed result.
QCoro::Task<PaymentResult> PaxApi::_externalTerminal(PaymentTerminalRequest request, QString type, QString address)
{
    auto get = _get(PaxUtils::getCommandBase64(type, request), address, 120, true);
    const Transport t = co_await get;
    if (!t.ok) co_return PaymentResult::failed(t.text, t.outcome);
    auto parse = PaxUtils::parsePaymentResponse(t.text, address);
    auto response = std::make_shared<PaymentResponse>(co_await parse);
    const QString code = response->resultCode.value_or(QString());
    // An approval that names no amount says nothing of what the card was charged.
    if ((code == kSuccess || code == kPartial || code == kDuplicate) && !(response->totalAmount > 0))
        throw PaxFrameError("The terminal's approval carries no amount");
    if (code == kSuccess) {
        // A partial approval also returns ok: when 20.00 was asked and 15.00 approved, totalAmount
        // is 15.00, and the caller has to compare it with the request.
        LogService::info(QStringLiteral("[%1] Returned: %2").arg(ipAddress, response->authCode.value_or(QString())));
    } else if (code == kPartial) {
        LogService::info(QStringLiteral("[%1] Partial Pay: transactionNumber-%2")
                             .arg(ipAddress, response->transactionNumber.value_or(QString())));
    } else if (code == kDuplicate) {
        LogService::info(QStringLiteral("[%1] Duplicate: %2").arg(ipAddress, response->authCode.value_or(QString())));
        // Zero marks a duplicate; the other approvals keep the 5 set by the parser.
        response->statusID = 0;
    } else {
        co_return PaymentResult::declined(response->message.value_or(QString()), declineOf(t.text));
    }
    response->isSuccess = true;
    co_return PaymentResult::ok(response);
}

// Runs the sale on the handheld's own reader. The channel answers with a map, not a frame, so the
// fields that PaxUtils would fill for a LAN terminal are set here by hand.
QCoro::Task<PaymentResult> PaxApi::_internalTerminal(PaymentTerminalRequest request)
{
    const QString reference = request.ecrRefNum.value_or(QString());
    auto sale = Payvanta::processSale(reference, request.invoiceNumber.value_or(QStringLiteral("0")), request.amount,
                                      request.tip.value_or(0));
    const QVariantMap answer = co_await sale;
    // A duplicate is told by this exact text, not by the result code, which is judged separately
    // below.
    const bool duplicate = answer.value(QStringLiteral("resultTxt")).toString() == QLatin1String("DUP INVOICE");
    // The map goes through JSON text so that PaymentResponse::fromJson can read it.
    const QByteArray text = QJsonDocument::fromVariant(answer).toJson(QJsonDocument::Compact);
    auto response = std::make_shared<PaymentResponse>(PaymentResponse::fromJson(Json::parse(text.toStdString())));
    if (!response->additionalInfo) {
        // Without the additional information a duplicate cannot be matched to this sale, so its
        // outcome stays unknown.
        if (duplicate) co_return PaymentResult::failed(kDuplicatedText, PaymentResult::Outcome::Unknown);
        throw PaxFrameError("The handheld's answer has no additional information");
    }
    const QString info = *response->additionalInfo;
    bool ok = false;
    // The tip comes as text in cents and counts as zero when it cannot be read. With "250" and a
    // total of 12.50, the tip is 2.50 and the sale amount 10.00.
    double tip = DejavooUtils::getValueFromXml(info, QStringLiteral("TipAmount")).toDouble(&ok);
    if (!ok) tip = 0;
    response->tipAmount = tip / 100;
    response->saleAmount = response->totalAmount - tip / 100;
    response->statusID = 5;
    response->transactionType = QStringLiteral("credit");
    response->creditTerminalType = QStringLiteral("pax");
    // Must be set before the duplicate test below, which compares it with the reference that was
    // sent.
    response->ecrRefNum = DejavooUtils::getValueFromXml(info, QStringLiteral("ECRRefNum"));
    const QString code = response->resultCode.value_or(QString());
    const bool approved = code == kSuccess || code == kPartial;
    // For example, a sale sent as A1 and answered as a duplicate naming A1, approved for 12.50,
    // returns ok with statusID 0; the same answer naming B2 returns an unknown outcome.
    if (duplicate) {
        // The sale was sent before (its answer lost): the handheld's duplicate answer is that
        // earlier approval only when it names this sale and an amount. Otherwise the card may
        // be charged, so the outcome is not known, never a decline.
        if (!approved || reference.isEmpty() || response->ecrRefNum != reference || !(response->totalAmount > 0))
            co_return PaymentResult::failed(kDuplicatedText, PaymentResult::Outcome::Unknown);
        LogService::info(QStringLiteral("[%1] Duplicate: %2").arg(ipAddress, response->authCode.value_or(QString())));
        response->statusID = 0;
    } else if (code == kPartial) {
        LogService::info(QStringLiteral("[%1] Partial Pay: transactionNumber-%2")
                             .arg(ipAddress, response->transactionNumber.value_or(QString())));
    } else if (code != kSuccess) {
        const QString reason = answer.value(QStringLiteral("resultTxt")).toString();
        co_return PaymentResult::declined(reason.isEmpty() ? QStringLiteral("Unknown error") : reason,
                                          PaxUtils::declineKind(code));
    }
    response->isSuccess = true;
    co_return PaymentResult::ok(response);
}

// Common entry of the four payment commands. It writes the log line first, so the request is on
// record even when the exchange then fails.
QCoro::Task<PaymentResult> PaxApi::_saleLike(PaymentTerminalRequest request, QString type, QString address, QString log)
{
    LogService::info(log);
    if (devicePolicy().cardReaderOnDevice) {
        auto t = _internalTerminal(std::move(request));
        co_return co_await t;
    }
    auto t = _externalTerminal(std::move(request), std::move(type), std::move(address));
    co_return co_await t;
}

// The log text is built before r is moved away, since a moved-from request no longer holds its
// values. The returned task still uses this object, so the PaxApi must outlive it.
QCoro::Task<PaymentResult> PaxApi::pay(PaymentTerminalRequest r)
{
    const QString log =
        QStringLiteral("[%1 - %2] Payment requested: %3 & %4")
            .arg(ipAddress, r.ecrRefNum.value_or(QString()), MathUtils::currencyFormat(r.amount), money(r.tip));
    return _saleLike(std::move(r), QStringLiteral("Sale"), ipAddress, log);
}

QCoro::Task<PaymentResult> PaxApi::auth(PaymentTerminalRequest r)
{
    const QString log = QStringLiteral("[%1 - %2] Payment requested: %3")
                            .arg(ipAddress, r.ecrRefNum.value_or(QString()), MathUtils::currencyFormat(r.amount));
    return _saleLike(std::move(r), QStringLiteral("Auth"), ipAddress, log);
}

// Goes to the terminal named in the request, not to the device's own. parsePaymentResponse records
// that address as terminalIP in the first payment's response.
QCoro::Task<PaymentResult> PaxApi::postAuth(PaymentTerminalRequest r)
{
    const QString ip = r.terminalIP.value_or(QString());
    const QString log =
        QStringLiteral("[%1 - %2] Payment requested: %3 & %4")
            .arg(ip, r.ecrRefNum.value_or(QString()), MathUtils::currencyFormat(r.amount), money(r.tip));
    return _saleLike(std::move(r), QStringLiteral("PostAuth"), ip, log);
}

QCoro::Task<PaymentResult> PaxApi::incrementalAuth(PaymentTerminalRequest r)
{
    const QString ip = r.terminalIP.value_or(QString());
    const QString log = QStringLiteral("[%1 - %2] Payment requested: %3")
                            .arg(ip, r.ecrRefNum.value_or(QString()), MathUtils::currencyFormat(r.amount));
    return _saleLike(std::move(r), QStringLiteral("IncrementalAuth"), ip, log);
}

// Runs commands that are not sale-like, so a 5xx answer gives a plain failure with its status
// text. Only kSuccess passes here; the partial and duplicate codes count as declines.
QCoro::Task<PaymentResult> PaxApi::_simple(PaymentTerminalRequest request, QString type, QString address)
{
    auto get = _get(PaxUtils::getCommandBase64(type, request), address, 120);
    const Transport t = co_await get;
    if (!t.ok) co_return PaymentResult::failed(t.text, t.outcome);
    auto parse = PaxUtils::parsePaymentResponse(t.text, ipAddress);
    auto response = std::make_shared<PaymentResponse>(co_await parse);
    if (response->resultCode != kSuccess)
        co_return PaymentResult::declined(response->message.value_or(QString()), declineOf(t.text));
    response->isSuccess = true;
    LogService::info(QStringLiteral("[%1] Returned: %2").arg(ipAddress, response->authCode.value_or(QString())));
    co_return PaymentResult::ok(response);
}

QCoro::Task<PaymentResult> PaxApi::voidTransaction(PaymentTerminalRequest r)
{
    const QString ip = r.terminalIP.value_or(QString());
    LogService::info(QStringLiteral("[%1] Void requested: %2").arg(ip, r.ecrRefNum.value_or(QString())));
    return _simple(std::move(r), QStringLiteral("Void"), ip);
}

QCoro::Task<PaymentResult> PaxApi::ccRefund(PaymentTerminalRequest r)
{
    LogService::info(QStringLiteral("[%1] Refund requested: %2").arg(ipAddress, http::formatReal(r.amount)));
    return _simple(std::move(r), QStringLiteral("Return"), ipAddress);
}

QCoro::Task<PaymentResult> PaxApi::tipAdjust(PaymentTerminalRequest r)
{
    const QString ip = r.terminalIP.value_or(QString());
    LogService::info(
        QStringLiteral("[%1 - %2] Tip Adjust requested: %3")
            .arg(ip, r.ecrRefNum.value_or(QString()), r.tip ? http::formatReal(*r.tip) : QStringLiteral("null")));
    // The tip is cleared once it has been logged, so commandFrame leaves out the tip field and the
    // amount section holds r.amount alone.
    r.tip = 0.0;
    return _simple(std::move(r), QStringLiteral("Adjust"), ip);
}

QCoro::Task<PaymentResult> PaxApi::getEbtBalance(PaymentTerminalRequest r)
{
    // Nothing is sent for an invalid type. The reason is in the response's message while the
    // result's own text stays empty, unlike the failures below.
    if (!r.hasValidEbtType()) {
        auto response = std::make_shared<PaymentResponse>();
        response->isSuccess = false;
        response->message = QStringLiteral("Invalid EBT Type");
        co_return PaymentResult{false, QString(), response};
    }
    LogService::info(QStringLiteral("[%1 - %2] EBT Balance requested").arg(ipAddress, r.ecrRefNum.value_or(QString())));
    auto get = _get(PaxUtils::getEbtCommandBase64(r), ipAddress, 120);
    const Transport t = co_await get;
    if (!t.ok) co_return PaymentResult::failed(t.text, t.outcome);
    auto parse = PaxUtils::parseEbtBalanceResponse(t.text);
    auto response = std::make_shared<PaymentResponse>(co_await parse);
    // The parser has already judged the result code and put the verdict in isSuccess.
    if (!response->isSuccess.value_or(false)) co_return PaymentResult::failed(response->message.value_or(QString()));
    LogService::info(QStringLiteral("[%1] Returned: %2").arg(ipAddress, response->authCode.value_or(QString())));
    co_return PaymentResult::ok(response);
}

// Closes the batch of the given address, with a limit of 600 seconds against 120 for the card
// commands. Even on success the response pointer is null and the terminal's message is the text,
// so callers must not read a response.
QCoro::Task<PaymentResult> PaxApi::batchClose(QString address)
{
    LogService::info(QStringLiteral("[%1] Batch requested").arg(address));
    auto get = _get(PaxUtils::getBatchCloseCommandBase64(), address, 600);
    const Transport t = co_await get;
    if (!t.ok) co_return PaymentResult::failed(t.text, t.outcome);
    const PaxHttpResponse p = PaxUtils::parseBatchCloseResponse(t.text);
    if (p.responseCode != kSuccess) co_return PaymentResult::failed(p.responseMessage);
    LogService::info(QStringLiteral("[%1] Returned: %2").arg(ipAddress, p.responseMessage));
    co_return PaymentResult{true, p.responseMessage, nullptr};
}

#include "pax_api.moc"
