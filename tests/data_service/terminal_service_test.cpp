/*
 * Runs the terminal name service against a fake order server and a UI port that records its
 * messages. The fixture answers three paths from members that a test may change, so a test sets an
 * answer, runs a task and then compares the recorded requests, the name in LocalStorage, the value
 * held by the provider and the messages shown. The stored name and the held name are looked at
 * separately, because a registration can change one without the other.
 */
#include "data_service/data_service_fixture.h"

#include "platform/ui_feedback.h"
#include "providers/terminal_service.h"
#include "support/fake_ui_feedback.h"

namespace {

using Answer = FakeOrderServer::Answer;

// The terminal name holder over the fake order server, with a scripted UI port.
class TerminalServiceTest : public DataServiceTest {
protected:
    // GoogleTest calls only this override, so the base set-up has to be called from here, before
    // the storage and the server are used.
    void SetUp() override
    {
        DataServiceTest::SetUp();
        LocalStorage::setDeviceId(QStringLiteral("till-7"));
        // Replaced before a test reads the service, so that its messages land in ui.
        container.set(uiFeedbackProvider, std::shared_ptr<UiFeedback>(ui));
        // The answers are read from the members at each request, so a test can change them after
        // the set-up. A path that is not listed gets no scripted answer.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath == "/api/data/terminal") return nameAnswer;
            if (r.rawPath == "/v2/data/terminal") return setAnswer;
            if (r.rawPath == "/v2/data/terminals") return Answer::json(200, terminalsBody);
            return std::nullopt;
        });
    }

    // Other traffic, such as an uploaded log line, is recorded by the same server, so counts are
    // taken on this path alone.
    QList<FakeOrderServer::Request> nameRequests() const
    {
        QList<FakeOrderServer::Request> out;
        for (const auto& r : server.requests())
            if (r.rawPath == "/api/data/terminal") out << r;
        return out;
    }
    TerminalService& service() { return *container.notifier(terminalServiceProvider); }  // kept alive by the container
    std::optional<QString> held() { return container.read(terminalServiceProvider).value(); }

    std::shared_ptr<FakeUiFeedback> ui = std::make_shared<FakeUiFeedback>();
    Answer nameAnswer = Answer::text(200, "Bar");
    Answer setAnswer = Answer::empty(200);
    QByteArray terminalsBody =
        R"([{"terminalName":"Front","computerName":"till-7"},{"terminalName":"Bar","computerName":"till-8"}])";
    ProviderContainer container;
};

}  // namespace

TEST_F(TerminalServiceTest, FirstValueRegistersOnlyWhenNoNameIsStored)
{
    // With no name stored, the first value has to come from a registration.
    LocalStorage::setTerminalName(QString());
    EXPECT_EQ(testutil::runTask(container.future(terminalServiceProvider)), QStringLiteral("Bar"));
    ASSERT_EQ(nameRequests().size(), 1);
    // The server is asked by device id; the terminal name is what it answers.
    EXPECT_EQ(nameRequests()[0].rawQuery, "computer_name=till-7");
    EXPECT_EQ(LocalStorage::terminalName(), QStringLiteral("Bar"));
    EXPECT_EQ(ui->messageTexts(), QStringList{"Set terminal successful"}) << "the name changed from empty";

    // The first container already holds its value, so a second one is needed to see a first value
    // taken from storage.
    ProviderContainer other;
    LocalStorage::setTerminalName(QStringLiteral("Front"));
    EXPECT_EQ(testutil::runTask(other.future(terminalServiceProvider)), QStringLiteral("Front"));
    EXPECT_EQ(nameRequests().size(), 1) << "a stored name is taken as it is";
}

