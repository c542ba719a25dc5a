#pragma once
// What the benchmark programs share: a task run to its end on this thread, and the preference
// store opened in a folder of the benchmark's own.

#include <functional>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTimer>

#include <qcorotask.h>

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "utils/log_service.h"

namespace benchsupport {

inline void runToEnd(QCoro::Task<> task)
{
    bool done = false;
    auto wrap = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        done = true;
    };
    auto t = wrap();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Opens the preference store at `path` (a file in a temporary folder) and waits until it is read.
inline void openPreferences(const QString& path)
{
    SpUtil::setStorePath(path);
    runToEnd([]() -> QCoro::Task<> { co_await SpUtil::getInstance(); }());
}

// A quiet log and a preference store at `path` signed in to branch "br" of company "co", the
// branch the generated configurations are made for.
inline void openBranchStore(const QString& path)
{
    LogService::setSink([](const QString&, const QString&) {});
    openPreferences(path);
    Branch branch;
    branch.id = QStringLiteral("br");
    branch.companyID = QStringLiteral("co");
    LocalStorage::setBranch(branch);
    LocalStorage::setBranchId(QStringLiteral("br"));
}

// Calls `then` once, when a widget with this object name has been painted.
class PaintWatch : public QObject {
public:
    PaintWatch(QString name, std::function<void()> then) : m_name(std::move(name)), m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override
    {
        if (qApp) qApp->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_then && event->type() == QEvent::Paint && watched->objectName() == m_name) {
            auto then = std::move(m_then);
            m_then = nullptr;
            // After the paint has reached the backing store.
            QTimer::singleShot(0, qApp, then);
        }
        return false;
    }

private:
    QString m_name;
    std::function<void()> m_then;
};

}  // namespace benchsupport
