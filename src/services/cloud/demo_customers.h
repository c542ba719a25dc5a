#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/customer/customer.h"

// The demo store's customers: read from the demo asset once, kept in memory for the run, and
// changed here when a demo order saves one. Nothing reaches the cloud.
namespace democustomers {

// Customers whose phone holds the term's digits, or whose name holds the term (any case); an
// empty term gives the first ones. At most `limit` when given.
QList<Customer> search(const QString& term, std::optional<int> limit = std::nullopt);
// Adds the customer, or replaces the one with the same id.
void save(const Customer& customer);

// Back to the asset's list (tests).
void resetForTesting();

}  // namespace democustomers
