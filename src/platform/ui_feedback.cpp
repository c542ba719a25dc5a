#include "platform/ui_feedback.h"

#include <QDebug>

void UiFeedback::reportFailure(const QString& message, bool toast)
{
    if (toast) {
        showMessage(message, ToastPosition::Center);
        return;
    }
    auto shown = showAlert(QString(), message);  // not awaited: the failing caller goes on
}

BasicUiFeedback::BasicUiFeedback(QObject* parent) : QObject(parent) {}

void BasicUiFeedback::setPasscodeHandler(PasscodeHandler handler)
{
    m_passcodeHandler = std::move(handler);
}

QCoro::Task<std::optional<QString>> BasicUiFeedback::askPasscode(PasscodeLayout layout)
{
    if (!m_passcodeHandler) co_return std::nullopt;
    co_return co_await m_passcodeHandler(layout, false);
}

QCoro::Task<std::optional<QString>> BasicUiFeedback::askPaymentPasscode()
{
    if (!m_passcodeHandler) co_return std::nullopt;
    co_return co_await m_passcodeHandler(PasscodeLayout::Boxed, true);
}

QCoro::Task<> BasicUiFeedback::showAlert(const QString& title, const QString& message)
{
    qInfo().noquote() << "alert:" << title << message;
    emit alertShown(title, message);
    co_return;
}

QCoro::Task<bool> BasicUiFeedback::ask(const QString& title, const QString& message, const QString&, const QString&)
{
    qInfo().noquote() << "question:" << title << message;
    co_return false;
}

QCoro::Task<std::optional<int>> BasicUiFeedback::choose(const QString& title, const QStringList&)
{
    qInfo().noquote() << "choice:" << title;
    co_return std::nullopt;
}

void BasicUiFeedback::showMessage(const QString& text, ToastPosition, int)
{
    qInfo().noquote() << "toast:" << text;
    emit messageShown(text);
}

QCoro::Task<> BasicUiFeedback::showLoading(LoadingRequest request)
{
    m_loading = true;
    emit loadingShown(request.message.value_or(QString()));
    co_return;
}

void BasicUiFeedback::dismiss()
{
    m_loading = false;
    emit dismissed();
}

const StateProvider<std::shared_ptr<UiFeedback>> uiFeedbackProvider(QStringLiteral("uiFeedbackProvider"),
                                                                    [](Ref&) -> std::shared_ptr<UiFeedback> {
                                                                        return std::make_shared<BasicUiFeedback>();
                                                                    });
