#pragma once

// The popup shown when the counter POS cannot load its store configuration: the order server's
// address, a retry button, and an edit button to correct the address first. The opener passes
// the retry operation and where a confirmed address goes; the popup closes itself with true
// after a retry that succeeded, and has no other way to close.

#include <functional>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class Button;
class Spinner;

struct RetryPopupOptions {
    QString title;
    QString message;
    QString retryText;
    std::function<QCoro::Task<bool>()> retry;  // true when the load succeeded
    std::optional<QString> address;            // as currently stored
    QString editText;
    std::function<void(const QString&)> onAddressChanged;  // a confirmed new address
};

class RetryPopup : public OverlayOf<bool> {
    Q_OBJECT
public:
    RetryPopup(const PageContext& context, RetryPopupOptions options);

    // The address as it may be stored: an IPv4 address (in plain decimal parts) or a host name;
    // none for any other text.
    static std::optional<QString> serverAddressOf(const QString& text);

    bool isRetrying() const { return m_retrying; }
    bool isEditing() const { return m_editing; }
    QString shownAddress() const { return m_shownAddress; }
    QSize sizeHint() const override;

    static constexpr int kRetryDebounceMs = 200;

protected:
    void retranslate() override;

private:
    void onRetry();
    void startRetry();
    void edit();
    void confirm();
    void showArea();

    RetryPopupOptions m_options;
    QString m_shownAddress;
    bool m_retrying = false;
    bool m_editing = false;
    QLabel* m_title;
    QLabel* m_message;
    QStackedWidget* m_areas;
    QWidget* m_retryingArea;
    QWidget* m_editingArea;
    QWidget* m_normalArea;
    Spinner* m_spinner;
    QLineEdit* m_field;
    QLabel* m_fieldError;
    QLabel* m_failedAgain;
    QLabel* m_address;
    Button* m_retry;
    Button* m_edit;
    Button* m_confirm;
};
