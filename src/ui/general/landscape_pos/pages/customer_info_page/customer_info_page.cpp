/*
 * Lets staff find, scan or type in a customer and turns the form into a new order or into changes
 * to the order being taken. The page holds the selected customer and passes it to the form through
 * select(); the form fills its fields from it and hands button presses back through callbacks that
 * the page sets. The form's phone input and the search view share one phone text. The order button
 * reads the fields back, saves the customer first, then creates or updates the order and opens the
 * order screen. The order read at construction decides between those two paths.
 */
#include "ui/general/landscape_pos/pages/customer_info_page/customer_info_page.h"

#include <nlohmann/json.hpp>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include "extensions/string_extension.h"
#include "hooks/keyboard_visible.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/cloud/cloud_service.h"
#include "services/customer_service/customer_service.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_address_input.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_info_common.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_phone_input.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_search_view.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_time_due_input.h"
#include "ui/general/landscape_pos/widgets/customer_page/customer_page_scan_popup.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/text_formatters.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// Notes are JSON of any kind, and get<std::string>() throws on anything but a string, so other
// values read as empty text.
QString notesOf(const Customer& c)
{
    if (!c.notes || !c.notes->is_string()) return {};
    return QString::fromStdString(c.notes->get<std::string>());
}
// Removes dashes only: "555-123-4567" becomes "5551234567", while spaces or brackets would stay.
// The copy is needed because remove() changes the string in place.
QString digitsOf(const QString& phone)
{
    return QString(phone).remove(QLatin1Char('-'));
}
}  // namespace

QString toString(CustomerInfoEntree entree)
{
    switch (entree) {
        case CustomerInfoEntree::delivery:
            return QStringLiteral("CustomerInfoEntree.delivery");
        case CustomerInfoEntree::pickup:
            return QStringLiteral("CustomerInfoEntree.pickup");
        case CustomerInfoEntree::setting:
            break;
    }
    return QStringLiteral("CustomerInfoEntree.setting");
}

// ---- the form ----

