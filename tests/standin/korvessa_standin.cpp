// korvessa_standin: the stand-in order server as a program, so a person can try each role
// against a store that keeps its orders. It listens on a loopback address only: it checks nobody.

#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>

#include "services/events/event_frame.h"
#include "support/standin_order_server.h"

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
    // The terminals dial the order port and the print service on the port after it.
    if (!server.listen(address, quint16(port)) || !server.listenAlso(address, quint16(port + 1))) {
        std::fprintf(stderr, "korvessa_standin: cannot listen on %s and the port after it\n", qPrintable(where));
        return 1;
    }
    std::printf("Order server address to enter at start-up: %s\n", qPrintable(address.toString()));
    std::printf("Listening on %s (orders, event channel) and port %u (print service).\n", qPrintable(where), port + 1);
    std::printf("Start the program with %s=%s so it reads the event channel.\n", eventframe::kKeyEnvironment,
                qPrintable(server.eventKeyBase64()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
