#pragma once

#include <memory>

struct Data;

// The applied store configuration of this process (one per window process); none until the
// first configuration has been applied.
std::shared_ptr<const Data> currentData();
void setCurrentData(std::shared_ptr<const Data> data);
