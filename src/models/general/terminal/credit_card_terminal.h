/*
 * Holds the address and type of a card terminal, either of which may be absent.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

struct CreditCardTerminal {
    std::optional<QString> ip;
    std::optional<QString> type;

    bool operator==(const CreditCardTerminal&) const = default;
    KV_RECORD_DECL(CreditCardTerminal)
};
