#pragma once

#include <QString>

// The code that opens the kiosk's settings from its home page. It is a device preference so a
// store can change it; the build's default (the KORVESSA_ACCESS_CODE build setting) stands until then.
namespace kioskaccess {

inline const QString kPreferenceKey = QStringLiteral("kioskAccessCode");
// The build's default code.
QString defaultCode();

// The stored code, or the default when none (or an empty one) is stored.
QString accessCode();
// Whether `typed` is exactly the access code. The comparison takes the same time wherever the
// texts differ, so the code cannot be guessed digit by digit.
bool matches(const QString& typed);
// The comparison itself, for any two texts.
bool equalInConstantTime(const QString& a, const QString& b);

}  // namespace kioskaccess
