/*
 * Turns the rule templates below into the style sheet text of a window, and gives widgets the
 * properties that those rules match on. The text passes two stages: typedRules puts widget types
 * into the selectors once per rule block and the result is cached, then expandStyleTokens fills in
 * colours and scaled sizes anew on each call, because theme and scale are inputs that can change.
 * On the widget side, setKind and setLookState write the "kind" and "look" properties and then
 * repolish, so that Qt matches the selectors again. Both sides read the same kind-to-type table,
 * which is why setKind can tell when a widget would miss its rules. The text helpers at the end
 * bypass the sheet and work on the widget's font and palette.
 */
#include "ui/kit/style.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include "services/theme/theme_utils.h"
#include "ui/kit/palette.h"
#include "ui/kit/role_sheet.h"
#include "utils/log_service.h"
#include "utils/screen_scaling.h"

namespace {

// Every look of the program, by kind, in the rules every window takes and the rules of the
// windows that show a role's screens: a window matches only the rules it can use. Selectors name
// a kind (and a look state), never a widget type alone: widgets without a kind keep their palette
// and font. The kinds of kKindTypes are written under their widget type when the sheet is made.
const char* const kSharedRules = R"css(
*[kind="card"] { background: $white; border-radius: %r4px; }
*[kind="panel"] { background: $white; }
*[kind="divider"] { background: $grey300; border: none; }
*[kind="transparent"] { background: transparent; border: none; }
*[kind="primaryButton"] { background: $primary; color: $white; border: none; border-radius: %r4px; }
*[kind="primaryButton"]:disabled { background: $grey400; }
*[kind="outlineButton"] { background: $white; color: $primary; border: 1px solid $primary; border-radius: %r4px; }
/* shared: the kit, the shell, shared widgets and pages */
*[kind="slimScrollBar"]:vertical { width: %w10px; background: $grey100; margin: 0; border: none; }
*[kind="slimScrollBar"]::handle:vertical { background: $grey400; min-height: %h40px; border-radius: %w3px; margin: 2px; }
*[kind="slimScrollBar"]::add-line, *[kind="slimScrollBar"]::sub-line { height: 0; border: none; background: none; }
*[kind="slimScrollBar"]::add-page, *[kind="slimScrollBar"]::sub-page { background: none; }
*[kind="page"] { background: $pageBackground; }
*[kind="dialog"] { background: $dialogBackground; border-radius: 4px; }
*[kind="statusAlert"][look="failed"] { background: $failedLight; border-radius: 4px; }
*[kind="statusAlert"][look="info"] { background: $infoLight; border-radius: 4px; }
*[kind="statusAlert"][look="successful"] { background: $successLight; border-radius: 4px; }
*[kind="roundCard"] { background: $white; border-radius: 20px; }
*[kind="guestNumberEntry"] { color: $textSelection; background: $white; border: 2px solid $primary; border-radius: 50px; }
*[kind="guestNumberEntry"][look="compact"] { border-radius: %h70px; }
*[kind="textInput"] { border: 1px solid $primary; border-radius: 4px; padding: 0 8px; }
*[kind="textInput"][look="focused"] { border: 1px solid $primaryDark; }
*[kind="textInput"][look="error"] { border: 1px solid $red; }
*[kind="amountTitle"] { background: $primary; color: $white; }
*[kind="amountValue"] { color: $primaryDark; border: 1px solid $primary; }
*[kind="fieldBox"] { background: $white; border-radius: 8px; }
*[kind="loginEdit"] { background: transparent; color: $primary; padding: %h18px; }
*[kind="passcodeEntry"] { color: $textSelection; background: transparent; border: 2px solid $primary; border-radius: 10px; padding: %h10px; }
*[kind="roundedDialog"] { background: $dialogBackground; border-radius: 8px; }
*[kind="startUpHeader"] { background: $primary; border-top-left-radius: %r16px; border-top-right-radius: %r16px; }
*[kind="outlinedBox"] { background: $white; border: 1px solid $primary; border-radius: 4px; }
*[kind="bareField"], *[kind="searchField"] { border: none; background: transparent; }
*[kind="searchField"] { color: $textSelection; }
*[kind="textField"] { border: 1px solid $primary; border-radius: 4px; color: $textSelection; background: $white; }
*[kind="textField"]:disabled { border: 1px solid $black; }
*[kind="timeSection"], *[kind="timeMiddleSection"] { border: none; background: transparent; padding-left: 8px; }
*[kind="timeMiddleSection"] { border-left: 1px solid $primary; border-right: 1px solid $primary; }
/* overlays and drop-downs */
*[kind="busyPanel"] { background: $white; border-radius: 5px; }
*[kind="busyPanel"][look="message"] { background: $black90; border-radius: 50px; }
*[kind="busyPanel"][look="blocker"] { background: transparent; border-radius: 0px; }
*[kind="busyText"] { color: $busyBlue; background: transparent; }
*[kind="busyText"][look="message"] { color: $white; }
*[kind="datePickerField"] { border: 1px solid $primary; border-radius: 4px; background: transparent; }
*[kind="datePickerCalendar"] { background: $white; border: 1px solid $popoverBorder; }
/* order preview */
*[kind="plainText"] { color: $black; background: transparent; }
/* counter POS entry dialogs */
*[kind="numberInputDisplay"] { color: $primary; background: transparent; }
/* handheld */
*[kind="hhText"] { color: $black@87; background: transparent; }
*[kind="hhMuted"] { color: $grey600; background: transparent; }
*[kind="hhDarkText"] { color: $primaryDark; background: transparent; }
*[kind="hhWhiteText"] { color: $white; background: transparent; }
*[kind="hhPage"] { background: $white; }
*[kind="hhField"] { background: $white; color: $textSelection; border: 1px solid $grey500; border-radius: %r8px; padding: %r4px; selection-background-color: $textSelection; }
*[kind="hhField"]:focus { border: 2px solid $primary; }
*[kind="errorText"] { color: $red; background: transparent; }
*[kind="mutedText"] { color: $grey700; background: transparent; }
*[kind="onDarkText"] { color: $white; background: transparent; }
*[kind="primaryText"] { color: $primary; background: transparent; }
*[kind="emenuDialog"] { background: $white; border-radius: %r40px; }
*[kind="emenuCountDisc"] { background: $white; color: $primary; border-radius: %r22px; }
*[kind="emenuBadge"] { background: $primary; color: $white; border-radius: %r26px; }
*[kind="emenuLightGround"] { background: $grey100; }
)css";

