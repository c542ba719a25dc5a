#include "services/orvo/log_service.h"

#include <QDebug>

namespace {
LogService::Sink& sink()
{
    static LogService::Sink s;
    return s;
}

void emitLine(const QString& level, const QString& message)
{
    if (auto& s = sink()) {
        try {
            s(level, message);
        } catch (...) {
            // logging never fails its caller
        }
        return;
    }
    qInfo().noquote() << level << message;
}
}  // namespace

void LogService::info(const QString& message) { emitLine(QStringLiteral("info"), message); }

void LogService::error(const QString& message) { emitLine(QStringLiteral("error"), message); }

void LogService::setSink(Sink sink) { ::sink() = std::move(sink); }
