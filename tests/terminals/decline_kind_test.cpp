// What a refusal was, as the PAX driver reads it from the terminal's codes: the host's "51" is
// insufficient funds whatever the text says, and a text that reads like it is only declined.

#include <gtest/gtest.h>

#include "terminals/terminal_fixture.h"

namespace {

// Has a tip of 0.0 and no address of its own; the terminal comes from the saved setting.
PaymentTerminalRequest declineSale()
{
    PaymentTerminalRequest r(12);
    r.tip = 0.0;
    r.ecrRefNum = QStringLiteral("R-51");
    return r;
}

// Unlike the sale, a void names its terminal and the transaction to cancel.
PaymentTerminalRequest declineVoid()
{
    PaymentTerminalRequest r(0);
    r.terminalIP = QStringLiteral("127.0.0.1");
    r.ecrRefNum = QStringLiteral("R-51");
    r.transactionNum = QStringLiteral("9");
    return r;
}

using PaxDeclineKinds = TerminalTest;

TEST_F(PaxDeclineKinds, TheTerminalsCodesNameTheKind)
{
    struct Case {
        const char* name;
        // Picks the operation, so that one row can show a void reading the codes as a sale does.
        bool isVoid;
        const char* code;
        const char* host;
        const char* text;
        // None also stands for success in this table: the loop expects an approval exactly where
        // no decline kind is given.
        DeclineKind kind;
    } cases[] = {
        {"approved", false, "000000", "00", "APPROVED", DeclineKind::None},
        {"the host's 51 is insufficient funds", false, "000100", "51", "DECLINE", DeclineKind::InsufficientFunds},
        {"another host code is declined", false, "000100", "05", "DECLINE", DeclineKind::Declined},
        {"a text alone says nothing", false, "000100", "05", "INSUFFICIENT FUNDS", DeclineKind::Declined},
        {"the guest aborted", false, "100002", "", "ABORTED", DeclineKind::Cancelled},
        {"no card in time", false, "100001", "", "TIMEOUT", DeclineKind::TimedOut},
        {"another result code", false, "100003", "", "TRANS TYPE NOT SUPPORTED", DeclineKind::Declined},
        {"a refused void reads the same codes", true, "000100", "51", "DECLINE", DeclineKind::InsufficientFunds},
    };
    for (const auto& c : cases) {
        // The arguments are result code, text, host code, which is not the order of the fields
        // above. HTTP status 200 is used throughout, so the codes alone decide.
        terminal.script.append({200, approval(c.code, c.text, c.host)});
        PaxApi api;
        const PaymentResult r = run(c.isVoid ? api.voidTransaction(declineVoid()) : api.pay(declineSale()));
        EXPECT_EQ(r.decline, c.kind) << c.name;
        EXPECT_EQ(r.success, c.kind == DeclineKind::None) << c.name;
        // The terminal's text reaches the caller unchanged even where it plays no part in choosing
        // the kind.
        if (!r.success) EXPECT_EQ(r.message, c.text) << c.name;
    }
}

TEST_F(PaxDeclineKinds, AFailureNoTerminalAnsweredIsNoDecline)
{
    // A dropped connection: the card may be charged, so nothing says it was refused.
    terminal.mode = FakePaxTerminal::Mode::Hangup;
    const PaymentResult dropped = run(PaxApi().pay(declineSale()));
    EXPECT_FALSE(dropped.success);
    // Leaves open which of the other outcomes applies; what counts is that no verdict is claimed.
    EXPECT_NE(dropped.outcome, PaymentResult::Outcome::Answered);
    EXPECT_EQ(dropped.decline, DeclineKind::None);

    // A copy of the saved setting, so only the address differs from a working one.
    PosTerminalSetting setting = *LocalStorage::posTerminalSetting();
    // Not usable as an address, so the payment fails before anything is sent.
    setting.paymentSetting.ipAddress = QStringLiteral("not a host");
    saveSetting(setting);
    const PaymentResult unsent = run(PaxApi().pay(declineSale()));
    EXPECT_EQ(unsent.outcome, PaymentResult::Outcome::NotSent);
    EXPECT_EQ(unsent.decline, DeclineKind::None);
}

}  // namespace
