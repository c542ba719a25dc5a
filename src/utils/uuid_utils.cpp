/*
 * Hashes a microsecond stamp and a terminal name into a version-5 UUID and keeps its first 16 hex
 * digits. genUuid() picks a stamp above the last one used in this process; uuidFor() depends on
 * its arguments alone.
 */
#include "utils/uuid_utils.h"

#include <atomic>

#include <QUuid>

#include "utils/date_time.h"

QString UuidUtils::uuidFor(qint64 us, const QString& terminalName)
{
    static const QUuid kDnsNamespace(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
    const QString name = QString::number(us) + terminalName;
    const QUuid uuid = QUuid::createUuidV5(kDnsNamespace, name.toUtf8());
    return uuid.toString(QUuid::WithoutBraces).remove(QLatin1Char('-')).left(16);
}

QString UuidUtils::genUuid(const QString& terminalName)
{
    static std::atomic<qint64> last{std::numeric_limits<qint64>::min()};
    const qint64 now = Clock::current().now().microsecondsSinceEpoch();
    qint64 previous = last.load();
    qint64 stamp = 0;
    do {
        stamp = now > previous ? now : previous + 1;
    } while (!last.compare_exchange_weak(previous, stamp));
    return uuidFor(stamp, terminalName);
}
