#pragma once

#include <optional>

#include <QVariant>

// What a route or an overlay closes with: none when it closed without an answer.
using RouteResult = std::optional<QVariant>;
