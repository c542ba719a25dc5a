/*
 * Turns each card operation into one driver call and gives back a PaymentResult. An operation
 * method takes its own copy of the request, changes it only where its driver wants something
 * different, and hands it to one of the helpers at the top. The helpers build the driver and end
 * in `guarded`, so an exception becomes a failed result with an unknown outcome. Operations a kind
 * doesn't override fall through to the CardTerminal bodies near the end, which answer without
 * contacting anything. `cardTerminalOf` picks the kind. The kinds hold no state between calls, so
 * one shared const object of each serves every caller.
 */
#include "services/http/api_service/payment_terminal_api/card_terminal.h"

#include <exception>
#include <type_traits>

#include "extensions/double_extension.h"
#include "local_storage/device_policy.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/api_service/codepay_api/codepay_api.h"
#include "services/http/api_service/codepay_api/codepay_service.h"
#include "services/http/api_service/dejavoo_api/dejavoo_api.h"
#include "services/http/api_service/magtek_api/magtek_api.h"
#include "services/http/api_service/magtek_api/magtek_bridge.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "services/http/api_service/spin_api/spin_api.h"
#include "services/http/api_service/sunmi_sierra/sunmi_sierra_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

// Rethrows the stored exception to recover its type, since an exception_ptr can't be inspected
// directly. Expects a non-null pointer; `guarded` calls it only after a catch has filled one.
QString errorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return exceptionText(e);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Runs a driver call; an error it raises becomes a failed result. The terminal may have acted
// on the request before the error (an answer that could not be read), so its outcome is unknown.
template <class Call>
QCoro::Task<PaymentResult> guarded(Call call)
{
    // The handler only stores the exception; the text, the log entry and the result are made after
    // the handler has ended.
    std::exception_ptr error;
    try {
        // Both the call and the await sit inside the try. A driver can throw while its task is
        // being created, or later when the awaited task rethrows; returning the task without
        // awaiting it here would let the second kind escape. `call` is a by-value parameter, so
        // the closure and its captures live in this coroutine's frame until the driver has
        // finished.
        auto task = call();
        co_return co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    const QString text = errorText(error);
    LogService::error(QStringLiteral("Card terminal error: ") + text);
    // Unknown rather than NotSent, because a void or sale may already have gone through when the
    // answer failed to parse. A caller must not read this as proof that no money moved.
    co_return PaymentResult::failed(text, PaymentResult::Outcome::Unknown);
}

// One operation on a new driver, which lives as long as the call.
template <class Api, class... Args>
QCoro::Task<PaymentResult> onDriver(QCoro::Task<PaymentResult> (Api::*op)(Args...), std::type_identity_t<Args>... args)
{
    // `Args` is deduced from the member pointer alone; type_identity_t keeps the passed values out
    // of deduction, so they simply convert to what the driver method declares. The lambda captures
    // them by copy, even where the method takes references, because the caller's locals are gone
    // once this function has returned its task.
    return guarded([op, args...]() -> QCoro::Task<PaymentResult> {
        // The driver is a local of the lambda's coroutine, so it survives each suspension and is
        // destroyed only after the awaited operation ends. Returning `t` without awaiting it would
        // destroy the driver under a running operation.
        Api api;
        auto t = (api.*op)(args...);
        co_return co_await t;
    });
}

// A sale on the LAN terminal at the setting's address: the device's own setting, or the one a
// customer display was handed with its payment.
template <class Api>
QCoro::Task<PaymentResult> saleAt(PaymentTerminalRequest request, std::optional<QString> address)
{
    return guarded([request, address]() -> QCoro::Task<PaymentResult> {
        Api api;
        // Without an address in the setting the driver keeps the one it was constructed with. This
        // has to happen before `pay`, since the task starts running as soon as it is called.
        if (address) api.ipAddress = *address;
        auto t = api.pay(request);
        co_return co_await t;
    });
}

// One operation of the Sunmi device's payment application.
template <class Call>
QCoro::Task<PaymentResult> onSunmi(Call call)
{
    return guarded([call]() -> QCoro::Task<PaymentResult> {
        // `call` receives a reference to this local service, so the task it returns must be
        // awaited here, before the service goes out of scope.
        SunmiSierraService service;
        auto t = call(service);
        co_return co_await t;
    });
}

// One operation of a driver kept in free functions (the Codepay hub, the MagTek gateway).
template <class Arg>
QCoro::Task<PaymentResult> onFunction(QCoro::Task<PaymentResult> (*op)(Arg), std::type_identity_t<Arg> arg)
{
    // No driver object is needed here, but the argument is still captured by copy, so a function
    // that takes it by reference has something to refer to for the whole call.
    return guarded([op, arg]() -> QCoro::Task<PaymentResult> {
        auto t = op(arg);
        co_return co_await t;
    });
}

// Names the earlier transaction by its gateway id. Without an amount the field stays empty, as for
// a void or a tip adjust; a refund or an incremental authorisation passes one.
MagtekReferenceTransactionRequest magtekReference(const QString& tranId, std::optional<double> amount = std::nullopt)
{
    MagtekReferenceTransactionRequest request;
    request.referenceMagTranID = tranId;
    request.amount = amount;
    return request;
}

// The reader reads the card for the amount without the tip; the gateway authorises both.
QCoro::Task<PaymentResult> magtekSale(PaymentTerminalRequest request)
{
    // The bridge must outlive the read, so it is a local of this coroutine. For an amount of 20
    // with a tip of 3, the reader is asked for 20 and the gateway then gets 20 and 3 as separate
    // arguments.
    MagtekBridge bridge;
    auto read = bridge.requestPayment(request.amount);
    const MagtekTransactionResponse card = co_await read;
    // `message` has two roles: after a failed read it is the text shown for the refusal, after a
    // good one it is the card data passed on to the gateway. A failed read returns before the
    // gateway is called. Cancelled is recognised by exact comparison with the bridge's own text,
    // so both must keep using the same constant.
    if (!card.isSuccess)
        co_return PaymentResult::declined(
            card.message, card.message == MagtekBridge::kCanceledText ? DeclineKind::Cancelled : DeclineKind::Declined);
    // A request without a reference sends an empty one, and a missing tip counts as 0. An
    // exception from here on reaches `guarded` in Magtek::sale and becomes an unknown outcome.
    auto sale = MagtekService::sendToGateway(card.message, request.ecrRefNum.value_or(QString()), request.amount,
                                             request.tip.value_or(0));
    co_return co_await sale;
}

// Only the sale takes its address from the setting; the other operations run on a driver as
// constructed and rely on what the request or the terminal id says.
class Pax : public CardTerminal {
public:
    QCoro::Task<PaymentResult> sale(PaymentTerminalRequest r, const PosTerminalPaymentSetting& setting,
                                    bool) const override
    {
        return saleAt<PaxApi>(r, setting.ipAddress);
    }
    QCoro::Task<PaymentResult> voidSale(PaymentTerminalRequest r, double) const override
    {
        return onDriver(&PaxApi::voidTransaction, r);  // by its transaction, not its amount
    }
    QCoro::Task<PaymentResult> refund(PaymentTerminalRequest r, QString, double) const override
    {
        // The driver gets the rounded amount in the request; the earlier sale's reference isn't
        // passed on.
        return onDriver(&PaxApi::ccRefund, r);
    }
    QCoro::Task<PaymentResult> authorise(PaymentTerminalRequest r) const override { return onDriver(&PaxApi::auth, r); }
    QCoro::Task<PaymentResult> postAuthorise(PaymentTerminalRequest r) const override
    {
        return onDriver(&PaxApi::postAuth, r);
    }
    QCoro::Task<PaymentResult> incrementalAuthorise(PaymentTerminalRequest r, double) const override
    {
        return onDriver(&PaxApi::incrementalAuth, r);
    }
    // For a sale of 20 with a new tip of 5, the request arrives with amount 0 and leaves with
    // amount 5, while Dejavoo and Spin send 25 for the same change. Mixing up the two conventions
    // would charge a wrong amount.
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest r, double tip, double) const override
    {
        // The terminal's adjust command carries the new tip as its transaction amount.
        r.amount = DoubleExtension::roundToPrecision(tip);
        return onDriver(&PaxApi::tipAdjust, r);
    }
    QCoro::Task<PaymentResult> batch(QString terminalId, QString) const override
    {
        return onDriver(&PaxApi::batchClose, terminalId);
    }
    QCoro::Task<PaymentResult> ebtBalance(PaymentTerminalRequest r) const override
    {
        return onDriver(&PaxApi::getEbtBalance, r);
    }
};

