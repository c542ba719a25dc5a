/*
 * Keeps one customer record in step with the page's choice and saves what was typed into it. A
 * change of the selection either starts a blank record with a fresh id or fetches the stored one
 * by id, and the result is loaded into the shared edited customer that the form works on. Each
 * fetch takes a number from a running counter, so an answer that a later choice has overtaken is
 * dropped. Saving first applies the changes still waiting, then updates or creates depending on
 * whether the record is known to be stored.
 */
#include "ui/general/landscape_pos/widgets/customer_page/customer_page_info.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include "hooks/keyboard_visible.h"
#include "local_storage/local_storage.h"
#include "platform/run_for.h"
#include "providers/shared_state_providers.h"
#include "services/cloud/cloud_service.h"
#include "services/customer_service/customer_service.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_info_common.h"
#include "ui/general/landscape_pos/widgets/customer_page/customer_page_form.h"
#include "ui/general/landscape_pos/widgets/customer_page/customer_page_scan_popup.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/date_time.h"
#include "utils/translator.h"

namespace {
}  // namespace

// The value is stored before the signal, so slots that read `value()` see the new choice. The
// signal goes out even for an equal value; the repeat is filtered in `onSelection()`.
void SelectedCustomer::set(std::optional<Customer> customer)
{
    m_value = std::move(customer);
    emit changed();
}

