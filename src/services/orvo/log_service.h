#pragma once

#include <qcorotask.h>

#include "utils/log_service.h"

// The order server's side of the log. Lines go through LogService; LogApi::installAsLogSink
// sends them to the server.
class LogUpload {
public:
    // Asks the order server to upload the logs it collected; true when it answered 200.
    static QCoro::Task<bool> upload();
};
