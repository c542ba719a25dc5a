#pragma once

#include <functional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "platform/provider/provider.h"

// This terminal's settings tree, and the one place that stores it (preference
// "posTerminalSetting"). The set operations only replace the state; setPosTerminalSetting and
// savePosTerminalSetting store it and push what follows from it. The tree's local server always
// shows the preference "serverIp".
class PosTerminalSettings : public Notifier<PosTerminalSetting> {
public:
    PosTerminalSetting build() override;

    static PosTerminalSetting getPosTerminalSetting();
    static PosTerminalSetting initPosTerminalSetting();
    void resetPosTerminalSetting();
    void setPosTerminalSetting(PosTerminalSetting setting);
    // As setPosTerminalSetting, but the shared-printer mapping (when it was changed) is sent
    // before this completes; false when the order server refused it, which stays to be sent.
    QCoro::Task<bool> storePosTerminalSetting(PosTerminalSetting setting);
    bool sharedPrintersChanged() const { return m_sharedPrintersChanged; }
    void savePosTerminalSetting();
    // True when the order server answered 200.
    static QCoro::Task<bool> saveSharedPrintersMapping(QList<PosTerminalLocalPrinterSettingOption> options);

    void setGeneralSettingGeneral(PosTerminalGeneralSettingGeneral group);
    void setGeneralSettingMenu(PosTerminalGeneralSettingMenu group);
    void setGeneralSettingOrder(PosTerminalGeneralSettingOrder group);
    void setGeneralSettingNotification(PosTerminalGeneralSettingNotification group);
    void setGeneralSettingOther(PosTerminalGeneralSettingOther group);
    void setGeneralSettingHome(PosTerminalGeneralSettingHome group);
    void setActiveOrderActionsCustomizationSetting(const QString& actions);
    void setActiveMoreActionsCustomizationSetting(const QString& actions);
    void setDeviceSetting(PosTerminalDeviceSetting group);
    void setPaymentSetting(PosTerminalPaymentSetting group);
    void setServerSetting(PosTerminalServerSetting group);
    void setLocalPrinterSetting(PosTerminalLocalPrinterSetting group);
    void setSharedPrinterSetting(QList<PosTerminalLocalPrinterSettingOption> printers);

private:
    template <class Change>
    void replace(Change change)
    {
        PosTerminalSetting next = state();
        change(next);
        setState(std::move(next));
    }
    void syncOnlineOrderSound(const PosTerminalSetting& setting);
    // Everything of a store but the mapping.
    void apply(const PosTerminalSetting& setting);

    bool m_sharedPrintersChanged = false;
};

extern const NotifierProvider<PosTerminalSettings> posTerminalSettingsProvider;

// Starts following the online-order sound chosen in the settings (the event sounds install it;
// nothing happens until then).
extern const StateProvider<std::function<void(const QString& soundFile)>> onlineOrderSoundSyncProvider;
