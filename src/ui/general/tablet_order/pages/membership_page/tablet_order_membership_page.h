#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include <nlohmann/json.hpp>

#include "models/record.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/customer_service/customer_service/self_order_members.h"
#include "ui/kit/page.h"

class Button;
class QLabel;
class QLineEdit;
class QWidget;

// "/membership": before the menu of a self order, the guest joins the rewards, signs in with the
// phone number of a membership, or skips; the order is then created (with the member when there
// is one) and the menu opens.
class TabletOrderMembershipPage : public Page {
    Q_OBJECT
public:
    enum class Mode { CreateAccount, SignIn };

    TabletOrderMembershipPage(const PageContext& context, QString orderType);

    Mode mode() const { return m_mode; }
    std::optional<bool> exists() const { return m_exists; }
    // The field's failure text, empty when it passes ("firstName", "lastName", "phone", "email").
    QString failure(const QString& field) const;

protected:
    void retranslate() override;

private:
    void flip();
    void confirm();
    void skip();
    void phoneEdited(const QString& typed);
    bool checkFields();
    void saveForm();
    QCoro::Task<> lookUp(QString digits);
    QCoro::Task<> signIn();
    QCoro::Task<> signUp();
    QCoro::Task<> createOrder(membership::SelfOrderGuest guest);
    void failed();

    QString m_orderType;
    Mode m_mode = Mode::CreateAccount;
    std::optional<bool> m_exists;
    membership::Member m_member;
    QString m_acceptedPhone;

    QLabel* m_title;
    QLabel* m_points;
    QLabel* m_join;
    QWidget* m_names;
    QLineEdit* m_firstName;
    QLineEdit* m_lastName;
    QLineEdit* m_phone;
    QLineEdit* m_email;
    QLabel* m_firstNameFailure;
    QLabel* m_lastNameFailure;
    QLabel* m_phoneFailure;
    QLabel* m_emailFailure;
    QLabel* m_required;
    QLabel* m_agree;
    Button* m_confirm;
    Button* m_switch;
    Button* m_skip;
};
