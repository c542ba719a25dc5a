#pragma once

#include <memory>

// Fields a record seldom has, kept out of line: a record without any of them holds one null
// pointer in their place (a store's configuration holds tens of thousands of items and rows).
// Reads give the part's default values until the first write makes the part. Copies copy it;
// equality compares values, so a made part of default values equals none.
template <class P>
class RecordPart {
public:
    using Part = P;

    RecordPart() = default;
    RecordPart(const RecordPart& other) : m_part(other.m_part ? std::make_unique<P>(*other.m_part) : nullptr) {}
    RecordPart(RecordPart&&) noexcept = default;
    RecordPart& operator=(const RecordPart& other)
    {
        if (this != &other) m_part = other.m_part ? std::make_unique<P>(*other.m_part) : nullptr;
        return *this;
    }
    RecordPart& operator=(RecordPart&&) noexcept = default;
    ~RecordPart() = default;

    const P& operator*() const { return m_part ? *m_part : defaults(); }
    const P* operator->() const { return &**this; }
    // The part to change, made first when the record had none.
    P& edit()
    {
        if (!m_part) m_part = std::make_unique<P>();
        return *m_part;
    }
    bool made() const { return m_part != nullptr; }

    bool operator==(const RecordPart& other) const { return **this == *other; }

    static const P& defaults()
    {
        static const P values{};
        return values;
    }

private:
    std::unique_ptr<P> m_part;
};