// A PAX handheld's own sales: recorded with the handheld's address, voided and adjusted on it
// like any PAX terminal's; the handheld closes its batches itself.
class PaxAutobatch : public CardTerminal {
public:
    QCoro::Task<PaymentResult> voidSale(PaymentTerminalRequest r, double amount) const override
    {
        return m_pax.voidSale(r, amount);
    }
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest r, double tip, double total) const override
    {
        return m_pax.tipAdjust(r, tip, total);
    }

private:
    // Held as a member rather than inherited, so the operations not forwarded here, such as sale,
    // refund and batch, keep the base answer instead of picking up Pax's.
    Pax m_pax;
};

// Voids and adjusts by amount: the request comes in with amount 0, so each of the two methods has
// to fill it before the driver is called.
class Dejavoo : public CardTerminal {
public:
    QCoro::Task<PaymentResult> sale(PaymentTerminalRequest r, const PosTerminalPaymentSetting& setting,
                                    bool) const override
    {
        return saleAt<DejavooApi>(r, setting.ipAddress);
    }
    QCoro::Task<PaymentResult> voidSale(PaymentTerminalRequest r, double amount) const override
    {
        // Replaces the 0 that `voidTransaction` puts in the request with the recorded sale's
        // amount, passed on as given.
        r.amount = amount;
        return onDriver(&DejavooApi::voidTransaction, r);
    }
    QCoro::Task<PaymentResult> refund(PaymentTerminalRequest r, QString, double) const override
    {
        return onDriver(&DejavooApi::ccRefund, r);
    }
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest r, double, double total) const override
    {
        // The whole new total, not the tip: 25 for a sale of 20 with a tip of 5.
        r.amount = DoubleExtension::roundToPrecision(total);
        return onDriver(&DejavooApi::tipAdjust, r);
    }
    QCoro::Task<PaymentResult> batch(QString terminalId, QString) const override
    {
        return onDriver(&DejavooApi::batchClose, terminalId);
    }
    QCoro::Task<PaymentResult> ebtBalance(PaymentTerminalRequest r) const override
    {
        return onDriver(&DejavooApi::getEbtBalance, r);
    }
    QCoro::Task<PaymentResult> summary(QString terminalId) const override  // only Dejavoo reports one
    {
        return onDriver(&DejavooApi::getReport, terminalId);
    }
};

