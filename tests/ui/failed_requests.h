#pragma once

// The four ways the order server fails a request in the role tables (refused, a 500 with the
// server's own text, no answer, a cut reply), and what the window told the user about them:
// every toast, every failure alert and every load state showing its failure.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <functional>

#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QtTest/QTest>

#include "support/event_loop_idle.h"
#include "support/fake_order_server.h"
#include "support/test_util.h"
#include "ui/kit/load_state.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/translator.h"

namespace failedrequests {

struct Failure {
    const char* name;
    FakeOrderServer::Answer answer;
    bool hangs;  // answered by nobody: the bound (or the request's time-out) ends it
};

inline const Failure kFailures[] = {
    {"refused", FakeOrderServer::Answer::drop(), false},
    {"500", FakeOrderServer::Answer::text(500, "fake order server: not served"), false},
    {"time-out", FakeOrderServer::Answer::hang(), true},
    {"cut reply", FakeOrderServer::Answer::cut(200, R"({"id": "o-1", "seatList": [{"seat": 0, "det)"), false},
};

// A row's name in the test's name: the failure's letters and digits.
inline std::string rowName(const ::testing::TestParamInfo<Failure>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

// The page languages the rows take in turn.
inline const char* const kLanguages[] = {"en_US", "es-MX", "zh-Hans"};

// The language a row runs in: the rows take the languages in turn.
inline QString languageOf(const Failure& failure)
{
    for (std::size_t i = 0; i < std::size(kFailures); ++i)
        if (std::string_view(kFailures[i].name) == failure.name)
            return QString::fromLatin1(kLanguages[i % std::size(kLanguages)]);
    return QStringLiteral("en_US");
}

// Records each toast and failure alert the window shows from now on.
class Messages : public QObject {
public:
    Messages(OverlayHost& host, QWidget* window) : m_host(&host), m_window(window)
    {
        connect(&host, &OverlayHost::lookChanged, this, [this](OverlayHost::Look look) {
            if (look == OverlayHost::Look::Message && m_host) m_shown << m_host->lookText();
        });
        connect(&host, &OverlayHost::overlayOpened, this, [this](Overlay* overlay) {
            auto* alert = qobject_cast<StatusAlert*>(overlay);
            if (alert && alert->kind() == StatusAlert::Kind::Failed) m_shown << alert->message();
        });
    }

    // The toasts and alerts shown so far, then the failures the load states show now.
    QStringList all() const
    {
        QStringList out = m_shown;
        if (m_window)
            for (LoadState* state : m_window->findChildren<LoadState*>())
                if (state->isVisibleTo(m_window) && state->hasFailed()) out << state->failureText();
        return out;
    }
    void clear() { m_shown.clear(); }

private:
    QPointer<OverlayHost> m_host;
    QPointer<QWidget> m_window;
    QStringList m_shown;
};

// A message the user can read: no status code, nothing of the server's own text, and when it is
// one of the failure texts, in `language`.
inline bool readable(const QString& message, const QString& language)
{
    if (message.trimmed().isEmpty() || message.contains(QLatin1String("500")) ||
        message.contains(QLatin1String("not served")) || message.contains(QLatin1String("fake order server")))
        return false;
    for (const char* key : {"loadState.failed", "failure.serverUnreachable", "failure.serverRefused"}) {
        const QString key16 = QString::fromLatin1(key);
        for (const char* other : kLanguages)
            if (message == Translator::tr(key16, QString::fromLatin1(other)))
                return message == Translator::tr(key16, language);
    }
    return true;
}

// Whether a shown load state of the window still loads.
inline bool anySpinner(QWidget* window)
{
    for (LoadState* state : window->findChildren<LoadState*>())
        if (state->isVisibleTo(window) && state->isLoading()) return true;
    return false;
}

// Waits for `state` to fail; an unanswered load first shows its spinner until `advance` moved
// the kit's clock past the bound. Then lets the client's report have its turn.
inline bool failsWithin(LoadState* state, bool hangs, const std::function<void(int)>& advance)
{
    if (hangs) {
        EXPECT_TRUE(state->isLoading());
        advance(state->boundMs());
    }
    return testutil::waitUntil([&] { return state->hasFailed(); }) && testutil::waitUntilIdle();
}

// Exactly one message since the failure, and one the user can read in `language`.
inline void expectToldOnce(const Messages& messages, const QString& language)
{
    const QStringList said = messages.all();
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(readable(said.first(), language)) << said.first().toStdString();
}

// One message since the failure, the load state's own in `language`, and no spinner left.
inline void expectToldOnceInPlace(const Messages& messages, QWidget* window, const QString& language)
{
    ASSERT_NO_FATAL_FAILURE(expectToldOnce(messages, language));
    EXPECT_EQ(messages.all().first(), Translator::tr(QStringLiteral("loadState.failed"), language));
    EXPECT_FALSE(anySpinner(window));
}

// Presses the load state's Retry: the one in place of the data, or the one on the strip over
// kept data.
inline bool pressRetry(LoadState* state)
{
    for (const char* name : {"LoadStateRetry", "LoadStateStripRetry"}) {
        auto* button = state->findChild<QPushButton*>(QString::fromLatin1(name));
        if (button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

// Taps the middle of `target` as a finger would: only when what `window` shows there is the
// target (nothing drawn over it). Whether the tap landed.
inline bool tapWhereShown(QWidget* target, QWidget* window)
{
    if (!target || !target->isVisibleTo(window)) return false;
    const QPoint at = target->mapTo(window, target->rect().center());
    QWidget* hit = window->childAt(at);
    if (hit != target && !target->isAncestorOf(hit)) return false;
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, at));
    return true;
}

}  // namespace failedrequests
