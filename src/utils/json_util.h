#pragma once

#include <QString>
#include <QVariantMap>

class JsonUtil {
public:
    // The JSON object of the text as a map; throws std::invalid_argument when the text is not
    // JSON or not an object.
    static QVariantMap convertBodyToJsonMap(const QString& text);
};