// The counter POS screens (also on the customer display).
const char* const kCounterRules = R"css(
*[kind="textButton"] { background: transparent; color: $primary; border: none; }
/* payment */
*[kind="transparentGround"] { background: transparent; }
*[kind="paymentOrderNote"] { border-top: 1px solid $grey300; padding: %h12px; color: $black; background: $white; }
*[kind="cashTenderedTag"] { background: $primary; color: $white; border-radius: 4px; }
*[kind="cashTenderedField"] { border: 1px solid $primary; }
*[kind="paymentSplitViewAll"] { background: $primaryDark; color: $white; border: none; border-radius: %r8px; }
*[kind="showSplitOrderHeader"] { background: $primary; border-top-left-radius: %r4px; border-top-right-radius: %r4px; }
*[kind="ebtToggle"] { border: none; background: $white; color: $primaryDark; }
*[kind="ebtToggle"][look="selected"] { background: $primaryDark; color: $white; }
*[kind="ebtAmount"] { background: $white; border: 1px solid $primary; }
*[kind="ebtCheckBalance"] { background: $white; color: $primary; border: 1px solid $primary; }
*[kind="ebtPay"] { background: $primary; color: $white; border: none; }
*[kind="ebtPay"]:disabled { background: $grey400; }
*[kind="voucherSearch"] { background: $primary; border: none; border-radius: 4px; }
*[kind="couponTab"] { border: 1px solid $primaryDark; background: $white; color: $primaryDark; }
*[kind="couponTab"][look="selected"] { background: $primaryDark; color: $white; }
*[kind="couponInput"] { border: 1px solid $primaryDark; padding: 0 8px; }
*[kind="ordersFilterButton"] { border: 1px solid $primaryDark; background: $white; color: $primaryDark; border-radius: %r6px; }
*[kind="ordersFilterButton"][look="selected"] { background: $primaryDark; color: $white; }
*[kind="ordersFooter"] { background: $primary; }
*[kind="skeletonText"] { background: $grey300; color: $grey300; border-radius: %r4px; }
*[kind="dispatchScrim"] { background: $black38; }
*[kind="dispatchBucket"] { background: $white; color: $black87; border: none; text-align: left; padding-left: %w16px; }
*[kind="dispatchBucket"][look="selected"] { background: $grey100; border-left: %w4px solid $primary; font-weight: 600; }
*[kind="dispatchBucket"][look="issues"] { color: $red; }
*[kind="dispatchBucket"][look="selectedIssues"] { background: $grey100; border-left: %w4px solid $primary; font-weight: 600; color: $red; }
*[kind="dispatchPill"] { background: $grey200; color: $black87; border-radius: %r10px; padding: 0 %w8px; }
*[kind="dispatchRow"] { background: $white; border-bottom: 1px solid $grey300; }
*[kind="dispatchChip"] { background: $grey800; color: $white; border-radius: %r4px; padding: 0 %w4px; }
*[kind="dispatchBadge"] { background: $white; color: $primary; border-radius: %r4px; padding: %h2px %w8px; }
*[kind="dispatchPaneHeader"] { background: $primary; color: $white; }
*[kind="certificateName"] { background: $primary; color: $white; border-radius: 4px; padding: 4px 8px; }
*[kind="certificateQuantity"] { background: $white; border: 1px solid $grey500; }
*[kind="certificateClear"] { color: $primary; border: none; }
*[kind="reservationDialog"] { background: $white; border-radius: %r8px; }
*[kind="reservationDialogHeader"] { background: $primary; border-top-left-radius: %r8px; border-top-right-radius: %r8px; }
*[kind="reservationDialogClose"] { border: none; border-radius: %r18px; background: $white20; }
*[kind="reservationDialogConfirm"] { background: $primary; color: $white; border: none; border-radius: %r8px; }
*[kind="reservationDialogConfirm"]:disabled { background: $primary40; color: $white40; }
*[kind="reservationDayArrow"] { background: $white; border: 1px solid $grey400; border-radius: %r8px; }
*[kind="reservationDate"] { background: transparent; color: $black; border: none; border-top: 1px solid $grey300; border-bottom: 1px solid $grey300; }
*[kind="reservationCalendar"] { background: $white; border: 1px solid $grey400; border-radius: %r8px; }
*[kind="splitCheckTab"] { border: none; border-bottom: 2px solid $textCursor; color: $textCursor; padding: 0 %w12px; background: transparent; }
*[kind="splitCheckTab"][look="selected"] { border-bottom: 4px solid $primary; color: $primary; }
*[kind="splitCard"] { background: $white; border: 1px solid $grey300; border-radius: %r8px; }
*[kind="splitDishCheckFace"] { background: $white; border: 1px solid $grey300; border-radius: %r6px; }
*[kind="splitEvenlyCount"] { border: 2px solid $primary; border-radius: %r8px; background: $white; color: $primary; }
*[kind="customTipField"] { background: $paleGrey; color: $black; border: %r2px solid $paleGrey; border-radius: %r8px; }
*[kind="customTipField"][look="focused"] { background: $white; border: %r2px solid $primary; }
*[kind="customTipField"][look="chosen"] { background: $primary; color: $white; border: %r2px solid $primary; }
*[kind="signatureDone"] { background: $primary; color: $white; border: none; border-radius: %r8px; }
*[kind="signatureDone"]:disabled { background: $disabledGrey; }
*[kind="emailPhoneField"] { background: $white; color: $black; border: %r2px solid $primary; }
*[kind="cardOrderPreview"] { background: $white; border-right: 1px solid $grey300; }
/* order entry */
*[kind="orderNote"] { border-top: 1px solid $grey300; padding: %h8px; color: $black; }
*[kind="orderAuthBanner"] { background: $primaryDark; color: $white; padding: %h8px; }
*[kind="orderTotals"] { border-top: 1px solid $grey300; }
*[kind="menuSearchField"] { background: $white; border: 2px solid $primary; border-radius: %r8px; padding: 0 %w8px; }
*[kind="orderNumberDialog"] { background: $white; border-radius: %r8px; }
*[kind="orderNumberTitle"] { background: $primary; color: $white; padding: %h8px; border-top-left-radius: %r8px; border-top-right-radius: %r8px; }
*[kind="orderNumberSent"] { color: $black; }
*[kind="orderNumberValue"] { color: $primary; }
*[kind="seatPreviewTitle"] { background: $primary; color: $white; }
*[kind="transferBoxCurrent"] { border: 2px solid $black; }
*[kind="transferBoxOther"] { border: 2px solid $primaryDark; }
*[kind="homePage"] { background: $pageBackground; }
*[kind="homeStoreName"] { color: $primaryDark; }
*[kind="pendingRouteName"] { color: $primaryDark; }
/* landscape widgets */
*[kind="card5"] { background: $white; border-radius: %r5px; }
*[kind="card8"] { background: $white; border-radius: %r8px; }
*[kind="card10"] { background: $white; border-radius: %r10px; }
*[kind="card12"] { background: $white; border-radius: %r12px; }
*[kind="dialogCard"] { background: $dialogBackground; border-radius: %r4px; }
*[kind="dialogTitle"] { background: $primary; color: $white; border-top-left-radius: %r12px; border-top-right-radius: %r12px; }
*[kind="primaryFill"] { background: $primary; }
*[kind="lightFill"] { background: $primaryLight; }
*[kind="busyBox"] { background: $primary; border-radius: %r8px; }
*[kind="outlinedList"] { background: $white; border: 1px solid $primary; }
*[kind="outlinedField"] { background: $white; color: $black; border: 1px solid $primary; border-radius: %r4px; padding: 0 %w8px; }
*[kind="underlinedField"] { background: transparent; color: $black; border: none; border-bottom: 2px solid $primary; padding: %h6px 0; }
*[kind="linkButton"] { color: $black; border: none; padding: 0; text-align: left; }
*[kind="staffChip"] { background: $white; border-radius: %r20px; }
*[kind="staffChip"][look="signedIn"] { background: $primaryDark; }
*[kind="countBadge"] { background: $pureRed; color: $white; border-radius: %r7px; }
*[kind="notificationColumn"] { background: $white; border-left: 1px solid $primary; }
*[kind="notificationItem"] { background: $primaryLight; border: none; border-radius: 1px; border-bottom: 1px solid $primary; }
*[kind="notificationFilters"] { background: $white; border: 1px solid $midGrey; border-radius: %r4px; }
*[kind="whiteTextButton"] { background: $white; color: $primaryDark; border: none; padding: %h4px %w8px; }
*[kind="darkTextButton"] { background: $primaryDark; color: $white; border: none; padding: %h4px %w8px; }
*[kind="moreActionCircle"] { background: $primaryDark; border-radius: %r22px; }
*[kind="moreActionLabel"] { color: $primaryDark; }
*[kind="passcodeBody"] { background: $dialogBackground; border-radius: %r12px; }
*[kind="passcodeHeader"] { background: $dialogBackground; border-top-left-radius: %r12px; border-top-right-radius: %r12px; }
*[kind="passcodeHeader"][look="supervisor"] { background: $primary; }
*[kind="passcodeField"] { background: $white; border: 1px solid $primaryDark; border-radius: %r6px; }
*[kind="couponDisplay"] { color: $black; border: 1px solid $primaryDark; border-radius: %r6px; padding: 0 %w12px; }
*[kind="couponEnter"] { background: $primaryDark; color: $white; border: none; border-radius: %r6px; }
*[kind="couponSuggestion"] { background: $white; color: $primaryDark; border: 1px solid $primaryDark; border-radius: %r6px; }
*[kind="tenderedTag"] { background: $primary; color: $white; }
*[kind="tenderedAmount"] { color: $primaryDark; border: 1px solid $primary; }
/* order preview */
*[kind="orderPreview"] { background: $white; border-radius: %r8px; }
*[kind="orderPreviewHeader"] { background: $primary; border-top-left-radius: %r8px; border-top-right-radius: %r8px; }
*[kind="onPrimaryText"] { color: $white; background: transparent; }
*[kind="primaryRule"] { background: $primary; border: none; }
*[kind="greyRule"] { background: $previewGrey; border: none; }
*[kind="orderPreviewCustomer"] { background: $white; border: none; border-bottom: %r3px solid $primary; }
*[kind="orderPreviewNote"] { background: $white; color: $black; border: none; border-top: 1px solid $grey400; border-bottom: 1px solid $grey400; }
*[kind="orderPreviewAuth"] { background: $previewGrey; color: $primaryDark; }
*[kind="orderPreviewTotals"] { background: $primary; border-bottom-left-radius: %r8px; }
*[kind="orderPreviewTotalsAlone"] { background: $primary; border-bottom-left-radius: %r8px; border-bottom-right-radius: %r8px; }
*[kind="orderPreviewActions"] { background: $white; border: none; border-left: 1px solid $primary; border-bottom-right-radius: %r8px; }
*[kind="cardOrderPreviewDialog"] { background: $white; border-radius: %r4px; }
*[kind="cardOrderPreviewHeader"] { background: $primary; border-top-left-radius: %r4px; border-top-right-radius: %r4px; }
*[kind="cardOrderPreviewTotals"] { background: $primary; border-bottom-left-radius: %r4px; }
*[kind="cardOrderPreviewSideBar"] { background: $white; border: none; border-left: 1px solid $primary; border-bottom-right-radius: %r4px; }
/* tip adjust */
*[kind="lightOutlineButton"] { background: $primaryLight; color: $primary; border: 1px solid $primary; border-radius: %r6px; }
*[kind="tipDisplay"] { background: $white; color: $black; border: 1px solid $primary; border-radius: %r6px; padding: 0 %r10px; }
*[kind="tipTab"] { background: transparent; color: $grey500; border: none; border-bottom: %r3px solid $grey500; }
*[kind="tipTab"][look="selected"] { color: $primary; border-bottom: %r3px solid $primary; }
*[kind="tipCardTile"] { background: $white; border: 1px solid $grey300; border-radius: %r6px; text-align: left; }
*[kind="tipCardTile"][look="selected"] { background: $primaryLight; }
/* counter POS entry dialogs */
*[kind="entryField"] { color: $primaryDark; background: $white; border: 1px solid $primary; border-radius: %r4px; padding: 0 %w8px; }
*[kind="entryField"]:focus { border: 1px solid $primaryDark; }
*[kind="entryField"][look="placeholder"] { color: $grey500; }
*[kind="darkRule"] { background: $grey700; border: none; }
*[kind="availabilityPopup"] { background: $grey100; border-radius: %r8px; }
*[kind="delaySendCategory"] { color: $primaryDark; background: transparent; }
*[kind="choiceButton"] { background: $white; color: $textSelection; border: 1px solid $grey300; border-radius: %r4px; }
*[kind="choiceButton"][look="selected"] { background: $primary; color: $white; border: 1px solid $primary; }
*[kind="certificateSidebar"] { background: $primaryLight; }
*[kind="certificateHead"] { background: $previewGrey; }
*[kind="certificateLine"] { background: $white; border: 1px solid $grey600; }
*[kind="certificateLine"][look="selected"] { background: $primary; }
*[kind="certificateTotal"] { color: $primaryDark; background: transparent; }
*[kind="scaleWeightBox"] { color: $black; background: $white; border: 1px solid $primary; border-radius: %r8px; }
/* customer display */
*[kind="signatureField"] { background: $grey100; border: none; }
*[kind="blackRule"] { background: $black; border: none; }
)css";

