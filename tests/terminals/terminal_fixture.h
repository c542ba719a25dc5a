#pragma once

#include <gtest/gtest.h>

#include "foundation/foundation_fixtures.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/http/api_service/pax_api/pax_utils.h"
#include "support/fake_pax_terminal.h"
#include "support/test_util.h"

// An open preference store, a fake PAX terminal on loopback and terminal settings that point at it.
class TerminalTest : public PreferenceTest {
protected:
    void SetUp() override
    {
        PreferenceTest::SetUp();
        open();
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        PosTerminalSetting setting;
        setting.paymentSetting.terminalType = QStringLiteral("pax");
        setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        setting.paymentSetting.hardwareSerialNumber = QStringLiteral("HSN-1");
        setting.paymentSetting.requestTip = true;
        setting.paymentSetting.requestSignature = true;
        saveSetting(setting);
    }
    void TearDown() override
    {
        PaxApi::setPortForTesting(0);
        PaxApi::setTimeScaleForTesting(1000);
        PreferenceTest::TearDown();
    }
    static void saveSetting(const std::optional<PosTerminalSetting>& setting)
    {
        LocalStorage::setPosTerminalSetting(setting);
    }

    template <class T>
    static T run(QCoro::Task<T> task)
    {
        auto value = testutil::runTask(std::move(task), 20000);
        EXPECT_TRUE(value.has_value()) << "the operation did not finish";
        return value.value_or(T{});
    }

    // The name=value fields of a frame's additional information.
    static QByteArray info(const QByteArray& frame)
    {
        const QList<QByteArray> sections = frame.left(frame.size() - 2).split(0x1c);
        return sections.value(sections.size() - 1);
    }

    QStringList errorLines() const { return log.lines.filter(QRegularExpression(QStringLiteral("^error: "))); }

    FakePaxTerminal terminal;
};

// Answer frames of the fake terminal.
inline QByteArray approval(const QString& code = QStringLiteral("000000"),
                           const QString& message = QStringLiteral("APPROVED"),
                           const QString& hostCode = QStringLiteral("00"))
{
    const QChar us(char16_t(0x1f));
    const QStringList amount = {"1534", "0", "200", "0", "0", "0", "", ""};
    const QStringList account = {"4111111111111111", "0", "1226", "", "", "", "01", "JANE DOE", "", "", "1"};
    return FakePaxTerminal::answerFrame(
        {"0", "T01", "1.28", code, message, QStringList{hostCode, "OK", "AUTH42", "H1"}.join(us), "01", amount.join(us),
         account.join(us), QStringList{"9", "1001", ""}.join(us), "", "", "", "EDCTYPE=CREDIT"});
}
