#pragma once

#include <optional>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include <QList>
#include <QString>

#include "models/record.h"
#include "services/http/client/http_client.h"
#include "utils/bounded_text.h"

// The result forms of the order server's request methods.
namespace apiresult {

// True when the status is exactly 200 (204 and every other accepted status give false).
inline bool trueIff200(const HttpResponse& r)
{
    return r.status == 200;
}

// The decoded body, which must be a JSON object (or array); otherwise a decoding failure.
Json object(const HttpResponse& r);
Json array(const HttpResponse& r);
// The body as text: "" for an empty body, a decoding failure for anything but text.
QString text(const HttpResponse& r);
[[noreturn]] void decodeFailure(const HttpResponse& r, const QString& what);

namespace detail {
// `S` named through the record type `T`: the templates below touch JSON values only through such
// names, so they are compiled where a record is decoded (in files that include the whole JSON
// library) and this header needs only the JSON declarations.
template <class T, class S>
struct Dependent {
    using type = S;
};
template <class T>
const typename Dependent<T, HttpResponse>::type& answer(const HttpResponse& r)
{
    return r;
}
}  // namespace detail

template <class T>
T read(const Json& json, const HttpResponse& r)
{
    try {
        return T::fromJson(json);
    } catch (const JsonReadError& e) {
        decodeFailure(r, exceptionText(e));
    } catch (const typename detail::Dependent<T, nlohmann::json>::type::exception& e) {
        decodeFailure(r, exceptionText(e));
    }
}

// Reads a record straight from the answer's text when its kind allows (a JSON object of a record
// read by its field table); false leaves `out` to the DOM road, which also gives every failure.
bool streamedRecord(const HttpResponse& r, const std::type_info& type, void (*dom)(const Json&, void*), void* out);

// The body decoded whatever the status: a text body of a failure status fails to decode.
template <class T>
T record(const HttpResponse& r)
{
    T out{};
    if (streamedRecord(
            r, typeid(T), [](const Json& j, void* o) { *static_cast<T*>(o) = T::fromJson(j); }, &out))
        return out;
    return read<T>(object(detail::answer<T>(r)), r);
}

template <class T>
QList<T> list(const HttpResponse& r)
{
    QList<T> out;
    for (const auto& item : array(detail::answer<T>(r))) out.append(read<T>(item, r));
    return out;
}

// Decoded on status 200 only; any other accepted status gives none (or an empty list).
template <class T>
std::optional<T> recordIff200(const HttpResponse& r)
{
    if (r.status != 200) return std::nullopt;
    return record<T>(r);
}

template <class T>
QList<T> listIff200(const HttpResponse& r)
{
    if (r.status != 200) return {};
    return list<T>(r);
}

}  // namespace apiresult
