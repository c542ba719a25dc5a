#pragma once

#include <QString>
#include <QtGlobal>

class UuidUtils {
public:
    // A 16-hex-digit reference number from the current microsecond and the terminal name (the
    // preference "terminalName"). Two references on one terminal never share a microsecond: a
    // repeat takes the next one.
    static QString genUuid(const QString& terminalName);
    // The reference number of one microsecond stamp and terminal name.
    static QString uuidFor(qint64 microsecondsSinceEpoch, const QString& terminalName);
};
