#pragma once

// What an action holds on the order server (an order's lock, the held order) is given back on
// every way out of it. The action awaits release() on its way out; a throw, a time-out or the
// page going leave it to the destructor, which starts the release on its own. The release
// touches no page, so it may outlive the one that started the action.

#include <functional>

#include <QString>

#include <qcorotask.h>

class ReleaseGuard {
public:
    ReleaseGuard(std::function<QCoro::Task<bool>()> release, QString what);
    ~ReleaseGuard();
    ReleaseGuard(const ReleaseGuard&) = delete;
    ReleaseGuard& operator=(const ReleaseGuard&) = delete;

    // Gives it back now; a failure is logged, never thrown. Once only.
    QCoro::Task<> release();
    // Kept on purpose (another page takes the held order over): nothing is given back.
    void keep() { m_release = nullptr; }
    bool armed() const { return bool(m_release); }

private:
    std::function<QCoro::Task<bool>()> m_release;
    QString m_what;
};
