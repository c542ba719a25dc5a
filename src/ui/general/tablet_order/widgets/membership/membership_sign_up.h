#pragma once

// The sign-up panel of the table-side membership block: six fields, checked only when the guest
// presses sign up, then a registration with the cloud whose new customer id goes to the block's
// login callback like a sign-in. The phone is looked up as it is typed, so a number that already
// belongs to a member is refused before anything is sent.

#include <functional>
#include <map>
#include <optional>

#include <QDate>
#include <QString>
#include <QWidget>

#include "ui/kit/page_context.h"

class Button;
class FormattedLineEdit;
class PopOverDatePicker;
class QLabel;
class QScrollArea;
class SimpleButton;

class MembershipSignUp : public QWidget {
    Q_OBJECT
public:
    using OnLogin = std::function<void(const QString& customerId, bool isQRCode)>;

    // The field names, top to bottom.
    static constexpr auto kPhoneNumber = "phoneNumber";
    static constexpr auto kFirstName = "firstName";
    static constexpr auto kLastName = "lastName";
    static constexpr auto kEmail = "email";
    static constexpr auto kBirthday = "birthday";
    static constexpr auto kReferral = "referral";
    static constexpr int kLookUpMs = 500;

    MembershipSignUp(PageContext context, std::function<void(bool)> setLogin, OnLogin onLogin, bool borderedFields,
                     bool inDialog, QWidget* parent = nullptr);
    ~MembershipSignUp() override;

    // The last phone look-up: none while none answered since the last change.
    std::optional<bool> exists() const { return m_exists; }
    std::optional<QDate> birthday() const { return m_birthday; }
    // The message under a field after the last sign-up attempt (empty: none).
    QString failure(const QString& field) const;
    PopOverDatePicker* birthdayPicker() const { return m_birthdayPicker; }

    // The earliest and latest birthday offered, and the day the calendar opens on without one.
    static QDate earliestBirthday();
    static QDate latestBirthday(const QDate& today);
    static QDate openingBirthday(const QDate& today);

    void onSignUp();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Field {
        QLabel* label = nullptr;
        QLabel* mark = nullptr;
        FormattedLineEdit* edit = nullptr;
        QLabel* failure = nullptr;
        QString failureKey;
        std::optional<QString> typed;  // none while never touched
    };

    QWidget* addField(const char* name, bool required, QWidget* entry);
    void phoneEdited();
    bool checkFields();
    void setBirthday(std::optional<QDate> day);
    void keyboardChanged(bool visible);
    void retranslate();

    PageContext m_context;
    std::function<void(bool)> m_setLogin;
    OnLogin m_onLogin;
    bool m_bordered;
    bool m_inDialog;
    std::optional<bool> m_exists;
    std::optional<QDate> m_birthday;
    std::map<QString, Field> m_fields;

    QLabel* m_title;
    QScrollArea* m_scroll;
    QWidget* m_content;
    PopOverDatePicker* m_birthdayPicker = nullptr;
    SimpleButton* m_clearBirthday = nullptr;
    Button* m_back;
    Button* m_signUp;
    QWidget* m_keyboardSpace;
};