// The handheld's own screens.
const char* const kHandheldRules = R"css(
/* handheld */
/* split check */
*[kind="hhSplitTotal"] { background: $white; color: $black@87; border: 1px solid $primary; border-radius: %r8px; padding: 0 %r8px; }
*[kind="hhSplitTab"] { background: $white; color: $black; border: none; border-bottom: 1px solid $grey300; }
*[kind="hhSplitTab"][look="selected"] { background: $primary; color: $white; }
*[kind="hhSplitFooterPrint"] { background: $primaryDark; color: $white; border: none; border-radius: %r8px; }
*[kind="hhSplitFooterConfirm"] { background: $primary; color: $white; border: none; border-radius: %r8px; }
*[kind="hhSplitFooterConfirm"]:disabled { background: $grey400; color: $white; }
*[kind="hhSplitCard"] { background: $white; border: 1px solid $grey300; border-radius: %r8px; }
*[kind="hhSplitBar"] { background: $primary; border-top-left-radius: %r8px; border-top-right-radius: %r8px; }
*[kind="hhSplitFoot"] { background: $primary@8; border-bottom-left-radius: %r8px; border-bottom-right-radius: %r8px; }
*[kind="hhSplitStep"] { background: $primary; color: $white; border: none; border-radius: %r8px; }
*[kind="hhSplitCount"] { background: $white; color: $black@87; border: 1px solid $grey400; border-radius: %r8px; }
*[kind="hhSplitRow"] { background: $white; border-bottom: 1px solid $grey200; }
*[kind="hhSplitRow"][look="selected"] { background: $grey500@40; }
*[kind="hhSplitQty"] { color: $primary; background: transparent; min-width: %r32px; }
*[kind="hhSplitShare"] { color: $white; background: $primaryDark; border-radius: %r4px; padding: 0 %r4px; }
*[kind="hhSplitBadge"] { color: $white; background: $primary; border-radius: %r4px; padding: 0 %r4px; min-width: %r20px; }
*[kind="hhSplitCheckTab"] { background: $white; color: $black; border: 1px solid $grey300; border-radius: %r8px; }
*[kind="hhSplitCheckTab"][look="selected"] { background: $primary; color: $white; border: 1px solid $primary; }
*[kind="hhSplitDelete"] { background: $white; color: $red; border: none; border-radius: %r4px; padding: 0; }
*[kind="hhSplitRemaining"] { color: $primary; background: transparent; }
*[kind="hhSplitRemaining"][look="zero"] { color: $success; }
*[kind="hhSplitEntry"] { background: $white; color: $black@87; border: 1px solid $grey500; border-radius: %r8px; padding: 0 %r8px; }
*[kind="hhFaint"] { color: $grey500@50; background: transparent; }
*[kind="hhPrimaryText"] { color: $primary; background: transparent; }
*[kind="hhSelectionText"] { color: $textSelection; background: transparent; }
*[kind="hhErrorText"] { color: $red; background: transparent; }
*[kind="hhSurface"] { background: $surfaceContainer; }
*[kind="hhRows"] { background: $white; }
*[kind="hhDivider"] { background: $grey500@50; border: none; }
*[kind="hhTextButton"] { background: transparent; color: $primary; border: none; font-weight: bold; }
*[kind="hhDropdown"] { background: $white; color: $black@87; border: 1px solid $grey500@50; border-radius: %r4px; padding: %r4px %r8px; }
*[kind="hhDropdown"] QAbstractItemView { background: $white; color: $black@87; selection-background-color: $primary@12; selection-color: $black@87; }
)css";

