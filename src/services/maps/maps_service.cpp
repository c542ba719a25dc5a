/*
 * Talks to the maps web services and builds links to the public maps site. The three requests
 * follow one path: make a client, await the response, decode the JSON and pick out the needed part
 * after checking its shape. Suggestions turn failures into an empty optional, while geocoding and
 * directions let exceptions reach the caller. Address suggestions use a key read from a file; the
 * other requests take the key as a parameter.
 */
#include "services/maps/maps_service.h"

#include <nlohmann/json.hpp>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include "models/orvo/data/data.h"
#include "services/cloud/cloud_client.h"
#include "services/http/client/http_client.h"
#include "services/orvo/store_snapshot_provider.h"

namespace maps {
namespace {

// Caps how much of the key file is read, whatever its size; the key has to fit within these bytes.
constexpr qint64 kMaxKeyFileBytes = 4096;

std::shared_ptr<HttpClient> mapsClient()
{
    // No interceptor: a maps failure raises no alert and reaches no server log.
    return cloud::makeClient(cloud::ClientProfile{cloud::Host::Maps, {}, 200, 299, false, false});
}

// Throws when the body is not valid JSON. fetchSuggestions catches that itself; from geocode and
// fetchRoute it goes on to the caller.
Json decodedBody(const HttpResponse& response)
{
    return Json::parse(response.body.constData(), response.body.constData() + response.body.size());
}

QString siteUrl()
{
    return cloud::baseUrl(cloud::Host::MapsSite);
}

}  // namespace

QString autocompleteKeyPath()
{
    // A variable that is set but empty still wins: the path is then empty and no key is found,
    // with no fall back to the configuration folder.
    if (qEnvironmentVariableIsSet(kKeyFileEnvironment)) return qEnvironmentVariable(kKeyFileEnvironment);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(kKeyFileName));
}

QString autocompleteKey()
{
    const QString path = autocompleteKeyPath();
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.exists()) return {};
#ifdef Q_OS_UNIX
    // One of these bits is enough to refuse the file: mode 0600 is accepted, 0640 is not. Execute
    // bits are not looked at.
    constexpr auto kOthers =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (file.permissions() & kOthers) {
        qWarning().noquote() << "Maps key file may be read by other users: not used";
        return {};
    }
#endif
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(kMaxKeyFileBytes);
    // Only the first line counts, and trimming also removes the carriage return of a file with
    // Windows line ends.
    return QString::fromUtf8(bytes).section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString storeKey()
{
    const auto data = currentStoreData();
    return data && data->googleMapKey ? *data->googleMapKey : QString();
}

