/*
 * Checks the input formatters first as pure functions and then inside a real line edit. formatEdit
 * takes the text before and after an edit with their cursors and returns the text to show, or
 * nothing when the edit is refused. The parameterized suites share EditCase, and the last test
 * sends key and input method events to confirm that the widget follows the same rules.
 */
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

#include "ui/shared_widgets/input/text_formatters.h"

namespace {

// One edit: the text before it with the cursor at its end, and the raw text after it. An empty
// shownCursor means the cursor is not checked.
struct EditCase {
    const char* name;
    QString before;
    QString after;
    int cursor;                    // of the edit
    std::optional<QString> shown;  // none: refused
    std::optional<int> shownCursor;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class PhoneMaskEdits : public testing::TestWithParam<EditCase> {};

TEST_P(PhoneMaskEdits, AddPasteAndDelete)
{
    const EditCase& c = GetParam();
    // The order of the chain shows in the results: for "123a" the mask first puts in the dash,
    // then the filter drops the letter, which leaves "123-". The other way round the dash would
    // not appear.
    const TextFormatters chain{phoneMask(QStringLiteral("xxx-xxx-xxxx")), allowOnly(QStringLiteral("[-, 0-9]"))};
    const auto out = formatEdit(chain, {c.before, int(c.before.size())}, {c.after, c.cursor});
    // Must be an ASSERT: the lines below read both optionals, and a mismatch would dereference an
    // empty one.
    ASSERT_EQ(out.has_value(), c.shown.has_value());
    if (!out) return;
    EXPECT_EQ(out->text, *c.shown);
    if (c.shownCursor) EXPECT_EQ(out->cursor, *c.shownCursor);
}

// Text that grows at the end is grouped, and the cursor moves past the new dash: "1234" becomes
// "123-4" with the cursor at 5 instead of 4. Deletions are left as they are, so "12-456" is not
// regrouped. Too many digits, or a paste that already has dashes, refuse the whole edit instead of
// cutting it.
INSTANTIATE_TEST_SUITE_P(
    Mask, PhoneMaskEdits,
    testing::Values(EditCase{"first digit", "", "1", 1, "1", 1},
                    EditCase{"dash before the fourth digit", "123", "1234", 4, "123-4", 5},
                    EditCase{"dash before the seventh digit", "123-456", "123-4567", 8, "123-456-7", 9},
                    EditCase{"tenth digit", "123-456-789", "123-456-7890", 12, "123-456-7890", 12},
                    EditCase{"eleventh digit refused", "123-456-7890", "123-456-78901", 13, std::nullopt, std::nullopt},
                    EditCase{"typed in the middle keeps its cursor", "12", "192", 2, "192", 2},
                    EditCase{"letter after three digits leaves the dash", "123", "123a", 4, "123-", 4},
                    EditCase{"paste of ten digits", "", "1234567890", 10, "123-456-7890", 12},
                    EditCase{"paste of a dashed number refused", "", "123-456-7890", 12, std::nullopt, std::nullopt},
                    EditCase{"paste of eleven digits refused", "", "12345678901", 11, std::nullopt, std::nullopt},
                    EditCase{"paste of four digits", "", "1234", 4, "123-4", 5},
                    EditCase{"delete keeps the dash", "123-4", "123-", 4, "123-", 4},
                    EditCase{"delete in the middle is not regrouped", "123-456", "12-456", 2, "12-456", 2},
                    EditCase{"emptied", "1", "", 0, "", 0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and wants them
        // unique. Case names may therefore hold spaces but no other punctuation.
        QString n = QString::fromLatin1(info.param.name);
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.toStdString();
    });

// Unlike the phone mask, this one is expected to give a text for each edit in the table; the
// cursor is not compared.
class DigitMaskEdits : public testing::TestWithParam<EditCase> {};

TEST_P(DigitMaskEdits, Edits)
{
    const EditCase& c = GetParam();
    const auto out =
        formatEdit({digitMask(QStringLiteral("###-###-####"))}, {c.before, int(c.before.size())}, {c.after, c.cursor});
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->text, *c.shown);
}

// The digits are picked out and grouped anew, so "(212) 555 0100" gives "212-555-0100" and an
// eleventh digit is cut off where the phone mask refuses the edit.
INSTANTIATE_TEST_SUITE_P(
    Mask, DigitMaskEdits,
    testing::Values(EditCase{"typed", "123", "1234", 4, "123-4", {}},
                    EditCase{"letters dropped", "", "1a2b3c4", 7, "123-4", {}},
                    EditCase{"past the last slot dropped", "123-456-7890", "123-456-78901", 13, "123-456-7890", {}},
                    EditCase{"dash deleted takes the digit before it", "123-4", "1234", 3, "123", {}},
                    EditCase{"paste regrouped", "", "(212) 555 0100", 14, "212-555-0100", {}}),
    [](const auto& info) {
        QString n = QString::fromLatin1(info.param.name);
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.toStdString();
    });

TEST(DigitMask, ShowsStoredDigits)
{
    const SlotMaskFormatter mask(QStringLiteral("###-###-####"));
    EXPECT_EQ(mask.apply(QStringLiteral("1234")), QStringLiteral("123-4"));
    EXPECT_EQ(mask.apply(QStringLiteral("2125550100")), QStringLiteral("212-555-0100"));
    EXPECT_EQ(mask.unmask(QStringLiteral("212-555-0100")), QStringLiteral("2125550100"));
}

TEST(CurrencyInput, DigitsAreCentsFromTheRight)
{
    const TextFormatters chain{currencyInput()};
    struct Case {
        QString typed;
        QString shown;
    };
    // The typed text is read as a row of digits and its punctuation ignored: "$1.250" is 1250
    // cents, so "$12.50", and deleting the last digit of "$12.50" gives "$12.5", 125 cents,
    // "$1.25". A value of zero shows as an empty field, so "$0.00" can be cleared.
    const Case cases[] = {{"1", "$0.01"},     {"12", "$0.12"},         {"125", "$1.25"},   {"$1.250", "$12.50"},
                          {"$12.5", "$1.25"}, {"123456", "$1,234.56"}, {"00", ""},         {"000", ""},
                          {"", ""},           {"$0.00", ""},           {"$0.005", "$0.05"}};
    for (const Case& c : cases) {
        const auto out = formatEdit(chain, {}, {c.typed, int(c.typed.size())});
        ASSERT_TRUE(out) << c.typed.toStdString();
        EXPECT_EQ(out->text, c.shown) << c.typed.toStdString();
    }
    EXPECT_FALSE(formatEdit(chain, {"$1.25", 5}, {"$1.2 5", 5})) << "a blank is refused";
}

TEST(FilteringFormatter, DropsAndMovesTheCursorBack)
{
    // Five characters stand before the cursor, "1a2-b"; two of them are dropped, so the cursor
    // ends at 3. The space and the comma belong to the allowed set and stay.
    const auto out = formatEdit({allowOnly(QStringLiteral("[-, 0-9]"))}, {}, {QStringLiteral("1a2-b 3,"), 5});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->text, QStringLiteral("12- 3,"));
    EXPECT_EQ(out->cursor, 3);
}

TEST(FormattedLineEdit, TypingIsFormattedAndReportedProgramTextIsNot)
{
    FormattedLineEdit field({phoneMask(QStringLiteral("xxx-xxx-xxxx")), allowOnly(QStringLiteral("[-, 0-9]"))});
    // Qt sends textEdited for edits by the user and not for setText, which is the difference
    // tested here.
    QSignalSpy edited(&field, &QLineEdit::textEdited);
    field.show();
    QTest::keyClicks(&field, QStringLiteral("2125550100"));
    EXPECT_EQ(field.text(), QStringLiteral("212-555-0100"));
    EXPECT_EQ(field.cursorPosition(), 12);
    // One signal per key press: the two dashes come along with a digit and are not reported as
    // edits of their own.
    EXPECT_EQ(edited.count(), 10);
    EXPECT_EQ(edited.last().first().toString(), QStringLiteral("212-555-0100"));
    QTest::keyClick(&field, Qt::Key_5);
    EXPECT_EQ(field.text(), QStringLiteral("212-555-0100")) << "an eleventh digit is refused";

    // Program text goes in as it is and is no edit; the next keystroke starts from it.
    edited.clear();
    field.setValue(QStringLiteral("999-999-9999"));
    field.setText(QStringLiteral("12"));
    EXPECT_EQ(field.text(), QStringLiteral("12"));
    EXPECT_EQ(edited.count(), 0);
    // Starts from the "12" set by the program: "123" needs no dash yet, and the next digit brings
    // it, "123-4".
    QTest::keyClick(&field, Qt::Key_3);
    QTest::keyClick(&field, Qt::Key_4);
    EXPECT_EQ(field.text(), QStringLiteral("123-4"));

    // A paste arrives as one commit.
    field.setValue(QString());
    QInputMethodEvent paste;
    paste.setCommitString(QStringLiteral("1234567890"));
    QCoreApplication::sendEvent(&field, &paste);
    EXPECT_EQ(field.text(), QStringLiteral("123-456-7890"));
    EXPECT_EQ(field.cursorPosition(), 12);
    // A deletion at the end passes the mask without regrouping.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("123-456-789"));
}

}  // namespace
