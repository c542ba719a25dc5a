#pragma once

// Two holders used by the catalogue records for nested records.

#include <memory>
#include <utility>

// A nested immutable value record kept on the heap, so that records may nest each other
// (a promotion's links hold promotions). Copies share the value; equality compares values.
template <class T>
class ValueBox {
public:
    ValueBox() = default;
    ValueBox(T value) : m_value(std::make_shared<const T>(std::move(value))) {}  // NOLINT: implicit on purpose
    ValueBox(std::nullptr_t) {}                                                  // NOLINT

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return m_value.get(); }
    const T* get() const { return m_value.get(); }
    void reset() { m_value.reset(); }

    bool operator==(const ValueBox& o) const
    {
        if (m_value == o.m_value) return true;
        if (!m_value || !o.m_value) return false;
        return *m_value == *o.m_value;
    }

private:
    std::shared_ptr<const T> m_value;
};

// A reference to a shared record that is either owned (read nested from JSON) or linked to a
// record owned elsewhere (filled in by the configuration loader). Linked references are weak:
// combo choices may point back at the item that holds them, and a strong pointer would keep a
// replaced configuration alive through that cycle.
template <class T>
class LinkedRef {
public:
    LinkedRef() = default;
    LinkedRef(std::shared_ptr<T> owned) : m_owned(std::move(owned)) {}  // NOLINT: implicit on purpose
    LinkedRef(std::nullptr_t) {}                                        // NOLINT

    // Points at a record owned elsewhere, without keeping it alive.
    void link(const std::shared_ptr<T>& target)
    {
        m_owned.reset();
        m_linked = target;
    }
    void reset()
    {
        m_owned.reset();
        m_linked.reset();
    }
    bool isLinked() const { return !m_owned && !m_linked.expired(); }

    std::shared_ptr<T> get() const { return m_owned ? m_owned : m_linked.lock(); }
    explicit operator bool() const { return m_owned || !m_linked.expired(); }
    bool has_value() const { return static_cast<bool>(*this); }
    T* operator->() const { return m_owned ? m_owned.get() : m_linked.lock().get(); }
    T& operator*() const { return *operator->(); }

    bool operator==(const LinkedRef& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    std::shared_ptr<T> m_owned;
    std::weak_ptr<T> m_linked;
};
