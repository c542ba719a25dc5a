#pragma once

// JSON codecs of the catalogue's nested-record holders. Include only from .cpp files.

#include "models/general/menu/record_refs.h"
#include "models/record_impl.h"

namespace kv {

template <class T>
struct Codec<ValueBox<T>> {
    static void read(const Json& j, ValueBox<T>& out)
        requires Readable<T>
    {
        if (detail::isNull(j)) {
            out.reset();
            return;
        }
        T v{};
        Codec<T>::read(j, v);
        out = ValueBox<T>(std::move(v));
    }
    static Json write(const ValueBox<T>& v) { return v ? Codec<T>::write(*v) : detail::nullJson(); }
    static QString text(const ValueBox<T>& v) { return v ? Codec<T>::text(*v) : QStringLiteral("null"); }
};

template <class T>
struct Codec<LinkedRef<T>> {
    static void read(const Json& j, LinkedRef<T>& out)
        requires Readable<T>
    {
        std::shared_ptr<T> p;
        Codec<std::shared_ptr<T>>::read(j, p);
        out = LinkedRef<T>(std::move(p));
    }
    static Json write(const LinkedRef<T>& v) { return Codec<std::shared_ptr<T>>::write(v.get()); }
    static QString text(const LinkedRef<T>& v) { return Codec<std::shared_ptr<T>>::text(v.get()); }
};

}  // namespace kv