TEST_F(TerminalServiceTest, RegistrationPaths)
{
    struct Case {
        const char* what;
        bool demo;
        Answer answer;
        // Going by the rows below, the first flag marks a call made while the first value is being
        // built, and the second asks for the message even if the name stays the same.
        TerminalService::RegisterOptions options;
        bool result;
        int requests;  // at least; the client tries a dropped request once more
        QString storedAfter;
        // Differs from storedAfter in one row: during the first value the new name Bar is stored
        // and announced, but the held value stays Front.
        QString heldAfter;
        QStringList toasts;
    };
    const QString toast = QStringLiteral("Set terminal successful");
    // In the first row the server would answer Bar, and Front must survive. That call succeeds and
    // shows no message although one was asked for.
    const QList<Case> cases = {
        {"demo mode asks nobody", true, Answer::text(200, "Bar"), {false, true}, true, 0, "Front", "Front", {}},
        {"same name, quiet", false, Answer::text(200, "Front"), {}, true, 1, "Front", "Front", {}},
        {"same name, toast asked for",
         false,
         Answer::text(200, "Front"),
         {false, true},
         true,
         1,
         "Front",
         "Front",
         {toast}},
        {"new name", false, Answer::text(200, "Bar"), {}, true, 1, "Bar", "Bar", {toast}},
        {"new name during the first value",
         false,
         Answer::text(200, "Bar"),
         {true, false},
         true,
         1,
         "Bar",
         "Front",
         {toast}},
        {"server unreachable", false, Answer::drop(), {false, true}, false, 1, "Front", "Front", {}},
        {"answer is not a name", false, Answer::json(200, R"({"name":"Bar"})"), {}, false, 1, "Front", "Front", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A container for each row makes the held value start from the stored name and not from
        // the result of the row before.
        ProviderContainer local;
        auto feedback = std::make_shared<FakeUiFeedback>();
        local.set(uiFeedbackProvider, std::shared_ptr<UiFeedback>(feedback));
        LocalStorage::setTerminalName(QStringLiteral("Front"));
        // Demo mode is switched on only after the first value is taken, so the rows all begin with
        // Front both stored and held.
        LocalStorage::setIsDemoMode(false);
        ASSERT_EQ(testutil::runTask(local.future(terminalServiceProvider)), QStringLiteral("Front"));
        LocalStorage::setIsDemoMode(c.demo);
        // Cleared after the first value, so that only the traffic and log lines of the
        // registration itself are counted.
        server.clear();
        nameAnswer = c.answer;
        log.lines.clear();

        EXPECT_EQ(testutil::runTask(local.notifier(terminalServiceProvider)->registerTerminal(c.options)), c.result);
        EXPECT_GE(nameRequests().size(), c.requests);
        // At least zero is always true, so the demo row needs this check of its own.
        if (c.requests == 0) EXPECT_TRUE(nameRequests().isEmpty());
        EXPECT_EQ(LocalStorage::terminalName(), c.storedAfter);
        EXPECT_EQ(local.read(terminalServiceProvider).value(), c.heldAfter);
        EXPECT_EQ(feedback->messageTexts(), c.toasts);
        for (const auto& m : feedback->messages) EXPECT_EQ(m.position, ToastPosition::Center);
        // A failed call writes one line, even when its request was tried twice. The name in that
        // line is the device id till-7, not Front.
        EXPECT_EQ(linesContaining("Register Terminal Failed - terminalName: till-7"), c.result ? 0 : 1);
    }
}

TEST_F(TerminalServiceTest, SetTerminalNameIsTrueOnlyOnStatus200)
{
    // 204 is a success in HTTP terms but counts as false here.
    const QList<std::pair<Answer, bool>> cases = {
        {Answer::empty(200), true},
        {Answer::empty(204), false},
        {Answer::text(400, "Terminal not found"), false},
        {Answer::drop(), false},
    };
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        server.clear();
        setAnswer = cases[i].first;
        LocalStorage::setTerminalName(QStringLiteral("Front"));
        EXPECT_EQ(testutil::runTask(TerminalService::setTerminalName(QStringLiteral("Patio"))), cases[i].second);
        QList<FakeOrderServer::Request> puts;  // a failure also uploads a log line
        for (const auto& r : server.requests())
            if (r.rawPath == "/v2/data/terminal") puts << r;
        // There may be more than one, as a dropped request is tried again; the first is enough to
        // check.
        ASSERT_FALSE(puts.isEmpty());
        EXPECT_EQ(puts[0].method, "PUT");
        // Compared as parsed JSON, so the order of the members and the spacing do not matter.
        EXPECT_EQ(Json::parse(puts[0].body.toStdString()),
                  Json::parse(R"({"computerName":"till-7","terminalName":"Patio"})"));
        EXPECT_EQ(LocalStorage::terminalName(), QStringLiteral("Front")) << "nothing is stored here";
    }
}

TEST_F(TerminalServiceTest, TerminalListsAreTheServersRawList)
{
    // Both ways of asking return the parsed body unfiltered, although only the entry Front carries
    // this device's id.
    const Json expected = Json::parse(terminalsBody.toStdString());
    EXPECT_EQ(testutil::runTask(TerminalService::getPosIds()), expected);
    EXPECT_EQ(testutil::runTask(container.future(terminalIdsProvider)), expected);
    EXPECT_EQ(server.last().rawPath, "/v2/data/terminals");
}
