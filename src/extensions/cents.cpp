#include "extensions/cents.h"

#include <cmath>

namespace Cents {

qint64 fromAmount(double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) > 9e13) return 0;
    return std::llround(amount * 100 + 0.000000001);
}

double toAmount(qint64 cents)
{
    return double(cents) / 100;
}

}  // namespace Cents
