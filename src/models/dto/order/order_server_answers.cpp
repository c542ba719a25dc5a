/*
 * Reads two order server answers from JSON by hand, passing the wanted values through codecs. The
 * first accepts absent keys; the second throws without an order id or a send time.
 */
#include "models/dto/order/order_server_answers.h"

#include "models/record_impl.h"

OrderInvalidResponse OrderInvalidResponse::fromJson(const Json& json)
{
    OrderInvalidResponse r;
    if (!json.is_object()) kv::failKind("an object", json);
    if (auto it = json.find("detailID"); it != json.end()) kv::Codec<std::optional<QString>>::read(*it, r.detailID);
    if (auto it = json.find("reason"); it != json.end()) kv::Codec<std::optional<QString>>::read(*it, r.reason);
    return r;
}

ScheduledOrderResponse ScheduledOrderResponse::fromJson(const Json& json)
{
    if (!json.is_object()) kv::failKind("an object", json);
    // Gives null for a key that is absent or not a string, so a numeric id counts as missing. The
    // id is only checked, not kept in the record.
    auto text = [&](const char* key) -> const Json* {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? &*it : nullptr;
    };
    if (!text("orderId") && !text("orderID"))
        throw JsonReadError("ScheduledOrderResponse", ".orderId", "missing order id");
    ScheduledOrderResponse r;
    auto it = json.find("sendTime");
    if (it == json.end() || it->is_null())
        throw JsonReadError("ScheduledOrderResponse", ".sendTime", "missing required key");
    try {
        kv::Codec<DateTime>::read(*it, r.sendTime);
    } catch (const JsonReadError& e) {
        // Thrown anew so that the error names this record and key, with the codec's reason kept.
        throw JsonReadError("ScheduledOrderResponse", ".sendTime", e.reason());
    }
    return r;
}
