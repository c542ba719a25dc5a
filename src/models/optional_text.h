/*
 * Presence lives inside the text itself: a size of 0 or more in the QString's data pointer means a
 * value, a negative one means none. Constructors begin with a plain null text and either fill it
 * or mark it absent. Assignments go through emplace and reset, so a change of state after
 * construction is handled in those two places. The dereferencing operators do not check the state,
 * so callers ask has_value first or use value(), which throws.
 */
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include <QString>

// An optional text in a QString's own 24 bytes (std::optional<QString> takes 32): a store's
// configuration holds hundreds of thousands of them. Absent is a null text whose size is -1,
// which no text has; it never reaches QString's own operations. Used as std::optional<QString>
// is, and converts to and from it.
class OptionalText {
public:
    OptionalText() noexcept { markAbsent(); }
    OptionalText(std::nullopt_t) noexcept { markAbsent(); }
    OptionalText(const QString& text) : m_text(text) {}
    OptionalText(QString&& text) noexcept : m_text(std::move(text)) {}
    OptionalText(const std::optional<QString>& other)
    {
        if (other)
            m_text = *other;
        else
            markAbsent();
    }
    OptionalText(std::optional<QString>&& other) noexcept
    {
        if (other)
            m_text = std::move(*other);
        else
            markAbsent();
    }
    OptionalText(const OptionalText& other)
    {
        // The state is tested before the text is touched, so a QString copy is made only from a
        // present source. m_text is already a null text here, which is why the other branch needs
        // nothing but the mark.
        if (other)
            m_text = other.m_text;
        else
            markAbsent();
    }
    // Like std::optional: the source keeps its state (a moved-from text when it had one).
    OptionalText(OptionalText&& other) noexcept
    {
        if (other)
            m_text = std::move(other.m_text);
        else
            markAbsent();
    }
    ~OptionalText() = default;  // absent holds no block: QString's destructor does nothing

    OptionalText& operator=(std::nullopt_t) noexcept
    {
        reset();
        return *this;
    }
    OptionalText& operator=(const OptionalText& other)
    {
        // Self-assignment returns early; the move form below needs this as well, since it would
        // otherwise move the text out of the object it is assigning to.
        if (this == &other) return *this;
        if (other)
            emplace(other.m_text);
        else
            reset();
        return *this;
    }
    OptionalText& operator=(OptionalText&& other) noexcept
    {
        if (this == &other) return *this;
        if (other)
            emplace(std::move(other.m_text));
        else
            reset();
        return *this;
    }
    OptionalText& operator=(const QString& text)
    {
        emplace(text);
        return *this;
    }
    OptionalText& operator=(QString&& text) noexcept
    {
        emplace(std::move(text));
        return *this;
    }
    OptionalText& operator=(const std::optional<QString>& other)
    {
        if (other)
            emplace(*other);
        else
            reset();
        return *this;
    }
    template <class S>
    requires(std::is_constructible_v<QString, S&&> && !std::is_same_v<std::remove_cvref_t<S>, QString> &&
             !std::is_same_v<std::remove_cvref_t<S>, OptionalText> &&
             !std::is_same_v<std::remove_cvref_t<S>, std::optional<QString>> &&
             !std::is_same_v<std::remove_cvref_t<S>, std::nullopt_t>) OptionalText&
    operator=(S&& text)
    {
        // The excluded types have overloads of their own. Without the exclusions a non-const
        // QString would match this template better than const QString& does.
        emplace(QString(std::forward<S>(text)));
        return *this;
    }

    // An empty or null QString has size 0 and so counts as present: assigning QString() gives a
    // value, assigning std::nullopt gives none.
    bool has_value() const noexcept { return m_text.data_ptr().size >= 0; }
    explicit operator bool() const noexcept { return has_value(); }

    const QString& operator*() const& noexcept { return m_text; }
    QString& operator*() & noexcept { return m_text; }
    QString&& operator*() && noexcept { return std::move(m_text); }
    const QString* operator->() const noexcept { return &m_text; }
    QString* operator->() noexcept { return &m_text; }
    const QString& value() const&
    {
        if (!has_value()) throw std::bad_optional_access();
        return m_text;
    }
    QString& value() &
    {
        if (!has_value()) throw std::bad_optional_access();
        return m_text;
    }
    template <class U>
    QString value_or(U&& fallback) const&
    {
        return has_value() ? m_text : QString(std::forward<U>(fallback));
    }

    void reset() noexcept
    {
        // The temporary takes over the old block and releases it at the end of the statement.
        // Marking m_text absent while it still held a block would leave that block owned by an
        // absent value.
        QString().swap(m_text);
        markAbsent();
    }
    template <class... A>
    QString& emplace(A&&... args)
    {
        // Built before m_text changes, so an argument may refer to the text held here, and a
        // construction that throws leaves the old value in place. After the swap the old text sits
        // in this local and goes with it.
        QString made(std::forward<A>(args)...);
        if (!has_value()) m_text.data_ptr().size = 0;  // a plain null text again before the swap
        m_text.swap(made);
        return m_text;
    }
    // The size is exchanged together with the pointers, so absence moves across with no extra
    // step.
    void swap(OptionalText& other) noexcept { m_text.swap(other.m_text); }

    operator std::optional<QString>() const { return has_value() ? std::optional<QString>(m_text) : std::nullopt; }

    friend bool operator==(const OptionalText& a, const OptionalText& b)
    {
        if (a.has_value() != b.has_value()) return false;
        // Two absent values are equal, while absent and empty differ, as the line above has
        // already told them apart.
        return !a.has_value() || a.m_text == b.m_text;
    }
    friend bool operator==(const OptionalText& a, std::nullopt_t) noexcept { return !a.has_value(); }
    friend bool operator==(const OptionalText& a, const std::optional<QString>& b)
    {
        if (a.has_value() != b.has_value()) return false;
        return !a.has_value() || a.m_text == *b;
    }
    template <class S>
    requires(!std::is_same_v<std::remove_cvref_t<S>, OptionalText> &&
             !std::is_same_v<std::remove_cvref_t<S>, std::optional<QString>> &&
             !std::is_same_v<std::remove_cvref_t<S>, std::nullopt_t> &&
             requires(const QString& q, const S& s) { q == s; }) friend bool
    operator==(const OptionalText& a, const S& b)
    {
        return a.has_value() && a.m_text == b;
    }

private:
    void markAbsent() noexcept { m_text.data_ptr().size = -1; }

    QString m_text;
};

static_assert(sizeof(OptionalText) == sizeof(QString));
