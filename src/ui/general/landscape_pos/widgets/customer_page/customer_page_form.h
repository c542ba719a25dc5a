#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// The customer form of the customer page, in parts another page can take: the edited customer
// with its pending changes, the shared text input, the name, phone, e-mail and screen-note
// rows, the address cards and the house-account section. No part talks to the cloud except the
// house-account opening; the record reaches the cloud when the panel saves it.

#include <functional>
#include <optional>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/customer/customer.h"
#include "ui/kit/page_context.h"
#include "ui/shell/overlay_of.h"

class DialogHeader;
class FormattedLineEdit;
class GlyphButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class CustomerSwitch;

// The customer being edited and the changes typed for it that still wait for their pause. A
// change applies to the record as it is when it runs; it is dropped when another customer was
// loaded in the meantime, and `flush` runs every waiting change at once (before a save).
class EditedCustomer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const Customer& record() const { return m_record; }
    // Loading another customer (or starting one) drops what waits for the one before.
    void load(Customer customer);
    // A change of the record shown now.
    void replace(Customer customer);
    void schedule(const QString& tag, int ms, std::function<void(Customer&)> change);
    void flush();
    bool hasPending() const { return !m_pending.isEmpty(); }

signals:
    void changed();
    void loaded();

private:
    struct Pending {
        std::optional<QString> id;
        std::function<void(Customer&)> change;
    };
    void runPending(const QString& tag);

    Customer m_record;
    QMap<QString, Pending> m_pending;
};

// One line of text in a primary-bordered box, with a close cross while it has focus and text.
// Edits reach the handler 500 ms after the last one under the input's tag.
class CustomerPageFormTextInput : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 500;

    CustomerPageFormTextInput(EditedCustomer* edited, int width, int height, QString tag, QString hint,
                              std::function<void(Customer&, const QString&)> onChange, QWidget* parent = nullptr);

    // The value the record gives: the field follows it when it changes.
    void setValue(const std::optional<QString>& value);
    FormattedLineEdit* field() const { return m_field; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed(const QString& text);
    void refreshClose();

    QPointer<EditedCustomer> m_edited;
    QString m_tag;
    std::function<void(Customer&, const QString&)> m_onChange;
    std::optional<QString> m_given;
    bool m_hasGiven = false;
    FormattedLineEdit* m_field;
    GlyphButton* m_close;
};

// One phone of the record, with its extension; row 0 adds a phone, the others remove theirs.
class CustomerPageCustomerPhoneInput : public QWidget {
    Q_OBJECT
public:
    CustomerPageCustomerPhoneInput(const PageContext& context, EditedCustomer* edited, int row,
                                   QWidget* parent = nullptr);

    void follow();
    QString phoneText() const { return m_phoneText; }
    QString extensionText() const { return m_extensionText; }
    void setPhoneNumber(std::optional<QString> result);
    void setExtension(std::optional<QString> result);
    void onAddPhoneNumber();
    void onRemovePhoneNumber();

private:
    QCoro::Task<> onTapPhoneNumber();
    QCoro::Task<> onTapExtension();

    PageContext m_context;
    QPointer<EditedCustomer> m_edited;
    int m_row;
    QString m_phoneText;
    QString m_extensionText;
    QLabel* m_phone;
    QLabel* m_extension;
};

// The customer's addresses as cards, the first being the default; edits reach the record one
// second after the last change.
class CustomerPageCustomerAddress : public QWidget {
    Q_OBJECT
public:
    static inline const QString kWriteBackTag = QStringLiteral("updateAddress");
    static constexpr int kWriteBackMs = 1000;

    CustomerPageCustomerAddress(const PageContext& context, EditedCustomer* edited, QWidget* parent = nullptr);

    const QList<CustomerAddress>& addresses() const { return m_list; }
    void onAddAddress();
    void onMoveCard(int position, bool up);
    void onRemoveAddress(int position);
    void setField(int position, std::optional<QString> CustomerAddress::*field, const QString& text);
    QCoro::Task<> onOpenMap(int position);

private:
    void rebuildList();
    void changed();
    void redraw();

    PageContext m_context;
    QPointer<EditedCustomer> m_edited;
    std::optional<QString> m_forId;
    bool m_built = false;
    QList<CustomerAddress> m_list;
    QVBoxLayout* m_cards;
    int m_mapRequests = 0;
};

// A section about an account of a customer stored in the cloud, looked up again for each other
// customer loaded: a title with the switch that opens the account, over the account's rows.
class CustomerPageAccountSection : public QWidget {
public:
    bool isWaiting() const { return m_waiting; }

protected:
    CustomerPageAccountSection(const PageContext& context, EditedCustomer* edited, const QString& name,
                               QWidget* parent);

    // The title and the switch; the rows go into the layout returned. A tap puts the switch back
    // to `shown()` before `onTap` runs: the state it shows is decided by what follows.
    QVBoxLayout* buildHead(const char* titleKey, int titleSize, const QString& switchName, std::function<bool()> shown,
                           std::function<void()> onTap);
    // Adds the rows and follows the edited customer: another customer is looked up, any change
    // redrawn. Called last by the section's constructor.
    void follow();
    // A look-up starts: the section waits, and the number names the look-up.
    int startLookup();
    // An answer came: false for one that is no longer the newest, which is dropped.
    bool isNewest(int number);

