#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <QList>
#include <QString>

// Names of the vocabulary enumerations. Each enumeration E specialises EnumNames<E> with its
// type name and the value names in index order; values are the indexes 0..N-1.
template <class E>
struct EnumNames;

template <class E>
constexpr int enumCount()
{
    return int(EnumNames<E>::names.size());
}

template <class E>
QString enumName(E value)
{
    const auto i = std::size_t(value);
    if (i >= EnumNames<E>::names.size()) return QString();
    const std::string_view n = EnumNames<E>::names[i];
    return QString::fromLatin1(n.data(), qsizetype(n.size()));
}

// "OrderActions.Comp".
template <class E>
QString enumText(E value)
{
    return QString::fromLatin1(EnumNames<E>::type) + QLatin1Char('.') + enumName(value);
}

template <class E>
QList<E> enumValues()
{
    QList<E> values;
    for (int i = 0; i < enumCount<E>(); ++i) values.append(E(i));
    return values;
}

// The value with this name (case-sensitive).
template <class E>
std::optional<E> enumByName(QStringView name)
{
    for (int i = 0; i < enumCount<E>(); ++i) {
        const std::string_view n = EnumNames<E>::names[std::size_t(i)];
        if (name == QLatin1String(n.data(), qsizetype(n.size()))) return E(i);
    }
    return std::nullopt;
}
