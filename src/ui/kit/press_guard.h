#pragma once

// A press that creates a record (a close-out, a payout, a batch close) holds its action until
// the answer is in: a second press meanwhile does nothing. The hold goes on every way out of the
// action (an answer, a refusal, a throw, the page going), and may outlive the page safely.

#include <memory>
#include <optional>

class PressGuard {
public:
    class Hold {
    public:
        explicit Hold(std::shared_ptr<bool> held) : m_held(std::move(held)) { *m_held = true; }
        Hold(Hold&& other) noexcept = default;
        Hold& operator=(Hold&& other) noexcept = default;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold()
        {
            if (m_held) *m_held = false;
        }

    private:
        std::shared_ptr<bool> m_held;
    };

    // The press, or none while an earlier one is still out.
    std::optional<Hold> take()
    {
        if (*m_held) return std::nullopt;
        return std::optional<Hold>(std::in_place, m_held);
    }
    bool held() const { return *m_held; }

private:
    std::shared_ptr<bool> m_held = std::make_shared<bool>(false);
};
