#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "models/record.h"

namespace cattest {

// Reads the JSON text with the named record's reader and writes it back (compact text).
std::string roundTrip(const std::string& record, const std::string& text);

// A catalogue document (the configuration's catalogue keys) read record by record and written
// back in the same key order.
Json rewriteCatalogue(const Json& doc);

inline Json parse(const std::string& text)
{
    return Json::parse(text);
}

}  // namespace cattest