CustomerFieldView::CustomerFieldView(Page& page, CustomerInfoEntree entree, bool newOrder,
                                     std::shared_ptr<const Order> order, SharedText* phone, QWidget* parent)
    : QWidget(parent), m_page(page), m_entree(entree), m_newOrder(newOrder), m_orderRead(std::move(order))
{
    setObjectName(QStringLiteral("CustomerFieldView"));
    setKind(this, "panel");
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kit::w(30), kit::h(20), kit::w(30), kit::h(20));
    outer->setSpacing(kit::h(16));

    // The callbacks are looked up at the press, not here: the page assigns them after this
    // constructor has returned, and one that is not set does nothing.
    const CustomerFormHeader header = customerFormHeader(
        this, QStringLiteral("CustomerInfo"),
        [this] {
            if (onNewCustomer) onNewCustomer();
        },
        [this] {
            if (onScan) onScan();
        });
    m_title = header.title;
    m_newCustomer = header.newCustomer;
    outer->addLayout(header.layout);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    setKind(scroll, "panel");
    setKind(scroll->verticalScrollBar(), "slimScrollBar");
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; setWidget() below hands it to the scroll area, which then owns it.
    auto* inner = new QWidget;
    setKind(inner, "panel");
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(20));

    m_phoneInput = new CustomerPhoneInput(page.container(), phone, inner);
    column->addWidget(m_phoneInput);
    column->addWidget(
        fieldRow({QStringLiteral("name")},
                 {addField(QStringLiteral("CustomerFirstNameField"), QStringLiteral("customerInfo.fName")),
                  addField(QStringLiteral("CustomerLastNameField"), QStringLiteral("customerInfo.lName"))}));
    m_switch = new CustomerSwitch(inner);
    m_switch->setObjectName(QStringLiteral("CustomerDeliverySwitch"));
    // An existing order keeps its type, so the switch can be moved only for a new one.
    m_switch->setEnabled(m_newOrder);
    // clicked comes from a press, not from setChecked(), so filling the form from a customer does
    // not overwrite the fee. A press does: on brings the store's default, off brings zero. m_fee
    // is created further down, which is fine because the lambda runs only later.
    connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) {
        setDelivery(on);
        m_fee->field()->setValue(on ? storeDefaultFee() : MathUtils::currencyFormat(0));
    });
    auto* switchRow = new QWidget(inner);
    auto* switchLayout = new QHBoxLayout(switchRow);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    auto* deliveryLabel = new QLabel(switchRow);
    deliveryLabel->setFixedWidth(kit::w(200));
    setTextSize(deliveryLabel, 22);
    // This key is used as it stands, whereas fieldRow() puts "customerInfo." before its label
    // keys.
    m_labels << qMakePair(deliveryLabel, QStringLiteral("delivery"));
    switchLayout->addWidget(deliveryLabel);
    switchLayout->addWidget(m_switch);
    switchLayout->addStretch(1);
    column->addWidget(switchRow);

    m_deliveryGroup = new QWidget(inner);
    auto* group = new QVBoxLayout(m_deliveryGroup);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(kit::h(20));
    // These fields must exist before the address input, which is given pointers to them. The
    // layouts below move them from the form to their rows.
    auto* street2 = addField(QStringLiteral("CustomerStreet2Field"));
    auto* organization = addField(QStringLiteral("CustomerOrganizationField"));
    auto* city = addField(QStringLiteral("CustomerCityField"));
    auto* state = addField(QStringLiteral("CustomerStateField"));
    auto* zip = addField(QStringLiteral("CustomerZipField"));
    // The address input gets the address of m_point, the same coordinates that builtAddress()
    // later writes into the customer's address. The member therefore has to stay in place as long
    // as the input lives.
    m_address = new CustomerAddressInput(page.container(), {street2, city, state, zip, organization}, &m_point,
                                         m_deliveryGroup);
    // The address input makes the street field itself, so it is entered here by hand; addField()
    // does this for the others.
    m_fields.insert(QStringLiteral("CustomerStreetField"), m_address->streetField());
    group->addWidget(m_address);
    group->addWidget(fieldRow({QStringLiteral("street2"), QStringLiteral("organization")}, {street2, organization}));
    group->addWidget(
        fieldRow({QStringLiteral("city"), QStringLiteral("state"), QStringLiteral("zip")}, {city, state, zip}));
    m_fee = new CustomerDeliveryFeeInput(m_deliveryGroup);
    group->addWidget(m_fee);
    column->addWidget(m_deliveryGroup);

    column->addWidget(fieldRow({QStringLiteral("orderNote")}, {addField(QStringLiteral("CustomerOrderNoteField"))}));
    column->addWidget(fieldRow({QStringLiteral("screenNote")}, {addField(QStringLiteral("CustomerScreenNoteField"))}));
    m_timeDue = new CustomerTimeDueInput(page.container(), m_newOrder,
                                         m_orderRead ? m_orderRead->timeDue : std::nullopt, inner);
    column->addWidget(m_timeDue);
    // Room to scroll the last rows above the on-screen keyboard.
    column->addSpacing(qRound(kit::screenSize().height() / 2));
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);

    m_bottom = new QWidget(this);
    auto* bottom = new QHBoxLayout(m_bottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    ButtonOptions history;
    history.height = kit::h(70);
    history.width = kit::w(260);
    history.fontSize = 24;
    history.action = [this] {
        if (onHistory) onHistory();
    };
    m_history = new Button(history, m_bottom);
    m_history->setObjectName(QStringLiteral("CustomerInfoOrderHistoryButton"));
    // Stays hidden until onCustomerChanged() gets a customer, as there is no history to open
    // without one.
    m_history->hide();
    bottom->addWidget(m_history);
    // Copies the size and font of the history button; the copied action has to be replaced, or
    // both buttons would open the history.
    ButtonOptions ordering = history;
    ordering.action = [this] {
        if (onOrder) onOrder();
    };
    m_order = new Button(ordering, m_bottom);
    m_order->setObjectName(QStringLiteral("CustomerInfoOrderButton"));
    bottom->addWidget(m_order);
    outer->addWidget(m_bottom);
    // The buttons stand aside while the on-screen keyboard is up.
    auto* keyboard = useKeyboardVisible(&page);
    // The connection covers later changes only. The keyboard may already be up when the page
    // opens, so its present state is applied first.
    m_bottom->setVisible(!keyboard->value());
    connect(keyboard, &KeyboardVisibility::changed, m_bottom, [this](bool up) { m_bottom->setVisible(!up); });

    // The start text of the fee.
    double startFee = 0;
    // Only a delivery entry starts with a fee: the order's own, or the store default for a new
    // order. The default comes as text, so the symbol and separators are removed before reading
    // it; "$1,250.00" would give 1250. Every other entry starts at zero.
    if (m_entree == CustomerInfoEntree::delivery) {
        if (m_orderRead)
            startFee = m_orderRead->deliveryFee;
        else
            startFee =
                StringExtension::toDouble(QString(storeDefaultFee()).remove(QLatin1Char('$')).remove(QLatin1Char(',')));
    }
    m_fee->field()->setValue(MathUtils::currencyFormat(startFee));
    // Labels, hints and buttons have had no text so far, only stored keys, so this call must come
    // after all of them are built.
    retranslate();
}

