#pragma once

// A map that keeps keys in the order they were first added; assigning an existing key keeps
// its place and replaces the value. QHash is unordered and QMap/std::map are sorted, which is
// not what the caches need.

#include <utility>

#include <QHash>
#include <QList>

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename QList<value_type>::const_iterator;

    void insert(const K& key, V value)
    {
        const auto it = m_index.constFind(key);
        if (it != m_index.constEnd()) {
            m_entries[*it].second = std::move(value);
            return;
        }
        m_index.insert(key, m_entries.size());
        m_entries.emplaceBack(key, std::move(value));
    }

    // The value under key, or nullptr.
    const V* find(const K& key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? nullptr : &m_entries[*it].second;
    }
    V* find(const K& key)
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? nullptr : &m_entries[*it].second;
    }
    bool contains(const K& key) const { return m_index.contains(key); }
    // The value under key, or a default-constructed value.
    V value(const K& key, const V& fallback = V()) const
    {
        const V* v = find(key);
        return v ? *v : fallback;
    }
    // The value under key, added at the end when the key is new.
    V& operator[](const K& key)
    {
        const auto it = m_index.constFind(key);
        if (it != m_index.constEnd()) return m_entries[*it].second;
        m_index.insert(key, m_entries.size());
        m_entries.emplaceBack(key, V());
        return m_entries.last().second;
    }

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear()
    {
        m_entries.clear();
        m_index.clear();
    }
    void reserve(qsizetype n)
    {
        m_entries.reserve(n);
        m_index.reserve(n);
    }

    const_iterator begin() const { return m_entries.cbegin(); }
    const_iterator end() const { return m_entries.cend(); }

    QList<K> keys() const
    {
        QList<K> out;
        out.reserve(m_entries.size());
        for (const auto& e : m_entries) out.push_back(e.first);
        return out;
    }
    QList<V> values() const
    {
        QList<V> out;
        out.reserve(m_entries.size());
        for (const auto& e : m_entries) out.push_back(e.second);
        return out;
    }

    bool operator==(const OrderedMap& o) const { return m_entries == o.m_entries; }

private:
    QList<value_type> m_entries;
    QHash<K, qsizetype> m_index;
};