// The widget type that carries each kind, where every widget given the kind is of that type: Qt
// indexes a sheet's rules by the type their selector names and tries a `*` rule on every widget it
// polishes (about a hundred on the payment page, against some two hundred rules). The sheet writes
// each such kind's rules under its type, all of them, so they keep their order among themselves;
// setKind checks the type. A kind not named here stays `*`.
struct KindsOfType {
    // Used in two ways, so it has to be the exact class name from the meta-object: typedRules
    // writes it into the selector, and kindFits passes it to inherits().
    const char* type;
    // Neighbouring string literals are joined without a separator, so each continued piece has to
    // end with a space. Without it the last kind of one line and the first of the next would merge
    // into one name, and both would drop out of the table.
    const char* kinds;  // separated by spaces
};
// An entry here changes both the selectors in the sheet and the check in setKind. List a kind
// under one type only: the lookup keeps a single type per kind, and a second entry would replace
// the first. Names are compared with case.
const KindsOfType kKindTypes[] = {
    {"QComboBox", "hhDropdown timeMiddleSection timeSection"},
    {"QFrame", "busyPanel splitCard splitDishCheckFace"},
    {"QLabel",
     "amountTitle busyText cashTenderedTag certificateName certificateTotal countBadge "
     "couponDisplay couponInput delaySendCategory dialogTitle dispatchBadge dispatchChip "
     "dispatchPill emenuBadge emenuCountDisc errorText hhDarkText hhErrorText hhFaint "
     "hhMuted hhPrimaryText hhSelectionText hhSplitBadge hhSplitCount hhSplitEntry "
     "hhSplitQty hhSplitRemaining hhSplitShare hhSplitTotal hhText hhWhiteText "
     "homeStoreName moreActionCircle moreActionLabel mutedText numberInputDisplay "
     "onDarkText onPrimaryText orderAuthBanner orderNote orderNumberSent orderNumberTitle "
     "orderNumberValue orderPreviewAuth orderPreviewNote paymentOrderNote plainText "
     "primaryText scaleWeightBox skeletonText tenderedAmount tenderedTag tipDisplay"},
    {"QLineEdit",
     "bareField cashTenderedField customTipField emailPhoneField guestNumberEntry "
     "loginEdit menuSearchField passcodeEntry passcodeField searchField textField "
     "underlinedField"},
    {"QPushButton",
     "certificateClear certificateQuantity choiceButton couponEnter couponSuggestion "
     "couponTab darkTextButton dispatchBucket ebtAmount ebtCheckBalance ebtPay ebtToggle "
     "hhSplitCheckTab hhSplitDelete hhSplitFooterConfirm hhSplitFooterPrint hhSplitStep "
     "hhSplitTab hhTextButton lightOutlineButton linkButton ordersFilterButton "
     "paymentSplitViewAll primaryButton reservationDate reservationDayArrow "
     "reservationDialogClose reservationDialogConfirm signatureDone splitCheckTab "
     "splitEvenlyCount textButton tipCardTile tipTab voucherSearch whiteTextButton"},
    {"QScrollBar", "slimScrollBar"},
    {"CardOrderPageCertificateSidebarDetail", "certificateLine"},
    {"CardOrderPreviewDialog", "cardOrderPreviewDialog"},
    {"MagtekDiscounnectAlert", "card10"},
    {"MainPage", "homePage"},
    {"MenuItemAvailablePopup", "availabilityPopup"},
    {"NotificationItem", "notificationItem"},
    {"OrderNumberDialog", "orderNumberDialog"},
    {"OrderPreview", "orderPreview"},
    {"Overlay", "dialog dialogCard emenuDialog"},
    {"PaymentCompleteDialog", "card12"},
    {"ReloadPosRequestPopup", "card5"},
    {"ReservationDialogBase", "reservationDialog"},
    {"SettingsImportDialog", "roundedDialog"},
    {"SplitLineRow", "hhSplitRow"},
};

