/*
 * Lets a member spend points on credit presets and then shows how the redemption went. The first
 * dialog keeps one RewardSelection per preset; the plus and minus buttons change its count through
 * add() and remove(), and redraw() then brings the cost labels and the confirm button in line.
 * Confirming answers with a RewardTransaction built from the counts; posting it is left to whoever
 * opened the dialog. The second dialog fixes its content in the constructor, success or failure,
 * and retranslate() later fills whichever labels were built.
 */
#include "ui/general/landscape_pos/pages/card_order_membership_page/membership_redeem_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>

#include "models/orvo/store_snapshot.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/date_time.h"
#include "utils/math_utils.h"

namespace {
constexpr int kRedeemMinusGlyph = 62238;
constexpr int kPlusGlyph = 62228;
constexpr int kFailedRingGlyph = 62251;
constexpr int kFailedCrossGlyph = 62249;
}  // namespace

// ---- choosing the rewards ----

MembershipRedeemDialog::MembershipRedeemDialog(const PageContext& context, int points, RewardSetting setting)
    : OverlayOf(context), m_points(points)
{
    setObjectName(QStringLiteral("MembershipRedeemDialog"));
    setFixedSize(r(440), r(360));
    // The index in m_selections identifies a preset from here on: the buttons capture it and
    // m_rows is filled in the same order. Adding, removing or sorting entries later would make a
    // button change another preset.
    for (const RewardSettingCredit& credit : setting.rewardCredits) m_selections.emplace_back(credit);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, r(16));
    column->setSpacing(r(8));
    m_header = new DialogHeader(
        objectName(), {r(56), 22, QFont::DemiBold, 24}, [this] { finish(); }, this);
    column->addWidget(m_header);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(r(20), 0, r(20), 0);
    body->setSpacing(r(6));
    m_eligible = tipsharing::plainLabel(this, QStringLiteral("MembershipRedeemEligible"), 18, QFont::DemiBold);
    m_balance = tipsharing::plainLabel(this, QStringLiteral("MembershipRedeemPoints"), 16);
    body->addWidget(m_eligible);
    body->addWidget(m_balance);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(r(4));
    for (int i = 0; i < int(m_selections.size()); ++i) {
        auto* row = new QHBoxLayout;
        auto* minus = new GlyphButton(
            kRedeemMinusGlyph, 28, [this, i] { remove(i); }, list);
        minus->setObjectName(QStringLiteral("MembershipRedeemMinus_%1").arg(i));
        auto* title = tipsharing::plainLabel(list, QStringLiteral("MembershipRedeemTitle_%1").arg(i), 16);
        title->setText(m_selections[i].credit.title);
        auto* cost =
            tipsharing::plainLabel(list, QStringLiteral("MembershipRedeemCost_%1").arg(i), 16, QFont::DemiBold);
        cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* plus = new GlyphButton(
            kPlusGlyph, 28, [this, i] { add(i); }, list);
        plus->setObjectName(QStringLiteral("MembershipRedeemPlus_%1").arg(i));
        for (GlyphButton* b : {minus, plus}) b->setColor(currentTheme().primary);
        row->addWidget(minus);
        row->addWidget(title, 1);
        row->addWidget(cost);
        row->addWidget(plus);
        rows->addLayout(row);
        m_rows.append(cost);
    }
    rows->addStretch(1);
    body->addWidget(tipsharing::whiteScrollArea(this, list, QStringLiteral("MembershipRedeemList")), 1);
    column->addLayout(body, 1);

    ButtonOptions confirm;
    confirm.width = r(160);
    confirm.height = r(60);
    confirm.fontSize = 20;
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("MembershipRedeemConfirm"));
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    // Needs m_rows and m_confirm in place; it writes the first cost texts and leaves the confirm
    // button without an action while nothing is chosen.
    redraw();
}

// Sums price times count over the presets: two of 50 points and one of 120 give 220. canAdd() and
// the transaction both use this sum, so the limit checked is the amount spent.
int MembershipRedeemDialog::chosenPoints() const
{
    int sum = 0;
    for (const RewardSelection& s : m_selections) sum += s.credit.points * s.count;
    return sum;
}

// With 100 points and a 50 point preset, the first add leaves 50 and passes; the second would
// leave 0 and is refused, although the points would cover it. With 101 points both fit.
bool MembershipRedeemDialog::canAdd(int points) const
{
    // Kept from the programme's rules: the last point is never spent.
    return m_points - chosenPoints() - points > 0;
}

// An index out of range or a preset that does not fit is dropped without a message. The check must
// come before increment(), because canAdd() counts what is already chosen and adds the new preset
// on top.
void MembershipRedeemDialog::add(int preset)
{
    if (preset < 0 || preset >= int(m_selections.size())) return;
    if (!canAdd(m_selections[preset].credit.points)) return;
    m_selections[preset].increment();
    redraw();
}

void MembershipRedeemDialog::remove(int preset)
{
    if (preset < 0 || preset >= int(m_selections.size())) return;
    m_selections[preset].decrement();
    redraw();
}

// Gives the transaction a fresh id, so two calls make two different redemptions even with the same
// counts. Points and credit are both written as plain sums, with no sign to mark the points as
// going out.
RewardTransaction MembershipRedeemDialog::getRewardsSelectionAsTransaction(const StoreLookups& store) const
{
    RewardTransaction t;
    t.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    t.companyID = store.companyId;
    t.branchID = store.branchId;
    t.branchName = store.branchName;
    t.deviceTypeID = 1;
    // Written in UTC, so the time does not depend on the till's time zone.
    t.creationDate = Clock::current().now().toUtc().toIso8601String();
    t.points = chosenPoints();
    double amount = 0;
    for (const RewardSelection& s : m_selections) amount += s.credit.amount * s.count;
    // Rounded once, after the sum, so the binary error of adding doubles such as 0.1 three times
    // does not reach the credit.
    t.prepaidAmt = MathUtils::roundToPrecision(amount);
    return t;
}

