#pragma once

// JSON codecs of the catalogue's nested-record holders. Include only from .cpp files.

#include <optional>

#include "models/general/menu/record_refs.h"
#include "models/record_impl.h"

namespace kv {

// Read as an optional value, then boxed.
template <class T>
struct Codec<ValueBox<T>> {
    template <class From>
    static void read(From& from, ValueBox<T>& out) requires Readable<T>
    {
        std::optional<T> v;
        Codec<std::optional<T>>::read(from, v);
        out = v ? ValueBox<T>(std::move(*v)) : ValueBox<T>();
    }
    static Json write(const ValueBox<T>& v) { return v ? Codec<T>::write(*v) : detail::nullJson(); }
    static QString text(const ValueBox<T>& v) { return v ? Codec<T>::text(*v) : QStringLiteral("null"); }
};

// Read as an owned shared record.
template <class T>
struct Codec<LinkedRef<T>> {
    template <class From>
    static void read(From& from, LinkedRef<T>& out) requires Readable<T>
    {
        std::shared_ptr<T> p;
        Codec<std::shared_ptr<T>>::read(from, p);
        out = LinkedRef<T>(std::move(p));
    }
    static Json write(const LinkedRef<T>& v) { return Codec<std::shared_ptr<T>>::write(v.get()); }
    static QString text(const LinkedRef<T>& v) { return Codec<std::shared_ptr<T>>::text(v.get()); }
};

}  // namespace kv
