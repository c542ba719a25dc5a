#pragma once

// The e-menu menu page's sign-in hint: one line inviting the guest to sign in or sign up (the
// second and fourth parts are links to the two forms) and a close icon, across the page. It
// shows while the page's flag is on and turns the flag off 5 s after it was made.

#include <functional>
#include <memory>

#include <QWidget>

class EventTimer;
class ProviderContainer;
class QLabel;
class SharedFlag;

class EMenuSignInHint : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownMs = 5000;

    // `onAuth(true)` opens the sign-in form, `onAuth(false)` the sign-up form.
    EMenuSignInHint(SharedFlag* shown, std::function<void(bool)> onAuth, QWidget* parent = nullptr);
    ~EMenuSignInHint() override;
    QSize sizeHint() const override;
    void retranslate();
    QLabel* line() const { return m_line; }

private:
    SharedFlag* m_shown;
    std::function<void(bool)> m_onAuth;
    QLabel* m_line;
    std::shared_ptr<EventTimer> m_timer;
};

namespace emenu {
// The hint's start: rewards on in the store's self-order settings and no customer on the order.
bool signInHintAtStart(ProviderContainer& container);
}  // namespace emenu
