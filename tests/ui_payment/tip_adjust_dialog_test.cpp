// The tip dialog on a counter POS window: start mode and value, keypad entry in amount and
// percent, the mode switch, the cash / card tabs and tiles, suggestions and the answer.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "support/store_snapshot_support.h"
#include "ui/general/landscape_pos/widgets/tip_adjust_dialog.h"
#include "ui/ui_fixture.h"
#include "utils/translator.h"

namespace {

// Percent slots 15/18/20/25 (the second by default) from a base of 10 up; amount slots 1/2/3/4
// (the first by default) below it.
const char* kTips = R"({"tipsSetting":{"tipsThreshold":10,"tip1Perc":15,"tip2Perc":18,"tip3Perc":20,"tip4Perc":25,
  "tip1Amt":1,"tip2Amt":2,"tip3Amt":3,"tip4Amt":4,"defaultTipPercIndex":2,"defaultTipAmtIndex":1}})";

// A credit payment with just the fields these tests read back; the rest stay at their defaults.
// The reference is the key of the tile: it ends the tile's object name and comes back from
// chosenCard and in the answer's posReferenceNumber, so two cards in one dialog need different
// references.
PaymentDetail card(const char* reference, const char* digits, double paid, double tips)
{
    PaymentDetail p;
    p.paymentType = QStringLiteral("credit");
    p.posReferenceNumber = QString::fromLatin1(reference);
    p.cardNumber = QString::fromLatin1(digits);
    p.paidAmount = paid;
    p.tipsAmount = tips;
    return p;
}

// Shared ground for the dialog tests. A test calls open, works the dialog through press and tap,
// then reads the outcome with answerOf or from shown, which belongs to the dialog opened last.
class TipAdjustDialogTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Translator::setLanguage(QStringLiteral("en_US"));
        // The tip settings go in before the window opens, and again for each test, so a test that
        // switched them off leaves nothing behind for the next.
        useTips(true);
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HomeRoute"),
                                        [](const RouteInfo&, const PageContext& c) -> Page* { return new Page(c); },
                                        {},
                                        true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
    }

    void useTips(bool on)
    {
        // Off means a default Data without tip settings, not a missing one. The whole snapshot is
        // replaced, so the store holds nothing but these settings afterwards.
        auto data = std::make_shared<Data>(on ? Data::fromJson(Json::parse(kTips)) : Data{});
        StoreSnapshot::Parts parts;
        parts.data = data;
        testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }

    TipAdjustDialog* open(TipAdjustDialog::Options options)
    {
        // Only an empty title is filled in; a title given by the caller is kept.
        options.title = options.title.isEmpty() ? QStringLiteral("Add Tips") : options.title;
        auto* dialog = new TipAdjustDialog(window->context(), std::move(options));
        // Each call replaces shown. The answer of an earlier dialog has to be read before the next
        // one is opened.
        shown = show(dialog);
        return qobject_cast<TipAdjustDialog*>(waitForOverlay(QStringLiteral("TipAdjustDialog")));
    }
    // isPaid is true by default because a paid bill starts the keypad at zero, so the keys of a
    // test build the whole value. Leaving isAmount empty lets the dialog choose the mode from the
    // base and the threshold: 50 starts in percent, 5 in amount.
    static TipAdjustDialog::Options base(double amount, bool allowSwitch = true,
                                         std::optional<bool> isAmount = std::nullopt, bool isPaid = true)
    {
        TipAdjustDialog::Options o;
        o.baseAmount = amount;
        o.allowModeSwitch = allowSwitch;
        o.isAmount = isAmount;
        o.isPaid = isPaid;
        return o;
    }
    // Presses keys by their text ("1", "00", "<" for backspace, "mode" for the mode button).
    void press(TipAdjustDialog* dialog, const QStringList& keys)
    {
        // The assertion below leaves only this helper. With an unknown key the remaining keys are
        // not pressed and the test is marked failed, but its next statements still run.
        for (const QString& key : keys) {
            const QString name = key == "<"      ? QStringLiteral("NumberKeyPad_backspace")
                                 : key == "mode" ? QStringLiteral("TipAdjustDialogSwitchButton")
                                                 : QStringLiteral("NumberKeyPad_") + key;
            auto* b = dialog->findChild<QAbstractButton*>(name);
            ASSERT_NE(b, nullptr) << name.toStdString();
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        }
    }
    QString display(TipAdjustDialog* dialog) const
    {
        return dialog->findChild<QLabel*>("TipAdjustDialogDisplay")->text();
    }
    bool tap(TipAdjustDialog* dialog, const QString& name)
    {
        // True means that a visible button of that name was found and clicked, not that the click
        // had an effect. A hidden button counts as absent, while press clicks its keys without
        // looking at visibility.
        auto* b = dialog->findChild<QAbstractButton*>(name);
        if (!b || !b->isVisible()) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return true;
    }
    // Empty in two cases: the dialog did not close in time, or it closed without a result. A test
    // that must tell them apart reads shown itself, as the close button's test does.
    std::optional<TipAdjustDialogResult> answerOf()
    {
        if (!testutil::waitUntil([&] { return shown && shown->closed; })) return std::nullopt;
        if (!shown->result) return std::nullopt;
        return shown->result->value<TipAdjustDialogResult>();
    }

    std::shared_ptr<Shown> shown;
};

