/*
 * Draws the shared dialogs, fields and pads and saves screenshots of them for a person to look at.
 * The automatic checks are slight: a dialog must open and close, and a saved picture must load
 * again. Dialogs go one after another through the picture helper, while the smaller controls are
 * laid out together on the home page and taken in one shot.
 */
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "controls_fixture.h"
#include "ui/general/landscape_pos/widgets/discount_surcharge_view.h"
#include "ui/general/landscape_pos/widgets/flexbox/flex_box.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/general/landscape_pos/widgets/pickers/number_picker.h"
#include "ui/general/landscape_pos/widgets/pickers/time_picker.h"
#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"
#include "ui/general/portrait_pos/widgets/clear_party_alert.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"
#include "ui/general/tablet_order/widgets/tables/enter_guest_number.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/exit_warning_view.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/magtek_connect_state.h"
#include "ui/shared_widgets/pickers/date_picker.h"

namespace {

// Each control drawn at the counter POS design size, for a look by eye.
class ControlsGalleryTest : public ControlsTest {
protected:
    // Shows the overlay, photographs it and closes it before returning. The wait at the end
    // matters because show replaces the fixture's shown record on the next call, so two overlays
    // must not overlap. The overlay needs an object name, as that is how it is found.
    void picture(Overlay* overlay, const QString& name)
    {
        show(overlay);
        ASSERT_TRUE(waitForOverlay(overlay->objectName()));
        const QString file = screenshot(name);
        // The file is read back from disk: a null image means that it was not written or cannot be
        // decoded.
        EXPECT_FALSE(QImage(file).isNull());
        overlay->finish();
        ASSERT_TRUE(waitClosed());
    }
};

TEST_F(ControlsGalleryTest, Dialogs)
{
    Suggestion s;
    s.amt1 = 5;
    s.amt2 = 10;
    s.amt3 = 20;
    s.perc1 = 10;
    s.perc2 = 15;
    // The order already carries a percent discount at rate 0.1, so the view is drawn for an order
    // with a discount on it rather than for a blank one.
    Order order;
    OrderDiscount ten;
    ten.discountType = QStringLiteral("percent");
    ten.rate = 0.1;
    order.discountList = {ten};
    // The three offers differ in their flag and include the fractional 12.5, so the picture shows
    // how such rows look side by side.
    auto* discount = new DiscountSurchargeView(context(), s,
                                               {{QStringLiteral("Happy Hour"), 10, true},
                                                {QStringLiteral("Coupon"), 5, false},
                                                {QStringLiteral("Staff"), 12.5, true}},
                                               QStringLiteral("orderDiscount"), order);
    picture(discount, QStringLiteral("controls_discount_surcharge"));
    picture(new AmountKeypadDialog(context(), QStringLiteral("Load Card")), QStringLiteral("controls_amount_keypad"));
    picture(new SelectionDialog(context(), QStringLiteral("Choose a server"),
                                {QStringLiteral("Ann Lee"), QStringLiteral("Bo Chen"), QStringLiteral("Cy Diaz")}),
            QStringLiteral("controls_selection_dialog"));
    picture(new TextInputDialog(context(), {QStringLiteral("Promotion"), QStringLiteral("Enter the promotion code"),
                                            QString(), QStringLiteral("Code")}),
            QStringLiteral("controls_text_input_dialog"));
    picture(new NumberPicker(context(), QStringLiteral("Number of Guests"), 1, 24),
            QStringLiteral("controls_number_picker"));
    picture(new ConfirmDialog(context(), QStringLiteral("Void Order"), QStringLiteral("Void this order?"),
                              QStringLiteral("This cannot be undone")),
            QStringLiteral("controls_confirm_dialog"));
    picture(new EnterGuestNumber(context()), QStringLiteral("controls_enter_guest_number"));
    picture(new ExitWarningView(context()), QStringLiteral("controls_exit_warning"));
    // The clearing call can be left empty because the Yes button is not pressed here; the alert is
    // only drawn and then finished by the helper.
    picture(new ClearPartyAlert(context(), QStringLiteral("p"), {}), QStringLiteral("controls_clear_party_alert"));
    picture(new MagtekConnectState(context()), QStringLiteral("controls_magtek_connect_state"));
}

TEST_F(ControlsGalleryTest, FieldsAndPads)
{
    // The fixture's home page is an empty Page without a layout, so it can serve as the canvas. A
    // widget accepts only one layout, and this one takes over that role for the rest of the test.
    auto* page = window->router().currentPage();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(24);
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    // Dates and times are fixed values instead of the current moment, so the picture does not
    // change from day to day. The time 13:05 makes the time picker show an afternoon hour.
    row->addWidget(new PopOverDatePicker(QDateTime(QDate(2026, 5, 1), QTime(0, 0)), {}, {.showArrowNavigation = true}));
    row->addWidget(new ThreeSectionTimePicker({}, 34, 1, QDateTime(QDate(2026, 5, 1), QTime(13, 5))));
    row->addWidget(new InputBox({}, QStringLiteral("Search")));
    row->addWidget(new NumberInputBox(new QLineEdit(QStringLiteral("12.5")), {}, QStringLiteral("Inch"), 200, 50));
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(
        new IndividualToggleButtons({QStringLiteral("Cash"), QStringLiteral("Card"), QStringLiteral("Other")}, {},
                                    currentTheme().primary, Qt::black, 50, 160));
    // The callbacks are left empty, as nothing in this test presses a key.
    auto* keypad = new Keypad({}, {}, 1.3, 8);
    keypad->setFixedWidth(360);
    auto* lines = new QVBoxLayout;
    lines->addWidget(new LeftRightText(QStringLiteral("Subtotal"), QStringLiteral("$12.00"), {}));
    lines->addWidget(new DashedLine(2, Qt::gray));
    lines->addWidget(new PaymentInfoText(QStringLiteral("Total"), QStringLiteral("$13.20"), true));
    lines->addWidget(new KORIconWithText(0xF2BA, QStringLiteral("Close the table"), {18}));
    // The same button in its plain, outlined and disabled forms, one under the other for
    // comparison.
    lines->addWidget(new PrimaryColorButton(QStringLiteral("Start Order"), [] {}));
    lines->addWidget(new PrimaryColorButton(QStringLiteral("Outlined"), [] {}, {.outlined = true}));
    lines->addWidget(new PrimaryColorButton(QStringLiteral("Disabled"), [] {}, {.disabled = true}));
    // The stretch takes the spare height, so the lines stay together at the top instead of being
    // spread along the keypad.
    lines->addStretch(1);
    // Built without a parent: the widgets collected in it and in lines become children of the page
    // when the layout is added to column, and are deleted with it.
    auto* middle = new QHBoxLayout;
    middle->addWidget(keypad, 0, Qt::AlignTop);
    middle->addSpacing(40);
    middle->addLayout(lines, 1);
    column->addLayout(middle);
    QList<FlexBoxItem> items;
    for (const char* width : {"300px", "50%", "50%"}) {
        auto* box = new QLabel(QString::fromLatin1(width));
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("background:#cfe3ff;border:1px solid #5b8def;"));
        items.append({QString::fromLatin1(width), QStringLiteral("60px"), width[3] != '%', box});
    }
    auto* flex = new FlexBox(items, {.spacing = 30});
    // The same 60 pixels as the height given to the items, so the row is no taller than its boxes.
    flex->setFixedHeight(60);
    column->addWidget(flex);
    column->addWidget(new NumberKeyPad([](const VirtualNumberKey&) {}));
    column->addWidget(new PoweredByKORVESSA);
    column->addStretch(1);
    // Qt shows widgets that a layout adds to an already visible parent from the event loop, so
    // without this step the screenshot could miss them or catch them before they are placed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QImage(screenshot(QStringLiteral("controls_fields_and_pads"))).isNull());
}

}  // namespace