// The name serves twice, as object name and as the key for field(), so it must be unique: a second
// field of the same name would replace the first in the map. The hint is a translation key, kept
// for retranslate() to resolve.
FormattedLineEdit* CustomerFieldView::addField(const QString& name, const QString& hint)
{
    auto* field = new FormattedLineEdit({}, this);
    field->setObjectName(name);
    field->setFixedHeight(kit::h(50));
    setKind(field, "outlinedField");
    setTextSize(field, 22);
    if (!hint.isEmpty()) m_hints << qMakePair(field, hint);
    m_fields.insert(name, field);
    return field;
}

// Lays out a label column of fixed width followed by the inputs, which share the remaining width
// equally. With one label for two inputs, as in the name row, the result is label, input, input;
// with two labels it is label, input, label, input. At least one label is required because front()
// is read unchecked.
QWidget* CustomerFieldView::fieldRow(const QStringList& labels, const QList<QWidget*>& inputs)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kit::w(10));
    auto label = [&](const QString& key, bool first) {
        auto* l = new QLabel(row);
        if (first) l->setFixedWidth(kit::w(200));
        setTextSize(l, 22);
        m_labels << qMakePair(l, QStringLiteral("customerInfo.") + key);
        layout->addWidget(l);
    };
    label(labels.front(), true);
    for (int i = 0; i < inputs.size(); ++i) {
        if (labels.size() > 1 && i > 0 && i < labels.size()) label(labels[i], false);
        layout->addWidget(inputs[i], 1);
    }
    return row;
}

// An unknown name gives a null pointer. setIfDiffers() ignores that, but builtAddress() and the
// page's order step use the result directly, so their names must match the ones given to
// addField().
FormattedLineEdit* CustomerFieldView::field(const QString& name) const
{
    return m_fields.value(name);
}
FormattedLineEdit* CustomerFieldView::feeField() const
{
    return m_fee->field();
}

// Gives the fee as formatted text, ready for the fee field. If the store data, its delivery
// setting or the default fee is absent, the result is a formatted zero.
QString CustomerFieldView::storeDefaultFee() const
{
    const auto data = m_page.storeData();
    double fee = 0;
    if (data && data->posDeliverySetting && data->posDeliverySetting->defaultDeliveryFee)
        fee = *data->posDeliverySetting->defaultDeliveryFee;
    return MathUtils::currencyFormat(fee);
}