// One keypad run: how the dialog opens, the keys in order and the text expected at the end. An
// empty isAmount leaves the start mode to the dialog.
struct KeyCase {
    const char* name;
    double base;
    std::optional<bool> isAmount;
    bool allowSwitch;
    QStringList keys;
    const char* display;
};

class TipAdjustKeys : public TipAdjustDialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TipAdjustKeys, KeysBuildTheValueInTheCurrentMode)
{
    const KeyCase& c = GetParam();
    // The helper's isPaid default applies here, so every case starts from zero and not from a
    // default suggestion.
    auto* dialog = open(base(c.base, c.allowSwitch, c.isAmount));
    ASSERT_NE(dialog, nullptr);
    press(dialog, c.keys);
    EXPECT_EQ(display(dialog), QString::fromUtf8(c.display));
}

// Amounts shift in as cents: 1, 12, 123, 1234 gives $12.34, and backspace takes it back to 123.
// Percent stops at 100, so 150 shows 100%. Of ten nines only nine fit, 999999999 cents or
// $9,999,999.99. The last case asks for amount mode but forbids switching: the dialog runs in
// percent, and the mode key between the digits and the check changes nothing. The case names
// become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TipAdjustKeys,
    ::testing::Values(KeyCase{"percent_caps_at_100", 50, false, true, {"1", "5", "0"}, "100%"},
                      KeyCase{"percent_100_stays", 50, false, true, {"1", "0", "0"}, "100%"},
                      KeyCase{"amount_enters_from_the_right", 50, true, true, {"1", "2", "3", "4"}, "$12.34"},
                      KeyCase{"backspace_drops_the_last_digit", 50, true, true, {"1", "2", "3", "4", "<"}, "$1.23"},
                      KeyCase{"backspace_on_zero_keeps_zero", 50, true, true, {"<", "<"}, "$0.00"},
                      KeyCase{"double_zero_appends_two", 50, true, true, {"5", "00"}, "$5.00"},
                      KeyCase{"ten_nines_stop_at_the_cap",
                              50,
                              true,
                              true,
                              {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9"},
                              "$9,999,999.99"},
                      KeyCase{"switch_resets_to_zero", 50, true, true, {"1", "2", "mode"}, "0%"},
                      KeyCase{"base_zero_starts_in_amount", 0, std::nullopt, true, {"7"}, "$0.07"},
                      KeyCase{"base_above_threshold_starts_in_percent", 50, std::nullopt, true, {"7"}, "7%"},
                      KeyCase{"base_below_threshold_starts_in_amount", 5, std::nullopt, true, {"7"}, "$0.07"},
                      KeyCase{"percent_only_ignores_the_switch", 50, true, false, {"1", "2", "mode"}, "12%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TipAdjustDialogTest, ConfirmTakesThePercentageOfTheBaseRoundedToCents)
{
    auto* dialog = open(base(33.33, true, false));
    ASSERT_NE(dialog, nullptr);
    press(dialog, {"1", "5"});
    ASSERT_TRUE(tap(dialog, "TipAdjustDialogConfirmButton"));
    const auto result = answerOf();
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->amount, 5.00) << "4.9995 rounds up, not down to 4.99";
    // The rate is a fraction, 0.15 for 15%, and stays as typed; it is not worked back from the
    // rounded amount, which would give 5.00 / 33.33.
    EXPECT_DOUBLE_EQ(result->rate, 0.15);
    EXPECT_FALSE(result->posReferenceNumber);
}

// With an amount typed, rate carries the same money as amount, not its share of the base. A reader
// of the answer cannot take rate for a fraction without knowing the mode.
TEST_F(TipAdjustDialogTest, ConfirmInAmountModeAnswersTheMoneyAsBoth)
{
    auto* dialog = open(base(33.33, true, true));
    ASSERT_NE(dialog, nullptr);
    press(dialog, {"4", "5", "0"});
    ASSERT_TRUE(tap(dialog, "TipAdjustDialogConfirmButton"));
    const auto result = answerOf();
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->amount, 4.50);
    EXPECT_DOUBLE_EQ(result->rate, 4.50);
}

// The default indexes in the settings count from 1: index 2 of the percentages is 18% at base 50,
// index 1 of the amounts is $1 at base 5. The default counts only while the bill is unpaid and
// suggestions exist; otherwise the value is zero.
TEST_F(TipAdjustDialogTest, StartValueIsTheDefaultSuggestionUnlessPaid)
{
    const struct {
        const char* name;
        double base;
        bool isPaid;
        bool tips;
        const char* display;
    } cases[] = {{"default percentage", 50, false, true, "18%"},
                 {"default amount below the threshold", 5, false, true, "$1.00"},
                 {"paid starts at zero", 50, true, true, "0%"},
                 {"no suggestions", 50, false, false, "0%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is built, because the display is compared right after opening,
        // with no key pressed.
        useTips(c.tips);
        auto* dialog = open(base(c.base, true, std::nullopt, c.isPaid));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(display(dialog), QString::fromLatin1(c.display));
        dialog->finish();
        // The next round finds its dialog by the same object name, so this one has to be gone
        // first.
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    }
}

TEST_F(TipAdjustDialogTest, SuggestionsAnswerTheirOwnAmountAndRate)
{
    // Percentages: labelled "18.0%", rate 0.18, whatever the keypad holds.
    auto* dialog = open(base(50, true, true));
    ASSERT_NE(dialog, nullptr);
    // Button numbers count from 0, so _1 is the second slot: 18% of 50 is $9.00. The keypad is in
    // amount mode here and percentages are still offered; the base picks the kind of suggestion,
    // not the keypad's mode.
    auto* second = dialog->findChild<QPushButton*>("TipAdjustDialogSuggestionButton_1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), QStringLiteral("18.0%\n$9.00"));
    press(dialog, {"7", "7"});
    ASSERT_TRUE(tap(dialog, "TipAdjustDialogSuggestionButton_1"));
    auto result = answerOf();
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->amount, 9.00);
    EXPECT_DOUBLE_EQ(result->rate, 0.18);

    // Amounts: "Tip 1" to "Tip 4" with rate 0.
    dialog = open(base(5, true, false));
    // The reverse mix: the keypad is in percent, but base 5 is under the threshold of 10, so the
    // tiles offer fixed amounts.
    ASSERT_NE(dialog, nullptr);
    QStringList labels;
    // A tile's text has two lines, the label and the money; only the part before the line break is
    // compared.
    for (int i = 0; i < 4; ++i)
        labels << dialog->findChild<QPushButton*>(QStringLiteral("TipAdjustDialogSuggestionButton_%1").arg(i))
                      ->text()
                      .section('\n', 0, 0);
    EXPECT_EQ(labels, (QStringList{"Tip 1", "Tip 2", "Tip 3", "Tip 4"}));
    ASSERT_TRUE(tap(dialog, "TipAdjustDialogSuggestionButton_2"));
    result = answerOf();
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->amount, 3.0);
    EXPECT_DOUBLE_EQ(result->rate, 0.0);
}

TEST_F(TipAdjustDialogTest, CardPaymentsOfferTabsAndTheChosenCardGoesWithTheAnswer)
{
    // Without card payments: no tabs, no tiles, cash width.
    auto* dialog = open(base(50, true, true));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QWidget*>("TipAdjustDialogTabs"), nullptr);
    EXPECT_FALSE(dialog->findChild<QWidget*>("TipAdjustDialogCards")->isVisible());
    // Read while the dialog is open; the pointer is not to be used once it has closed.
    const int cashWidth = dialog->width();
    dialog->finish();
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));

    auto options = base(50, true, true);
    options.creditCardPayments = QList<PaymentDetail>{card("ref-1", "4242", 20, 1), card("ref-2", "1881", 30, 0)};
    dialog = open(options);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isCardTender()) << "card payments start on the card tab";
    EXPECT_GT(dialog->width(), cashWidth);
    EXPECT_EQ(dialog->chosenCard(), "ref-1");
    ASSERT_TRUE(tap(dialog, "TipAdjustCreditCardWidget_ref-2"));
    EXPECT_EQ(dialog->chosenCard(), "ref-2");
    auto* tile = dialog->findChild<QPushButton*>("TipAdjustCreditCardWidget_ref-2");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->property("chosen").toBool());
    EXPECT_EQ(tile->property("look").toByteArray(), "selected") << "the chosen tile on the light primary colour";
    // The lambda holds dialog by reference and so looks in whichever dialog is current. A widget
    // without the property gives an empty byte array, which is what an unselected tab is compared
    // with.
    auto look = [&](const char* name) { return dialog->findChild<QWidget*>(name)->property("look").toByteArray(); };
    EXPECT_EQ(look("TipAdjustDialogCardTab"), "selected");
    EXPECT_EQ(look("TipAdjustDialogCashTab"), "");
    QStringList texts;
    // The labels are gathered in the order of the widget tree, so the expected list also fixes the
    // order of number, paid amount and tips.
    for (auto* label : tile->findChildren<QLabel*>()) texts << label->text();
    EXPECT_EQ(texts, (QStringList{"XXXX1881", "Paid $30.00", QStringLiteral("Tips") + " $0.00"}));
    screenshot(QStringLiteral("tip_adjust_dialog_cards"));

    // Cash clears the card; card again picks the first one.
    ASSERT_TRUE(tap(dialog, "TipAdjustDialogCashTab"));
    EXPECT_FALSE(dialog->chosenCard());
    EXPECT_EQ(look("TipAdjustDialogCashTab"), "selected") << "the chosen tab underlined in the primary colour";
    EXPECT_EQ(look("TipAdjustDialogCardTab"), "");
    EXPECT_FALSE(dialog->findChild<QWidget*>("TipAdjustDialogCards")->isVisible());
    ASSERT_TRUE(tap(dialog, "TipAdjustDialogCardTab"));
    // The earlier choice of ref-2 is not remembered across the tabs; the card tab starts over at
    // the first payment.
    EXPECT_EQ(dialog->chosenCard(), "ref-1");
    // 2 and 00 make 200 cents. The result of 2.00 also shows that moving between the tabs left the
    // keypad at zero.
    press(dialog, {"2", "00"});
    ASSERT_TRUE(tap(dialog, "TipAdjustDialogConfirmButton"));
    auto result = answerOf();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->posReferenceNumber, std::optional<QString>("ref-1"));
    EXPECT_DOUBLE_EQ(result->amount, 2.0);

    // A cash answer names no card.
    dialog = open(options);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tap(dialog, "TipAdjustDialogCashTab"));
    ASSERT_TRUE(tap(dialog, "TipAdjustDialogSuggestionButton_0"));
    result = answerOf();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->posReferenceNumber);
}

TEST_F(TipAdjustDialogTest, CloseAnswersNothing)
{
    auto* dialog = open(base(50));
    ASSERT_NE(dialog, nullptr);
    press(dialog, {"5"});
    screenshot(QStringLiteral("tip_adjust_dialog"));
    ASSERT_TRUE(tap(dialog, "TipAdjustDialogCloseButton"));
    // Waiting for the close first gives the next check its meaning: a dialog that is still open
    // has no result either. The typed 5% is dropped.
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    EXPECT_FALSE(shown->result);
}

}  // namespace
