// The route table: every request the order server's request families can send is listed in
// tests/data/standin/order_server_routes.txt (read from their sources here, so a new request
// fails until it is listed), and the stand-in has a route for each row.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "standin_call_fixture.h"
#include "support/test_paths.h"

namespace {

using Route = std::pair<QString, QString>;  // method ("?" when the call site does not show it), path

// The families that speak to a card terminal or the maker's cloud, not to the order server.
const QStringList kNotOrderServer{QStringLiteral("codepay_api"),
                                  QStringLiteral("dejavoo_api"),
                                  QStringLiteral("pax_api"),
                                  QStringLiteral("spin_api"),
                                  QStringLiteral("magtek_api"),
                                  QStringLiteral("cardconnect_terminal_api"),
                                  QStringLiteral("payment_terminal_api"),
                                  QStringLiteral("sunmi_sierra"),
                                  QStringLiteral("send_e_receipt"),
                                  QStringLiteral("promotion_code_available.cpp")};

// The path is worked out from the test data directory, so these tests read the program's sources
// at run time and need the source tree beside their data.
QString sourceRoot()
{
    return QDir(testutil::testDataDir() + QStringLiteral("/../../src/services/http/api_service")).absolutePath();
}

// The method of a request-making call: HttpRequest::get/post, a method named first
// (jsonRequest("PATCH", ...)), or a helper of the file that passes its `path` on to one of those.
QString methodBefore(const QString& before, const QMap<QString, QString>& helpers)
{
    // The pattern is anchored at the end of the text, so it finds only the call whose argument
    // list leads straight up to the path. For `jsonRequest("PUT", ` it captures `jsonRequest` and
    // `PUT`; a base URL added in front of the path is stepped over.
    static const QRegularExpression call(
        QStringLiteral(R"re((\w+)\((?:\w+,\s*|"(\w+)",\s*)?(?:orderserver::baseUrl\([^()]*\)\s*\+\s*)?$)re"));
    const auto m = call.match(before);
    if (!m.hasMatch()) return QStringLiteral("?");
    const QString fn = m.captured(1);
    // A quoted word counts as a method only for these functions; in any other call it is ignored
    // and the function's own name decides.
    if (!m.captured(2).isEmpty() && (fn == QLatin1String("jsonRequest") || fn == QLatin1String("withMethod") ||
                                     fn == QLatin1String("mappingRequest")))
        return m.captured(2);
    if (fn == QLatin1String("get") || fn == QLatin1String("post")) return fn.toUpper();
    // A name that `requestsIn` did not collect as a helper gives "?", which the table test accepts
    // for any method of the same path.
    return helpers.value(fn, QStringLiteral("?"));
}

// The requests one source file makes: each path built from a path constant or a path literal,
// followed by literals and filled-in parts ({}).
std::set<Route> requestsIn(const QString& text)
{
    std::set<Route> out;
    QMap<QString, QString> constants;
    // Only constants whose value starts with a slash are kept, which is how other `k` names are
    // told apart from paths later on.
    static const QRegularExpression constant(
        QStringLiteral(R"re(const QString (k\w+) = QStringLiteral\("(/[^"]*)"\))re"));
    for (auto it = constant.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        constants.insert(m.captured(1), m.captured(2));
    }
    QMap<QString, QString> helpers;
    // A helper's body runs to the first closing brace at the start of a line, so the dot has to
    // match line breaks too.
    static const QRegularExpression helper(
        QStringLiteral(R"re(\b(\w+)\((?:[^()]*, )?QString path[^)]*\)\s*\{(.*?)\n\})re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression passes(
        QStringLiteral(R"re((?:HttpRequest::(get|post)|(?:jsonRequest|withMethod)\("(\w+)",)\s*std::move\(path\))re"));
    for (auto it = helper.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const auto p = passes.match(m.captured(2));
        // Only one of the two groups can have matched and the other is empty, so joining them
        // gives the method: `get` becomes GET, `PATCH` stays as it is.
        if (p.hasMatch()) helpers.insert(m.captured(1), (p.captured(1) + p.captured(2)).toUpper());
    }
    // One step of a concatenation: a plus sign, then a quoted literal, a call without nested
    // parentheses, or a bare word.
    static const QString term = QStringLiteral(R"re(\s*\+\s*(?:"[^"]*"|[\w:]+\([^()]*\)|\w+))re");
    // Group 1 is a constant, group 2 a literal and group 3 the whole chain of added terms. Matches
    // do not overlap, so a constant inside a chain is not counted again as a path of its own. The
    // lookbehind passes over the name in a constant's definition.
    static const QRegularExpression path(
        QStringLiteral(R"re((?<!const QString )(?:\b(k[A-Z]\w*)|QStringLiteral\("(/[^"]*)"\))((?:)re") + term +
        QStringLiteral(")*)"));
    static const QRegularExpression termOne(term);
    static const QRegularExpression definition(QStringLiteral(R"re(const QString \w+ = $)re"));
    for (auto it = path.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QString built = m.captured(1).isEmpty() ? m.captured(2) : constants.value(m.captured(1));
        // An unknown constant looks up as an empty string, so names that hold no path drop out
        // here.
        if (built.isEmpty()) continue;
        // Both bounds are clamped for a match near the start of the text: at offset 30 this takes
        // characters 0 to 29, at offset 200 characters 120 to 199.
        const QString before =
            text.mid(std::max<qsizetype>(0, m.capturedStart() - 80), std::min<qsizetype>(80, m.capturedStart()));
        // The literal on the right of a constant's definition is not a request; without this each
        // constant would add a "?" row.
        if (definition.match(before).hasMatch()) continue;
        for (auto t = termOne.globalMatch(m.captured(3)); t.hasNext();) {
            // Drops the plus sign and the blanks around it: ` + "/one/"` adds `/one/`, while ` +
            // http::pathSegment(id)` adds `{}`.
            const QString part = t.next().captured(0).trimmed().mid(1).trimmed();
            built += part.startsWith(QLatin1Char('"')) ? part.mid(1, part.size() - 2) : QStringLiteral("{}");
        }
        out.insert({methodBefore(before, helpers), built});
    }
    return out;
}

std::set<Route> requestsOfTheProgram()
{
    std::set<Route> out;
    QDirIterator files(sourceRoot(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = QDir(sourceRoot()).relativeFilePath(file);
        // Names are looked for anywhere in the relative path, so an entry can match a folder or a
        // file, and the folders above the source root play no part.
        if (std::any_of(kNotOrderServer.cbegin(), kNotOrderServer.cend(),
                        [&](const QString& n) { return relative.contains(n); }))
            continue;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) continue;
        const std::set<Route> found = requestsIn(QString::fromUtf8(in.readAll()));
        out.insert(found.cbegin(), found.cend());
    }
    return out;
}

std::set<Route> table()
{
    std::set<Route> out;
    QFile in(testutil::testDataPath(QStringLiteral("standin/order_server_routes.txt")));
    // An unreadable table comes back empty, so callers assert that it is not before looping over
    // it.
    if (!in.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& raw : in.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Only lines of exactly two words, method then path, become rows.
        if (parts.size() == 2) out.insert({parts[0], parts[1]});
    }
    return out;
}

TEST(StandinRouteTable, EveryRequestOfTheProgramIsInTheTableAndEveryRowIsStillSent)
{
    const std::set<Route> sent = requestsOfTheProgram();
    const std::set<Route> listed = table();
    // With no sources read, the first loop below would pass without checking anything; this floor
    // stops that.
    ASSERT_GT(sent.size(), 150u) << "the families' sources were not found under " << sourceRoot().toStdString();
    ASSERT_FALSE(listed.empty());
    for (const auto& [method, path] : sent) {
        const bool found = std::any_of(listed.cbegin(), listed.cend(), [&](const Route& r) {
            return r.second == path && (method == QLatin1String("?") || r.first == method);
        });
        EXPECT_TRUE(found) << "not in the route table: " << method.toStdString() << ' ' << path.toStdString();
    }
    for (const auto& [method, path] : listed) {
        // The check in reverse: a request sent with method "?" keeps every row of its path alive,
        // whatever the row's method.
        const bool found = std::any_of(sent.cbegin(), sent.cend(), [&](const Route& r) {
            return r.second == path && (r.first == QLatin1String("?") || r.first == method);
        });
        EXPECT_TRUE(found) << "no longer sent by the program: " << method.toStdString() << ' ' << path.toStdString();
    }
}

// The reader itself: a constant and literals, a filled-in segment, a method named first, and a
// helper that passes its path on.
TEST(StandinRouteTable, TheSourceReaderFindsEachFormOfRequest)
{
    // The closing brace of `patch` must stay at the start of its line, since the helper pattern
    // ends a body there.
    const QString source = QStringLiteral(R"(
namespace {
const QString kBase = QStringLiteral("/v2/thing");
}
QCoro::Task<Order> ThingApi::patch(QString path, Json body)
{
    HttpRequest r = jsonRequest("PATCH", std::move(path), body);
    co_return x;
}
QCoro::Task<Order> ThingApi::a() { co_return co_await send(HttpRequest::get(kBase + "/one/" + http::pathSegment(id))); }
QCoro::Task<Order> ThingApi::b() { HttpRequest r = jsonRequest("PUT", kBase, body); }
QCoro::Task<Order> ThingApi::c() { return patch(kBase + "/update/prices", rows); }
QCoro::Task<Order> ThingApi::d() { return send(HttpRequest::post(QStringLiteral("/v3/other"))); }
)");
    // The third row goes through the helper: `patch(` precedes the path, `patch` passes its path
    // to `jsonRequest("PATCH", ...)`, so the method is PATCH. The definition of `kBase` adds no
    // row.
    const std::set<Route> expected{{QStringLiteral("GET"), QStringLiteral("/v2/thing/one/{}")},
                                   {QStringLiteral("PUT"), QStringLiteral("/v2/thing")},
                                   {QStringLiteral("PATCH"), QStringLiteral("/v2/thing/update/prices")},
                                   {QStringLiteral("POST"), QStringLiteral("/v3/other")}};
    EXPECT_EQ(requestsIn(source), expected);
}

using StandinRouteTableCall = standintest::StandinCallTest;

// Each row of the table reaches a route of the stand-in (its answer may refuse, never "not found").
TEST_F(StandinRouteTableCall, EveryRowHasARouteInTheStandin)
{
    const std::set<Route> listed = table();
    ASSERT_FALSE(listed.empty());
    for (const auto& [method, path] : listed) {
        QString target = path;
        // Every filled-in part becomes 1, so `/v2/thing/one/{}` is called as `/v2/thing/one/1`.
        target.replace(QStringLiteral("{}"), QStringLiteral("1"));
        call(method.toLatin1(), target, "till-1");
    }
    // The answers themselves are not looked at; one check after the loop covers all rows, and its
    // message lists every unknown request at once.
    EXPECT_TRUE(standin.unknown().isEmpty()) << standin.unknown().join(QStringLiteral(", ")).toStdString();
}

}  // namespace