// Split over two back ends: sale, refund and authorise go through the CodepayService functions,
// the remaining operations through a CodepayApi driver.
class Codepay : public CardTerminal {
public:
    QCoro::Task<PaymentResult> sale(PaymentTerminalRequest r, const PosTerminalPaymentSetting& setting,
                                    bool dineinOverride) const override
    {
        // Overwrites the tip and signature flags that `payCC` set from the general setting, so for
        // this kind only the Codepay rules decide what the terminal asks.
        PaymentTerminalApi::applyCodepayPrompts(r, setting, dineinOverride, devicePolicy().codepayAsksSignature);
        return onFunction(&CodepayService::pay, r);
    }
    QCoro::Task<PaymentResult> voidSale(PaymentTerminalRequest r, double) const override
    {
        return onDriver(&CodepayApi::voidTransaction, r);
    }
    QCoro::Task<PaymentResult> refund(PaymentTerminalRequest r, QString, double) const override
    {
        return onFunction(&CodepayService::refund, r);
    }
    QCoro::Task<PaymentResult> authorise(PaymentTerminalRequest r) const override
    {
        return onFunction(&CodepayService::auth, r);
    }
    QCoro::Task<PaymentResult> postAuthorise(PaymentTerminalRequest r) const override
    {
        return onDriver(&CodepayApi::postAuth, r);
    }
    QCoro::Task<PaymentResult> incrementalAuthorise(PaymentTerminalRequest r, double) const override
    {
        return onDriver(&CodepayApi::incrementalAuth, r);
    }
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest r, double, double) const override
    {
        // The request goes out unchanged: its amount is 0 and the new tip, already rounded, is in
        // its `tip` field.
        return onDriver(&CodepayApi::tipAdjust, r);
    }
    QCoro::Task<PaymentResult> batch(QString, QString batchArgument) const override
    {
        // Closes by the batch argument, where Pax, Dejavoo and Spin close by the terminal id.
        return onDriver(&CodepayApi::batchClose, batchArgument);
    }
    // The only kind that overrides this; elsewhere a return ends in the base's NotSent answer.
    QCoro::Task<PaymentResult> returnCapture(QString captureTransactionNumber, double amount) const override
    {
        return onDriver(&CodepayApi::returnTransaction, captureTransactionNumber, amount);
    }
};