// Hashes the decimal time followed by the company id into a name-based UUID, so the same two
// inputs give the same id: 1700000000000000 and "C1" hash "1700000000000000C1". Without its dashes
// the UUID has 32 hex digits, of which the first 16 are kept. The 13th of these is the UUID
// version, always 5, so it adds nothing to uniqueness.
QString CustomerPageCustomerInfo::newCustomerId(qint64 microsecondsSinceEpoch, const QString& companyId)
{
    const QString name = QString::number(microsecondsSinceEpoch) + companyId;
    const QUuid dns(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
    return QUuid::createUuidV5(dns, name.toUtf8()).toString(QUuid::WithoutBraces).remove(QLatin1Char('-')).left(16);
}

// A missing or empty message falls back to the general failure text. The match on "required" is
// case-sensitive: "phone is required" becomes the fixed sentence, while "Required: phone" is shown
// as it came.
QString CustomerPageCustomerInfo::failureMessage(const CustomResponse& response)
{
    if (!response.message || response.message->isEmpty()) return failureText(std::nullopt);
    if (response.message->contains(QLatin1String("required")))
        return QStringLiteral("Please fill in all required fields");
    return *response.message;
}

// The order matters: the edited customer must exist before the form that takes it, and the form
// and the history button before `onSelection()`, which uses both.
CustomerPageCustomerInfo::CustomerPageCustomerInfo(const PageContext& context, SelectedCustomer* selected,
                                                   QWidget* parent)
    : QWidget(parent), m_context(context), m_selected(selected)
{
    setObjectName(QStringLiteral("CustomerPageCustomerInfo"));
    setKind(this, "panel");
    setAttribute(Qt::WA_StyledBackground);
    m_edited = new EditedCustomer(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::w(30), kit::h(20), kit::w(30), kit::h(20));
    column->setSpacing(kit::h(16));
    const CustomerFormHeader header = customerFormHeader(
        this, QStringLiteral("CustomerPage"),
        [this] {
            m_context.container->notifier(customerPhoneNumberProvider)->clear();
            if (m_selected && m_selected->value()) m_selected->set(std::nullopt);
        },
        [this] {
            // The lambda captures nothing and gets the context and the pointer as parameters.
            // Parameters are copied into the coroutine's frame, whereas captures would vanish with
            // the temporary lambda while the popup is still open.
            runFor(this, [](PageContext c, QPointer<SelectedCustomer> holder) -> QCoro::Task<> {
                auto* popup = new CustomerPageScanPopup(c);
                auto asking = popup->ask();
                const auto result = co_await asking;  // unguarded: through a pointer; only the page's holder is
                                                      // touched, through its pointer
                if (result && holder) holder->set(result->customer);
            }(m_context, m_selected));
        });
    m_title = header.title;
    m_newCustomer = header.newCustomer;
    column->addLayout(header.layout);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    setKind(m_scroll, "panel");
    setKind(m_scroll->verticalScrollBar(), "slimScrollBar");
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    setKind(inner, "panel");
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    m_form = new CustomerPageCustomerForm(context, m_edited, inner);
    m_form->hide();
    innerColumn->addWidget(m_form);
    // Half a screen of blank space under the form lets its last rows be scrolled well up the
    // panel.
    innerColumn->addSpacing(qRound(kit::screenSize().height() / 2));
    m_scroll->setWidget(inner);
    column->addWidget(m_scroll, 1);

    auto* bottom = new QHBoxLayout;
    ButtonOptions history;
    history.height = kit::h(70);
    history.width = kit::w(260);
    history.fontSize = 24;
    // Passes on the selected record, not the edited one, so changes typed in the form are not part
    // of what the history page receives.
    history.action = [this] {
        if (!m_selected || !m_selected->value()) return;
        m_context.container->notifier(currentCustomerProvider)->setState(m_selected->value());
        m_context.router->push(OrderHistoryRoute(*m_selected->value()));
    };
    m_history = new Button(history, this);
    m_history->setObjectName(QStringLiteral("CustomerPageOrderHistoryButton"));
    bottom->addWidget(m_history);
    bottom->addStretch(1);
    // A copy of the history options keeps both buttons the same size; just the action is replaced.
    ButtonOptions saving = history;
    saving.action = [this] { onSave(); };
    m_save = new Button(saving, this);
    m_save->setObjectName(QStringLiteral("CustomerPageSaveButton"));
    bottom->addWidget(m_save);
    auto* bottomBox = new QWidget(this);
    bottomBox->setLayout(bottom);
    column->addWidget(bottomBox);
    // The buttons stand aside while the on-screen keyboard is up.
    auto* keyboard = useKeyboardVisible(this);
    // The signal reports later changes only, so the present keyboard state is applied by hand
    // first.
    bottomBox->setVisible(!keyboard->value());
    connect(keyboard, &KeyboardVisibility::changed, bottomBox, [bottomBox](bool up) { bottomBox->setVisible(!up); });

    connect(m_selected, &SelectedCustomer::changed, this, [this] { onSelection(); });
    // A customer may have been chosen before this panel was connected, so the current selection is
    // taken up once by hand.
    onSelection();
    // After the first turn of the event loop a new customer is started in any case; a lookup
    // still under way then replaces it.
    QTimer::singleShot(0, this, [this] {
        // This leaves `m_loads` alone, so the number held by a lookup still out stays valid and
        // its answer is accepted.
        genNewCustomer();
        m_formShown = true;
        m_form->show();
    });
    retranslate();
}

// Chooses between a blank record and a cloud lookup. Repeats are recognised by id alone: the same
// customer set again with other field values is not reloaded, and what was typed in the form
// stays. `m_started` lets the first call through, which with nothing selected would otherwise look
// like a repeat.
void CustomerPageCustomerInfo::onSelection()
{
    const std::optional<Customer>& s = m_selected ? m_selected->value() : std::nullopt;
    m_history->setVisible(s.has_value());
    const std::optional<QString> id = s ? s->id : std::nullopt;
    // The very record already chosen, or nothing again: no change.
    if (m_started && m_hadSelection == s.has_value() && (!s || id == m_lastSelectedId)) return;
    m_started = true;
    m_hadSelection = s.has_value();
    m_lastSelectedId = id;
    if (!s) {
        ++m_loads;  // a lookup still out no longer applies
        genNewCustomer();
        setExisting(false);
        return;
    }
    runFor(this, getExistedCustomer());
}

// Replaces the edited record with a blank one holding a single phone entry without a number, which
// gives the form a row to type in. If it stays empty, `save()` leaves it out of what is sent.
// Whether the record counts as stored is for the caller to set.
void CustomerPageCustomerInfo::genNewCustomer()
{
    const QString company = LocalStorage::companyId();
    Customer c;
    c.id = newCustomerId(Clock::current().now().microsecondsSinceEpoch(), company);
    PhoneNumber first;
    first.id = 0;
    first.customerID = c.id;
    first.companyID = company;
    c.phoneNumbers = {first};
    m_edited->load(c);
}

QCoro::Task<> CustomerPageCustomerInfo::getExistedCustomer()
{
    if (!m_selected || !m_selected->value()) co_return;
    // A copy, because the selection can change while the lookup is awaited.
    const Customer s = *m_selected->value();
    // With two lookups out, numbered 1 and 2, the counter stands at 2, so the answer to 1 is
    // dropped whichever arrives first.
    const int number = ++m_loads;
    CloudService cloud;
    auto finding = cloud.findCustomer(s.id.value_or(QString()));
    const std::optional<Customer> found = co_await guardedBy(this, finding);
    if (number != m_loads) co_return;  // another customer was chosen since
    // Nothing is loaded here, so the form keeps the record it had and its stored or new state.
    if (!found) {
        InfoAlert::show(m_context, QStringLiteral("Can not find customer"));
        co_return;
    }
    Customer r = *found;
    // The cloud's record is the base, but the fields below are taken from the selected record,
    // even where the selection has no value. A field added to this list is therefore no longer
    // read from the cloud's answer.
    r.createDate = s.createDate;
    r.customerLoginId = s.customerLoginId;
    r.emailMarketingSubcription = s.emailMarketingSubcription;
    r.smsMarketingSubcription = s.smsMarketingSubcription;
    r.isHouseAccount = s.isHouseAccount;
    r.usingHouseAccount = s.usingHouseAccount;
    r.isMember = s.isMember;
    r.creditLimit = s.creditLimit;
    r.paymentDueDate = s.paymentDueDate;
    r.reportDate = s.reportDate;
    r.addresses = s.addresses;
    r.syncMongoStatus = s.syncMongoStatus;
    r.isDeleted = false;
    if (r.phoneNumbers.isEmpty()) {
        PhoneNumber first;
        first.id = 0;
        first.customerID = r.id;
        first.companyID = r.companyID;
        r.phoneNumbers = {first};
    }
    // Indexes 2, none, 0 come out as 0, 2, none. The sort must be stable, or addresses with equal
    // or missing indexes could change places.
    if (r.addresses && !r.addresses->isEmpty()) {
        // Addresses without an index go last, in their order.
        std::stable_sort(r.addresses->begin(), r.addresses->end(),
                         [](const CustomerAddress& a, const CustomerAddress& b) {
                             return a.index.value_or(INT_MAX) < b.index.value_or(INT_MAX);
                         });
    }
    m_edited->load(r);
    setExisting(true);
}

// Text typed 100 ms before the tap is still in its 500 ms pause when the 300 ms delay ends, which
// is why `save()` flushes the edits itself.
void CustomerPageCustomerInfo::onSave()
{
    Debouncer::run(kSaveTag, kSaveDelayMs, this, [this] { runFor(this, save()); });
}

QCoro::Task<> CustomerPageCustomerInfo::save()
{
    // Every change still in its pause goes into this customer first.
    m_edited->flush();
    Customer sent = m_edited->record();
    // Empty phones are removed from the copy being sent; the edited record keeps its blank row for
    // the form.
    sent.phoneNumbers.removeIf([](const PhoneNumber& n) { return n.phone.value_or(QString()).isEmpty(); });
    const bool existing = m_existing;
    CustomResponse response;
    if (existing) {
        CloudService cloud;
        // The form's save asks for no house account: only the gated switch does.
        auto updating = cloud.updateCustomer(sent, false);
        response = co_await guardedBy(this, updating);
    } else {
        auto creating = customers::CustomerService::createCustomer(sent);
        response = co_await guardedBy(this, creating);
    }
    if (response.code == 200) {
        // From here the record counts as stored, so the next save updates it instead of creating
        // it a second time.
        setExisting(true);
        auto* alert = new StatusAlert(m_context, StatusAlert::Kind::Successful, QStringLiteral("Save"));
        auto closing = alert->ask();
        co_await guardedBy(this, closing);
        // The new refresh key is set after the success alert has closed, not while it is showing.
        m_context.container->notifier(commonRefreshKeyProvider)->setState(newRefreshKey());
        co_return;
    }
    // A refused save leaves the edited record and `m_existing` as they were, so the user can
    // correct the form and save again.
    InfoAlert::show(m_context, failureMessage(response));
}

// The flag and the form must change together: the flag decides between update and create in
// `save()`, and the form decides which sections it shows.
void CustomerPageCustomerInfo::setExisting(bool existing)
{
    m_existing = existing;
    m_form->setExistingCustomer(existing);
}

void CustomerPageCustomerInfo::retranslate()
{
    m_title->setText(Translator::tr(QStringLiteral("pos.customerPage.customer")));
    m_newCustomer->setLabel(Translator::tr(QStringLiteral("pos.customerPage.newCustomer")));
    m_history->setLabel(Translator::tr(QStringLiteral("customerInfo.orderHistory")));
    m_save->setLabel(Translator::tr(QStringLiteral("pos.customerPage.save")));
}

// Labels are set as plain strings, so a language switch at run time has to set them again.
void CustomerPageCustomerInfo::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}
