/*
 * Sends the reward and house account requests to the zapiro host and turns their failures into
 * plain results, so that callers need no handling for failed requests. The two single-record
 * look-ups share recordOf, which gives none on failure; creating a reward customer gives a
 * CustomResponse, and the reward levels come back as a list that is empty on failure. Only the
 * levels request also reports its failures, through FirebaseCrashlyticsUtils.
 */
#include "services/customer_service/reward_customer_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "local_storage/local_storage.h"
#include "platform/crash_report.h"
#include "services/cloud/cloud_client.h"

namespace {

std::shared_ptr<HttpClient> zapiro()
{
    return cloud::makeClient(cloud::ClientProfile{cloud::Host::Zapiro, {}, 200, 299, false});
}

// The `data` member of an answer when it is present and not null.
std::optional<Json> dataOf(const HttpResponse& r)
{
    // A body that is no object, a missing "data" and a null one all give none; an empty array
    // counts as present, so {"data":[]} is a valid list of no levels.
    auto answer = cloud::answerObject(r);
    if (!answer || !answer->contains("data") || (*answer)["data"].is_null()) return std::nullopt;
    return (*answer)["data"];
}

QString messageOf(const HttpResponse& r)
{
    const auto answer = cloud::answerObject(r);
    return answer ? cloud::answerMessage(*answer) : QString();
}

// The record in `data` of the answer to a zapiro request; none on any failure.
template <class T>
QCoro::Task<std::optional<T>> recordOf(HttpRequest request)
{
    // T::fromJson runs inside the try too, so a record that cannot be read gives none, just like a
    // failed request; callers cannot tell the two apart.
    try {
        auto sending = zapiro()->send(std::move(request));
        const HttpResponse r = co_await sending;
        const auto data = dataOf(r);
        if (!data) co_return std::nullopt;
        co_return T::fromJson(*data);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

}  // namespace

QCoro::Task<CustomResponse> RewardCustomerService::createRewardCustomer(QString customerId)
{
    try {
        HttpRequest request =
            HttpRequest::post(QStringLiteral("/api/v1/reward-customer"), {{"customer_id", customerId}});
        request.header("company_id", LocalStorage::companyId().toUtf8());
        request.header("branch_id", LocalStorage::branchId().toUtf8());
        auto sending = zapiro()->send(std::move(request));
        const HttpResponse r = co_await sending;
        // Success is exactly 204, handed on as 200. Any other status, even 200, becomes 500 with
        // the answer's message, which is empty when the body is no object.
        if (r.status == 204) co_return CustomResponse{200, std::nullopt, std::nullopt};
        co_return CustomResponse{500, messageOf(r), std::nullopt};
    } catch (const std::exception&) {
        co_return CustomResponse{500, QString::fromLatin1(kTryLater), std::nullopt};
    }
}

QCoro::Task<std::optional<RewardCustomerInfo>> RewardCustomerService::getRewardCustomerById(QString customerId)
{
    return recordOf<RewardCustomerInfo>(HttpRequest::get(QStringLiteral("/api/v1/reward-customer/") + customerId));
}

QCoro::Task<QList<RewardLevel>> RewardCustomerService::getRewardLevels()
{
    // Built before the try because the catch below needs it as well.
    const QString failure = QStringLiteral("Get Reward Levels Failed: companyId - ") + LocalStorage::companyId();
    try {
        HttpRequest request = HttpRequest::get(QStringLiteral("/api/v1/reward-lv"));
        request.header("company_id", LocalStorage::companyId().toUtf8());
        auto sending = zapiro()->send(std::move(request));
        const HttpResponse r = co_await sending;
        const auto data = r.status == 200 ? dataOf(r) : std::nullopt;
        if (!data || !data->is_array()) {
            // A failure of the logging itself is swallowed here; otherwise the outer catch would
            // record it as a second report of the same problem.
            try {
                FirebaseCrashlyticsUtils::log(failure);
            } catch (const std::exception&) {
            }
            co_return {};
        }
        QList<RewardLevel> levels;
        for (const auto& item : *data) {
            RewardLevel level = RewardLevel::fromJson(item);
            // The sort below dereferences minPoints, so each level must have it. One level without
            // it discards the whole list through the catch.
            if (!level.minPoints) throw std::runtime_error("reward level without minimum points");
            levels.append(std::move(level));
        }
        // Ascending by points, and levels with equal points keep the answer's order: 500 (A), 0,
        // 500 (B) becomes 0, 500 (A), 500 (B).
        std::stable_sort(levels.begin(), levels.end(),
                         [](const RewardLevel& a, const RewardLevel& b) { return *a.minPoints < *b.minPoints; });
        co_return levels;
    } catch (const std::exception&) {
        FirebaseCrashlyticsUtils::recordError(failure);
        co_return {};
    }
}

QCoro::Task<std::optional<HouseAccountInfo>> HouseAccountService::getHouseAccountById(QString searchTerm)
{
    // This is no coroutine itself: the request and its header are made at the call, outside
    // recordOf's try, and the task returned is recordOf's own.
    HttpRequest request = HttpRequest::get(QStringLiteral("/api/v1/house-account/pos"), {{"searchTerm", searchTerm}});
    request.header("company_id", LocalStorage::companyId().toUtf8());
    return recordOf<HouseAccountInfo>(std::move(request));
}

const AsyncNotifierProvider<RewardCustomerService> rewardCustomerServiceProvider(
    QStringLiteral("rewardCustomerServiceProvider"));
const AsyncNotifierProvider<HouseAccountService> houseAccountServiceProvider(
    QStringLiteral("houseAccountServiceProvider"));
