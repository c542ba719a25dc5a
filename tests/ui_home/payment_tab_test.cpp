/*
 * Drives the payment tab of the terminal page through its widgets and compares what they show with
 * what live().paymentSetting holds. A test opens the tab, writes a changed copy of the setting,
 * lets the event loop run so that the tab can swap its form, and then looks widgets up by object
 * name. One table checks which form and rows go with a terminal type; the other tests cover
 * switching types, the status row's need for an address, and a reader search that finds nothing.
 * Widgets looked up before the events have run may still belong to the previous form.
 */
#include <gtest/gtest.h>

#include "services/http/api_service/magtek_api/magtek_bridge.h"
#include "terminal_fixture.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"

using hometest::TerminalTest;

namespace {

class PaymentTabTest : public TerminalTest {
protected:
    // Comes first in a test: rows() dereferences tab() unchecked, and tab() is null until the tab
    // is open. The ASSERT macros need a void function, and a failed one leaves this helper, not
    // the calling test.
    void openPaymentTab()
    {
        openTerminal();
        // Tabs are picked by position, so moving the payment tab means changing this 3.
        ASSERT_TRUE(selectTab(3));
        ASSERT_NE(tab(), nullptr);
    }
    TerminalPagePaymentSetting* tab() const
    {
        return page()->findChild<TerminalPagePaymentSetting*>(QStringLiteral("TerminalPagePaymentSetting"));
    }
    // Starts from a copy of the live setting, so fields that change() leaves alone keep their
    // values: a later switch to adyenTerminal still has the address typed before it. Call settle()
    // before looking at the tab.
    void setPayment(const std::function<void(PosTerminalPaymentSetting&)>& change)
    {
        PosTerminalPaymentSetting p = live().paymentSetting;
        change(p);
        settings().setPaymentSetting(p);
    }
    // The object names of the form's visible rows, top to bottom.
    QStringList rows() const
    {
        QStringList out;
        QWidget* form = tab()->form();
        // No form gives an empty list, the same result as a form without rows, which is why the
        // table test checks the form's name first.
        if (!form) return out;
        QList<QWidget*> shown;
        // Direct children keep the named widgets inside a row from being counted as rows.
        // isVisibleTo(form) asks about visibility relative to the form, so the answer does not
        // depend on the window being shown.
        for (auto* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->objectName().isEmpty() && w->isVisibleTo(form)) shown << w;
        // findChildren does not promise screen order, so the rows are sorted by their y. Those
        // positions are right only after the layout has run, hence the polling in the table test.
        std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        for (auto* w : shown) out << w->objectName();
        return out;
    }
    // Handles the events already waiting; it does not wait for timers or answers still to come.
    // Those need waitUntil.
    void settle() { QCoreApplication::processEvents(); }
};

// One table entry: the stored terminalType, the object name of the form it must bring up, and that
// form's rows in screen order.
struct FormCase {
    const char* type;
    const char* form;
    QStringList rows;  // with an address entered
};

// The fixture already derives from the gtest base class through TerminalTest, so the parameter is
// mixed in with WithParamInterface, not TestWithParam, which would bring in a second test base.
class PaymentFormTest : public PaymentTabTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(PaymentFormTest, EachTypeShowsItsForm)
{
    const FormCase& c = GetParam();
    openPaymentTab();
    // The address is set for all types, even those whose form has no address row, so that the
    // status row is not missing merely for want of one.
    setPayment([&](PosTerminalPaymentSetting& p) {
        p.terminalType = QString::fromLatin1(c.type);
        p.ipAddress = QStringLiteral("127.0.0.1");
    });
    settle();
    EXPECT_EQ(tab()->form()->objectName(), QString::fromLatin1(c.form)) << c.type;
    // rows() is called afresh on each poll, so a layout that settles late still passes; on a
    // timeout the message lists the rows actually found.
    ASSERT_TRUE(testutil::waitUntil([&] { return rows() == c.rows; }))
        << c.type << ": " << rows().join(", ").toStdString();
}

// The order inside a row list counts, because rows() sorts by position. Three types share the form
// without rows; pax and dejavoo have equal rows but forms of different names, so the form check
// tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Types, PaymentFormTest,
    ::testing::Values(FormCase{"none", "TerminalPagePaymentSettingNone", {}},
                      FormCase{"local", "TerminalPagePaymentSettingNone", {}},
                      FormCase{"worldline", "TerminalPagePaymentSettingNone", {}},
                      FormCase{"pax",
                               "TerminalPagePaymentSettingPax",
                               {"TerminalPagePaymentSettingIpAddress", "TerminalPagePaymentSettingTerminalStatus",
                                "TerminalPagePaymentSettingRequestSignature", "TerminalPagePaymentSettingRequestTip"}},
                      FormCase{"dejavoo",
                               "TerminalPagePaymentSettingDejavoo",
                               {"TerminalPagePaymentSettingIpAddress", "TerminalPagePaymentSettingTerminalStatus",
                                "TerminalPagePaymentSettingRequestSignature", "TerminalPagePaymentSettingRequestTip"}},
                      FormCase{"codepay",
                               "TerminalPagePaymentSettingCodepay",
                               {"TerminalPagePaymentSettingIpAddress", "TerminalPagePaymentSettingTerminalStatus",
                                "TerminalPagePaymentSettingTipAndSignature"}},
                      FormCase{"spin",
                               "TerminalPagePaymentSettingSPin",
                               {"TerminalPagePaymentSettingTpn", "TerminalPagePaymentSettingRequestSignature"}},
                      FormCase{"adyenTerminal",
                               "TerminalPagePaymentSettingAdyen",
                               {"TerminalPagePaymentSettingIpAddress", "TerminalPagePaymentSettingHardwareSerialNumber",
                                "TerminalPagePaymentSettingRequestTip"}},
                      FormCase{"cardconnect",
                               "TerminalPagePaymentSettingCardConnect",
                               {"TerminalPagePaymentSettingHardwareSerialNumber",
                                "TerminalPagePaymentSettingRequestSignature", "TerminalPagePaymentSettingRequestTip"}},
                      FormCase{"clover",
                               "TerminalPagePaymentSettingClover",
                               {"TerminalPagePaymentSettingRequestSignature", "TerminalPagePaymentSettingRequestTip",
                                "TerminalPagePaymentSettingClover2ndDisplay"}},
                      FormCase{
                          "magtek",
                          "TerminalPagePaymentSettingMagtek",
                          {"TerminalPagePaymentSettingMagtekReader", "TerminalPagePaymentSettingTipAndSignature"}}));

