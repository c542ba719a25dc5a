#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// "/customer-info": puts a customer on a pickup or delivery order. The search on the left picks
// a cloud customer; the form on the right holds phone, name, address, fee, notes and due time;
// "Order" stores the customer in the cloud, creates (or updates) the order and opens the order
// entry page.

#include <optional>

#include <QPointer>

#include <qcorotask.h>

#include "models/general/customer/customer.h"
#include "models/general/order/order.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_address_input.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_search_view.h"
#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"

class Button;
class CustomerAddressInput;
class CustomerDeliveryFeeInput;
class CustomerPhoneInput;
class CustomerSearchView;
class CustomerSwitch;
class CustomerTimeDueInput;
class FormattedLineEdit;
class QLabel;
class QVBoxLayout;
class SharedText;

enum class CustomerInfoEntree { delivery, pickup, setting };
QString toString(CustomerInfoEntree entree);  // "CustomerInfoEntree.delivery"

// The form: the customer's phone, name, delivery address and fee, notes and due time.
class CustomerFieldView : public QWidget {
    Q_OBJECT
public:
    CustomerFieldView(Page& page, CustomerInfoEntree entree, bool newOrder, std::shared_ptr<const Order> order,
                      SharedText* phone, QWidget* parent = nullptr);

    // The selected customer changed (also at the start): the form follows it.
    void onCustomerChanged(const std::optional<Customer>& customer);
    void setDelivery(bool on);
    bool delivery() const;

    QString phoneText() const;
    QString extension() const;
    FormattedLineEdit* field(const QString& name) const;
    CustomerPhoneInput* phoneInput() const { return m_phoneInput; }
    CustomerAddressInput* addressInput() const { return m_address; }
    CustomerTimeDueInput* timeDue() const { return m_timeDue; }
    FormattedLineEdit* feeField() const;
    const AddressPoint& point() const { return m_point; }
    // The address the form describes, for the customer `customerId` at `index`.
    CustomerAddress builtAddress(const std::optional<QString>& customerId, int index) const;
    double fee() const;

    Button* orderButton() const { return m_order; }
    Button* historyButton() const { return m_history; }

    std::function<void()> onNewCustomer;
    std::function<void()> onScan;
    std::function<void()> onOrder;
    std::function<void()> onHistory;

protected:
    void changeEvent(QEvent* event) override;

private:
    FormattedLineEdit* addField(const QString& name, const QString& hint = {});
    QWidget* fieldRow(const QStringList& labels, const QList<QWidget*>& inputs);
    static void setIfDiffers(QLineEdit* field, const QString& text);
    QString storeDefaultFee() const;
    void retranslate();

    Page& m_page;
    CustomerInfoEntree m_entree;
    bool m_newOrder;
    std::shared_ptr<const Order> m_orderRead;
    bool m_hasCustomer = false;
    AddressPoint m_point;
    // Whose address the coordinates were found for: another customer starts again at 0.
    std::optional<std::optional<QString>> m_pointOf;
    QList<QPair<QLabel*, QString>> m_labels;
    QList<QPair<FormattedLineEdit*, QString>> m_hints;
    QHash<QString, FormattedLineEdit*> m_fields;
    QLabel* m_title;
    Button* m_newCustomer;
    CustomerPhoneInput* m_phoneInput;
    CustomerSwitch* m_switch;
    QWidget* m_deliveryGroup;
    CustomerAddressInput* m_address;
    CustomerDeliveryFeeInput* m_fee;
    CustomerTimeDueInput* m_timeDue;
    Button* m_history;
    Button* m_order;
    QWidget* m_bottom;
};

class CustomerInfoPage : public Page {
    Q_OBJECT
public:
    CustomerInfoPage(const PageContext& context, std::optional<QString> defaultOrderType = std::nullopt);

    static CustomerInfoEntree entreeFor(const std::shared_ptr<const Order>& order,
                                        const std::optional<QString>& defaultOrderType);

    CustomerInfoEntree entree() const { return m_entree; }
    const std::optional<Customer>& selected() const { return m_selected; }
    void select(std::optional<Customer> customer);
    CustomerFieldView* form() const { return m_form; }
    CustomerSearchView* searchView() const { return m_search.data(); }
    bool isLoaded() const { return m_loaded; }

    // "customerInfo.order".
    QCoro::Task<> _orderOnClicked();

protected:
    void retranslate() override;

private:
    QCoro::Task<> init();
    QCoro::Task<> scan();
    void onOrderHistory();

    std::shared_ptr<const Order> m_order;
    CustomerInfoEntree m_entree;
    std::optional<Customer> m_selected;
    bool m_loaded = false;
    PressGuard m_press;  // an order being made
    SharedText* m_phone;
    QWidget* m_left;
    QVBoxLayout* m_leftColumn;
    QPointer<CustomerSearchView> m_search;
    CustomerFieldView* m_form;
};
