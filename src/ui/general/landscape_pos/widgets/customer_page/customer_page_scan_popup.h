#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// Finds a customer by a scanned or typed code: the cloud's customer for the code, then the
// customers with that customer's first phone, of which the first is chosen.

#include <optional>

#include <QMetaType>

#include <qcorotask.h>

#include "models/general/customer/customer.h"
#include "ui/shell/overlay_of.h"

class Button;
class DialogHeader;
class FormattedLineEdit;
class QLabel;

// What the popup chose: the customer to select, or none (the phone search found nobody).
struct CustomerScanResult {
    std::optional<Customer> customer;
};
Q_DECLARE_METATYPE(CustomerScanResult)

class CustomerPageScanPopup : public OverlayOf<CustomerScanResult> {
    Q_OBJECT
public:
    explicit CustomerPageScanPopup(const PageContext& context);

    FormattedLineEdit* field() const { return m_field; }
    QSize sizeHint() const override { return sizeForWidth(700); }

    // The confirm button.
    QCoro::Task<> onSelectCustomer();

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;

private:
    DialogHeader* m_header;
    QLabel* m_hint;
    FormattedLineEdit* m_field;
    Button* m_confirm;
    bool m_busy = false;
};
