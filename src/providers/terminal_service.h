#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/record.h"
#include "platform/provider/provider.h"

struct TerminalRegisterOptions {
    bool isInit = false;              // the holder's own first value: the state is not set
    bool shouldDisplayToast = false;  // the toast even when the name did not change
};

// The terminal's name as the order server knows it (preference "terminalName").
class UiFeedback;

class TerminalService : public AsyncNotifier<QString> {
    Q_OBJECT
public:
    using RegisterOptions = TerminalRegisterOptions;

    // Registers first when no name is stored yet; then the stored name (possibly still empty).
    QCoro::Task<QString> build() override;

    // Takes the name the order server holds for this device. True in demo mode without asking;
    // false (reported to the crash service, the old name kept) when the request fails.
    QCoro::Task<bool> registerTerminal(RegisterOptions options = {});
    // The name the order server holds for this device, stored as "terminalName", with the
    // registered toast through `feedback` when it changed (or always with `showToast`); none
    // (reported to the crash service) when the request fails, and on the demo store, which has no
    // order server to ask. Leaves every holder's state alone.
    static QCoro::Task<std::optional<QString>> fetchTerminalName(std::shared_ptr<UiFeedback> feedback,
                                                                 bool showToast = false);
    // True exactly when the order server answers 200; nothing is stored here.
    static QCoro::Task<bool> setTerminalName(QString name);
    // The order server's terminals as it lists them.
    static QCoro::Task<Json> getPosIds();

    static constexpr auto kRegisteredMessage = "Set terminal successful";
};

extern const AsyncNotifierProvider<TerminalService> terminalServiceProvider;
// The order server's terminals (objects with "terminalName" and "computerName").
extern const FutureProvider<Json> terminalIdsProvider;
