#pragma once

// The counter POS's customer records in the cloud.

#include <qcorotask.h>

#include "models/custom_response/custom_response.h"
#include "models/general/customer/customer.h"

namespace customers {

class CustomerService {
public:
    // Stores a customer typed at the terminal for the saved branch ({code 200} when stored).
    static QCoro::Task<CustomResponse> createCustomer(Customer customer);
    // Starts the update and returns at once; the answer is not read.
    static void updateCustomer(Customer customer);

    // The record createCustomer stores: the given one completed for the saved branch, now.
    static Customer recordToStore(const Customer& given);
};

}  // namespace customers
