/*
 * Stores and updates customers in the cloud, with a CloudService made for each call.
 * `createCustomer` first passes its input through `recordToStore`, which keeps the contact details
 * and sets the rest from the saved branch and fixed defaults; `updateCustomer` sends the customer
 * as given.
 */
#include "services/customer_service/customer_service.h"

#include <nlohmann/json.hpp>

#include "local_storage/local_storage.h"
#include "services/cloud/cloud_service.h"
#include "services/http/client/http_client.h"

namespace customers {

Customer CustomerService::recordToStore(const Customer& given)
{
    const auto branch = LocalStorage::branch();
    Customer c;
    c.id = given.id;
    // Without a saved branch both ids stay unset and the record is still built.
    c.companyID = branch ? branch->companyID : std::nullopt;
    c.branchID = branch ? branch->id : std::nullopt;
    c.fName = given.fName.isEmpty() ? QStringLiteral("Guest") : given.fName;
    c.lName = given.lName;
    c.email = given.email;
    c.phoneNumbers = given.phoneNumbers;
    c.addresses = given.addresses;
    // Missing notes become an empty JSON text, not a null.
    c.notes = given.notes ? *given.notes : Json("");
    c.createDate = Clock::current().now();
    // From here on the given customer's values are not carried over: one passed in with 12 visits
    // is stored with 0.
    c.visits = 0;
    c.spendingCount = 0;
    c.paymentDueDate = 0;
    c.reportDate = 0;
    c.syncMongoStatus = 0;
    c.spending = 0.0;
    c.creditLimit = 0.0;
    c.isDeleted = false;
    c.emailMarketingSubcription = false;
    c.smsMarketingSubcription = false;
    c.isHouseAccount = false;
    c.usingHouseAccount = false;
    c.houseAccountStatus = false;
    c.isMember = false;
    c.orderChannel = QStringLiteral("pos");
    return c;
}

QCoro::Task<CustomResponse> CustomerService::createCustomer(Customer customer)
{
    CloudService cloud;
    auto creating = cloud.createCustomer(recordToStore(customer));
    co_return co_await creating;
}

void CustomerService::updateCustomer(Customer customer)
{
    // The customer is a parameter, not a capture: the coroutine keeps its parameters, while
    // captures would go with the lambda when this method returns.
    auto run = [](Customer c) -> QCoro::Task<> {
        CloudService cloud;
        auto updating = cloud.updateCustomer(std::move(c));
        co_await updating;
    };
    detachTask(run(std::move(customer)), "customer update");
}

}  // namespace customers
