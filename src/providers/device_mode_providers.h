#pragma once

#include <optional>

#include <QString>

#include "models/general/terminal/credit_card_terminal.h"
#include "models/general/terminal/tablet_order_setting.h"
#include "platform/provider/provider.h"

// Device-local settings that many screens read; each write changes the held value and stores
// it in the same step.

// The table-side ordering settings (preference "tabletOrderSetting"). Without a stored staff
// member the one signed in on this terminal serves.
class TabletOrderMode : public Notifier<TabletOrderSetting> {
public:
    TabletOrderSetting build() override;
    // Takes and stores the setting; once a store configuration is applied, also signs in its staff
    // member (nobody unless exactly one has that id) and notifies its serving terminals.
    void setSetting(TabletOrderSetting setting);
};

// The card terminal chosen on this device (preference "creditCardTerminal").
class CreditCardTerminalService : public Notifier<std::optional<CreditCardTerminal>> {
public:
    std::optional<CreditCardTerminal> build() override;
    void setIp(const QString& ip);
    void setType(const QString& type);

private:
    template <class Change>
    void change(Change apply)
    {
        CreditCardTerminal next = state().value_or(CreditCardTerminal{});
        apply(next);
        setState(next);
        storeTerminal(next);
    }
    static void storeTerminal(const CreditCardTerminal& terminal);
};

// The preference "deviceId" without surrounding blanks and line breaks (the host name when
// none is stored), stored back cleaned.
QString cleanDeviceId(const QString& raw);

extern const NotifierProvider<TabletOrderMode> tabletOrderModeProvider;
extern const NotifierProvider<CreditCardTerminalService> creditCardTerminalServiceProvider;
extern const FutureProvider<QString> deviceIdProvider;
// The preference "serverIp", worked out again after each invalidation.
extern const Provider<QString> serverIpProvider;
extern const StateProvider<QString> localServerIpProvider;
extern const StateProvider<bool> enableLocalServerProvider;
