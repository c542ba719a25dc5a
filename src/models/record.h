#pragma once

// The record kit: every record declares its JSON reader, writer and text form with
// KV_RECORD_DECL and lists its fields once with KV_RECORD in its .cpp (see record_impl.h).

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>

#include <QString>

using Json = nlohmann::ordered_json;

namespace kv {
class StreamValue;  // a value read straight from the parser (models/record_impl.h)
}

// A record could not be read: a wrong JSON kind, a bad date text or a missing required key.
// what() reads like "Order.seatList[2].price: expected a number, got boolean".
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(std::string reason) : JsonReadError({}, {}, std::move(reason)) {}
    JsonReadError(std::string record, std::string path, std::string reason);

    // The longest path or reason kept: a failure never quotes a whole document.
    static constexpr std::size_t kMaxPart = 240;

    const std::string& record() const { return m_record; }
    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }

private:
    struct Bounded {};
    JsonReadError(Bounded, std::string record, std::string path, std::string reason);

    std::string m_record;
    std::string m_path;
    std::string m_reason;
};

#define KV_RECORD_DECL(T)                                                                          \
    static T fromJson(const Json& json);                                                           \
    static T fromJson(::kv::StreamValue& json);                                                    \
    Json toJson() const;                                                                           \
    QString toString() const;

// A record that is only sent: a writer and a text form, no reader.
#define KV_WRITER_DECL(T)                                                                          \
    Json toJson() const;                                                                           \
    QString toString() const;

namespace kv {
using StreamReadFn = void (*)(StreamValue& from, void* out);
using DomReadFn = void (*)(const Json& from, void* out);

// Reads a JSON text straight from the parser's stream into `out` (no DOM). The text needs
// `capacity` readable bytes from `data` (the parser reads a little past the end: with too few it
// copies the text first). Failures are JsonReadError, the same as the DOM reader's (`readTextDom`)
// for the same text, with the same lenient rules. A text that is JSON but not an object reads
// nothing and gives false.
bool readText(const char* data, std::size_t size, std::size_t capacity, StreamReadFn stream, DomReadFn dom,
              void* out);
// The same through a DOM: parse, then read.
bool readTextDom(const char* data, std::size_t size, DomReadFn dom, void* out);
// Whether the last readText on this thread handed its text to the DOM reader (a key written
// twice, nesting deeper than the stream reader goes).
bool lastTextReadByDom();

template <class T>
void streamInto(StreamValue& from, void* out)
{
    *static_cast<T*>(out) = T::fromJson(from);
}
template <class T>
void domInto(const Json& from, void* out)
{
    *static_cast<T*>(out) = T::fromJson(from);
}
}  // namespace kv
