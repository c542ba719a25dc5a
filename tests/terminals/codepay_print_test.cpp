/*
 * Checks the print call from the Codepay facade down to the method channel, with a fake channel,
 * with the desktop handlers and with a replaced platform object. The tests share the helper
 * print(), which runs the coroutine to its end and hands back either the answer or the channel
 * error. The platform instance is global, so a test that replaces it must put the default back.
 */
#include <gtest/gtest.h>

#include "codepay/codepay.h"
#include "support/fake_method_channel.h"
#include "support/test_util.h"

namespace {

// One of the two is filled: error is set when the call threw, and answer then stays empty.
struct PrintOutcome {
    QMap<QString, QString> answer;
    std::optional<MethodChannelError> error;
};

// The exception is caught inside the coroutine, so a test can inspect it as a value.
PrintOutcome print(const QString& data)
{
    PrintOutcome out;
    auto wrapper = [&]() -> QCoro::Task<> {
        try {
            auto printing = Codepay::print(data);
            out.answer = co_await printing;
        } catch (const MethodChannelError& e) {
            out.error = e;
        }
    };
    EXPECT_TRUE(testutil::runTask(wrapper()));
    return out;
}

TEST(CodepayPrint, SendsTheImageOnTheCodepayChannelAndReadsTexts)
{
    FakeMethodChannel channel("codepay");
    channel.answer(QVariantMap{{"status", "ok"}, {"code", 0}});
    channel.answer(QStringLiteral("printed"));  // not a map
    const PrintOutcome printed = print("QUJD");
    ASSERT_FALSE(printed.error.has_value());
    EXPECT_EQ(printed.answer.value("status"), "ok");
    // The number 0 comes back as text, since the result maps strings to strings.
    EXPECT_EQ(printed.answer.value("code"), "0");
    ASSERT_EQ(channel.calls().size(), 1);
    EXPECT_EQ(channel.calls()[0].method, "print");
    EXPECT_EQ(channel.calls()[0].arguments.toMap(), (QVariantMap{{"printData", "QUJD"}}));

    // Takes the second queued answer, a plain string, which ends in an error and not in an empty
    // map.
    const PrintOutcome odd = print("QUJD");
    ASSERT_TRUE(odd.error.has_value());
    EXPECT_EQ(odd.error->kind(), MethodChannelError::Kind::Failed);
}

TEST(CodepayPrint, ADesktopHasNoDeviceCodeBehindIt)
{
    PlatformChannels::installPlatformHandlers();
    const PrintOutcome out = print("QUJD");
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(out.error->kind(), MethodChannelError::Kind::NotImplemented);
}

TEST(CodepayPrint, ThePlatformInstanceCanBeReplaced)
{
    struct Recording : CodepayPlatform {
        QStringList seen;
        QCoro::Task<QMap<QString, QString>> print(QString printData) override
        {
            seen.append(printData);
            co_return QMap<QString, QString>{{"done", "yes"}};
        }
    };
    auto recording = std::make_shared<Recording>();
    CodepayPlatform::setInstance(recording);
    const PrintOutcome out = print("QUJD");
    // Null brings back the default, which the last check confirms by its type. The local pointer
    // keeps the recorder alive for the checks.
    CodepayPlatform::setInstance(nullptr);
    EXPECT_EQ(out.answer.value("done"), "yes");
    EXPECT_EQ(recording->seen, QStringList{"QUJD"});
    EXPECT_NE(dynamic_cast<MethodChannelCodepay*>(&CodepayPlatform::instance()), nullptr);
}

}  // namespace