// Moves the switch and the address block together. The fee input sits in that block and is hidden
// with it, but its value is left to the caller.
void CustomerFieldView::setDelivery(bool on)
{
    m_switch->setChecked(on);
    m_deliveryGroup->setVisible(on);
}

bool CustomerFieldView::delivery() const
{
    return m_switch->isChecked();
}
QString CustomerFieldView::phoneText() const
{
    return m_phoneInput->phoneField()->text();
}
QString CustomerFieldView::extension() const
{
    return m_phoneInput->extension();
}

double CustomerFieldView::fee() const
{
    // Read as money: without the symbol and the thousands separators.
    return StringExtension::toDouble(QString(m_fee->field()->text()).remove(QLatin1Char('$')).remove(QLatin1Char(',')));
}

// A field that already shows the text is left alone, because setting a line edit's text drops its
// selection and undo history and moves the cursor to the end. Formatted fields take their text
// through setValue(), others through setText(); a null field is skipped.
void CustomerFieldView::setIfDiffers(QLineEdit* field, const QString& text)
{
    if (!field || field->text() == text) return;
    if (auto* formatted = qobject_cast<FormattedLineEdit*>(field))
        formatted->setValue(text);
    else
        field->setText(text);
}

// Refills the form from the given customer, or resets it when there is none. Details that belong
// to the order being taken come before the customer's defaults. The order note, the fee and the
// due time are not touched, so what staff typed there survives a change of customer.
void CustomerFieldView::onCustomerChanged(const std::optional<Customer>& c)
{
    m_hasCustomer = c.has_value();
    m_history->setVisible(m_hasCustomer);
    // Coordinates are tied to the customer's id: choosing the same customer again keeps them, a
    // different id clears them.
    const std::optional<QString> shown = c ? c->id : std::nullopt;
    if (m_pointOf != shown) {
        // A failed look-up keeps the coordinates found before; never those of someone else.
        m_point = AddressPoint{};
        m_pointOf = shown;
    }
    const QString orderAddress = m_orderRead ? m_orderRead->customerAddress.value_or(QString()) : QString();
    const QString orderPhone = m_orderRead ? m_orderRead->customerPhone.value_or(QString()) : QString();
    // The strings stored on the order are decoded through the customer, giving the address and
    // phone that this order uses. Either may come back empty, and the defaults below then step in.
    const std::optional<CustomerAddress> a = c ? c->decodeFromAddressString(orderAddress) : std::nullopt;
    const std::optional<PhoneNumber> p = c ? c->decodeFromPhoneString(orderPhone) : std::nullopt;
    std::optional<CustomerAddress> d;
    // The default is the first address with index 0 and a street, else simply the first in the
    // list. Given index 1 "A", index 0 without a street and index 0 "B", it is "B"; without that
    // last one it would be "A".
    if (c && c->addresses && !c->addresses->isEmpty()) {
        for (const CustomerAddress& candidate : *c->addresses)
            if (candidate.index == 0 && !candidate.street.value_or(QString()).isEmpty()) {
                d = candidate;
                break;
            }
        if (!d) d = c->addresses->front();
    }
    QString phone;
    if (p)
        phone = StringExtension::formatPhoneNumber(p->phone.value_or(QString()));
    else if (c)
        phone = StringExtension::formatPhoneNumber(c->getDefaultPhoneNumber());
    // Set only when it differs, since this text is shared with the search view beside the form.
    if (m_phoneInput->phoneField()->text() != phone) m_phoneInput->setPhone(phone);
    m_phoneInput->setExtension(p ? p->extension.value_or(QString()) : (c ? c->getDefaultExtNumber() : QString()));
    m_phoneInput->setPhoneNumbers(c ? c->phoneNumbers : QList<PhoneNumber>{});
    setIfDiffers(field(QStringLiteral("CustomerFirstNameField")), c ? c->fName : QString());
    setIfDiffers(field(QStringLiteral("CustomerLastNameField")), c ? c->lName : QString());
    setIfDiffers(field(QStringLiteral("CustomerScreenNoteField")), c ? notesOf(*c) : QString());
    // Each change of customer puts the switch back to the mode the page was opened in, even if
    // staff had moved it.
    setDelivery(m_entree == CustomerInfoEntree::delivery);
    // One address is taken as a whole, so street, second line and organization never mix the
    // order's address with the default one.
    const std::optional<CustomerAddress>& from = a ? a : d;
    setIfDiffers(m_address->streetField(), from ? from->street.value_or(QString()) : QString());
    setIfDiffers(field(QStringLiteral("CustomerStreet2Field")), from ? from->address2.value_or(QString()) : QString());
    setIfDiffers(field(QStringLiteral("CustomerOrganizationField")),
                 from ? from->organization.value_or(QString()) : QString());
    const auto branch = LocalStorage::branch();
    // City, state and zip have their own fallback, worked out for each part. The order's address
    // is final, so a part it lacks stays blank. A default address with a city but no zip shows its
    // own city and the branch's zip. With no address at all, or no customer, all three come from
    // the branch, so a reset form still shows the store's area.
    auto place = [&](std::optional<QString> CustomerAddress::*part, std::optional<QString> Branch::*own) {
        if (a) return (*a.*part).value_or(QString());
        if (d && *d.*part) return *(*d.*part);
        return branch ? (*branch.*own).value_or(QString()) : QString();
    };
    setIfDiffers(field(QStringLiteral("CustomerCityField")), place(&CustomerAddress::city, &Branch::city));
    setIfDiffers(field(QStringLiteral("CustomerStateField")), place(&CustomerAddress::state, &Branch::state));
    setIfDiffers(field(QStringLiteral("CustomerZipField")), place(&CustomerAddress::postalCode, &Branch::zip));
    m_address->setSavedAddresses(c && c->addresses ? *c->addresses : QList<CustomerAddress>{});
}