    virtual void lookUp() = 0;
    virtual void redraw() = 0;

    PageContext m_context;
    QPointer<EditedCustomer> m_edited;
    std::optional<QString> m_forId;
    bool m_waiting = true;
    QWidget* m_body;
    CustomerSwitch* m_switch;
    QWidget* m_rows;

private:
    QVBoxLayout* m_column;
    int m_lookups = 0;
};

// The house account of a customer stored in the cloud: the switch that opens one, or the
// balance, credit limit, billing day and account number.
class CustomerPageHouseAccount : public CustomerPageAccountSection {
    Q_OBJECT
public:
    CustomerPageHouseAccount(const PageContext& context, EditedCustomer* edited, QWidget* parent = nullptr);

    static QStringList billingDayLabels();
    // The billing day shown for a record's day (none: no value).
    static std::optional<int> shownBillingDay(std::optional<int> day);

    bool hasAccount() const { return m_hasAccount; }
    bool switchState() const { return m_switchOn; }
    double creditLimitShown() const { return m_creditLimit; }

    QCoro::Task<> onToggle();
    QCoro::Task<> onEditCreditLimit();
    QCoro::Task<> onBillingDateChange(std::optional<int> day);
    QCoro::Task<> onEditAccountNumber();

private:
    void lookUp() override;
    QCoro::Task<> runLookup(QString id, int number);
    QCoro::Task<> chooseBillingDay();
    void redraw() override;

    bool m_hasAccount = false;
    bool m_switchOn = false;
    double m_creditLimit = 0;
    QLabel* m_balance;
    QLabel* m_limit;
    QLabel* m_day;
    QLabel* m_number;
};

// The member-card dialog: the number typed becomes the record's card number (an empty one
// clears it); it reaches the cloud with the next save.
class CustomerPageUpdateMemberCard : public OverlayOf<bool> {
    Q_OBJECT
public:
    static inline const QString kConfirmTag = QStringLiteral("updateCardNumber");

    CustomerPageUpdateMemberCard(const PageContext& context, EditedCustomer* edited);

    void onUpdateCardNumber();
    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    QPointer<EditedCustomer> m_edited;
    DialogHeader* m_header;
    QLineEdit* m_field;
};

// The loyalty membership of a customer stored in the cloud: the switch that enrols the customer,
// or the level, balance, points and member card, with the way to the membership card page.
class CustomerPageCustomerMembership : public CustomerPageAccountSection {
    Q_OBJECT
public:
    static inline const QString kEditCardTag = QStringLiteral("editMemberCard");
    static inline const QString kReloadTag = QStringLiteral("onReload");

    CustomerPageCustomerMembership(const PageContext& context, EditedCustomer* edited, QWidget* parent = nullptr);

    // "****" and the last four characters of the card number; empty without one.
    static QString maskedCard(const std::optional<QString>& vipCardID);

    const std::optional<RewardCustomerInfo>& account() const { return m_account; }
    bool enrolled() const { return m_enrolled; }

    QCoro::Task<> onToggle();
    void onEditMemberCard();
    void onReload();

private:
    void lookUp() override;
    QCoro::Task<> runLookup(QString id, int number);
    QCoro::Task<> showMemberCardDialog();
    QCoro::Task<> leaveForMembership();
    void redraw() override;

    bool m_enrolled = false;
    std::optional<RewardCustomerInfo> m_account;
    QLabel* m_level;
    QLabel* m_balance;
    QLabel* m_points;
    QLabel* m_card;
};

// The whole form: phones, name, addresses, e-mail, screen note and, for a stored customer, the
// membership and the house account.
class CustomerPageCustomerForm : public QWidget {
    Q_OBJECT
public:
    CustomerPageCustomerForm(const PageContext& context, EditedCustomer* edited, QWidget* parent = nullptr);

    void setExistingCustomer(bool existing);
    CustomerPageCustomerAddress* addressSection() const { return m_address; }
    CustomerPageHouseAccount* houseAccount() const { return m_houseAccount.data(); }
    CustomerPageCustomerMembership* membership() const { return m_membership.data(); }
    QList<CustomerPageCustomerPhoneInput*> phoneRows() const { return m_phoneRows; }

private:
    void follow();

    PageContext m_context;
    QPointer<EditedCustomer> m_edited;
    QVBoxLayout* m_phones;
    QList<CustomerPageCustomerPhoneInput*> m_phoneRows;
    CustomerPageFormTextInput* m_first;
    CustomerPageFormTextInput* m_last;
    CustomerPageFormTextInput* m_email;
    QPlainTextEdit* m_note;
    CustomerPageCustomerAddress* m_address;
    QVBoxLayout* m_column;
    QPointer<CustomerPageHouseAccount> m_houseAccount;
    QPointer<CustomerPageCustomerMembership> m_membership;
    bool m_existing = false;
};
