#pragma once

// JSON codecs of the catalogue's nested-record holders. Include only from .cpp files.

#include <algorithm>
#include <vector>

#include "models/general/menu/record_refs.h"
#include "models/record_impl.h"

namespace kv {

template <class T>
struct Codec<ValueBox<T>> {
    static void read(const Json& j, ValueBox<T>& out)
    {
        if (j.is_null()) {
            out.reset();
            return;
        }
        T v{};
        Codec<T>::read(j, v);
        out = ValueBox<T>(std::move(v));
    }
    static Json write(const ValueBox<T>& v) { return v ? Codec<T>::write(*v) : Json(nullptr); }
    static QString text(const ValueBox<T>& v) { return v ? Codec<T>::text(*v) : QStringLiteral("null"); }
};

template <class T>
struct Codec<LinkedRef<T>> {
    static void read(const Json& j, LinkedRef<T>& out)
    {
        std::shared_ptr<T> p;
        Codec<std::shared_ptr<T>>::read(j, p);
        out = LinkedRef<T>(std::move(p));
    }
    static Json write(const LinkedRef<T>& v) { return Codec<std::shared_ptr<T>>::write(v.get()); }
    static QString text(const LinkedRef<T>& v) { return Codec<std::shared_ptr<T>>::text(v.get()); }
};

namespace detail {
// Records that can reach themselves through loader-filled references: while one is being
// written, a second visit writes null (JSON) or the bare record name (text), so writing ends.
class VisitGuard {
public:
    explicit VisitGuard(const void* p) : m_p(p)
    {
        auto& s = stack();
        m_reentered = std::find(s.begin(), s.end(), p) != s.end();
        if (!m_reentered) s.push_back(p);
    }
    ~VisitGuard()
    {
        if (!m_reentered) stack().pop_back();
    }
    VisitGuard(const VisitGuard&) = delete;
    VisitGuard& operator=(const VisitGuard&) = delete;
    bool reentered() const { return m_reentered; }

private:
    static std::vector<const void*>& stack()
    {
        thread_local std::vector<const void*> s;
        return s;
    }
    const void* m_p;
    bool m_reentered = false;
};
}  // namespace detail

}  // namespace kv

// KV_RECORD for a record that may be reached again while it is being written.
#define KV_RECORD_GUARDED(T, ...)                                                                  \
    KV_RECORD_FIELDS(T, __VA_ARGS__)                                                               \
    KV_RECORD_READER(T)                                                                            \
    Json T::toJson() const                                                                         \
    {                                                                                              \
        ::kv::detail::VisitGuard guard(this);                                                      \
        if (guard.reentered()) return Json(nullptr);                                               \
        return ::kv::detail::writeRecord(*this, kv_record_##T::fields());                          \
    }                                                                                              \
    QString T::toString() const                                                                    \
    {                                                                                              \
        ::kv::detail::VisitGuard guard(this);                                                      \
        if (guard.reentered()) return QStringLiteral(#T "(...)");                                  \
        return ::kv::detail::textRecord(*this, kv_record_##T::fields(), #T);                       \
    }