// Reads the fields even while the delivery block is hidden, since hidden fields keep their text.
// The index is the place the address is to have in the customer's list.
CustomerAddress CustomerFieldView::builtAddress(const std::optional<QString>& customerId, int index) const
{
    CustomerAddress address;
    address.id = 0;
    address.customerID = customerId;
    address.street = m_address->streetField()->text();
    address.city = field(QStringLiteral("CustomerCityField"))->text();
    address.state = field(QStringLiteral("CustomerStateField"))->text();
    address.postalCode = field(QStringLiteral("CustomerZipField"))->text();
    address.latitude = m_point.lat;
    address.longitude = m_point.lng;
    address.organization = field(QStringLiteral("CustomerOrganizationField"))->text();
    address.address2 = field(QStringLiteral("CustomerStreet2Field"))->text();
    address.index = index;
    return address;
}

void CustomerFieldView::retranslate()
{
    m_title->setText(Translator::tr(QStringLiteral("customerInfo.customerInfo")));
    m_newCustomer->setLabel(Translator::tr(QStringLiteral("pos.customerPage.newCustomer")));
    m_history->setLabel(Translator::tr(QStringLiteral("customerInfo.orderHistory")));
    m_order->setLabel(Translator::tr(QStringLiteral("customerInfo.order")));
    // The lists pair each widget with its key, so a language change only has to look the keys up
    // again.
    for (const auto& [label, key] : m_labels) label->setText(Translator::tr(key));
    for (const auto& [f, key] : m_hints) f->setPlaceholderText(Translator::tr(key));
}