// A preset of 50 points chosen twice reads "50 pts (x2)", an unchosen one just "50 pts".
void MembershipRedeemDialog::redraw()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const RewardSelection& s = m_selections[i];
        QString cost = QString::number(s.credit.points) + QStringLiteral(" pts");
        if (s.count > 0) cost += QStringLiteral(" (x%1)").arg(s.count);
        m_rows[i]->setText(cost);
    }
    int count = 0;
    for (const RewardSelection& s : m_selections) count += s.count;
    // With no count above zero the button gets an empty action, so an empty redemption cannot
    // leave the dialog this way. The transaction is built inside the action, so it carries the
    // counts and the time of the tap.
    if (count > 0)
        m_confirm->setAction([this] { answer(getRewardsSelectionAsTransaction(storeLookups())); });
    else
        m_confirm->setAction({});
}

void MembershipRedeemDialog::retranslate()
{
    m_header->setTitle(text(QStringLiteral("cardOrderPage.redeem")));
    m_eligible->setText(text(QStringLiteral("cardOrderPage.eligibleRewards")));
    m_balance->setText(text(QStringLiteral("cardOrderPage.points")) + QStringLiteral(" : ") +
                       QString::number(m_points));
    m_confirm->setLabel(text(QStringLiteral("dialog.confirm")));
}

void MembershipRedeemDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    setKind(this, "card");
}

// ---- how it went ----

MembershipRedeemResultDialog::MembershipRedeemResultDialog(const PageContext& context, bool success,
                                                           std::optional<CustomerMembership> membership)
    : OverlayOf(context), m_success(success), m_membership(std::move(membership))
{
    setObjectName(QStringLiteral("MembershipRedeemResultDialog"));
    setFixedSize(r(300), r(200));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, r(12));
    // Closing answers true for either outcome: the answer says that the dialog was closed, not
    // that the redemption worked.
    m_header = new DialogHeader(
        objectName(), {r(48), 20, QFont::DemiBold, 22}, [this] { answer(true); }, this);
    column->addWidget(m_header);
    m_body = new QWidget(this);
    column->addWidget(m_body, 1);
    auto* rows = new QVBoxLayout(m_body);
    rows->setContentsMargins(r(16), r(8), r(16), 0);
    rows->setSpacing(r(6));
    // A success that comes without a membership record is shown as a failure, since there would be
    // no new balances to display.
    if (m_success && m_membership)
        buildSuccessResult();
    else
        buildFailedResult();
}

void MembershipRedeemResultDialog::buildSuccessResult()
{
    auto* rows = static_cast<QVBoxLayout*>(m_body->layout());
    // The labels start empty and are known by object name alone; retranslate() looks these names
    // up, so a name changed here must change there too.
    for (const char* name : {"MembershipRedeemSuccess", "MembershipRedeemNewPoints", "MembershipRedeemNewCredit"})
        rows->addWidget(tipsharing::plainLabel(m_body, QString::fromLatin1(name), 16, QFont::DemiBold), 0,
                        Qt::AlignHCenter);
    rows->addStretch(1);
}

void MembershipRedeemResultDialog::buildFailedResult()
{
    auto* rows = static_cast<QVBoxLayout*>(m_body->layout());
    // The red mark: a ring with a cross drawn over it.
    auto* mark = new QWidget(m_body);
    auto* stack = new QGridLayout(mark);
    stack->setContentsMargins(0, 0, 0, 0);
    for (int glyph : {kFailedRingGlyph, kFailedCrossGlyph}) {
        auto* g = new GlyphButton(glyph, 48, {}, mark);
        g->setColor(kit::red);
        stack->addWidget(g, 0, 0, Qt::AlignCenter);
    }
    mark->setObjectName(QStringLiteral("MembershipRedeemFailedMark"));
    rows->addWidget(mark, 0, Qt::AlignHCenter);
    rows->addWidget(tipsharing::plainLabel(m_body, QStringLiteral("MembershipRedeemFailed"), 16, QFont::DemiBold), 0,
                    Qt::AlignHCenter);
    rows->addStretch(1);
}

void MembershipRedeemResultDialog::retranslate()
{
    m_header->setTitle(text(QStringLiteral("cardOrderPage.redeem")));
    if (auto* l = m_body->findChild<QLabel*>(QStringLiteral("MembershipRedeemSuccess")))
        l->setText(text(QStringLiteral("cardOrderPage.redeemSuccess")));
    // m_membership is read without a test because this label exists only where
    // buildSuccessResult() ran, and the constructor calls that just when a membership is present.
    if (auto* l = m_body->findChild<QLabel*>(QStringLiteral("MembershipRedeemNewPoints")))
        l->setText(text(QStringLiteral("cardOrderPage.newPointBalance")) + QStringLiteral(": ") +
                   QString::number(m_membership->points));
    if (auto* l = m_body->findChild<QLabel*>(QStringLiteral("MembershipRedeemNewCredit")))
        l->setText(text(QStringLiteral("cardOrderPage.newCreditBalance")) + QStringLiteral(": ") +
                   MathUtils::currencyFormat(m_membership->prepaidAmt));
    if (auto* l = m_body->findChild<QLabel*>(QStringLiteral("MembershipRedeemFailed")))
        l->setText(text(QStringLiteral("cardOrderPage.redeemFailed")));
}

void MembershipRedeemResultDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    setKind(this, "card");
}
