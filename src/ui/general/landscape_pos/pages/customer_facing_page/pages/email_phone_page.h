#pragma once

// Where the e-receipt goes: an e-mail address or a phone number, checked before it is sent.

#include <optional>

#include <QPointer>

#include "ui/kit/page.h"

class CustomerFacingRun;
class CustomerFacingPageHeader;
class QLabel;
class QLineEdit;
class Button;

class EmailPhonePage : public Page {
    Q_OBJECT
public:
    static inline const QString kDoneTag = QStringLiteral("sendTextReceipt");
    static constexpr int kDoneDebounceMs = 300;
    static constexpr int kPhoneLength = 12;  // "xxx-xxx-xxxx"

    EmailPhonePage(const PageContext& context, CustomerFacingRun* runState, QWidget* parent = nullptr);

    // The digits of `typed` in the form "xxx-xxx-xxxx", as far as they go.
    static QString phoneMask(const QString& typed);
    // The error for an entry of `receiptType` ("email" or "text"), none when it may be sent.
    static std::optional<QString> entryError(const QString& receiptType, const QString& trimmed);

    void _onDone();

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    void refresh();
    void setError(const QString& error);

    QPointer<CustomerFacingRun> m_run;
    CustomerFacingPageHeader* m_header;
    QLabel* m_circle;
    QLabel* m_icon;
    QLabel* m_error;
    QLineEdit* m_field;
    QLabel* m_note;
    Button* m_clear;
};
