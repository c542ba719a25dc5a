/*
 * Holds one process-wide shared pointer; replacing it leaves earlier holders with the
 * configuration they took.
 */
#include "models/orvo/current_data.h"

namespace {
std::shared_ptr<const Data>& slot()
{
    static std::shared_ptr<const Data> data;
    return data;
}
}  // namespace

std::shared_ptr<const Data> currentData() { return slot(); }

void setCurrentData(std::shared_ptr<const Data> data) { slot() = std::move(data); }
