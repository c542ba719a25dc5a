#pragma once

// The record kit: every record declares its JSON reader, writer and text form with
// KV_RECORD_DECL and lists its fields once with KV_RECORD in its .cpp (see record_impl.h).

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

#include <QString>

#include "models/optional_text.h"

using Json = nlohmann::ordered_json;

// A record could not be read: a wrong JSON kind, a bad date text or a missing required key.
// what() reads like "Order.seatList[2].price: expected a number, got boolean".
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(std::string reason) : JsonReadError({}, {}, std::move(reason)) {}
    JsonReadError(std::string record, std::string path, std::string reason);

    const std::string& record() const { return m_record; }
    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_record;
    std::string m_path;
    std::string m_reason;
};

#define KV_RECORD_DECL(T)                \
    static T fromJson(const Json& json); \
    Json toJson() const;                 \
    QString toString() const;

// A record that is only sent: a writer and a text form, no reader.
#define KV_WRITER_DECL(T) \
    Json toJson() const;  \
    QString toString() const;