// Ignores the setting on a sale, so the driver works from the request alone. Void and adjust fill
// the amount the way Dejavoo does.
class Spin : public CardTerminal {
public:
    QCoro::Task<PaymentResult> sale(PaymentTerminalRequest r, const PosTerminalPaymentSetting&, bool) const override
    {
        return onDriver(&SPinApi::pay, r);
    }
    QCoro::Task<PaymentResult> voidSale(PaymentTerminalRequest r, double amount) const override
    {
        r.amount = amount;
        return onDriver(&SPinApi::voidTransaction, r);
    }
    QCoro::Task<PaymentResult> refund(PaymentTerminalRequest r, QString, double) const override
    {
        return onDriver(&SPinApi::refund, r);
    }
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest r, double, double total) const override
    {
        r.amount = DoubleExtension::roundToPrecision(total);
        return onDriver(&SPinApi::adjust, r);
    }
    QCoro::Task<PaymentResult> batch(QString terminalId, QString) const override
    {
        return onDriver(&SPinApi::batch, terminalId);
    }
};

// The MagTek reader and its gateway; the gateway takes amounts as given, unrounded.
class Magtek : public CardTerminal {
public:
    QCoro::Task<PaymentResult> sale(PaymentTerminalRequest r, const PosTerminalPaymentSetting&, bool) const override
    {
        // The lambda isn't a coroutine itself; it starts `magtekSale`, which keeps its own copy of
        // the request in its frame.
        return guarded([r] { return magtekSale(r); });
    }
    QCoro::Task<PaymentResult> voidSale(PaymentTerminalRequest r, double) const override
    {
        // The gateway finds the sale by its transaction number; a request without one sends an
        // empty id.
        return onFunction(&MagtekApi::voidTransaction, magtekReference(r.transactionNum.value_or(QString())));
    }
    QCoro::Task<PaymentResult> refund(PaymentTerminalRequest, QString reference, double amount) const override
    {
        // Takes `amount` rather than the request's rounded value, and the reference as the
        // transaction id. The request itself isn't read.
        return onFunction(&MagtekApi::refund, magtekReference(reference, amount));  // the earlier sale's
    }
    QCoro::Task<PaymentResult> incrementalAuthorise(PaymentTerminalRequest r, double amount) const override
    {
        return onFunction(&MagtekApi::incrementalAuth, magtekReference(r.transactionNum.value_or(QString()), amount));
    }
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest r, double tip, double total) const override
    {
        // Sends tip and total side by side and leaves the plain amount unset: a tip of 5 on a sale
        // of 20 gives tipAmount 5 and totalAmount 25.
        auto request = magtekReference(r.transactionNum.value_or(QString()));
        request.tipAmount = tip;
        request.totalAmount = total;
        return onFunction(&MagtekApi::tipAdjust, request);
    }
};

// The Sunmi device's payment application: its recorded sales voided, adjusted and batched.
class Sunmi : public CardTerminal {
public:
    QCoro::Task<PaymentResult> voidSale(PaymentTerminalRequest r, double) const override
    {
        return onSunmi([r](SunmiSierraService& s) { return s.voidTransaction(r); });
    }
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest r, double, double) const override
    {
        return onSunmi([r](SunmiSierraService& s) { return s.tipAdjust(r); });
    }
    QCoro::Task<PaymentResult> batch(QString, QString) const override
    {
        return onSunmi([](SunmiSierraService& s) { return s.batchClose(); });
    }
};

