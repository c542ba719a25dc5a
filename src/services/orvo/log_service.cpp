/*
 * Asks the order server for its log upload and turns any exception into false.
 */
#include "services/orvo/log_service.h"

#include "services/http/api_service/api_service.h"
#include "services/http/api_service/log_api/log_api.h"

QCoro::Task<bool> LogUpload::upload()
{
    try {
        co_return co_await ApiService().log().upload();
    } catch (...) {
        co_return false;
    }
}
