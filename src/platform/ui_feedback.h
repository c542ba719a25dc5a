#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <qcorotask.h>

#include "platform/provider/provider.h"

// What services open on the screen without knowing the screens: passcode prompts, alerts, toasts
// and the loading overlay. The one way services reach the user: the Widgets shell installs its
// implementation in the window's container; tests install a scripted fake. Every prompt is
// awaited; none spins a nested event loop.

enum class ToastPosition { Top, Center, Bottom };

// None lets taps through, Clear swallows them invisibly, Black dims the page and swallows them.
enum class LoadingMask { None, Clear, Black };

// Handheld: the passcode entry alone. Boxed: the entry inside the rounded 800-unit-wide box.
enum class PasscodeLayout { Handheld, Boxed };

struct LoadingRequest {
    std::optional<QString> message;
    LoadingMask mask = LoadingMask::None;
    std::optional<QColor> indicatorColor;
};

// An overlay as state holds it: what to show (a kind the window's overlay host knows) and its
// arguments. State never holds the widget itself; the host builds and owns that.
struct OverlayRequest {
    QString kind;
    QVariantMap arguments;

    bool operator==(const OverlayRequest&) const = default;
};

class UiFeedback {
public:
    virtual ~UiFeedback() = default;

    // A dialog over the current screen, closable by tapping outside. The typed text ("" when
    // enter was pressed on an empty field), or none when it was closed without a code.
    virtual QCoro::Task<std::optional<QString>> askPasscode(PasscodeLayout layout) = 0;
    // The same as a modal popup rising from the bottom edge, always boxed.
    virtual QCoro::Task<std::optional<QString>> askPaymentPasscode() = 0;

    // An alert with one "OK" button that a tap outside does not close. The task completes when
    // it is closed; a caller that does not wait simply drops the task.
    virtual QCoro::Task<> showAlert(const QString& title, const QString& message) = 0;

    // A question with a cancel and a confirm button that a tap outside does not close: true for
    // confirm, false for cancel or when it was closed another way.
    virtual QCoro::Task<bool> ask(const QString& title, const QString& message, const QString& cancel,
                                  const QString& confirm) = 0;
    // One of `options` by its index, or none when it was closed without a choice.
    virtual QCoro::Task<std::optional<int>> choose(const QString& title, const QStringList& options) = 0;

    // A toast; the kiosk shows failures as one in the middle (ToastPosition::Center).
    virtual void showMessage(const QString& text, ToastPosition position = ToastPosition::Top,
                             int durationMs = 3000) = 0;
    // Completes once the overlay is up; stays until dismiss().
    virtual QCoro::Task<> showLoading(LoadingRequest request) = 0;
    virtual void dismiss() = 0;

    // The order-server client's report of a failed request: an alert, or a centred toast when
    // `toast`; nothing waits for it. A window may leave it unsaid when the failed call's caller
    // speaks for the failure itself.
    virtual void reportFailure(const QString& message, bool toast);
};

// Until a window installs its own: alerts, toasts and the overlay are reported through signals
// (and the log) and alerts count as closed at once; a passcode prompt goes to the handler the
// shell set, or is closed without a code.
class BasicUiFeedback : public QObject, public UiFeedback {
    Q_OBJECT
public:
    using PasscodeHandler = std::function<QCoro::Task<std::optional<QString>>(PasscodeLayout, bool forPayment)>;

    explicit BasicUiFeedback(QObject* parent = nullptr);

    void setPasscodeHandler(PasscodeHandler handler);

    QCoro::Task<std::optional<QString>> askPasscode(PasscodeLayout layout) override;
    QCoro::Task<std::optional<QString>> askPaymentPasscode() override;
    QCoro::Task<> showAlert(const QString& title, const QString& message) override;
    // With no window to ask in, a question counts as cancelled and a choice as closed.
    QCoro::Task<bool> ask(const QString& title, const QString& message, const QString& cancel,
                          const QString& confirm) override;
    QCoro::Task<std::optional<int>> choose(const QString& title, const QStringList& options) override;
    void showMessage(const QString& text, ToastPosition position, int durationMs) override;
    QCoro::Task<> showLoading(LoadingRequest request) override;
    void dismiss() override;

    bool isLoading() const { return m_loading; }

signals:
    void alertShown(const QString& title, const QString& message);
    void messageShown(const QString& text);
    void loadingShown(const QString& message);
    void dismissed();

private:
    PasscodeHandler m_passcodeHandler;
    bool m_loading = false;
};

// The window's feedback port; replace it with `container.set(uiFeedbackProvider, ...)`.
extern const StateProvider<std::shared_ptr<UiFeedback>> uiFeedbackProvider;
