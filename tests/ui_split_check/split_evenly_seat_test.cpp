/*
 * Opens the split-check page over orders built from seats and lines, then reads the preview cards
 * back by object name, for the even split and for the split by seat. Where a test runs several
 * cases, each one opens its own page, waits for a card, compares the label texts and closes the
 * page again. Label lists are compared whole, so a missing, extra or misplaced label fails just as
 * a wrong text does. The expected amounts fix the rounding rule: every line's share is rounded to
 * the cent, and a card's subtotal adds those rounded shares.
 */
#include "split_check_fixture.h"

namespace splittest {
namespace {

class SplitPreviewTest : public SplitCheckTest {
protected:
    QWidget* card(const QString& name) const { return find<QWidget>(name); }
    static QStringList texts(QWidget* in, const QString& name)
    {
        QStringList out;
        // A card that was not found gives an empty list, so the comparison in the test fails with
        // a readable difference instead of a crash.
        if (!in) return out;
        for (auto* label : in->findChildren<QLabel*>(name)) out << label->text();
        return out;
    }
    static QString textOf(QWidget* in, const QString& name)
    {
        const QStringList all = texts(in, name);
        // Exactly one label must carry the name. With none or two the result is "<0 labels>" or
        // "<2 labels>", which equals no expected text and shows the count in the failure.
        return all.size() == 1 ? all.front() : QStringLiteral("<%1 labels>").arg(all.size());
    }
    int cardsNamed(const QString& prefix) const
    {
        // Cards are numbered from 1 without gaps, and the count stops at the first missing number:
        // cards 1, 2 and 4 would count as 2.
        int n = 0;
        while (card(prefix + QString::number(n + 1))) ++n;
        return n;
    }
};

TEST_F(SplitPreviewTest, EvenChecksShowEqualSharesRoundedToTheCent)
{
    struct Case {
        const char* what;
        QJsonArray seats;
        int checks;
        QStringList amounts;  // of every card, top to bottom
        QString subtotal;
    };
    // Shares are not corrected to add up to the order: 10.00 / 3 gives 3.33 on all three cards,
    // 9.99 together, and 0.05 / 2 = 0.025 gives 0.03 twice. In the last case 1.01 / 2 = 0.505
    // becomes 0.51 for each of two lines, so the subtotal is 1.02, while half of the 2.02 total
    // would be 1.01.
    const QList<Case> cases{
        {"10.00 in three: no cent is placed on any card", {seat(0, {line("d-1", 7, 10.0)})}, 3, {"$3.33"}, "$3.33"},
        {"0.05 in two: halves round up", {seat(0, {line("d-1", 7, 0.05)})}, 2, {"$0.03"}, "$0.03"},
        {"a deleted line shows nowhere and counts nowhere",
         {seat(0, {line("d-1", 7, 6.0), line("d-2", 8, 4.0, {{"deletedBy", "Ann"}})})},
         2,
         {"$3.00"},
         "$3.00"},
        {"every seat's lines, the subtotal adds the rounded shares",
         {seat(0, {line("d-1", 7, 1.01)}), seat(1, {line("d-2", 8, 1.01)})},
         2,
         {"$0.51", "$0.51"},
         "$1.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPage(order(c.seats, {{"numOfGuest", c.checks}}));
        ASSERT_NE(waitFor(QStringLiteral("SplitEvenlyCheck_1")), nullptr);
        // The loop below visits only the expected cards, so a surplus one is caught here.
        EXPECT_EQ(cardsNamed(QStringLiteral("SplitEvenlyCheck_")), c.checks);
        for (int i = 1; i <= c.checks; ++i) {
            SCOPED_TRACE(i);
            QWidget* check = card(QStringLiteral("SplitEvenlyCheck_%1").arg(i));
            EXPECT_EQ(textOf(check, QStringLiteral("SplitPreviewCardTitle")), QStringLiteral("Check %1").arg(i));
            EXPECT_EQ(texts(check, QStringLiteral("SplitPreviewAmount")), c.amounts);
            EXPECT_EQ(textOf(check, QStringLiteral("SplitPreviewSubtotal")), c.subtotal);
        }
        // The next case looks for the same object names, so a page left open could answer for it.
        closePage();
    }
}

TEST_F(SplitPreviewTest, EvenCheckLinesCarryTheirNamesOptionsAndBreaks)
{
    const QJsonObject burger =
        line("d-1", 7, 12.0,
             {{"quantity", 2},
              {"variantID", 30},
              {"variantName", "L"},
              {"specialRequestList",
               QJsonArray{QJsonObject{{"prefix", "No"}, {"requestID", 71}, {"quantity", 1}, {"totalAmount", 0}}}},
              {"modifierList", QJsonArray{QJsonObject{{"modifierItemID", 70}, {"quantity", 2}, {"totalAmount", 1.0}}}},
              {"comboDetailsList", QJsonArray{QJsonObject{{"menuItemID", 8}, {"quantity", 1}, {"totalAmount", 0}}}}});
    openPage(order({seat(0, {burger, line("d-2", 7, 0, {{"breakLine", true}}), line("d-3", 8, 3.0)})}));
    QWidget* check = waitFor(QStringLiteral("SplitEvenlyCheck_1"));
    ASSERT_NE(check, nullptr);
    // Three lines give two quantities, because the break line has no quantity, name or amount
    // label. The quantity stays whole at 2 while the amount is halved, from 12.00 to 6.00.
    EXPECT_EQ(texts(check, QStringLiteral("SplitPreviewQuantity")), QStringList({"2*", "1*"}));
    // The variant shows as "Large", not as the "L" the line itself carries. An item without a
    // variant keeps the blank after its name.
    EXPECT_EQ(texts(check, QStringLiteral("SplitPreviewName")), QStringList({"Burger (Large)", "Fries "}));
    // Options come in the order special requests, modifiers, combo items. A zero amount shows no
    // price and a quantity of 1 no count, and the modifier's 1.00 is not divided between the
    // checks.
    EXPECT_EQ(texts(check, QStringLiteral("SplitPreviewOption")),
              QStringList({"No Onion", "Cheese ($1.00) x2", "Fries"}));
    EXPECT_EQ(check->findChildren<QWidget*>(QStringLiteral("SplitPreviewBreakLine")).size(), 1);
    EXPECT_EQ(texts(check, QStringLiteral("SplitPreviewAmount")), QStringList({"$6.00", "$1.50"}));
}

TEST_F(SplitPreviewTest, APaidOrderIsStampedOnEveryEvenCheck)
{
    for (const auto& [status, stamped] : QList<std::pair<QString, bool>>{{"paid", true}, {"open", false}}) {
        SCOPED_TRACE(status.toStdString());
        openPage(order({seat(0, {line("d-1", 7, 4.0)})}, {{"orderStatus", status}, {"numOfGuest", 3}}));
        // Waits for the last card, since the checks below use cards 1 to 3 directly.
        ASSERT_NE(waitFor(QStringLiteral("SplitEvenlyCheck_3")), nullptr);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(card(QStringLiteral("SplitEvenlyCheck_%1").arg(i))
                              ->findChild<QLabel*>(QStringLiteral("SplitPreviewPaidStamp")) != nullptr,
                      stamped);
        if (stamped) {
            auto* stamp =
                card(QStringLiteral("SplitEvenlyCheck_1"))->findChild<QLabel*>(QStringLiteral("SplitPreviewPaidStamp"));
            // A label can exist with an empty picture when its image did not load, so finding the
            // stamp is not enough.
            EXPECT_FALSE(stamp->pixmap().isNull()) << "the stamp picture is shipped";
        }
        closePage();
    }
}

TEST_F(SplitPreviewTest, TheCountPickerOffersTwoToNinetyNineOrTwentyFourBySeat)
{
    for (const auto& [bySeat, last] : QList<std::pair<bool, int>>{{false, 99}, {true, 24}}) {
        SCOPED_TRACE(bySeat);
        applyStore(bySeat);
        openPage(order({seat(0, {line("d-1", 7, 8.0)})}));
        ASSERT_TRUE(click(QStringLiteral("SplitEvenlyCount")));
        Overlay* picker = waitForOverlay(QStringLiteral("NumberPickerDialog"));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("NumberPickerTitle"))->text(), "Split By");
        QList<int> offered;
        // The 19 characters cut off are the prefix "NumberPicketButton_". The buttons come in the
        // order of the widget tree, hence the sort before the first and last numbers are read.
        for (auto* b : picker->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith(QStringLiteral("NumberPicketButton_")))
                offered << b->objectName().mid(19).toInt();
        std::sort(offered.begin(), offered.end());
        ASSERT_FALSE(offered.isEmpty());
        EXPECT_EQ(offered.front(), 2);
        EXPECT_EQ(offered.back(), last);
        // From 2 to 99 there are 98 numbers, so the size shows up a gap that the two ends would
        // not.
        EXPECT_EQ(offered.size(), last - 1);

        ASSERT_TRUE(answer(QStringLiteral("NumberPickerDialog"), QStringLiteral("NumberPicketButton_4")));
        ASSERT_TRUE(testutil::waitUntil([&] { return card(QStringLiteral("SplitEvenlyCheck_4")) != nullptr; }));
        EXPECT_EQ(cardsNamed(QStringLiteral("SplitEvenlyCheck_")), 4);
        EXPECT_EQ(state()->evenlyCount(), 4);
        EXPECT_EQ(find<QAbstractButton>(QStringLiteral("SplitEvenlyCount"))->text(), "4");
        EXPECT_EQ(texts(card(QStringLiteral("SplitEvenlyCheck_4")), QStringLiteral("SplitPreviewAmount")),
                  QStringList{"$2.00"});

        // Closed without a number: nothing changes.
        ASSERT_TRUE(click(QStringLiteral("SplitEvenlyCount")));
        picker = waitForOverlay(QStringLiteral("NumberPickerDialog"));
        ASSERT_NE(picker, nullptr);
        picker->finish();
        // The dialog must be gone before the count is read, or a late change would be missed.
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }));
        EXPECT_EQ(state()->evenlyCount(), 4);
        EXPECT_EQ(cardsNamed(QStringLiteral("SplitEvenlyCheck_")), 4);
        closePage();
    }
}

