#pragma once

// The self-order membership requests of the kiosk and the table side: a member's look-up by phone
// and the registration of a new member, both straight to the cloud (a plain client of their own,
// without the shared cloud client's headers and failure reporting).

#include <optional>

#include <QDate>
#include <QString>

#include <qcorotask.h>

#include <nlohmann/json.hpp>

#include "models/general/customer/customer.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "models/record.h"
#include "services/customer_service/customer_service/customer_service.h"

namespace membership {

struct SelfOrderAnswer {
    enum class Kind {
        NoAnswer,  // the request failed or its body was no object
        Refused,   // "code" other than 0: `message` is the cloud's own text
        Accepted,
    };
    Kind kind = Kind::NoAnswer;
    QString message;
    Json data;  // the answer's "data"
};

// Why a guest can be neither looked up nor signed in or up from here, in the user's language
// (where nothing may leave there is no cloud to ask); none when they can.
std::optional<QString> signInRefusal();
// Whether a member has the number (the shared cloud's phone look-up): none, unasked, where a
// sign-in is refused (signInRefusal); a failed look-up throws.
QCoro::Task<std::optional<bool>> phoneRegistered(QString phoneDigits);

// GET "/api/v1/customers/self-order?phoneNumber=" with the header "company_id"; logs the phone's tail.
QCoro::Task<SelfOrderAnswer> findSelfOrderCustomer(QString phoneDigits, QString companyId);
// The customer record of an accepted look-up; none when no customer has the number.
std::optional<Customer> selfOrderCustomer(const SelfOrderAnswer& answer);

// POST "/api/v1/customers/register-self-order" with the header "device_type" "SelfOrder"; the
// body's seven keys in their fixed order. `member.phone` is sent without its dashes.
QCoro::Task<SelfOrderAnswer> registerSelfOrderMember(Member member, QString companyId, QString branchId);

// The e-menu's sign-up form. Entries the guest never touched are none and go as null.
struct SelfOrderSignUp {
    QString firstName;
    QString lastName;
    std::optional<QString> email;
    std::optional<QDate> birthday;
    std::optional<QString> referralCode;
    QString phone;  // with or without its dashes
};
// The same registration with the sign-up form's nine keys in their fixed order.
QCoro::Task<SelfOrderAnswer> registerSelfOrderSignUp(SelfOrderSignUp form, QString companyId, QString branchId);
// The register body of a sign-up; the birthday as local midnight with milliseconds, no zone.
Json signUpBody(const SelfOrderSignUp& form, const QString& companyId, const QString& branchId);

// The order of a self order: one guest, no delivery fee, and the customer when there is one.
struct SelfOrderGuest {
    std::optional<QString> id;
    std::optional<QString> name;  // first name, a blank and last name
    std::optional<QString> phone;
};
SelfOrderGuest guestOf(const Customer& customer);  // the phone of the first phone number
SelfOrderGuest guestOf(const Member& member);
CreateOrderRequest selfOrderRequest(const QString& orderType, const SelfOrderGuest& guest = {});

// The last four digits after "…": all a log line may carry of a phone number.
QString phoneTail(const QString& phone);

}  // namespace membership
