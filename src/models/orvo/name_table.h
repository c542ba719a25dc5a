#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <type_traits>

#include <QList>
#include <QString>

#include "models/general/menu/menu_item_links.h"
#include "models/general/menu/name_rows.h"
#include "models/optional_text.h"
#include "utils/ordered_map.h"

// Where each kind of name row keeps the text the tables give.
constexpr auto nameTextOf(const MenuItemName&)
{
    return &MenuItemName::localName;
}
constexpr auto nameTextOf(const ModifierGroupName&)
{
    return &ModifierGroupName::localName;
}
constexpr auto nameTextOf(const ModifierItemName&)
{
    return &ModifierItemName::localName;
}
constexpr auto nameTextOf(const VariantItemName&)
{
    return &VariantItemName::fullName;
}

// Record identifier → the record's name rows. Each entry holds the record's own row list, shared
// with it: a 20,000-item store's tables cost no block per record. A record's name in a language
// is its last row of that language; two records of one identifier read as one record with the
// first's rows, then the later's (the later's language wins, the first's others stay).
template <class Row>
class NameTable {
public:
    struct Entry {
        int id = 0;
        int order = 0;  // when it was added: records of one identifier merge in that order
        QList<Row> rows;
    };
    // One name of a table made by hand: record, language, text.
    struct Name {
        int id;
        int languageId;
        QString text;
    };

    // Records in any order, each with its own rows.
    class Builder {
    public:
        void reserve(qsizetype records) { m_entries.reserve(records); }
        void add(int id, const QList<Row>& rows) { m_entries.push_back({id, int(m_entries.size()), rows}); }
        NameTable finish() &&
        {
            const auto before = [](const Entry& a, const Entry& b) {
                return a.id != b.id ? a.id < b.id : a.order < b.order;
            };
            // A store's records come in identifier order as a rule: checked, not sorted again.
            if (!std::is_sorted(m_entries.cbegin(), m_entries.cend(), before))
                std::sort(m_entries.begin(), m_entries.end(), before);
            qsizetype kept = 0;
            for (qsizetype i = 0; i < m_entries.size(); ++i) {
                if (kept > 0 && m_entries[kept - 1].id == m_entries[i].id) {
                    m_entries[kept - 1].rows.append(m_entries[i].rows);
                    continue;
                }
                if (kept != i) m_entries[kept] = std::move(m_entries[i]);
                ++kept;
            }
            m_entries.resize(kept);
            NameTable table;
            table.m_entries = std::move(m_entries);
            return table;
        }

    private:
        QList<Entry> m_entries;
    };

    NameTable() = default;
    NameTable(std::initializer_list<Name> names)
    {
        for (const auto& n : names) add(n.id, n.languageId, n.text);
    }

    // Adds one name, after the record's others.
    void add(int id, int languageId, const QString& text)
    {
        Row row;
        row.languageID = languageId;
        row.*nameTextOf(row) = text;
        const auto at = lowerBound(id);
        const qsizetype i = at - m_entries.cbegin();
        if (at != m_entries.cend() && at->id == id)
            m_entries[i].rows.push_back(std::move(row));
        else
            m_entries.insert(i, Entry{id, 0, {std::move(row)}});
    }

    // The record's rows; nullptr for an identifier the table does not hold.
    const QList<Row>* find(int id) const
    {
        const auto at = lowerBound(id);
        return at != m_entries.cend() && at->id == id ? &at->rows : nullptr;
    }
    bool contains(int id) const { return find(id) != nullptr; }

    // The name in a language: that of the last row of the language.
    static std::optional<QString> nameIn(const QList<Row>& rows, int languageId)
    {
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            if (it->languageID == languageId) return textOf(*it);
        return std::nullopt;
    }

    // A record's names by language, languages in the order first given; empty for an identifier
    // the table does not hold.
    OrderedMap<int, QString> byLanguage(int id) const
    {
        OrderedMap<int, QString> out;
        if (const auto* rows = find(id))
            for (const auto& row : *rows) out.insert(row.languageID, textOf(row));
        return out;
    }

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // By identifier.
    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }

private:
    static QString textOf(const Row& row)
    {
        const auto& text = row.*nameTextOf(row);
        if constexpr (std::is_same_v<std::decay_t<decltype(text)>, QString>)
            return text;
        else
            return text.value_or(QString());
    }

    auto lowerBound(int id) const
    {
        return std::lower_bound(m_entries.cbegin(), m_entries.cend(), id,
                                [](const Entry& e, int key) { return e.id < key; });
    }

    // By identifier, one entry per identifier.
    QList<Entry> m_entries;
};

using ItemNameTable = NameTable<MenuItemName>;
using VariantNameTable = NameTable<VariantItemName>;
using GroupNameTable = NameTable<ModifierGroupName>;
using OptionNameTable = NameTable<ModifierItemName>;
