/*
 * Resolves the kiosk's access code from the stored preference, with the build's default as
 * fallback, and checks typed text against it.
 */
#include "services/kiosk/kiosk_access_code.h"

#include <QByteArray>

#include "build_settings.h"
#include "local_storage/sp_util.h"

namespace kioskaccess {

QString accessCode()
{
    const QString stored = SpUtil::getString(kPreferenceKey);
    return stored.isEmpty() ? defaultCode() : stored;
}

QString defaultCode()
{
    return QString::fromLatin1(buildAccessCode());
}

bool equalInConstantTime(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // Every byte of the longer text is looked at; a length difference counts as a difference.
    const qsizetype n = std::max(x.size(), y.size());
    // Starting from the length matters because the shorter text is padded with zero bytes below,
    // and a real trailing zero byte would otherwise compare as equal.
    unsigned diff = x.size() == y.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char cx = i < x.size() ? static_cast<unsigned char>(x[i]) : 0;
        const unsigned char cy = i < y.size() ? static_cast<unsigned char>(y[i]) : 0;
        // Differences are only ever added, so a later matching byte cannot clear an earlier
        // mismatch.
        diff |= static_cast<unsigned>(cx ^ cy);
    }
    return diff == 0;
}

bool matches(const QString& typed)
{
    return equalInConstantTime(typed, accessCode());
}

}  // namespace kioskaccess