// Inverts kKindTypes into a lookup from kind to widget type, for example "splitCard" to "QFrame".
// A kind missing from the result is not an error; it means that the kind may go on any widget.
const QHash<QByteArray, QByteArray>& kindTypes()
{
    // Built on the first call and kept until the program ends, so the returned reference and
    // iterators into it stay valid. The table is const, which keeps callers from altering it.
    static const QHash<QByteArray, QByteArray> types = [] {
        QHash<QByteArray, QByteArray> byKind;
        // split() returns a list that owns its pieces, so the loop may outlive the temporary
        // QByteArray it was split from. Doubled or trailing spaces produce empty pieces, and the
        // check below keeps those out of the table.
        for (const KindsOfType& t : kKindTypes)
            for (const QByteArray& kind : QByteArray(t.kinds).split(' '))
                if (!kind.isEmpty()) byKind.insert(kind, t.type);
        return byKind;
    }();
    return types;
}

// `rules` with each typed kind's selector written under its type.
QString typedRules(const char* rules)
{
    // Matches the `*` together with the complete kind attribute and captures the name. The
    // spelling is strict: a selector with single quotes, inner spaces or a name with other
    // characters than letters and digits is not matched, and would keep its `*` even if the kind
    // has a type.
    static const QRegularExpression universal(QStringLiteral(R"re(\*\[kind="([A-Za-z0-9]+)"\])re"));
    const QString text = QString::fromUtf8(rules);
    QString out;
    // A type name is longer than the `*` it replaces, so some room is added in advance. This is
    // only a hint; the string still grows if an eighth is too little.
    out.reserve(text.size() + text.size() / 8);
    // Start of the source text that has not been copied to `out` yet. Everything before it is
    // already there, either as it was or with its `*` replaced.
    qsizetype at = 0;
    // Each selector of a comma list is a match of its own, so `*[kind="bareField"],
    // *[kind="searchField"]` becomes `QLineEdit[kind="bareField"], QLineEdit[kind="searchField"]`.
    // What follows the kind, such as a look, a pseudo-state or a descendant selector, lies outside
    // the match and is copied unchanged.
    for (auto it = universal.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The pattern admits only ASCII letters and digits, so the Latin-1 conversion loses
        // nothing.
        const auto type = kindTypes().constFind(m.captured(1).toLatin1());
        // `at` is left where it is, so this selector, `*` included, is copied later with the text
        // before the next typed kind or with the tail.
        if (type == kindTypes().constEnd()) continue;
        out += QStringView(text).mid(at, m.capturedStart() - at);
        out += QLatin1String(*type);
        // Only the `*` is dropped; the attribute part is still to be copied. For
        // `*[kind="busyPanel"]` at position 0, `out` receives "QFrame" and copying goes on from
        // position 1 with `[kind="busyPanel"]`.
        at = m.capturedStart() + 1;  // after the `*`
    }
    // The rest after the last replacement. If no kind had a type, `at` is still 0 and this copies
    // the whole text.
    out += QStringView(text).mid(at);
    return out;
}

