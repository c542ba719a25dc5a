#pragma once

// The back office of the maker's cloud: sign-in, customers, memberships and rewards, gift cards,
// house accounts, certificates and floor sections. Each operation is one request under
// "/api/v1/"; every request is bounded in time and ends in the operation's fallback (none,
// false, an empty list or code 500) unless noted. The three sign-in operations let a request
// that got no answer fail, so that the sign-in pages can say so.

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/custom_response/custom_response.h"
#include "models/general/customer/customer.h"
#include "models/general/floor_section/floor_section.h"
#include "models/general/gift_card/gift_card.h"
#include "models/general/gift_card/gift_card_transaction.h"
#include "models/general/house_account/house_account.h"
#include "models/record.h"
#include "models/service/house_account/house_account_transaction.h"
#include "models/service/reward/reward_transaction.h"
#include "models/service/zapiro_service/reward_setting.h"
#include "services/http/client/http_client.h"
#include "utils/date_time.h"

class UiFeedback;

class CloudService {
public:
    explicit CloudService(std::shared_ptr<UiFeedback> ui = {});

    // The three sign-in operations go to the cloud from the demo as well, which otherwise sends
    // nothing: the demo is held off while the request runs, and stays off only once the user
    // signed in (a confirmed branch alone does not end it).

    // The decoded answer on HTTP 200, none for another status; a signed-in answer
    // (isSignedIn) ends the demo.
    QCoro::Task<std::optional<Json>> mobileLogin(QString userName, QString password);
    // Whether a sign-in's answer signed the user in: code 0 and `data` that is not false.
    static bool isSignedIn(const Json& answer);
    // True on HTTP 200 with code 0 and a `data` object, which becomes the login result (and ends
    // the demo). On 200 otherwise the answer's message is shown as a toast; another status is
    // false, no toast.
    QCoro::Task<bool> kioskPreLogin(QString userName, QString password);
    // Confirms the chosen branch; the decoded answer on HTTP 200, none for another status.
    QCoro::Task<std::optional<Json>> kioskPostLogin(QString companyId, QString branchId);

    // Customers.
    QCoro::Task<std::optional<Customer>> getCustomer(QString customerId);
    QCoro::Task<std::optional<Customer>> findCustomer(QString searchTerm);
    // Needs the saved branch; a failure or an answer without a list reaches the caller.
    QCoro::Task<QList<Customer>> getCustomersBySearchTerm(QString searchTerm, std::optional<int> limit = std::nullopt);
    // Quiet: none when `data` is missing or unreadable; a failed request reaches the caller.
    QCoro::Task<std::optional<Customer>> getCustomerById(QString customerId);
    // The first match's id, empty when none; needs the saved branch; a status outside 200 to 299
    // or a failed request reaches the caller.
    QCoro::Task<QString> findCustomerByPhoneNumber(QString phone);
    // {code 200} on success, else {code 500, message}.
    QCoro::Task<CustomResponse> createCustomer(Customer customer);
    QCoro::Task<CustomResponse> updateCustomer(Customer customer);
    // The same, asking the cloud to open the house account ("update_houseaccount=true") only when
    // `requestHouseAccount` is set.
    QCoro::Task<CustomResponse> updateCustomer(Customer customer, bool requestHouseAccount);

    // Memberships and rewards.
    QCoro::Task<std::optional<Customer>> getLoyaltyMember(QString searchTerm);
    QCoro::Task<RewardTransactionHistory> getLoyaltyMemberHistory(QString customerId, int sortBy, bool ascending,
                                                                  std::optional<DateTime> date = std::nullopt);
    QCoro::Task<bool> newLoyaltyMemberHistory(QList<RewardTransaction> transactions);
    QCoro::Task<RewardSetting> getRewardSetting();

    // Gift cards. A card number is one path segment: an empty number, "." or "..", or one with a
    // control character is not asked about (the look-up fails).
    struct GiftCardLookup {
        // Answered: status 200 with a readable card in `data`. NoCard: another success status, or
        // 200 without `data`. Failed: no answer, a status outside 200 to 299, an unreadable answer.
        enum class Outcome { Answered, NoCard, Failed };
        Outcome outcome = Outcome::Failed;
        std::optional<GiftCard> card;
    };
    QCoro::Task<GiftCardLookup> lookUpGiftCard(QString cardNumber);
    // The card when the look-up was answered.
    QCoro::Task<std::optional<GiftCard>> getGiftCard(QString cardNumber);
    QCoro::Task<QList<GiftCardTransactionHistory>> getGiftCardTransactionHistory(QString cardNumber);
    // The same; none when it was not answered (a failure is not an empty history).
    QCoro::Task<std::optional<QList<GiftCardTransactionHistory>>> findGiftCardTransactionHistory(QString cardNumber);
    QCoro::Task<bool> createGiftCard(QList<GiftCardTransaction> transactions);
    QCoro::Task<bool> adjustGiftCard(QList<GiftCardTransaction> transactions);

    // House accounts.
    QCoro::Task<std::optional<HouseAccountDTO>> getHouseAccount(QString searchTerm);
    // The same look-up, telling a code that finds no account from a look-up that got no answer.
    struct HouseAccountLookup {
        std::optional<HouseAccountDTO> account;
        bool failed = false;  // no answer, or a 5xx: nothing is known of the code
    };
    QCoro::Task<HouseAccountLookup> lookUpHouseAccount(QString searchTerm);
    QCoro::Task<QList<HouseAccountHistory>> getHouseAccountHistory(QString searchTerm, DateTime from, DateTime to);
    QCoro::Task<bool> newHouseAccountHistory(QList<HouseAccountTransaction> transactions);

    // The uploads that move money, with the cloud's answer whatever it says (a member's history
    // may answer 204); they throw when no answer came. An empty list is not sent.
    QCoro::Task<HttpResponse> sendGiftCards(bool newCards, QList<GiftCardTransaction> transactions);
    QCoro::Task<HttpResponse> sendMemberHistory(QList<RewardTransaction> transactions);
    QCoro::Task<HttpResponse> sendHouseAccountHistory(QList<HouseAccountTransaction> transactions);

    // Other records. The certificates as the cloud sends them; needs the saved branch.
    QCoro::Task<QList<Json>> getCertificates();
    QCoro::Task<bool> saveFloorPlan(FloorSection section);

    // The result of the last successful sign-in, in memory only (null before the first).
    static const Json& loginResult();
    static void setLoginResult(Json result);
    // The device name the branch confirmation sends; the sign-in page sets it.
    static QString deviceName();
    static void setDeviceName(QString name);

    // The answer's `code` is the number 0; or its text form is "0" (the number or the text).
    static bool isCodeZero(const Json& answer);
    static bool isCodeTextZero(const Json& answer);
    // The card number as one encoded path segment; none when it cannot be one.
    static std::optional<QString> giftCardSegment(const QString& cardNumber);

private:
    std::shared_ptr<UiFeedback> m_ui;
};
