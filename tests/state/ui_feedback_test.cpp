/*
 * Exercises the UI port that a container provides by default: passcode prompts with and without a
 * handler, alerts and the loading state. Requests go through the shared interface, while the
 * handler, the signal and the loading state are reached through the concrete type.
 */
#include <gtest/gtest.h>

#include "platform/ui_feedback.h"
#include "support/test_util.h"

TEST(UiFeedback, EachWindowHasItsOwnPortAndTheBasicOneClosesPromptsItCannotShow)
{
    ProviderContainer window;
    ProviderContainer display;
    auto port = window.read(uiFeedbackProvider);
    // Must stop the test on a mismatch, because the static cast further down relies on this type.
    ASSERT_TRUE(std::dynamic_pointer_cast<BasicUiFeedback>(port));
    EXPECT_NE(port, display.read(uiFeedbackProvider));

    const auto answer = [](QCoro::Task<std::optional<QString>> prompt) {
        return testutil::runTask(std::move(prompt)).value();  // the prompt must end
    };
    // No handler is set yet, so the prompt ends without a code instead of waiting for one.
    EXPECT_EQ(answer(port->askPasscode(PasscodeLayout::Boxed)), std::nullopt);

    auto basic = std::static_pointer_cast<BasicUiFeedback>(port);
    QList<std::pair<PasscodeLayout, bool>> asked;
    basic->setPasscodeHandler([&](PasscodeLayout layout, bool forPayment) -> QCoro::Task<std::optional<QString>> {
        asked.append({layout, forPayment});
        co_return QStringLiteral("1234");
    });
    EXPECT_EQ(answer(port->askPasscode(PasscodeLayout::Handheld)), QStringLiteral("1234"));
    // A payment prompt reaches the same handler, marked by true and with the boxed layout, though
    // the caller names no layout.
    EXPECT_EQ(answer(port->askPaymentPasscode()), QStringLiteral("1234"));
    EXPECT_EQ(asked, (QList<std::pair<PasscodeLayout, bool>>{{PasscodeLayout::Handheld, false},
                                                             {PasscodeLayout::Boxed, true}}));

    QStringList alerts;
    QObject::connect(basic.get(), &BasicUiFeedback::alertShown,
                     [&](const QString& title, const QString& message) { alerts << title << message; });
    EXPECT_TRUE(testutil::runTask(port->showAlert(QStringLiteral("Order"), QStringLiteral("Table busy"))))
        << "an alert nobody can see counts as closed";
    EXPECT_EQ(alerts, (QStringList{"Order", "Table busy"}));

    ASSERT_TRUE(testutil::runTask(port->showLoading({QStringLiteral("Please wait"), LoadingMask::Black, {}})));
    EXPECT_TRUE(basic->isLoading());
    port->dismiss();
    EXPECT_FALSE(basic->isLoading());
}