// Goes from pax to dejavoo to magtek and checks that a type change touches nothing but
// terminalType, so a user who switches back finds the earlier entries.
TEST_F(PaymentTabTest, AnotherTypeKeepsWhatWasEnteredForTheLast)
{
    openPaymentTab();
    setPayment([](PosTerminalPaymentSetting& p) {
        p.terminalType = QStringLiteral("pax");
        p.ipAddress = QStringLiteral("10.0.0.5");
        p.requestTip = true;
        // Stored now, while the type is pax, so that the end of the test can show it outlived two
        // type changes.
        p.magtekSetting = QStringLiteral("On Terminal (Except Dinein)");
    });
    settle();
    // This pointer is used for both type changes below, so the type dropdown has to survive a
    // change of form.
    auto* typeChoice =
        tab()->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPagePaymentSettingTerminalType"));
    ASSERT_NE(typeChoice, nullptr);
    EXPECT_EQ(typeChoice->shownText(), QStringLiteral("Pax"));
    // choose() takes an index, looked up by name here so that reordering terminalTypes() does not
    // break the test.
    typeChoice->choose(int(TerminalPagePaymentSetting::terminalTypes().indexOf(QStringLiteral("dejavoo"))));
    settle();
    EXPECT_EQ(live().paymentSetting.terminalType, QStringLiteral("dejavoo"));
    EXPECT_EQ(live().paymentSetting.ipAddress, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(input(QStringLiteral("IP Address"))->text(), QStringLiteral("10.0.0.5"));
    auto* tip = tab()->findChild<TerminalPageSwitch*>(QStringLiteral("TerminalPagePaymentSettingRequestTip"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->shownText(), QStringLiteral("On"));
    // The switch keeps no state of its own, so "Off" below proves the whole round trip: click,
    // stored setting, widget updated from it. The same tip widget is read afterwards, so a tip
    // change must not replace it.
    tip->box()->click();
    settle();
    EXPECT_FALSE(live().paymentSetting.requestTip);
    EXPECT_EQ(tip->shownText(), QStringLiteral("Off"));

    // A choice the MagTek list does not hold shows none there, and stays stored.
    typeChoice->choose(int(TerminalPagePaymentSetting::terminalTypes().indexOf(QStringLiteral("magtek"))));
    settle();
    auto* tipAndSignature =
        tab()->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPagePaymentSettingTipAndSignature"));
    ASSERT_NE(tipAndSignature, nullptr);
    EXPECT_EQ(tipAndSignature->selectedIndex(), std::nullopt);
    EXPECT_EQ(live().paymentSetting.magtekSetting, QStringLiteral("On Terminal (Except Dinein)"));
}

TEST_F(PaymentTabTest, TheStatusRowWaitsForAnAddressAndTypingASerialLeavesTheAddress)
{
    openPaymentTab();
    setPayment([](PosTerminalPaymentSetting& p) {
        p.terminalType = QStringLiteral("pax");
        // No address at all, as opposed to an empty one; the status row must stay hidden until
        // something is typed.
        p.ipAddress.reset();
    });
    settle();
    EXPECT_FALSE(rows().contains(QStringLiteral("TerminalPagePaymentSettingTerminalStatus")));
    // The setting is read straight after this call, without settle(), so the typed text must have
    // been reported by the time typeInto returns.
    typeInto(input(QStringLiteral("IP Address")), QStringLiteral("localhost"));
    EXPECT_EQ(live().paymentSetting.ipAddress, QStringLiteral("localhost"));
    EXPECT_TRUE(rows().contains(QStringLiteral("TerminalPagePaymentSettingTerminalStatus")));

    setPayment([](PosTerminalPaymentSetting& p) { p.terminalType = QStringLiteral("adyenTerminal"); });
    settle();
    // The adyenTerminal form has both an address and a serial field; writing one must not
    // overwrite the other with an old value.
    typeInto(input(QStringLiteral("Hardware Serial Number")), QStringLiteral("HSN-1"));
    EXPECT_EQ(live().paymentSetting.hardwareSerialNumber, QStringLiteral("HSN-1"));
    EXPECT_EQ(live().paymentSetting.ipAddress, QStringLiteral("localhost"));
}

TEST_F(PaymentTabTest, WithoutTheBridgeTheReaderListIsEmpty)
{
    // Set before the type becomes magtek, because the reader widget searches without being asked
    // and would otherwise use the normal port.
    MagtekBridge::setPortForTesting(kClosedPort);
    openPaymentTab();
    setPayment([](PosTerminalPaymentSetting& p) { p.terminalType = QStringLiteral("magtek"); });
    settle();
    auto* reader = tab()->findChild<TerminalPagePaymentSettingMagtekReader*>();
    ASSERT_NE(reader, nullptr);
    // The list is empty before the search as well, so the checks below mean something only once
    // searched() is true.
    ASSERT_TRUE(testutil::waitUntil([reader] { return reader->searched(); }));
    EXPECT_TRUE(reader->foundReaders().isEmpty());
    auto* list = reader->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPageMagtekReaders"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedIndex(), std::nullopt);
    // The port is set through a static call and would carry over into later tests, so it is put
    // back here.
    MagtekBridge::setPortForTesting(0);
}

// The address is filled in so that the picture includes the status row.
TEST_F(PaymentTabTest, PaymentTabPicture)
{
    openPaymentTab();
    setPayment([](PosTerminalPaymentSetting& p) {
        p.terminalType = QStringLiteral("pax");
        p.ipAddress = QStringLiteral("10.0.0.5");
    });
    settle();
    screenshot(QStringLiteral("counter_terminal_payment"));
}

}  // namespace