void CustomerFieldView::changeEvent(QEvent* event)
{
    // The event goes on to QWidget in either case, so its own handling of changes still runs.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// ---- the page ----

CustomerInfoEntree CustomerInfoPage::entreeFor(const std::shared_ptr<const Order>& order,
                                               const std::optional<QString>& defaultOrderType)
{
    // The order's own type beats the default unless it is empty: a "delivery" order opened with
    // the default "pickup" gives delivery. A missing type or any other value gives setting.
    std::optional<QString> type = defaultOrderType;
    if (order && !order->orderType.isEmpty()) type = order->orderType;
    if (type == QLatin1String("delivery")) return CustomerInfoEntree::delivery;
    if (type == QLatin1String("pickup")) return CustomerInfoEntree::pickup;
    return CustomerInfoEntree::setting;
}

CustomerInfoPage::CustomerInfoPage(const PageContext& context, std::optional<QString> defaultOrderType) : Page(context)
{
    setObjectName(QStringLiteral("CustomerInfoPage"));
    m_order = container().read(takingOrderProvider);
    m_entree = entreeFor(m_order, defaultOrderType);
    // Made before the form and the search view because both are handed this same object.
    m_phone = new SharedText(this);

    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_left = new QWidget(body);
    m_left->setObjectName(QStringLiteral("CustomerInfoLeft"));
    setKind(m_left, "panel");
    m_left->setAttribute(Qt::WA_StyledBackground);
    m_left->setFixedWidth(qRound(kit::screenSize().width() * 11 / 26 - kit::wf(52)));
    m_leftColumn = new QVBoxLayout(m_left);
    m_leftColumn->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_left);
    auto* rule = new QWidget(body);
    rule->setFixedWidth(2);
    setKind(rule, "primaryRule");
    rule->setAttribute(Qt::WA_StyledBackground);
    row->addWidget(rule);
    // The third argument marks a new order, which is the case when no order is being taken.
    m_form = new CustomerFieldView(*this, m_entree, !m_order, m_order, m_phone, body);
    row->addWidget(m_form, 1);
    // Clears the shared phone number state as well as the selection, as the number there is kept
    // apart from the selected customer.
    m_form->onNewCustomer = [this] {
        container().notifier(customerPhoneNumberProvider)->clear();
        select(std::nullopt);
    };
    m_form->onScan = [this] { run(scan()); };
    m_form->onOrder = [this] { run(_orderOnClicked()); };
    m_form->onHistory = [this] { onOrderHistory(); };
    // Called directly because select() does nothing while there is neither an old nor a new
    // customer. This first call fills in the branch's city, state and zip and sets the delivery
    // switch.
    m_form->onCustomerChanged(std::nullopt);

    PosMainContent::Options frame;
    frame.body = body;
    frame.showCustomerButton = m_order != nullptr;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    // Has to come last: a QCoro task starts running at once, so init() uses the form and the left
    // column before this call returns.
    run(init());
}

// Going from no customer to no customer leaves the form alone, so names or an address typed for
// someone new are not wiped. Every other change refills it, including choosing the same customer
// again.
void CustomerInfoPage::select(std::optional<Customer> customer)
{
    const bool had = m_selected.has_value();
    m_selected = std::move(customer);
    if (had || m_selected) m_form->onCustomerChanged(m_selected);
}

QCoro::Task<> CustomerInfoPage::init()
{
    // Only an order that already has a customer needs the look-up; otherwise the search view is
    // built without any wait.
    if (m_order && m_order->customerID && !m_order->customerID->isEmpty()) {
        try {
            CloudService cloud;
            auto loading = cloud.getCustomerById(*m_order->customerID);
            std::optional<Customer> found = co_await guarded(loading);
            if (found) select(std::move(found));
        } catch (const std::exception&) {
            // No customer: the form stays empty.
        }
    }
    // After the next frame: the map panel of an earlier visit is closed.
    QTimer::singleShot(0, this,
                       [this] { container().notifier(customerAddressMapProvider)->resetCustomerAddressMap(); });
    // Built after the look-up has ended, so a customer picked from this list cannot be replaced by
    // a late answer about the order's customer.
    m_search = new CustomerSearchView(
        container(), m_phone, [this](const Customer& c) { select(c); }, m_left);
    m_leftColumn->addWidget(m_search);
    m_loaded = true;
}

