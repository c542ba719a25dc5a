/*
 * Turns JSON text into a map in two checks with separate messages: a parse error carries the
 * parser's own text, while "[1]" parses but fails as a non-object.
 */
#include "utils/json_util.h"

#include <stdexcept>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

QVariantMap JsonUtil::convertBodyToJsonMap(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::invalid_argument("body is not JSON: " + error.errorString().toStdString());
    if (!doc.isObject()) throw std::invalid_argument("body is not a JSON object");
    return doc.object().toVariantMap();
}
