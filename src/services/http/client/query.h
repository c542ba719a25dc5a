#pragma once

#include <optional>
#include <utility>
#include <variant>

#include <QByteArray>
#include <QList>
#include <QString>

#include "utils/date_time.h"

// Query parameters in the order they are added. Every value travels in one text form:
// integers in decimal, reals with at least one fractional digit ("10.0"), flags "true"/"false",
// dates as "2024-05-01 06:00:00.000" (local) or with a trailing "Z" (UTC), text percent-encoded.
// A null value is sent as the bare key, an empty text as "key=".
class QueryValue {
public:
    QueryValue() = default;  // null
    QueryValue(std::nullptr_t) {}
    QueryValue(const QString& text) : m_value(text) {}
    QueryValue(const char* text) : m_value(QString::fromUtf8(text)) {}
    QueryValue(int v) : m_value(qint64(v)) {}
    QueryValue(qint64 v) : m_value(v) {}
    QueryValue(double v) : m_value(v) {}
    QueryValue(bool v) : m_value(v) {}
    QueryValue(const DateTime& v) : m_value(v) {}
    template <class T>
    QueryValue(const std::optional<T>& v)
    {
        if (v) *this = QueryValue(*v);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    // The unencoded text form; empty for null.
    QString text() const;

private:
    std::variant<std::monostate, QString, qint64, double, bool, DateTime> m_value;
};

class QueryParams {
public:
    QueryParams() = default;
    QueryParams(std::initializer_list<std::pair<QString, QueryValue>> items) : m_items(items) {}

    QueryParams& add(const QString& key, const QueryValue& value)
    {
        m_items.append({key, value});
        return *this;
    }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QList<std::pair<QString, QueryValue>>& items() const { return m_items; }

    // "a=1&b&c=" with keys and values percent-encoded.
    QByteArray encoded() const;

private:
    QList<std::pair<QString, QueryValue>> m_items;
};

namespace http {

// Shortest text that reads back as the same double, with at least one fractional digit.
QString formatReal(double value);
// "2024-05-01 06:00:00.000", in the value's own kind; a UTC value ends in "Z".
QString formatQueryDateTime(const DateTime& value);
// One path segment, percent-encoded so that "/", "?", "#", "&", "+" or "%" stay inside it.
QString pathSegment(const QString& segment);

}  // namespace http
