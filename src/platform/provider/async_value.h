#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QString>

#include "utils/bounded_text.h"

// The text of a caught exception, bounded, for logs and messages.
inline QString exceptionText(const std::exception_ptr& error)
{
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return exceptionText(e);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The value of an asynchronous provider: loading, data or error. A loading or error value keeps
// the last data so that a screen can go on showing it while a reload runs.
template <class T>
class AsyncValue {
public:
    enum class Status { Loading, Data, Error };

    static AsyncValue loading(std::optional<T> previous = std::nullopt)
    {
        return AsyncValue(Status::Loading, std::move(previous), nullptr);
    }
    static AsyncValue data(T value) { return AsyncValue(Status::Data, std::move(value), nullptr); }
    static AsyncValue error(std::exception_ptr error, std::optional<T> previous = std::nullopt)
    {
        return AsyncValue(Status::Error, std::move(previous), std::move(error));
    }

    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Status::Loading; }
    bool hasData() const { return m_status == Status::Data; }
    bool hasError() const { return m_status == Status::Error; }

    // The current data, or the last data while loading or after an error.
    const std::optional<T>& value() const { return m_value; }
    std::exception_ptr error() const { return m_error; }
    QString errorText() const { return exceptionText(m_error); }

    // The data, or the error rethrown; a loading value without data throws std::logic_error.
    const T& requireValue() const
    {
        if (m_status == Status::Error) std::rethrow_exception(m_error);
        if (m_status == Status::Loading || !m_value) throw std::logic_error("value is still loading");
        return *m_value;
    }

private:
    AsyncValue(Status status, std::optional<T> value, std::exception_ptr error)
        : m_status(status), m_value(std::move(value)), m_error(std::move(error))
    {
    }

    Status m_status = Status::Loading;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};