// The cached text still holds its `$` and `%` tokens. Only the type names are settled here, as
// they depend on neither theme nor scale, so one copy serves every later sheet.
const QString& sharedRules()
{
    static const QString rules = typedRules(kSharedRules);
    return rules;
}
const QString& counterRules()
{
    static const QString rules = typedRules(kCounterRules);
    return rules;
}
const QString& handheldRules()
{
    static const QString rules = typedRules(kHandheldRules);
    return rules;
}

// Resolves the name after a `$`. The theme's own colours are tried first and the fixed kit colours
// second, so a name present in both would give the theme's. `found` is written without a check and
// must not be null; the caller needs it, because the returned colour alone does not say whether
// the name was known.
QColor themeColour(const AppTheme& theme, const QString& name, bool* found)
{
    *found = true;
    // These are read from the given theme on every call and must stay out of the static table
    // below, which would freeze the colours of the first theme it saw.
    if (name == QLatin1String("primary")) return theme.primary;
    if (name == QLatin1String("primaryLight")) return theme.primaryLight;
    if (name == QLatin1String("primaryDark")) return theme.primaryDark;
    if (name == QLatin1String("secondary")) return theme.secondary;
    if (name == QLatin1String("tertiary")) return theme.tertiary;
    if (name == QLatin1String("surfaceContainer")) return theme.surfaceContainer;
    if (name == QLatin1String("primaryContainer")) return theme.primaryContainer;
    if (name == QLatin1String("background")) return theme.background;
    if (name == QLatin1String("dialogBackground")) return theme.dialogBackground;
    if (name == QLatin1String("pageBackground")) return theme.pageBackground;
    if (name == QLatin1String("textCursor")) return theme.textCursor;
    if (name == QLatin1String("textSelection")) return theme.textSelection;
    if (name == QLatin1String("selectionHandle")) return theme.selectionHandle;
    // Here the digits belong to the name and pick a swatch entry, with the plain primary colour as
    // the default. `$primary@40` is something else: it takes `primary` and lowers its opacity to
    // 40 %.
    if (name == QLatin1String("primary40")) return theme.primarySwatch.value(3, theme.primary);
    // Filled once, as these colours do not come from the theme. A kit colour can be used in a rule
    // only after it is entered here under the name that the rule writes after `$`.
    static const QHash<QString, QColor> kit{
        {QStringLiteral("white"), kit::white},
        {QStringLiteral("black"), kit::black},
        {QStringLiteral("grey50"), kit::grey50},
        {QStringLiteral("grey100"), kit::grey100},
        {QStringLiteral("grey200"), kit::grey200},
        {QStringLiteral("grey300"), kit::grey300},
        {QStringLiteral("grey400"), kit::grey400},
        {QStringLiteral("grey500"), kit::grey500},
        {QStringLiteral("grey600"), kit::grey600},
        {QStringLiteral("grey700"), kit::grey700},
        {QStringLiteral("grey800"), kit::grey800},
        {QStringLiteral("red"), kit::red},
        {QStringLiteral("transparent"), kit::transparent},
        // shared widgets and pages, the shell, the kit
        {QStringLiteral("black10"), kit::black10},
        {QStringLiteral("black12"), kit::black12},
        {QStringLiteral("black18"), kit::black18},
        {QStringLiteral("black38"), kit::black38},
        {QStringLiteral("black50"), kit::black50},
        {QStringLiteral("black54"), kit::black54},
        {QStringLiteral("black60"), kit::black60},
        {QStringLiteral("black87"), kit::black87},
        {QStringLiteral("pureRed"), kit::pureRed},
        {QStringLiteral("lightRed"), kit::lightRed},
        {QStringLiteral("coolGrey"), kit::coolGrey},
        {QStringLiteral("darkBrown"), kit::darkBrown},
        {QStringLiteral("failed"), kit::failed},
        {QStringLiteral("failedLight"), kit::failedLight},
        {QStringLiteral("info"), kit::info},
        {QStringLiteral("infoLight"), kit::infoLight},
        {QStringLiteral("success"), kit::success},
        {QStringLiteral("successLight"), kit::successLight},
        // payment, counter POS widgets
        {QStringLiteral("paleGrey"), kit::paleGrey},
        {QStringLiteral("disabledGrey"), kit::disabledGrey},
        {QStringLiteral("white20"), kit::white20},
        {QStringLiteral("white40"), kit::white40},
        {QStringLiteral("midGrey"), kit::midGrey},
        // overlays and drop-downs
        {QStringLiteral("black90"), kit::black90},
        {QStringLiteral("busyBlue"), kit::busyBlue},
        {QStringLiteral("popoverBorder"), kit::popoverBorder},
        // order previews and entry dialogs
        {QStringLiteral("previewGrey"), kit::previewGrey},
    };
    const auto it = kit.find(name);
    if (it != kit.end()) return *it;
    *found = false;
    // An invalid QColor. Its name() reads as black, so a caller that ignored `found` would paint
    // black without any sign of a misspelt name.
    return {};
}

