#pragma once

// The customer signs for the recorded card payment; the picture goes to the order server with
// the transaction's reference, without waiting for its answer.

#include <QPointer>

#include "ui/kit/page.h"

class CustomerFacingRun;
class CustomerFacingPageHeader;
class QPushButton;
class SignatureController;

class SignaturePage : public Page {
    Q_OBJECT
public:
    static inline const QString kDoneTag = QStringLiteral("signature");
    static constexpr int kDoneDebounceMs = 200;

    SignaturePage(const PageContext& context, CustomerFacingRun* run, QWidget* parent = nullptr);

    SignatureController* controller() const { return m_controller; }
    void _onDone();

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    QPointer<CustomerFacingRun> m_run;
    CustomerFacingPageHeader* m_header;
    SignatureController* m_controller;
    QPushButton* m_done;
};