TEST_F(SplitPreviewTest, EachGuestCardSharesTheSharedSeat)
{
    struct Guest {
        QStringList quantities, amounts;
        QString subtotal;
    };
    struct Case {
        const char* what;
        QJsonArray seats;
        QList<Guest> guests;
    };
    // Seat 0 is the shared seat, and its lines are marked with "*". In the first case its 9.00
    // gives each of two guests 4.50, so guest 1 has 4.50 + 5.00 = 9.50 and guest 2 has 4.50 + 3.00
    // = 7.50. In the second, 10.00 / 3 = 3.33 goes to every guest, including the two whose own
    // seats are empty.
    const QList<Case> cases{
        {"seats delivered 2, 0, 1: guest cards follow the seat numbers; a deleted shared line is left out",
         {seat(2, {line("d-3", 8, 3.0)}), seat(0, {line("d-1", 7, 9.0), line("d-9", 7, 2.0, {{"deletedBy", "Ann"}})}),
          seat(1, {line("d-2", 7, 5.0)})},
         {{{"1*", "1"}, {"$4.50", "$5.00"}, "$9.50"}, {{"1*", "1"}, {"$4.50", "$3.00"}, "$7.50"}}},
        {"three guests, a seat of its own with nothing on it",
         {seat(0, {line("d-1", 7, 10.0, {{"quantity", 2}})}), seat(1, {line("d-2", 8, 2.5)}), seat(2), seat(3)},
         {{{"2*", "1"}, {"$3.33", "$2.50"}, "$5.83"}, {{"2*"}, {"$3.33"}, "$3.33"}, {{"2*"}, {"$3.33"}, "$3.33"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPage(order(c.seats));
        ASSERT_TRUE(chooseTab("seat"));
        ASSERT_NE(waitFor(QStringLiteral("SplitSeatGuest_1")), nullptr);
        EXPECT_EQ(cardsNamed(QStringLiteral("SplitSeatGuest_")), c.guests.size());
        for (int k = 1; k <= c.guests.size(); ++k) {
            SCOPED_TRACE(k);
            QWidget* guest = card(QStringLiteral("SplitSeatGuest_%1").arg(k));
            EXPECT_EQ(textOf(guest, QStringLiteral("SplitPreviewCardTitle")), QStringLiteral("Guest %1").arg(k));
            EXPECT_EQ(textOf(guest, QStringLiteral("SplitSeatSharedLabel")), "Shared");
            EXPECT_EQ(textOf(guest, QStringLiteral("SplitSeatOwnLabel")), QStringLiteral("Seat %1").arg(k));
            EXPECT_EQ(texts(guest, QStringLiteral("SplitPreviewQuantity")), c.guests[k - 1].quantities);
            EXPECT_EQ(texts(guest, QStringLiteral("SplitPreviewAmount")), c.guests[k - 1].amounts);
            EXPECT_EQ(textOf(guest, QStringLiteral("SplitPreviewSubtotal")), c.guests[k - 1].subtotal);
        }
        closePage();
    }
}

}  // namespace
}  // namespace splittest
