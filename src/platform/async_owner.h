#pragma once

#include <QObject>
#include <QPointer>

// The owner of the work running now on this thread. Requests started while an owner is current
// are tied to it: when it goes, they end as cancelled. runFor makes its owner current while its
// work starts, and the HTTP client keeps a request's owner current while it resumes its caller,
// so every request of one piece of work belongs to the same owner.
class AsyncOwner {
public:
    struct Tie {
        bool active = false;      // the work was started for an owner
        QPointer<QObject> owner;  // null once that owner went
        bool gone() const { return active && !owner; }
    };

    static Tie current();

    // Makes a tie current until the scope ends; scopes nest.
    class Scope {
    public:
        explicit Scope(Tie tie);
        explicit Scope(QObject* owner) : Scope(Tie{owner != nullptr, owner}) {}
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Tie m_previous;
    };
};
