/*
 * Asks for a customer code, looks the customer up in the cloud and hands the result to whoever
 * awaits the popup. A found customer's first phone number drives a second search, whose first
 * match becomes the answer. Closing from the header or finding nobody ends the popup without an
 * answer, which the customer page treats as no change.
 */
#include "ui/general/landscape_pos/widgets/customer_page/customer_page_scan_popup.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/run_for.h"
#include "services/cloud/cloud_service.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/text_formatters.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"

CustomerPageScanPopup::CustomerPageScanPopup(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("CustomerPageScanPopup"));
    setKind(this, "card");
    // The popup is left through the header's close action or through the outcome of a lookup.
    setDismissible(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(24);
    m_header = new DialogHeader(
        objectName(), {60, 22, QFont::Normal, 28}, [this] { finish(); }, this);
    column->addWidget(m_header);
    m_hint = new QLabel(this);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    setTextSize(m_hint, 20);
    column->addWidget(m_hint);
    m_field = new FormattedLineEdit({}, this);
    m_field->setObjectName(QStringLiteral("CustomerPageScanField"));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setClearButtonEnabled(true);
    m_field->setFixedSize(600, 56);
    setKind(m_field, "outlinedField");
    setTextSize(m_field, 20);
    column->addWidget(m_field, 0, Qt::AlignHCenter);
    ButtonOptions confirm;
    confirm.width = 600;
    confirm.height = 60;
    confirm.fontSize = 22;
    confirm.action = [this] { runFor(this, onSelectCustomer()); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("CustomerPageScanConfirmButton"));
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
}

// `m_busy` lets the first tap through; further taps return at once, so a second lookup cannot
// start beside the first.
QCoro::Task<> CustomerPageScanPopup::onSelectCustomer()
{
    if (m_busy) co_return;
    m_busy = true;
    CloudService cloud;
    auto finding = cloud.findCustomer(m_field->text());
    const std::optional<Customer> found = co_await guarded(finding);
    if (!found) {
        // Copied before `finish()`, so the alert gets its context from the copy and not from a
        // popup that has ended.
        const PageContext where = context();
        finish();
        InfoAlert::show(where, text(QStringLiteral("pos.customerPage.customerNotFoundAlert")));
        co_return;
    }
    // The emptiness check must come first, since `front()` on an empty list is undefined.
    const QString phone =
        found->phoneNumbers.isEmpty() ? QString() : found->phoneNumbers.front().phone.value_or(QString());
    if (phone.isEmpty()) {
        // Nothing to search by: the customer found is the one chosen.
        answer({found});
        co_return;
    }
    QList<Customer> matches;
    // A failed search counts as one without matches.
    try {
        auto searching = cloud.getCustomersBySearchTerm(phone);
        matches = co_await guarded(searching);
    } catch (const std::exception&) {
        matches.clear();
    }
    // Without a match the answer still exists but holds no customer, and the customer page then
    // clears its selection. With one, the searched record matters: the page keeps fields such as
    // addresses and credit limit from it.
    answer({matches.isEmpty() ? std::nullopt : std::optional<Customer>(matches.front())});
}

void CustomerPageScanPopup::showEvent(QShowEvent* event)
{
    Overlay::showEvent(event);
    // Focus is set on the next turn of the event loop, once the show event has been handled.
    QTimer::singleShot(0, this, [this] { m_field->setFocus(); });
}

// The hint and the confirm button are built without text and stay blank until this runs.
void CustomerPageScanPopup::retranslate()
{
    m_header->setTitle(text(QStringLiteral("pos.customerPage.getCustomerInfo")));
    m_hint->setText(text(QStringLiteral("pos.customerPage.getCustomerInfoHint")));
    m_confirm->setLabel(text(QStringLiteral("pos.customerPage.confirm")));
}

void CustomerPageScanPopup::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}
