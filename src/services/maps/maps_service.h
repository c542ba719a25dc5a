#pragma once

// The maps web services the customer screens use (address suggestions, geocoding, directions)
// and the addresses of the public maps site they show. Requests go straight to the maps host
// (a build setting; tests point it at a local fake) with the cloud's bounded time-outs and no
// failure alerts. Keys travel only in the request: nothing here logs an address with its query.

#include <optional>
#include <utility>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/record.h"

namespace maps {

// The key of the address suggestions: the program's own, read on every call from a file only
// the program's user may read (KORVESSA_MAPS_KEY_FILE, else "maps_key" in the program's
// configuration folder; the key alone on its first line). Empty when there is none or the file
// may be read by others.
QString autocompleteKey();
QString autocompleteKeyPath();
inline constexpr char kKeyFileEnvironment[] = "KORVESSA_MAPS_KEY_FILE";
inline constexpr char kKeyFileName[] = "maps_key";

// The store's key for geocoding and directions (`googleMapKey` of the applied configuration);
// empty without one.
QString storeKey();

// `predictions` of the place-autocomplete answer on status 200; none for any other outcome (one
// console line says why). No key: none, and no request.
QCoro::Task<std::optional<QList<Json>>> fetchSuggestions(QString input);

// The geocoding answer's `results` list; throws on a failed request, another status or an answer
// without the list.
QCoro::Task<QList<Json>> geocode(QString addressText, QString key);
// The first result's location; none for an empty list; throws when it has no real lat and lng.
std::optional<std::pair<double, double>> firstLocation(const QList<Json>& results);

// The address text of the order-side geocoding: street, city, state and zip each trimmed,
// joined with single spaces, each space then made "+".
QString orderAddressQuery(const QString& street, const QString& city, const QString& state, const QString& zip);
// The address text of a stored address: the parts that are there, with a space after each but
// the last, each space then made "+".
QString storedAddressQuery(const std::optional<QString>& street, const std::optional<QString>& city,
                           const std::optional<QString>& state, const std::optional<QString>& postalCode);

struct RouteSummary {
    std::optional<QString> distance;
    std::optional<QString> duration;
    bool operator==(const RouteSummary&) const = default;
};
// The directions from origin to destination for a travel mode ("driving", "bicycling",
// "walking"): distance and duration texts of the first leg when the answer's status is "OK";
// nothing of either otherwise. Throws on a failed request.
QCoro::Task<RouteSummary> fetchRoute(double originLat, double originLng, double lat, double lng, QString mode,
                                     QString key);
// The first leg's texts of a directions answer.
RouteSummary routeSummaryOf(const Json& answer);

// A real in its shortest form, a whole number with ".0" (40.0, -74.006).
QString coordinate(double value);

// The public maps site: the route from the store to a point, or the store's own place.
QString routeUrl(double storeLat, double storeLng, double lat, double lng, const QString& mode);
// `name` percent-encoded as one query value ("&" and "#" included).
QString placeSearchUrl(const QString& name);

}  // namespace maps