// A Sunmi device selling on its own payment application ("local").
class SunmiSale : public CardTerminal {
public:
    QCoro::Task<PaymentResult> sale(PaymentTerminalRequest r, const PosTerminalPaymentSetting&, bool) const override
    {
        return onSunmi([r](SunmiSierraService& s) { return s.pay(r); });
    }
};

}  // namespace

PaymentResult CardTerminal::notSetUp()
{
    return PaymentResult::failed(PaymentTerminalApi::kNotSetUpText);
}

// Carries the same text as `notSetUp` but states that no terminal received the request. A caller
// can then tell a void that was never attempted from one whose outcome is unknown.
PaymentResult CardTerminal::notSent()
{
    return PaymentResult::failed(PaymentTerminalApi::kNotSetUpText, PaymentResult::Outcome::NotSent);
}

// These bodies make CardTerminal a concrete class, so it can itself serve as the terminal of an
// unrecognised type. An operation newly added to the base needs such a body too, or `none` no
// longer compiles.
QCoro::Task<PaymentResult> CardTerminal::sale(PaymentTerminalRequest, const PosTerminalPaymentSetting&, bool) const
{
    co_return notSetUp();
}
QCoro::Task<PaymentResult> CardTerminal::voidSale(PaymentTerminalRequest, double) const
{
    // NotSent, because the sale being voided still stands.
    co_return notSent();
}
QCoro::Task<PaymentResult> CardTerminal::refund(PaymentTerminalRequest, QString, double) const
{
    co_return notSetUp();
}
QCoro::Task<PaymentResult> CardTerminal::authorise(PaymentTerminalRequest) const
{
    co_return notSetUp();
}
QCoro::Task<PaymentResult> CardTerminal::postAuthorise(PaymentTerminalRequest) const
{
    co_return notSetUp();
}
QCoro::Task<PaymentResult> CardTerminal::incrementalAuthorise(PaymentTerminalRequest, double) const
{
    co_return notSetUp();
}
QCoro::Task<PaymentResult> CardTerminal::tipAdjust(PaymentTerminalRequest, double, double) const
{
    co_return notSetUp();
}
QCoro::Task<PaymentResult> CardTerminal::batch(QString, QString) const
{
    co_return notSetUp();
}
QCoro::Task<PaymentResult> CardTerminal::returnCapture(QString, double) const
{
    co_return notSent();
}
QCoro::Task<PaymentResult> CardTerminal::ebtBalance(PaymentTerminalRequest) const
{
    co_return notSetUp();
}
QCoro::Task<PaymentResult> CardTerminal::summary(QString) const
{
    co_return notSetUp();
}

// Never fails: an unknown or empty type gives `none`, whose operations all answer with a failure.
// The returned reference stays valid for the rest of the program, so callers may keep its address,
// as PaymentTerminalApi does.
const CardTerminal& cardTerminalOf(const QString& terminalType, const QString& deviceBrand)
{
    static const Pax pax;
    static const PaxAutobatch paxAutobatch;
    static const Dejavoo dejavoo;
    static const Codepay codepay;
    static const Spin spin;
    static const Magtek magtek;
    static const Sunmi sunmi;
    static const SunmiSale sunmiSale;
    static const CardTerminal none;
    struct Kind {
        const char* type;
        const CardTerminal* terminal;
    };
    // A new kind needs its class, a static object above and a row here. Matching is exact and
    // case-sensitive, so "pax" finds Pax while "PAX" falls through to `none`.
    static const Kind kinds[] = {
        {"pax", &pax},         {"pax-autobatch", &paxAutobatch},
        {"dejavoo", &dejavoo}, {"codepay", &codepay},
        {"spin", &spin},       {"magtek", &magtek},
        {"sunmi", &sunmi},
    };
    for (const Kind& kind : kinds)
        if (terminalType == QLatin1String(kind.type)) return *kind.terminal;
    // Kept out of the table because it depends on the brand as well: "local" on any other brand
    // gives `none`.
    if (terminalType == QLatin1String("local") && deviceBrand == QLatin1String("sunmi")) return sunmiSale;
    return none;
}
