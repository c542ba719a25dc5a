/*
 * Checks the two functions that hide card and contact data in text: redactLogText for log lines
 * and terminalAnswerExcerpt for what a card terminal answers. Both are run over tables of inputs
 * with the exact text expected, so the tests fix what must stay readable as well as what must be
 * masked.
 */
#include <gtest/gtest.h>

#include "utils/log_redaction.h"

namespace {

struct RedactionCase {
    const char* input;
    const char* expected;
};

class LogRedaction : public ::testing::TestWithParam<RedactionCase> {};

}  // namespace

TEST_P(LogRedaction, MasksCardDataAndContactFields)
{
    EXPECT_EQ(redactLogText(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}

// Card numbers keep their last four digits behind four stars, whatever their length, while other
// masked values become three stars. The order number 1734250000000 stays although its 13 digits
// pass the check digit too (1+5+3+8+2+1 = 20), so that check alone must not decide. The cases have
// no names and are reported by position, so one put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogRedaction,
    ::testing::Values(
        // a card transaction as the print routing logs it
        RedactionCase{
            R"({"ID":7,"cardNum":"************4242","expDate":"1228","nameOnCard":"ANN LEE","authCode":"A1B2C3","signature":"iVBORw0KGgo=","totalAmount":12.5})",
            R"({"ID":7,"cardNum":"****4242","expDate":"***","nameOnCard":"***","authCode":"***","signature":"***","totalAmount":12.5})"},
        RedactionCase{R"({"giftCardNumber": "6035 7100 0012 3456", "paidAmount": 5.0})",
                      R"({"giftCardNumber": "****3456", "paidAmount": 5.0})"},
        // contact fields, also when they are lists or objects; nulls say nothing and stay
        RedactionCase{R"({"fName":"Ann","email":"a@b.c","phoneNumbers":[{"number":"5551234567"}],"addresses":null})",
                      R"({"fName":"Ann","email":"***","phoneNumbers":"***","addresses":null})"},
        RedactionCase{R"(order {"customerPhone":"555 123","customerAddress":"1 \"Main\" St","note":"ok"})",
                      R"(order {"customerPhone":"***","customerAddress":"***","note":"ok"})"},
        // a card number in free text, but not order numbers or timestamps
        RedactionCase{"payment failed for 4111 1111 1111 1111 on order 1734250000000",
                      "payment failed for ****1111 on order 1734250000000"},
        RedactionCase{"PaymentService: retry 2 of order 10023 at 2026-12-15",
                      "PaymentService: retry 2 of order 10023 at 2026-12-15"},
        // Identifiers whose digits would pass the check digit stay whole.
        RedactionCase{"job 41111111-1111-1111-abcd-0123456789ab queued",
                      "job 41111111-1111-1111-abcd-0123456789ab queued"},
        RedactionCase{"job ab12-4111111111111111-cd printed", "job ab12-4111111111111111-cd printed"},
        RedactionCase{"id 4111111111111111a", "id 4111111111111111a"}));

TEST(TerminalAnswerExcerpt, MasksWhatAnAnswerSaysAboutTheCardAndStaysShort)
{
    // The same kinds of field are masked in elements, in comma-separated pairs and in JSON; the
    // last four digits stay, the first ones do not. A masked JSON value is written with a space
    // after its colon, while untouched pairs keep their form. An element cut off before its
    // closing tag is masked to the end of the text, and runs of white space become one space.
    const std::pair<const char*, const char*> cases[] = {
        {"<response><Name>JANE "
         "DOE</Name><AuthCode>A1B2</AuthCode><Sign>iVBOR</Sign><ResultCode>1</ResultCode></response>",
         "<response><Name>***</Name><AuthCode>***</AuthCode><Sign>***</Sign><ResultCode>1</ResultCode></response>"},
        {"<ExtData>CardType=VISA,Name=JANE%20DOE,AcntLast4=1111,AcntFirst4=4111</ExtData>",
         "<ExtData>CardType=VISA,Name=***,AcntLast4=1111,AcntFirst4=***</ExtData>"},
        {R"({"cardData":{"name":"JANE DOE","first4":"4111","bin":"411111","last4":"1111","expirationDate":"1228"},"authCode":"A9"})",
         R"({"cardData":{"name": "***","first4": "***","bin": "***","last4":"1111","expirationDate": "***"},"authCode": "***"})"},
        {"<response><Sign>iVBORw0KGgoAAAANSUhEUg", "<response><Sign>***"},  // cut inside an element
        {"declined for 4111 1111 1111 1111", "declined for ****1111"},
        {"line one\n\n  line two", "line one line two"},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(terminalAnswerExcerpt(QByteArray(body)), QString::fromUtf8(expected)) << body;
    // 500 characters are cut to 160 and three dots are added, so a shortened excerpt is 163 long.
    const QString longText = terminalAnswerExcerpt(QByteArray(500, 'x'));
    EXPECT_EQ(longText, QString(160, QLatin1Char('x')) + QStringLiteral("..."));
}
