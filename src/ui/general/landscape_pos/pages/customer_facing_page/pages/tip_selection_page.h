#pragma once

// The customer's tip and the start of the card sale: MagTek runs here under the progress popup,
// Codepay on the loading page. Staff can cancel the whole run with a passcode.

#include <QPointer>

#include <qcorotask.h>

#include "ui/kit/page.h"

class CustomerFacingRun;
class CustomerFacingPageHeader;
class QLabel;
class Button;
class TipSelectionWidget;

class TipSelectionPage : public Page {
    Q_OBJECT
public:
    static inline const QString kDoneTag = QStringLiteral("magTekPayment");
    static inline const QString kRetryTag = QStringLiteral("retryMagTek");
    static constexpr int kDoneDebounceMs = 200;
    static constexpr int kRetryDebounceMs = 1000;
    static constexpr int kRetryWaitMs = 2000;
    // A reader that stays not ready is given up after this many attempts in a row.
    static constexpr int kMaxReaderAttempts = 3;

    TipSelectionPage(const PageContext& context, CustomerFacingRun* run, QWidget* parent = nullptr);

    // The waits around a MagTek retry and the reconnect alert (tests shorten them; 0 or less
    // restores the real ones).
    static void setRetryTimingsForTesting(int debounceMs, int waitMs);

    QCoro::Task<> _doneOnClicked();
    QCoro::Task<> _onCancel();

    double tipTotal() const { return m_tipTotal; }
    bool retryPending() const { return m_retryPending; }
    void refresh();

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void onTipChanged(double tip);
    void showTotals();
    void setRetryPending(bool pending);

    QPointer<CustomerFacingRun> m_run;
    CustomerFacingPageHeader* m_header;
    QLabel* m_total;
    QLabel* m_breakdown;
    TipSelectionWidget* m_tips = nullptr;
    Button* m_cancel;
    Button* m_done;
    double m_chosenTip = 0;
    double m_tipTotal = 0;
    bool m_retryPending = false;
    int m_readerAttempts = 0;
};