// Writes a colour in a form that the style sheet parser reads. The alpha goes out as an integer
// from 0 to 255: red 10, green 20, blue 30 with alpha 128 gives "rgba(10,20,30,128)".
QString colourText(const QColor& colour)
{
    // name() gives "#rrggbb" and leaves the alpha out, so it serves only for fully opaque colours.
    if (colour.alpha() == 255) return colour.name();
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

// Tells setKind which widgets paint the sheet's background themselves. The casts accept subclasses
// too, and scroll bars count through QAbstractSlider. Labels, frames and plain widgets match none
// of them and so get the styled background attribute.
bool drawsOwnPanel(const QWidget* widget)
{
    return qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget) ||
           qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QProgressBar*>(widget);
}

// Makes a property change visible. Qt does not match attribute selectors again when a dynamic
// property changes, so the widget is taken out of its style and put back in. Only this widget is
// treated; its children are not repolished.
void repolish(QWidget* widget)
{
    // A widget that has not been polished yet has no look to replace. Qt polishes it before it is
    // first shown and reads the properties then, so setting kinds while a window is being built
    // costs no extra polishing.
    if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
    QStyle* style = widget->style();
    // Unpolishing comes first so that the style lets go of what it set up for the old properties;
    // polish then matches the rules against the new ones.
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}

}  // namespace

// Replaces two sorts of token in one pass. `$name`, with an optional `@percent`, becomes a colour,
// and `%sp`, `%r`, `%w` or `%h` with a number becomes a scaled whole number. The unit behind a
// size is ordinary text: in `%r4px` only `%r4` is replaced and `px` stays. Inserted text is not
// scanned again.
QString expandStyleTokens(const QString& rules, const AppTheme& theme)
{
    // Groups: 1 colour name, 2 opacity, 3 scaling unit, 4 number. A name takes in all letters and
    // digits that follow, so `$black87` is the name "black87", while `$black@87` is "black" with
    // opacity 87. A `%` without one of the units and a digit after it is no token and stays as
    // written.
    static const QRegularExpression token(
        QStringLiteral(R"(\$([A-Za-z][A-Za-z0-9]*)(?:@([0-9]{1,3}))?|%(sp|r|w|h)([0-9]+(?:\.[0-9]+)?))"));
    QString out;
    out.reserve(rules.size() + rules.size() / 4);
    // End of the last token handled, so the text from here to the next match is still to be copied
    // as it stands.
    qsizetype at = 0;
    for (auto it = token.globalMatch(rules); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(rules).mid(at, m.capturedStart() - at);
        // Moved on before the branches, since both consume the whole token and the colour branch
        // leaves through `continue`.
        at = m.capturedEnd();
        // Group 1 takes part only in a colour token. For a size token its length is 0 and control
        // goes on to the scaling below.
        if (m.capturedLength(1)) {
            bool found = false;
            // An opacity suffix multiplies the alpha that the colour already has and does not
            // replace it: `@50` on a colour of alpha 0.4 gives 0.2. The pattern lets three digits
            // through, so values above 100 are cut to 100 and a suffix can never make a colour
            // more opaque.
            QColor colour = themeColour(theme, m.captured(1), &found);
            // "$grey500@50": the colour at 50 % opacity.
            if (found && m.capturedLength(2))
                colour.setAlphaF(colour.alphaF() * std::min(100, m.captured(2).toInt()) / 100.0);
            // An unknown name goes back into the text as the complete token, with its `@` part, so
            // the misspelt name can be found in the finished sheet.
            out += found ? colourText(colour) : m.captured(0);
            continue;
        }
        const QString unit = m.captured(3);
        const double v = m.captured(4).toDouble();
        // The last branch takes whatever is not named above it, which by the pattern can only be
        // "r". A unit added to the pattern needs a branch here too, or it would be scaled as a
        // radius without notice.
        const double scaled = unit == QLatin1String("sp")  ? ScreenScaling::sp(v)
                              : unit == QLatin1String("w") ? ScreenScaling::w(v)
                              : unit == QLatin1String("h") ? ScreenScaling::h(v)
                                                           : ScreenScaling::r(v);
        // Sizes go out as whole numbers. If r(4) came to 4.6, `%r4px` would end as `5px`. A result
        // below 0.5 becomes 0, so a thin scaled border can vanish at a small scale, whereas one
        // written as plain `1px` is left alone.
        out += QString::number(qRound(scaled));
    }
    // The text after the last token, or all of it when the rules hold no token.
    out += QStringView(rules).mid(at);
    return out;
}

// The sheet for every role at once. The three blocks are joined into a new string before
// expansion, so the cached texts keep their tokens.
QString styleSheetFor(const AppTheme& theme)
{
    return expandStyleTokens(sharedRules() + counterRules() + handheldRules(), theme);
}

