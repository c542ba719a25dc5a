#pragma once

// The thank-you page: where the e-receipt went, and the route closes by itself with true a few
// seconds after the page is first shown.

#include <memory>

#include <QPointer>

#include "ui/kit/page.h"

class CustomerFacingRun;
class CustomerFacingPageHeader;
class EventTimer;
class QLabel;

class CompletePage : public Page {
    Q_OBJECT
public:
    static constexpr int kCloseMs = 3000;
    static constexpr const char* kTimerName = "thankYouClose";

    CompletePage(const PageContext& context, CustomerFacingRun* runState, QWidget* parent = nullptr);
    ~CompletePage() override;

    // The line that says where the e-receipt went; empty when none was sent.
    QString returnText() const;

protected:
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QPointer<CustomerFacingRun> m_run;
    CustomerFacingPageHeader* m_header;
    QLabel* m_returnText;
    QLabel* m_orderNumber;
    QLabel* m_smile;
    QLabel* m_thanks;
    std::shared_ptr<EventTimer> m_close;
};
