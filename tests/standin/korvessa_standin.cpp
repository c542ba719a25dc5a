// korvessa_standin: the stand-in order server as a program, so a person can try each role
// against a store that keeps its orders. It listens on a loopback address only: it checks nobody.

#include <algorithm>
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>

#include "services/events/event_frame.h"
#include "services/http/order_server.h"
#include "support/standin_order_server.h"

namespace {

// A home folder whose program is a terminal of the demo store's branch at this stand-in: its
// preference file as a sign-in leaves it, and this run's event-channel key in its configuration
// folder. The program finds both where it looks under HOME, with the program's own names.
bool prepareHome(const QString& dir, const QString& serverIp, const QString& key)
{
    const QString home = QDir(dir).absolutePath();
    if (!QDir().mkpath(home)) return false;
    qputenv("HOME", home.toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    const QString ownName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Korvessa POS"));
    QCoreApplication::setOrganizationName(QStringLiteral("Korvessa"));
    const bool prepared = StandinOrderServer::prepareTerminal(serverIp, key);
    QCoreApplication::setApplicationName(ownName);
    QCoreApplication::setOrganizationName(QString());
    return prepared;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvessa_standin"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A stand-in order server on a loopback address."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Where to listen (a loopback address)."),
                                    QStringLiteral("host:port"), QStringLiteral("127.0.0.1:5000"));
    parser.addOption(listen);
    const QCommandLineOption prepare(
        QStringLiteral("prepare-home"),
        QStringLiteral("Set up the program in this home folder as a terminal of the demo store at "
                       "this stand-in (start it with HOME set to the folder)."),
        QStringLiteral("folder"));
    parser.addOption(prepare);
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("Keep the day (orders, payments, payouts, tip pools, shifts, online orders, "
                       "reservations) in this JSON file and go on with it at the next start."),
        QStringLiteral("file"));
    parser.addOption(data);
    const QCommandLineOption slow(QStringLiteral("slow"),
                                  QStringLiteral("Answer every request this many milliseconds late."),
                                  QStringLiteral("ms"));
    parser.addOption(slow);
    const QCommandLineOption lose(QStringLiteral("lose-answers"),
                                  QStringLiteral("Act on every request, but drop the answer of every nth one."),
                                  QStringLiteral("n"));
    parser.addOption(lose);
    const QCommandLineOption tipPool(QStringLiteral("tip-pool"),
                                     QStringLiteral("Set up a tip pool of this name (again for more than one)."),
                                     QStringLiteral("name"));
    parser.addOption(tipPool);
    parser.process(app);

    const QString where = parser.value(listen);
    const qsizetype colon = where.lastIndexOf(QLatin1Char(':'));
    const QHostAddress address(where.left(colon));
    bool portOk = false;
    const uint port = where.mid(colon + 1).toUInt(&portOk);
    if (colon <= 0 || address.isNull() || !portOk || port == 0 || port > 65534) {
        std::fprintf(stderr, "korvessa_standin: --listen wants host:port, such as 127.0.0.1:5000\n");
        return 2;
    }
    if (!address.isLoopback()) {
        std::fprintf(stderr, "korvessa_standin: only a loopback address (127.x.x.x): the stand-in checks nobody\n");
        return 2;
    }
    StandinOrderServer server;
    const auto count = [&](const QCommandLineOption& option, int most, int* out) {
        if (!parser.isSet(option)) return true;
        bool ok = false;
        *out = parser.value(option).toInt(&ok);
        if (ok && *out >= 0 && *out <= most) return true;
        std::fprintf(stderr, "korvessa_standin: --%s wants a whole number from 0 to %d\n",
                     qPrintable(option.names().first()), most);
        return false;
    };
    int slowMs = 0;
    int loseEvery = 0;
    if (!count(slow, 600000, &slowMs) || !count(lose, 1000000, &loseEvery)) return 2;
    if (parser.isSet(data) && !server.keepDayIn(parser.value(data))) {
        std::fprintf(stderr, "korvessa_standin: %s is not a day this stand-in can read or write\n",
                     qPrintable(parser.value(data)));
        return 1;
    }
    if (slowMs > 0) server.slowBy(slowMs);
    server.loseEveryNth(loseEvery);
    // A pool already kept in the day is not set up twice.
    for (const QString& name : parser.values(tipPool)) {
        const auto& pools = server.tipPools();
        if (name.trimmed().isEmpty()) continue;
        if (std::none_of(pools.cbegin(), pools.cend(), [&](const auto& p) { return p.name == name; }))
            server.addTipPool(name);
    }
    // The terminals dial the order port and the print service on the port after it.
    if (!server.listen(address, quint16(port)) || !server.listenAlso(address, quint16(port + 1))) {
        std::fprintf(stderr, "korvessa_standin: cannot listen on %s and the port after it\n", qPrintable(where));
        return 1;
    }
    // What the terminals ask, one line a request (never a body: it may hold card data).
    QObject::connect(&server, &StandinOrderServer::answered, &app, [](const QString& request, int status) {
        std::printf("%s -> %d\n", qPrintable(request), status);
        std::fflush(stdout);
    });
    if (parser.isSet(prepare)) {
        // The program dials its order server's fixed ports.
        if (port != uint(orderserver::kOrderPort)) {
            std::fprintf(stderr,
                         "korvessa_standin: --prepare-home wants --listen on port %d, which the program dials\n",
                         orderserver::kOrderPort);
            return 2;
        }
        const QString dir = parser.value(prepare);
        // The program looks under HOME only where these do not send it elsewhere.
        const bool xdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME") || qEnvironmentVariableIsSet("XDG_DATA_HOME");
        if (!prepareHome(dir, address.toString(), server.eventKeyBase64())) {
            std::fprintf(stderr, "korvessa_standin: cannot set up the program in %s\n", qPrintable(dir));
            return 1;
        }
        std::printf("Listening on %s (orders, event channel) and port %u (print service).\n", qPrintable(where),
                    port + 1);
        std::printf("The program in %s is a terminal of the demo store here. Start it with:\n", qPrintable(dir));
        std::printf("    %sHOME=%s bash scripts/run.sh\n", xdg ? "env -u XDG_CONFIG_HOME -u XDG_DATA_HOME " : "",
                    qPrintable(QDir(dir).absolutePath()));
        std::fflush(stdout);
        return QCoreApplication::exec();
    }
    std::printf("Order server address to enter at start-up: %s\n", qPrintable(address.toString()));
    std::printf("Listening on %s (orders, event channel) and port %u (print service).\n", qPrintable(where), port + 1);
    std::printf("Start the program with %s=%s so it reads the event channel.\n", eventframe::kKeyEnvironment,
                qPrintable(server.eventKeyBase64()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
