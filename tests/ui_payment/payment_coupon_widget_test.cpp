// The card-order page's coupon entry: the mode toggle, suggestions, keypad sequences and the
// coupon it hands to its caller.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/payment_coupon_widget.h"
#include "ui/ui_fixture.h"
#include "utils/translator.h"

namespace {

// The list is a function-local static, so the host's callback and the test bodies reach the same
// one. It outlives each test, which is why SetUp empties it before a window opens.
QList<CouponPaymentResponse>& entered()
{
    static QList<CouponPaymentResponse> list;
    return list;
}

class CouponHost : public Page {
public:
    explicit CouponHost(const PageContext& c) : Page(c)
    {
        setObjectName(QStringLiteral("CouponHost"));
        auto* column = new QVBoxLayout(this);
        // The callback stores what the widget hands over, so a test reads the result from
        // entered() and needs no pointer to this page. The zero stretch and centre alignment leave
        // the widget at its own size.
        column->addWidget(new PaymentCouponWidget(
                              c, [](CouponPaymentResponse r) { entered().append(r); }, this),
                          0, Qt::AlignCenter);
    }
};

class PaymentCouponWidgetTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Translator::setLanguage(QStringLiteral("en_US"));
        // Clearing comes before openWindow, so whatever the list holds later was sent by this
        // test's widget; the size check of 1 after Enter depends on it.
        entered().clear();
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("HomeRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new CouponHost(c); },
             {},
             true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        widget = waitFor<PaymentCouponWidget>(QStringLiteral("PaymentCouponWidget"));
        // press() and display() dereference widget unchecked. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so they run only with a widget found.
        ASSERT_NE(widget, nullptr);
    }

    // Keys by text: digits, "00", "<" for backspace, "%" / "$" for the toggle, "s15" for a suggestion.
    void press(const QStringList& keys)
    {
        // Keys without a special case fall through to the keypad prefix, so "00" becomes
        // NumberKeyPad_00 and "s15" becomes PaymentCouponWidgetSuggestion_15. An empty list does
        // nothing.
        for (const QString& key : keys) {
            QString name;
            if (key == "<")
                name = QStringLiteral("NumberKeyPad_backspace");
            else if (key == "%")
                name = QStringLiteral("IndividualToggleButton_0");
            else if (key == "$")
                name = QStringLiteral("IndividualToggleButton_1");
            else if (key.startsWith('s'))
                name = QStringLiteral("PaymentCouponWidgetSuggestion_") + key.mid(1);
            else
                name = QStringLiteral("NumberKeyPad_") + key;
            // Pending events run before each lookup, so the button is searched for in the state
            // the previous key left behind, for example after a mode toggle.
            QCoreApplication::processEvents();
            auto* b = widget->findChild<QAbstractButton*>(name);
            // A fatal assertion returns from press() alone; the calling test goes on with its next
            // statement.
            ASSERT_TRUE(b && b->isVisible()) << name.toStdString();
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        }
    }
    QString display() const { return widget->findChild<QLabel*>("PaymentCouponWidgetDisplay")->text(); }

    PaymentCouponWidget* widget = nullptr;
};

struct CouponCase {
    const char* name;
    QStringList keys;
    const char* display;
    CouponPaymentResponse sent;
};

class PaymentCouponKeys : public PaymentCouponWidgetTest, public ::testing::WithParamInterface<CouponCase> {};

TEST_P(PaymentCouponKeys, KeySequencesShowAndSendTheCoupon)
{
    const CouponCase& c = GetParam();
    press(c.keys);
    EXPECT_EQ(display(), QString::fromUtf8(c.display));
    press({});
    auto* enter = widget->findChild<QAbstractButton*>("PaymentCouponWidgetEnterButton");
    ASSERT_NE(enter, nullptr);
    QTest::mouseClick(enter, Qt::LeftButton, {}, enter->rect().center());
    // One press of Enter must yield exactly one coupon. The check is fatal because first() on an
    // empty list is invalid.
    ASSERT_EQ(entered().size(), 1);
    EXPECT_EQ(entered().first().isPercent, c.sent.isPercent);
    EXPECT_DOUBLE_EQ(entered().first().value, c.sent.value);
}

// Percent input is sent as a fraction: 15 gives 0.15, and 150 is held at 99 and sent as 0.99.
// Amount digits count as cents: 1, 5, 0, 0 is 1500, or $15.00, and 5 followed by 00 is 500, or
// $5.00. Ten nines show only nine of them, $9,999,999.99. Either toggle drops the digits typed so
// far, and Enter with no input still sends a zero coupon.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentCouponKeys,
    ::testing::Values(CouponCase{"percent_caps_at_99", {"1", "5", "0"}, "99%", {true, 0.99}},
                      CouponCase{"percent_fraction", {"1", "5"}, "15%", {true, 0.15}},
                      CouponCase{"amount_enters_from_the_right", {"$", "1", "5", "0", "0"}, "$15.00", {false, 15.0}},
                      CouponCase{"double_zero_after_five", {"$", "5", "00"}, "$5.00", {false, 5.0}},
                      CouponCase{"backspace_drops_a_digit", {"$", "1", "2", "3", "4", "<"}, "$1.23", {false, 1.23}},
                      CouponCase{"toggle_resets_the_input", {"1", "2", "$"}, "$0.00", {false, 0.0}},
                      CouponCase{"toggle_back_to_percent", {"$", "1", "2", "%"}, "0%", {true, 0.0}},
                      CouponCase{"cap_on_the_input",
                                 {"$", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"},
                                 "$9,999,999.99",
                                 {false, 9999999.99}},
                      CouponCase{"percent_suggestion", {"s20"}, "20%", {true, 0.20}},
                      CouponCase{"amount_suggestion_in_cents", {"$", "s25"}, "$25.00", {false, 25.0}},
                      CouponCase{"zero_is_sent_unchecked", {}, "0%", {true, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaymentCouponWidgetTest, SuggestionLabelsFollowTheMode)
{
    // A button that isn't found adds an empty string instead of being skipped, so the other labels
    // keep their positions and the comparison shows which suggestion is absent.
    auto labels = [&] {
        QStringList out;
        for (int v : PaymentCouponWidget::suggestionValues()) {
            QCoreApplication::processEvents();
            auto* b = widget->findChild<QPushButton*>(QStringLiteral("PaymentCouponWidgetSuggestion_%1").arg(v));
            out << (b ? b->text() : QString());
        }
        return out;
    };
    EXPECT_EQ(labels(), (QStringList{"5%", "10%", "15%", "20%", "25%", "30%", "35%", "40%"}));
    screenshot(QStringLiteral("payment_coupon_widget_percent"));
    press({"$"});
    EXPECT_EQ(labels(), (QStringList{"$5.00", "$10.00", "$15.00", "$20.00", "$25.00", "$30.00", "$35.00", "$40.00"}));
    // These keys only fill the display for the picture; nothing is asserted after them.
    press({"1", "2", "5", "0"});
    screenshot(QStringLiteral("payment_coupon_widget_amount"));
}

}  // namespace
