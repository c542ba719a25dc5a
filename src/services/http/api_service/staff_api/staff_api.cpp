/*
 * Sends the time clock's requests to the order server and turns the answers into records, lists or
 * flags. Most methods catch whatever goes wrong and give an empty value, so their callers cannot
 * tell a failure from an empty answer. getShift is the exception: it sorts the outcome into found,
 * none open or failed, and reads a refusal the same way whether send returns it or throws it.
 * clockin catches nothing.
 */
#include "services/http/api_service/staff_api/staff_api.h"

#include "services/http/client/network_guard.h"
#include "utils/bounded_text.h"

namespace {
const QString kApi = QStringLiteral("/api/staff");
const QString kV2 = QStringLiteral("/v2/staff");
}  // namespace

QCoro::Task<bool> StaffApi::clockin(int staffId, std::optional<QString> shiftId)
{
    HttpRequest r =
        jsonRequest("POST", kV2 + "/shift-in", Json{{"staffID", staffId}, {"shiftID", apijson::value(shiftId)}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

// The distributions are split by isPool into two lists: a pool entry of 10 and a staff entry of 5
// give one item in tipPoolShare and one in tipShare. No distributions means two empty lists.
QCoro::Task<std::optional<ShiftResponse>> StaffApi::clockout(int staffId,
                                                             std::optional<QList<TipDistribution>> distributions,
                                                             std::optional<int> transferOrdersToStaffId,
                                                             QString clockOutType)
{
    // Made arrays explicitly, because a default Json is null and would be sent as null rather than
    // [] when nothing is added.
    Json staffShares = Json::array();
    Json poolShares = Json::array();
    for (const auto& d : distributions.value_or(QList<TipDistribution>())) {
        if (d.isPool) {
            poolShares.push_back(TipPoolSharing{d.tipPoolId, d.amount}.toJson());
        } else {
            staffShares.push_back(TipSharing{d.staffId, d.amount}.toJson());
        }
    }
    Json body{{"staffID", staffId},
              {"clockOutType", clockOutType.toStdString()},
              {"tipShare", staffShares},
              {"tipPoolShare", poolShares}};
    // The key is left out, not sent as null, when no staff member takes over the orders.
    if (transferOrdersToStaffId) body["transferOrdersToStaffID"] = *transferOrdersToStaffId;
    try {
        co_return apiresult::record<ShiftResponse>(co_await send(jsonRequest("POST", kV2 + "/shift-out", body)));
    } catch (...) {
    }
    co_return std::nullopt;
}

namespace {

// A refusal (4xx) is an answer, read as the record it carries: one that carries none holds no
// open shift. Only a server failure or no answer leaves the shift unknown.
void readRefusal(const HttpResponse& r, ShiftLookup& out)
{
    out.status = ShiftLookup::Status::NoOpenShift;
    // A refusal in plain text or HTML, or with no body, cannot carry a record, so it stays at no
    // open shift without being parsed.
    if (!r.body.trimmed().startsWith('{')) return;
    try {
        out.shift = apiresult::record<ShiftResponse>(r);
    } catch (const std::exception&) {
        // The status was set before reading, so an object that is no shift record also counts as
        // no open shift.
        out.shift.reset();
        return;
    }
    // Either an attendance or a shift is enough to count as open. A record with neither is dropped
    // below, so shift is filled only with Found.
    const bool open = out.shift->attendance.has_value() || out.shift->shift.has_value();
    out.status = open ? ShiftLookup::Status::Found : ShiftLookup::Status::NoOpenShift;
    if (!open) out.shift.reset();
}

bool isRefusal(int status)
{
    return status >= 400 && status < 500;
}

}  // namespace

QCoro::Task<ShiftLookup> StaffApi::getShift(QString staffId)
{
    // Starts out as Failed, so the paths that fail need only fill in the error.
    ShiftLookup out;
    // The time clock lives on the order server: where nothing may leave it is not even asked.
    if (!networkguard::allowed()) {
        out.refused = true;
        out.error = networkguard::refusalText();
        co_return out;
    }
    try {
        const HttpResponse r = co_await send(HttpRequest::get(kV2 + "/shift/" + http::pathSegment(staffId)));
        // A success with an empty or blank body, such as a 204, is a valid answer meaning none
        // open. It is tested first because there is no record to read.
        if (r.status >= 200 && r.status < 300 && r.body.trimmed().isEmpty()) {
            out.status = ShiftLookup::Status::NoOpenShift;
        } else if (r.status >= 200 && r.status < 300) {
            // A record that cannot be read throws from here and ends as Failed in the handlers
            // below, not as no open shift.
            out.shift = apiresult::record<ShiftResponse>(r);
            const bool open = out.shift->attendance.has_value() || out.shift->shift.has_value();
            out.status = open ? ShiftLookup::Status::Found : ShiftLookup::Status::NoOpenShift;
            if (!open) out.shift.reset();
        } else if (isRefusal(r.status)) {
            readRefusal(r, out);
        } else {
            // Reached by statuses outside 2xx and 4xx, such as a 500 that send returned.
            out.error = QStringLiteral("Shift look-up answered with status %1").arg(r.status);
        }
    } catch (const HttpError& e) {
        // Discards whatever was filled in before the exception and returns the status to Failed.
        out = {};
        // The response is tested first because an error without an answer has none to read.
        if (e.response() && isRefusal(e.status()))
            readRefusal(*e.response(), out);
        else
            out.error = exceptionText(e);
    } catch (const std::exception& e) {
        out = {};
        out.error = exceptionText(e);
    }
    co_return out;
}

QCoro::Task<QList<Shift>> StaffApi::getAvailableShift(int staffId)
{
    try {
        co_return apiresult::list<Shift>(
            co_await send(HttpRequest::get(kV2 + "/available-shifts/" + QString::number(staffId))));
    } catch (...) {
    }
    co_return {};
}

QCoro::Task<std::optional<Attendance>> StaffApi::getLastShift(int staffId)
{
    try {
        co_return apiresult::record<Attendance>(
            co_await send(HttpRequest::get(kV2 + "/last-shift/" + QString::number(staffId))));
    } catch (...) {
    }
    co_return std::nullopt;
}

// Gives the whole list or an empty one; a status other than 200 or a body without a "staffs" array
// also counts as empty.
QCoro::Task<QList<ClockedInResponse>> StaffApi::getClockedInStaff()
{
    QList<ClockedInResponse> out;
    try {
        const HttpResponse r = co_await send(HttpRequest::get(kV2 + "/clocked-in"));
        if (r.status != 200) co_return out;
        const Json body = apiresult::object(r);
        if (!body.contains("staffs") || !body["staffs"].is_array()) co_return out;
        for (const auto& s : body["staffs"]) out.append(apiresult::read<ClockedInResponse>(s, r));
    } catch (...) {
        // One unreadable entry drops those already read, so a partial list is not mistaken for the
        // full one.
        out.clear();
    }
    co_return out;
}

QCoro::Task<QList<Staff>> StaffApi::getWorkingStaff()
{
    try {
        co_return apiresult::listIff200<Staff>(co_await send(HttpRequest::get(kV2 + "/working-staff")));
    } catch (...) {
    }
    co_return {};
}

// False means either not clocked in or not known; getShift tells the two apart.
QCoro::Task<bool> StaffApi::isStaffClockedIn(QString staffId)
{
    try {
        co_return apiresult::trueIff200(
            co_await send(HttpRequest::get(kApi + "/is-shift-in/" + http::pathSegment(staffId))));
    } catch (...) {
    }
    co_return false;
}
