#pragma once

// A map that keeps keys in the order they were first added; assigning an existing key keeps
// its place and replaces the value. QHash is unordered and QMap/std::map are sorted, which is
// not what the caches need.
//
// Most maps are small (a record's names by language, a few printers): up to kLinearLimit entries
// a key is found by a linear search of the entries and no hash is allocated. Past the limit the
// hash index of every entry is built once and kept up to date.

#include <utility>

#include <QHash>
#include <QList>

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename QList<value_type>::const_iterator;

    // Linear search beats hashing up to about 8 int or short text keys, and a map this small
    // costs one allocation instead of three.
    static constexpr qsizetype kLinearLimit = 8;

    void insert(const K& key, V value)
    {
        const qsizetype at = indexOf(key);
        if (at >= 0) {
            m_entries[at].second = std::move(value);
            return;
        }
        append(key, std::move(value));
    }

    // The value under key, or nullptr.
    const V* find(const K& key) const
    {
        const qsizetype at = indexOf(key);
        return at < 0 ? nullptr : &m_entries[at].second;
    }
    V* find(const K& key)
    {
        const qsizetype at = indexOf(key);
        return at < 0 ? nullptr : &m_entries[at].second;
    }
    bool contains(const K& key) const { return indexOf(key) >= 0; }
    // The value under key, or a default-constructed value.
    V value(const K& key, const V& fallback = V()) const
    {
        const V* v = find(key);
        return v ? *v : fallback;
    }
    // The value under key, added at the end when the key is new.
    V& operator[](const K& key)
    {
        const qsizetype at = indexOf(key);
        if (at >= 0) return m_entries[at].second;
        append(key, V());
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
        if (n > kLinearLimit) m_index.reserve(n);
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
    // The index holds every entry exactly when there are more than kLinearLimit of them.
    bool indexed() const { return m_entries.size() > kLinearLimit; }

    qsizetype indexOf(const K& key) const
    {
        if (indexed()) {
            const auto it = m_index.constFind(key);
            return it == m_index.constEnd() ? -1 : *it;
        }
        const value_type* e = m_entries.constData();
        for (qsizetype i = 0, n = m_entries.size(); i < n; ++i)
            if (e[i].first == key) return i;
        return -1;
    }

    void append(const K& key, V value)
    {
        m_entries.emplaceBack(key, std::move(value));
        if (m_entries.size() == kLinearLimit + 1) {
            m_index.reserve(m_entries.size());
            for (qsizetype i = 0; i < m_entries.size(); ++i) m_index.insert(m_entries.at(i).first, i);
        } else if (indexed()) {
            m_index.insert(key, m_entries.size() - 1);
        }
    }

    QList<value_type> m_entries;
    QHash<K, qsizetype> m_index;
};