QCoro::Task<> CustomerInfoPage::scan()
{
    auto* popup = new CustomerPageScanPopup(context());
    auto asking = popup->ask();
    const std::optional<CustomerScanResult> result = co_await guarded(asking);
    // A scan that ends without a result keeps the present selection and whatever has been typed.
    if (result) select(result->customer);
}

void CustomerInfoPage::onOrderHistory()
{
    if (!m_selected) return;
    // The shared current customer is set before the push so that it is already right when the
    // history page is built.
    container().notifier(currentCustomerProvider)->setState(m_selected);
    router().push(OrderHistoryRoute(*m_selected));
}

QCoro::Task<> CustomerInfoPage::_orderOnClicked()
{
    // The hold is a local of the coroutine, so it lasts through all the waits below and ends on
    // every way out. A second press meanwhile returns at once, and after a failed order staff can
    // press again.
    const std::optional<PressGuard::Hold> press = m_press.take();
    if (!press) co_return;  // one order per press
    // The order takes the form as it stands: a look-up still waiting for the typing to stop
    // would set the phone search again after the order cleared it.
    Debouncer::cancel(CustomerPhoneInput::kLookupTag);

    const auto branch = LocalStorage::branch();
    const std::optional<QString> companyId = branch ? branch->companyID : std::nullopt;
    // Two forms of the number are kept: the text as shown goes into a new order, and the one
    // without dashes goes into the customer record.
    const QString phoneText = m_form->phoneText();
    const QString phoneDigits = digitsOf(phoneText);
    const QString extension = m_form->extension();
    auto text = [this](const char* name) { return m_form->field(QString::fromLatin1(name))->text(); };
    Customer customer;
    CustomerAddress address;
    if (!m_selected) {
        // The id is made here, as 32 hex digits, because the phone number and the address must
        // carry it before the customer is sent.
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(QLatin1Char('-'));
        PhoneNumber number;
        number.id = 0;
        number.customerID = id;
        number.companyID = companyId;
        number.phone = phoneDigits;
        number.extension = extension;
        // Index 0 makes this the address that onCustomerChanged() prefers as default, provided it
        // has a street.
        address = m_form->builtAddress(id, 0);
        customer.id = id;
        customer.fName = text("CustomerFirstNameField");
        customer.lName = text("CustomerLastNameField");
        // Stored as a JSON string, the only kind that notesOf() reads back.
        customer.notes = Json(text("CustomerScreenNoteField").toStdString());
        customer.phoneNumbers = {number};
        customer.addresses = QList<CustomerAddress>{address};
        auto creating = customers::CustomerService::createCustomer(customer);
        const CustomResponse created = co_await guarded(creating);
        // When the server refuses the customer, the id is dropped so that the order does not point
        // to a record that was never made. The order itself goes ahead with the typed name, phone
        // and address.
        if (created.code != 200) customer.id.reset();
        container().notifier(customerPhoneNumberProvider)->clear();
    } else {
        // Works on a copy, so m_selected stays as it was when the customer was chosen.
        customer = *m_selected;
        customer.fName = text("CustomerFirstNameField");
        customer.lName = text("CustomerLastNameField");
        customer.notes = Json(text("CustomerScreenNoteField").toStdString());
        // The typed number is added only if no saved one has the same digits; the extension takes
        // no part in the comparison.
        const bool known =
            std::any_of(customer.phoneNumbers.begin(), customer.phoneNumbers.end(),
                        [&](const PhoneNumber& n) { return n.phone.value_or(QString()) == phoneDigits; });
        if (!known) {
            PhoneNumber number;
            number.id = 0;
            number.customerID = customer.id;
            number.companyID = companyId;
            number.phone = phoneDigits;
            number.extension = extension;
            customer.phoneNumbers.append(number);
        }
        QList<CustomerAddress> addresses = customer.addresses.value_or(QList<CustomerAddress>{});
        // The next free place in the list: with two saved addresses, at 0 and 1, the new one gets
        // 2.
        address = m_form->builtAddress(customer.id, int(addresses.size()));
        const QString full = address.getFullAddress();
        // Compared by full address, so ordering again to a known address adds no duplicate. The
        // order below uses the address built from the form whether or not it was added.
        if (std::none_of(addresses.begin(), addresses.end(),
                         [&](const CustomerAddress& a) { return a.getFullAddress() == full; })) {
            addresses.append(address);
            customer.addresses = addresses;
        }
        // The outcome is not looked at here, so the order goes ahead even if the customer's
        // changes are not saved.
        customers::CustomerService::updateCustomer(customer);
    }
    container().notifier(currentCustomerProvider)->setState(customer);

    auto orders = container().notifier(takingOrderProvider);
    const bool delivery = m_form->delivery();
    const std::optional<DateTime> due = m_form->timeDue()->dueTime();
    const int prep = m_form->timeDue()->prepMinutes().value_or(0);
    const QString note = text("CustomerOrderNoteField");
    // Without delivery the order gets no address at all, although the hidden fields may still hold
    // one.
    const std::optional<QString> fullAddress =
        delivery ? std::optional<QString>(address.getFullAddress()) : std::nullopt;
    if (!m_order) {
        CreateOrderArgs args;
        args.deliveryFee = m_form->fee();
        args.customerId = customer.id;
        args.customerName = customer.getFullName();
        // An extension is joined on with an "x": "555-123-4567" and "12" give "555-123-4567x12".
        args.customerPhone = extension.isEmpty() ? phoneText : phoneText + u'x' + extension;
        args.customerAddress = fullAddress;
        OrderPtr created;
        try {
            // Busy to see until the order server made the order.
            const BusyHold busy = overlays().holdBusy();
            auto creating = orders->createOrder(delivery ? QStringLiteral("delivery") : QStringLiteral("pickup"), args);
            created = co_await guarded(creating);
        } catch (const std::exception&) {
            // An exception ends up as a null order, so both kinds of failure leave through the
            // same check below. The customer has already been saved by then.
            created = nullptr;
        }
        if (!created) co_return;  // stays here
        // Due time and note can be set only once the order exists. Each has its own try block, so
        // if one fails the other is still sent and the order screen still opens.
        if (due) {
            try {
                auto setting = orders->setDueTime(*due, prep);
                co_await guarded(setting);
            } catch (const std::exception&) {
            }
        }
        if (!note.isEmpty()) {
            try {
                auto setting = orders->setOrderNote(note);
                co_await guarded(setting);
            } catch (const std::exception&) {
            }
        }
    } else {
        // The server refusing one of these leaves the order as it was; the next step still runs.
        if (!note.isEmpty()) {
            try {
                auto setting = orders->setOrderNote(note);
                co_await guarded(setting);
            } catch (const std::exception&) {
            }
        }
        // Goes by the type stored on the order, which the form cannot change because its switch is
        // disabled for an existing order.
        if (m_order->orderType == QLatin1String("delivery")) {
            try {
                auto setting = orders->setDeliveryFee(m_form->fee());
                co_await guarded(setting);
            } catch (const std::exception&) {
            }
        }
        if (due) {
            try {
                auto setting = orders->setDueTime(*due, prep);
                co_await guarded(setting);
            } catch (const std::exception&) {
            }
        }
        try {
            auto setting = orders->setCustomerDetails(customer.id, customer.getFullName(), phoneDigits, fullAddress);
            co_await guarded(setting);
        } catch (const std::exception&) {
        }
    }
    // Reached for a new order only if it was created, but for an existing one even when some of
    // the changes were refused.
    router().push(QStringLiteral("/taking-order"));
}

// Nothing to do here: the page sets no text of its own, and the form translates itself on a
// language change.
void CustomerInfoPage::retranslate() {}
