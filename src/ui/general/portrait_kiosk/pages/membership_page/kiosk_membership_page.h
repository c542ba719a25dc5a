#pragma once

// "/membership": with rewards on, before the menu, the guest joins the loyalty programme, signs
// in with a member's phone number, or skips. In every case the page creates the order and then
// opens the menu.

#include <optional>

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include <nlohmann/json.hpp>

#include "services/customer_service/customer_service/customer_service.h"
#include "services/customer_service/customer_service/self_order_members.h"
#include "ui/kit/page.h"

class Button;
class NumberKeyPad;
class QLabel;
class QStackedLayout;
class VirtualKeyboard;
class VirtualKeyboardTarget;
struct VirtualNumberKey;

// The form's texts and flags; the page owns them for its life.
struct KioskMembershipState {
    bool signUp = true;
    bool inputOpen = false;
    bool phoneLast = false;
    std::optional<bool> phoneRegistered;
};

// The fields with their failure lines; validated only on confirm.
class KioskMembershipPageForm : public QWidget {
    Q_OBJECT
public:
    enum class Field { FirstName, LastName, Phone, Email };

    explicit KioskMembershipPageForm(QWidget* parent);

    QLineEdit* field(Field f) const;
    // Shows the checks' messages under the fields; true when none has one.
    bool validate(const KioskMembershipState& state);
    void clearFailures();
    QString failure(Field f) const;
    void showMode(bool signUp);
    void retranslate();

signals:
    void tapped(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void phoneTyped(const QString& typed);

    QWidget* m_names;
    QLineEdit* m_fields[4];
    QLabel* m_failures[4];
    QWidget* m_emailBox;
    QString m_acceptedPhone;
};

// Switch, confirm and skip.
class KioskMembershipPageFormButtons : public QWidget {
    Q_OBJECT
public:
    KioskMembershipPageFormButtons(std::function<void()> onSwitch, std::function<void()> onConfirm,
                                   std::function<void()> onSkip, QWidget* parent);
    void showMode(bool signUp, const std::function<QString(const QString&)>& tr);

private:
    Button* m_switch;
    Button* m_confirm;
    Button* m_skip;
};

// "back", underlined.
class KioskMembershipPageBackButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit KioskMembershipPageBackButton(QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Titles, form and back button.
class KioskMembershipPageContent : public QWidget {
    Q_OBJECT
public:
    KioskMembershipPageContent(KioskMembershipPageForm* form, KioskMembershipPageFormButtons* buttons, QWidget* parent);
    void showMode(bool signUp, const std::function<QString(const QString&)>& tr);
    KioskMembershipPageBackButton* backButton() const { return m_back; }

private:
    QLabel* m_title;
    QLabel* m_subtitle;
    KioskMembershipPageBackButton* m_back;
};

class KioskMembershipPage : public Page {
    Q_OBJECT
public:
    static constexpr int kConfirmDebounceMs = 200;

    KioskMembershipPage(const PageContext& context, QString orderType);
    ~KioskMembershipPage() override;

    const KioskMembershipState& state() const { return m_state; }
    KioskMembershipPageForm* form() const { return m_form; }
    QLineEdit* keyboardTarget() const;

    void _inputOnTap(QLineEdit* field);
    void _onNumberClick(const VirtualNumberKey& key);
    void _switchMode();
    void _confirmClick();
    void _skipClick();
    void _backClick();

protected:
    void retranslate() override;

private:
    void redrawPanel();
    void saveForm();
    QCoro::Task<> signIn();
    QCoro::Task<> signUp();
    QCoro::Task<> skip();
    QCoro::Task<> createOrder(membership::SelfOrderGuest guest);

    QString m_orderType;
    KioskMembershipState m_state;
    membership::Member m_member;
    KioskMembershipPageForm* m_form;
    KioskMembershipPageFormButtons* m_buttons;
    KioskMembershipPageContent* m_content;
    std::unique_ptr<VirtualKeyboardTarget> m_target;
    QStackedLayout* m_panel;
    QWidget* m_bottomAd;
    NumberKeyPad* m_pad;
    QWidget* m_keyboardPanel;
    VirtualKeyboard* m_keyboard;
};