QCoro::Task<std::optional<QList<Json>>> fetchSuggestions(QString input)
{
    // Read anew for each request, so a key file added or changed while the program runs takes
    // effect on the next call.
    const QString key = autocompleteKey();
    if (key.isEmpty()) co_return std::nullopt;
    auto client = mapsClient();
    // Anything but 200 is a failure to the client; the console line tells a 2xx from the rest.
    auto options = client->options();
    // Widens the accepted range to 100 to 599 so that a status such as 403 comes back as a
    // response and reaches the check for 200 below.
    options.maxStatus = 599;
    options.minStatus = 100;
    client->setOptions(options);
    try {
        auto sending = client->send(HttpRequest::get(QStringLiteral("/maps/api/place/autocomplete/json"),
                                                     {{"input", input}, {"key", key}, {"components", "country:us"}}));
        const HttpResponse r = co_await sending;
        if (r.status != 200) {
            qDebug().noquote() << QStringLiteral("Error: ") + QString::number(r.status);
            co_return std::nullopt;
        }
        const Json answer = decodedBody(r);
        // The throw lands in the handler below, so a malformed answer ends like a failed request.
        // An empty list of predictions is a success and returns an empty list, which callers can
        // tell from nullopt.
        if (!answer.is_object() || !answer.contains("predictions") || !answer["predictions"].is_array())
            throw std::runtime_error("an answer without predictions");
        QList<Json> out;
        // Entries that are not objects are skipped, so callers may look up fields in each one
        // returned.
        for (const Json& p : answer["predictions"])
            if (p.is_object()) out.append(p);
        co_return out;
    } catch (const HttpError& e) {
        qDebug().noquote() << QStringLiteral("Error fetching suggestions: ") + e.message();
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error fetching suggestions: ") + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

// The texts are taken by value, so the coroutine holds its own copies while it is suspended,
// whatever the caller does with the originals.
QCoro::Task<QList<Json>> geocode(QString addressText, QString key)
{
    auto client = mapsClient();
    auto sending = client->send(
        HttpRequest::get(QStringLiteral("/maps/api/geocode/json"), {{"address", addressText}, {"key", key}}));
    const HttpResponse r = co_await sending;
    const Json answer = decodedBody(r);
    // An empty results list passes this check; firstLocation later reports it as no location
    // rather than as an error.
    if (!answer.is_object() || !answer.contains("results") || !answer["results"].is_array())
        throw std::runtime_error("a geocoding answer without results");
    QList<Json> out;
    for (const Json& item : answer["results"]) out.append(item);
    co_return out;
}

std::optional<std::pair<double, double>> firstLocation(const QList<Json>& results)
{
    // No result is an ordinary outcome and gives nullopt; a result of the wrong shape throws. Each
    // contains() has to come before its lookup, because operator[] on a const Json must not be
    // given a missing key.
    if (results.isEmpty()) return std::nullopt;
    const Json& first = results.front();
    if (!first.is_object() || !first.contains("geometry") || !first["geometry"].is_object())
        throw std::runtime_error("a result without geometry");
    const Json& geometry = first["geometry"];
    if (!geometry.contains("location") || !geometry["location"].is_object())
        throw std::runtime_error("a result without location");
    const Json& location = geometry["location"];
    if (!location.contains("lat") || !location.contains("lng") || !location["lat"].is_number() ||
        !location["lng"].is_number())
        throw std::runtime_error("a location without real coordinates");
    return std::pair{location["lat"].get<double>(), location["lng"].get<double>()};
}

QString orderAddressQuery(const QString& street, const QString& city, const QString& state, const QString& zip)
{
    // Empty parts keep their place: "1 Main St", "", "NY" and "10001" give "1+Main+St++NY+10001".
    const QString joined =
        QStringList{street.trimmed(), city.trimmed(), state.trimmed(), zip.trimmed()}.join(QLatin1Char(' '));
    return QString(joined).replace(QLatin1Char(' '), QLatin1Char('+'));
}

QString storedAddressQuery(const std::optional<QString>& street, const std::optional<QString>& city,
                           const std::optional<QString>& state, const std::optional<QString>& postalCode)
{
    QStringList parts;
    // Absent and empty parts are dropped before joining, so they leave no double "+". Unlike the
    // order-side text, the parts are not trimmed.
    for (const auto* part : {&street, &city, &state, &postalCode})
        if (*part && !(*part)->isEmpty()) parts.append(**part);
    return parts.join(QLatin1Char(' ')).replace(QLatin1Char(' '), QLatin1Char('+'));
}

RouteSummary routeSummaryOf(const Json& answer)
{
    RouteSummary out;
    // The object test has to come first, since value() throws on other kinds of JSON. A missing
    // status becomes null, which differs from "OK", and both texts stay empty.
    if (!answer.is_object() || answer.value("status", Json()) != "OK") return out;
    const auto routes = answer.find("routes");
    if (routes == answer.end() || !routes->is_array() || routes->empty()) return out;
    const Json& route = routes->front();
    if (!route.is_object() || !route.contains("legs") || !route["legs"].is_array() || route["legs"].empty()) return out;
    const Json& leg = route["legs"].front();
    // Each text is read independently: a leg without a usable "distance" still yields its
    // "duration".
    auto textOf = [&](const char* part) -> std::optional<QString> {
        if (!leg.is_object() || !leg.contains(part) || !leg[part].is_object()) return std::nullopt;
        const Json& value = leg[part];
        if (!value.contains("text") || !value["text"].is_string()) return std::nullopt;
        return QString::fromStdString(value["text"].get<std::string>());
    };
    out.distance = textOf("distance");
    out.duration = textOf("duration");
    return out;
}

QCoro::Task<RouteSummary> fetchRoute(double originLat, double originLng, double lat, double lng, QString mode,
                                     QString key)
{
    auto client = mapsClient();
    // Origin and destination are sent as latitude, then longitude, for example "40.0,-74.006";
    // swapping them would name another place.
    auto sending = client->send(HttpRequest::get(QStringLiteral("/maps/api/directions/json"),
                                                 {{"origin", coordinate(originLat) + u',' + coordinate(originLng)},
                                                  {"destination", coordinate(lat) + u',' + coordinate(lng)},
                                                  {"departure_time", "now"},
                                                  {"mode", mode},
                                                  {"key", key}}));
    const HttpResponse r = co_await sending;
    co_return routeSummaryOf(decodedBody(r));
}

QString coordinate(double value)
{
    return http::formatReal(value);
}

QString routeUrl(double storeLat, double storeLng, double lat, double lng, const QString& mode)
{
    // The mode is percent-encoded so that it stays one query value. The encoded bytes are plain
    // ASCII, so fromLatin1 loses nothing.
    return siteUrl() + QStringLiteral("/maps/dir/?api=1&origin=") + coordinate(storeLat) + u',' + coordinate(storeLng) +
           QStringLiteral("&destination=") + coordinate(lat) + u',' + coordinate(lng) + QStringLiteral("&travelmode=") +
           QString::fromLatin1(QUrl::toPercentEncoding(mode));
}

QString placeSearchUrl(const QString& name)
{
    return siteUrl() + QStringLiteral("/maps/search/?api=1&query=") +
           QString::fromLatin1(QUrl::toPercentEncoding(name));
}

}  // namespace maps
