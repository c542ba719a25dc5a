/*
 * Puts a yes-or-no question about clearing a party and carries out the clearing itself before it
 * answers yes. The No button answers false at once, while Yes runs clear(), which awaits either
 * the call given to the constructor or the party service. The dialog closes with true when that
 * call reports success and otherwise stays open. Title and message are filled in by retranslate(),
 * and the label colours and text sizes by applyTheme(), so the constructor leaves them unset.
 */
#include "ui/general/portrait_pos/widgets/clear_party_alert.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

#include "services/orvo/party_service.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"

namespace {

// The default way to clear, used when the constructor got no call. The id is taken by value so
// that it lives in the coroutine's frame, and is then moved on to the service.
QCoro::Task<bool> clearWithPartyService(ProviderContainer& container, QString partyId)
{
    auto parties = container.notifier(partyServiceProvider);
    auto clearing = parties->clearTable(std::move(partyId));
    co_return co_await clearing;  // unguarded: not a member; a free function; touches only its arguments
}

}  // namespace

// An empty clearTable is valid: clear() tests it before calling, since calling an empty
// std::function throws.
ClearPartyAlert::ClearPartyAlert(const PageContext& context, QString partyId, ClearTable clearTable)
    : OverlayOf(context), m_partyId(std::move(partyId)), m_clearTable(std::move(clearTable))
{
    // Set before the header is built, which is given objectName().
    setObjectName(QStringLiteral("ClearPartyAlert"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(30));
    column->setSpacing(h(30));
    m_header = new DialogHeader(objectName(), {h(80), 50, QFont::Normal, std::nullopt}, {}, this);
    column->addWidget(m_header);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("ClearPartyAlertMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setContentsMargins(w(30), 0, w(30), 0);
    column->addWidget(m_message);
    const QColor primary = currentTheme().primary;
    ButtonOptions no;
    no.label = QStringLiteral("No");
    no.height = h(90);
    no.fontSize = 30;
    no.color = kit::white;
    no.textColor = primary;
    no.borderColor = primary;
    no.action = [this] { answer(false); };
    auto* noButton = new Button(no, this);
    noButton->setObjectName(QStringLiteral("ClearPartyAlertNoButton"));
    // Kept as a member because applyTheme() sets its colour and size; the button receives it as
    // its child.
    m_yesLabel = new QLabel(QStringLiteral("Yes"));
    m_yesLabel->setObjectName(QStringLiteral("ClearPartyAlertYesLabel"));
    m_yesLabel->setAlignment(Qt::AlignCenter);
    FutureButton::Options yes;
    yes.child = m_yesLabel;
    yes.height = h(90);
    // Returns the task to the button, unlike No, whose action is finished when it returns.
    yes.action = [this] { return clear(); };
    auto* yesButton = new FutureButton(yes, this);
    yesButton->setObjectName(QStringLiteral("ClearPartyAlertYesButton"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(w(30), 0, w(30), 0);
    row->setSpacing(w(30));
    row->addWidget(noButton, 1);
    row->addWidget(yesButton, 1);
    column->addLayout(row);
}

QCoro::Task<> ClearPartyAlert::clear()
{
    // Both calls take the id by value, so m_partyId is copied and still there when Yes is pressed
    // again after a refusal.
    auto clearing = m_clearTable ? m_clearTable(m_partyId) : clearWithPartyService(container(), m_partyId);
    // There is no catch here: an exception leaves the coroutine before answer(), so the dialog
    // isn't closed by a failed call.
    const bool cleared = co_await guarded(clearing);
    // A refusal leaves the question open for another try.
    if (cleared) answer(true);
}

QSize ClearPartyAlert::sizeHint() const
{
    // Takes 40 percent of the screen's width but at least w(700). If w(700) is 700, a screen 1920
    // wide gives 768 and one 1280 wide gives 700, as 40 percent would be 512.
    return sizeForWidth(std::max(qRound(kit::screenSize().width() * 0.4), w(700)));
}

void ClearPartyAlert::retranslate()
{
    m_header->setTitle(text(QStringLiteral("notice")));
    m_message->setText(text(QStringLiteral("promptClearParty")));
}

void ClearPartyAlert::applyTheme(const AppTheme& theme)
{
    // The header follows the theme's primary colour; message and Yes label keep fixed colours.
    m_header->applyTheme(theme.primary);
    setKind(this, "card");
    setTextColour(m_message, kit::black);
    setTextSize(m_message, 30);
    setTextColour(m_yesLabel, kit::white);
    setTextSize(m_yesLabel, 30);
}
