#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// The right side of the customer page: the customer being edited (a new one, or a stored one
// loaded from the cloud), its form and the save.

#include <optional>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "models/custom_response/custom_response.h"
#include "models/general/customer/customer.h"
#include "ui/kit/page_context.h"

class Button;
class CustomerPageCustomerForm;
class EditedCustomer;
class QLabel;
class QScrollArea;

// The page's chosen customer; setting the very record already chosen is no change.
class SelectedCustomer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const std::optional<Customer>& value() const { return m_value; }
    void set(std::optional<Customer> customer);

signals:
    void changed();

private:
    std::optional<Customer> m_value;
};

class CustomerPageCustomerInfo : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSaveTag = QStringLiteral("customerPageSave");
    static constexpr int kSaveDelayMs = 300;

    CustomerPageCustomerInfo(const PageContext& context, SelectedCustomer* selected, QWidget* parent = nullptr);

    // A new customer: an id of 16 lower-case hex digits from the time and the company.
    static QString newCustomerId(qint64 microsecondsSinceEpoch, const QString& companyId);
    // The message a refused save shows.
    static QString failureMessage(const CustomResponse& response);

    void genNewCustomer();
    QCoro::Task<> getExistedCustomer();
    void onSave();
    QCoro::Task<> save();

    EditedCustomer* edited() const { return m_edited; }
    bool isExisting() const { return m_existing; }
    bool isFormShown() const { return m_formShown; }
    CustomerPageCustomerForm* form() const { return m_form; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void onSelection();
    void setExisting(bool existing);
    void retranslate();

    PageContext m_context;
    QPointer<SelectedCustomer> m_selected;
    std::optional<QString> m_lastSelectedId;
    bool m_hadSelection = false;
    bool m_started = false;
    EditedCustomer* m_edited;
    bool m_existing = false;
    bool m_formShown = false;
    int m_loads = 0;
    QLabel* m_title;
    Button* m_newCustomer;
    QScrollArea* m_scroll;
    CustomerPageCustomerForm* m_form;
    Button* m_history;
    Button* m_save;
};
