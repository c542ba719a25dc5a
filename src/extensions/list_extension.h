#pragma once

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include <QtGlobal>

// List helpers over QList, std::vector and any other sequence with begin()/end().
namespace ListExtension {

// An integer sum from 0 when the selector gives integers, else a real sum from 0.0.
template <class Seq, class Sel>
auto sum(const Seq& seq, Sel selector)
{
    using V = std::decay_t<decltype(selector(*std::begin(seq)))>;
    using S = std::conditional_t<std::is_integral_v<V>, qint64, double>;
    S total = 0;
    for (const auto& e : seq) total += selector(e);
    return total;
}

// Removes, in place, every element equal to an earlier one; first occurrences keep their order.
template <class List>
List& distinct(List& list)
{
    auto out = list.begin();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (std::find(list.begin(), out, *it) == out) {
            if (out != it) *out = std::move(*it);
            ++out;
        }
    }
    list.erase(out, list.end());
    return list;
}

// Sorts in place, ascending by the key (stable).
template <class List, class Key>
List& orderBy(List& list, Key key)
{
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return list;
}

// Sorts in place, descending by the key (stable).
template <class List, class Key>
List& orderByDescending(List& list, Key key)
{
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(b) < key(a); });
    return list;
}

// A new list with the last n elements (all of them when n is not less than the length).
template <class List>
List takeLast(const List& list, qsizetype n)
{
    if (n < 1) return List();
    const auto size = qsizetype(std::distance(list.begin(), list.end()));
    if (n >= size) return list;
    return List(std::next(list.begin(), size - n), list.end());
}

}  // namespace ListExtension

namespace IterableExtension {
using ListExtension::sum;
}  // namespace IterableExtension
