#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// The phone line of the customer information form: the phone in the form xxx-xxx-xxxx and its
// extension, the customer's stored numbers in a drop-down, and the phone look-up one second
// after the last keystroke.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/customer/customer.h"

class FormattedLineEdit;
class QLabel;
class GlyphButton;
class SharedText;
class ProviderContainer;

class CustomerPhoneInput : public QWidget {
    Q_OBJECT
public:
    static inline const QString kLookupTag = QStringLiteral("searchPhone");
    static constexpr int kLookupDelayMs = 1000;

    CustomerPhoneInput(ProviderContainer& container, SharedText* phone, QWidget* parent = nullptr);

    // The stored numbers of the customer shown; two or more give the drop-down.
    void setPhoneNumbers(QList<PhoneNumber> numbers);
    // Program text for the phone: shown here and in the search box, no look-up.
    void setPhone(const QString& text);
    QString extension() const;
    void setExtension(const QString& text);

    FormattedLineEdit* phoneField() const { return m_phone; }
    FormattedLineEdit* extensionField() const { return m_extension; }
    bool hasNumberMenu() const;
    // The drop-down's entries ("phonexextension").
    QStringList numberEntries() const;
    void chooseNumber(int position);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onPhoneChange(const QString& text);
    void openMenu();
    QCoro::Task<> askNumber();
    void retranslate();

    ProviderContainer& m_container;
    QPointer<SharedText> m_shared;
    QList<PhoneNumber> m_numbers;
    QLabel* m_label;
    FormattedLineEdit* m_phone;
    FormattedLineEdit* m_extension;
    GlyphButton* m_menuButton;
    bool m_focused = false;
};
