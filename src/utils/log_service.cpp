#include "utils/log_service.h"

#include <QDebug>

#include "utils/bounded_text.h"
#include "utils/log_redaction.h"

namespace {

LogService::Sink& sink()
{
    static LogService::Sink s;
    return s;
}

bool& insideSink()
{
    static bool inside = false;
    return inside;
}

void emitLine(const QString& level, const QString& message)
{
    // Cut before masking: masking a 50 MB line would take seconds, and the cut leaves no partial
    // card number behind.
    const QString line = redactLogText(boundedText(message, kMaxLogLineChars));
    auto& s = sink();
    if (!s || insideSink()) {
        qInfo().noquote() << level << line;
        return;
    }
    insideSink() = true;
    try {
        s(level, line);
    } catch (...) {
        // logging never fails its caller
    }
    insideSink() = false;
}

}  // namespace

void LogService::info(const QString& message) { emitLine(QStringLiteral("info"), message); }

void LogService::error(const QString& message) { emitLine(QStringLiteral("error"), message); }

void LogService::setSink(Sink sink) { ::sink() = std::move(sink); }