// A smaller sheet with the shared rules and only the block that the role's screens need. A kind
// used by a role whose block is left out simply finds no rules there: no error is raised, and the
// widget stays unstyled. A rule needed by several roles therefore belongs in the shared block.
QString styleSheetFor(const AppTheme& theme, Role role)
{
    // A copy, not a reference: the appends below must not reach the cached shared rules, or every
    // later sheet would carry the blocks of earlier calls.
    QString rules = sharedRules();
    // There is no default label, so a role added to the enum without a case gets the shared rules
    // alone, as Kiosk and TabletOrder do.
    switch (role) {
        case Role::HandPos:
            rules += handheldRules();
            break;
        case Role::Kiosk:
        case Role::TabletOrder:
            break;
        // The counter, and the windows without a role of their own (start-up, the customer display).
        case Role::Pos:
        case Role::None:
            rules += counterRules();
            break;
    }
    // The result is a snapshot of this theme and the scale at this moment. After either changes,
    // the sheet has to be made and set again.
    return expandStyleTokens(rules, theme);
}

namespace {
// Holds the one flag that decides whether a mismatch in setKind only logs or also stops the
// program. It is returned by reference so that the setter writes the same variable setKind reads.
// It starts as false.
bool& kindMismatchFatal()
{
    static bool fatal = false;
    return fatal;
}
}  // namespace

void setKindMismatchFatal(bool fatal)
{
    // Applies to later setKind calls only; widgets that already have a kind are not checked again.
    kindMismatchFatal() = fatal;
}

// Returns the widget type a kind's rules are written under, or an empty array when the kind has
// none and its rules keep the `*`.
QByteArray typeOfKind(const char* kind)
{
    // fromRawData wraps the caller's characters without copying them. That is sound because the
    // key is used only during this lookup, while the returned value is a QByteArray of its own.
    return kindTypes().value(QByteArray::fromRawData(kind, qstrlen(kind)));
}

// Tells whether the kind's rules can reach this widget. An untyped kind such as "page" fits any
// widget.
bool kindFits(const QWidget* widget, const char* kind)
{
    const QByteArray type = typeOfKind(kind);
    // inherits() walks up the class chain, as a type selector in a sheet does, so a subclass of
    // QLabel fits "plainText" and a QPushButton does not. A class appears under its own name only
    // if it declares Q_OBJECT; otherwise it counts as its nearest base that does.
    return type.isEmpty() || widget->inherits(type.constData());
}

// Gives the widget its look by name. `widget` must not be null. The "look" property is left as it
// was, so a widget that changes kind carries its old look state along, and that state takes effect
// if the new kind has rules for the same word.
void setKind(QWidget* widget, const char* kind)
{
    // Setting the same kind again is cheap: it returns before the check and the repolish, so
    // callers may repeat the call on every refresh.
    if (widget->property("kind").toByteArray() == kind) return;
    if (!kindFits(widget, kind)) {
        // Its rules are written under another type: the widget would not take the look.
        LogService::error(QStringLiteral("style: the kind %1 given to a %2, its rules are for %3")
                              .arg(QLatin1String(kind), QLatin1String(widget->metaObject()->className()),
                                   QLatin1String(typeOfKind(kind))));
        // With the flag off, the mismatch is only logged and the kind is still set below. qFatal
        // ends the program, so nothing after it runs.
        if (kindMismatchFatal()) qFatal("a kind given to a widget of another type than its rules name");
    }
    // Must come before the repolish, which matches the selectors against this property. The
    // QByteArray holds its own copy, so the caller's string need not outlive the call.
    widget->setProperty("kind", QByteArray(kind));
    // Plain widgets draw a sheet's background only when asked to; controls draw their own panel
    // from the sheet, and asked as well they would draw it twice (translucent grounds and
    // rounded corners show it).
    if (!drawsOwnPanel(widget)) widget->setAttribute(Qt::WA_StyledBackground, true);
    // Comes last so that both the property and the background attribute are in place when the
    // style looks at the widget again.
    repolish(widget);
}

// Picks a variant within the kind. A rule with both kind and look is more specific than the one
// with the kind alone, so it overrides just the properties it names: "issues" on a
// "dispatchBucket" changes the text colour and keeps the white background. The word is not
// checked; one without a rule shows the plain kind.
void setLookState(QWidget* widget, const char* state)
{
    // Skips the repolish when the state is unchanged, which matters for states set again on each
    // key press or list update.
    if (widget->property("look").toByteArray() == state) return;
    widget->setProperty("look", QByteArray(state));
    repolish(widget);
}

namespace {
// Works on a copy of the widget's current font, so family, italics and the rest survive, and only
// size and weight change.
void setFontPixels(QWidget* widget, int pixels, int weight)
{
    QFont font = widget->font();
    // QFont refuses a pixel size of 0 or less and would keep the old one, so a very small scaled
    // size is raised to 1. A weight of 0 or less means that the present weight stays.
    font.setPixelSize(std::max(1, pixels));
    if (weight > 0) font.setWeight(static_cast<QFont::Weight>(weight));
    widget->setFont(font);
}
}  // namespace

// Takes a size in design units and scales it like an `%sp` token in the rules. The scale is
// applied once, at the call, so the text keeps its pixel size if the scale changes later, until
// this is called again.
void setTextSize(QWidget* widget, double designPx, int weight)
{
    setFontPixels(widget, qRound(ScreenScaling::sp(designPx)), weight);
}

// For a size that is already in screen pixels, such as one measured to fit a box. It is rounded
// but not scaled; passing a design size here would leave out the scaling, and passing a scaled
// size to setTextSize would apply it twice.
void setTextPixels(QWidget* widget, double pixels, int weight)
{
    setFontPixels(widget, qRound(pixels), weight);
}

// Colours the text through the palette, for colours that no kind provides. A `color` in a style
// sheet rule that matches the widget takes precedence, so this suits widgets whose kind sets none.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // Widget types draw their text from different roles: labels use WindowText, buttons ButtonText
    // and line edits Text. Setting all three spares the caller from knowing the type. setColor
    // without a group covers the disabled and inactive states as well, so the text does not grey
    // out.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colour);
    // A widget can be told to draw its foreground from another role than these three, so the role
    // it reports is set too.
    palette.setColor(widget->foregroundRole(), colour);
    widget->setPalette(palette);
}
