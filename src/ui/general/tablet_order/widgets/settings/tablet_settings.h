#pragma once

// The pieces of the two table-side settings pages: the switch row, the unsaved-changes alert,
// the About panel, and the Mode, General and Device tabs with their Save footers. Every editing
// tab keeps a working copy of its stored record and, 100 ms after each change, reports through
// `setHasUnsaved` whether the copy differs from the stored record.

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/device/magtek_device.h"
#include "models/general/terminal/device_setting.h"
#include "models/general/terminal/tablet_order_setting.h"
#include "ui/general/tablet_order/widgets/choosable_button.h"
#include "ui/kit/page.h"
#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shell/overlay_of.h"

class EventTimer;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class SimpleButton;

using SetHasUnsaved = std::function<void(bool)>;

// A switch drawn half again its normal size: the primary colour when on, grey when off.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit SettingsSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One segment of the mode selector: filled in the primary colour while chosen.
class SettingsSegment : public ChoosableButton {
    Q_OBJECT
public:
    explicit SettingsSegment(const QString& label, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Title, optional information icon with a 3-second tooltip, and the switch at the right end. It
// does not move the switch itself: the owner passes the new value back.
class SettingsPageToggleWidget : public QWidget {
    Q_OBJECT
public:
    SettingsPageToggleWidget(QString title, bool value, std::function<void(bool)> onChange,
                             std::optional<QString> explanation = std::nullopt, QWidget* parent = nullptr);
    void setValue(bool value);
    bool value() const;
    SettingsSwitch* toggle() const { return m_switch; }
    bool hasInfo() const { return m_info != nullptr; }

private:
    SettingsSwitch* m_switch;
    QAbstractButton* m_info = nullptr;
};

// "CANCEL" keeps everything; "LEAVE THIS PAGE" answers true.
class SettingsPageUnsavedAlert : public OverlayOf<bool> {
    Q_OBJECT
public:
    static inline const QString kMessage =
        QStringLiteral("You have unsaved changes, are you sure you want to leave this page?");
    explicit SettingsPageUnsavedAlert(const PageContext& context);
    QSize sizeHint() const override;
};

class SettingsPageAbout : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPageAbout(QWidget* parent = nullptr);
};

// A list the user picks one entry of, under its field.
class SettingsChoiceList : public OverlayOf<int, AnchoredDropdown> {
    Q_OBJECT
public:
    SettingsChoiceList(QWidget* field, const QStringList& entries);
    QSize sizeHint() const override;

private:
    int m_rows;
};

// A field that shows the chosen entry and opens the list.
class SettingsChoiceField : public QAbstractButton {
    Q_OBJECT
public:
    SettingsChoiceField(QStringList entries, int current, std::function<void(int)> onChoose, QWidget* parent = nullptr);
    int current() const { return m_current; }
    QStringList entries() const { return m_entries; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> open();
    QStringList m_entries;
    int m_current;
    std::function<void(int)> m_onChoose;
};

// Runs the comparison 100 ms after the last change.
class UnsavedCheck : public QObject {
    Q_OBJECT
public:
    UnsavedCheck(std::function<bool()> differs, SetHasUnsaved report, QObject* parent);
    ~UnsavedCheck() override;
    void changed();

private:
    std::function<bool()> m_differs;
    SetHasUnsaved m_report;
    std::shared_ptr<EventTimer> m_timer;
};

// A mode of the Mode tab: its label, the stored value and whether it has a panel.
struct SettingsMode {
    QString label;
    QString value;
};

class SettingsPageMode : public QWidget {
    Q_OBJECT
public:
    // The classic page's four modes, and the e-menu's three.
    static QList<SettingsMode> classicModes();
    static QList<SettingsMode> eMenuModes();

    SettingsPageMode(const PageContext& context, SetHasUnsaved setHasUnsaved, QList<SettingsMode> modes,
                     bool showCardPayment, std::function<void()> onPickerClosed = {}, QWidget* parent = nullptr);

    const TabletOrderSetting& edited() const { return m_edited; }
    const TabletOrderSetting& stored() const { return m_stored; }
    QString selectedMode() const { return m_selected; }
    void selectMode(const QString& value);
    void edit(const std::function<void(TabletOrderSetting&)>& change);
    bool saveEnabled() const;
    void save();
    // The terminals that serve the call for staff, from the order server.
    QList<QPair<QString, QString>> terminals() const { return m_terminals; }  // name, id
    QCoro::Task<> pickTable(std::shared_ptr<FloorSectionTable> TabletOrderSetting::*field);

private:
    void rebuildPanel();
    void refreshSave();
    QCoro::Task<> loadTerminals();
    QWidget* tableRow(const QString& title, std::shared_ptr<FloorSectionTable> TabletOrderSetting::*field);
    QWidget* staffPanel();
    QWidget* selfPanel();
    QWidget* userTableSidePanel();

    PageContext m_context;
    SetHasUnsaved m_setHasUnsaved;
    QList<SettingsMode> m_modes;
    bool m_showCard;
    std::function<void()> m_onPickerClosed;
    TabletOrderSetting m_stored;
    TabletOrderSetting m_edited;
    QString m_selected;
    QList<class SettingsSegment*> m_segments;
    QVBoxLayout* m_panelSlot;
    QWidget* m_panel = nullptr;
    SimpleButton* m_save;
    UnsavedCheck* m_check;
    bool m_terminalsArrived = false;
    QList<QPair<QString, QString>> m_terminals;
};

class SettingsPageGeneral : public QWidget {
    Q_OBJECT
public:
    SettingsPageGeneral(const PageContext& context, SetHasUnsaved setHasUnsaved, QWidget* parent = nullptr);
    const TabletOrderSetting& edited() const { return m_edited; }
    void setNote(bool on);
    void save();

private:
    PageContext m_context;
    SetHasUnsaved m_setHasUnsaved;
    TabletOrderSetting m_stored;
    TabletOrderSetting m_edited;
    SettingsPageToggleWidget* m_note;
    UnsavedCheck* m_check;
};

class SettingsPageDevice : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTextDebounceMs = 300;
    // `eMenu`: the e-menu page's tab (no payment panel, no system switches).
    SettingsPageDevice(const PageContext& context, SetHasUnsaved setHasUnsaved, bool eMenu = false,
                       QWidget* parent = nullptr);

    const DeviceSetting& edited() const { return m_edited; }
    void edit(const std::function<void(DeviceSetting&)>& change);
    // Saves the working copy; false (with a message) when it was refused or not stored.
    bool save();
    // An IPv4 address or a host name; the empty text too (no local server).
    static bool isServerAddress(const QString& text);
    // The testing switch is for test builds only.
    static bool showsTestingMode();
    QStringList offeredTypes() const { return m_types; }

private:
    QWidget* systemPanel();
    QWidget* printerPanel();
    QWidget* paymentPanel();
    void rebuildPayment();
    QCoro::Task<> loadMagtek(QWidget* panel);
    void editText(const QString& key, std::function<void(DeviceSetting&, const QString&)> apply, const QString& text);

    PageContext m_context;
    SetHasUnsaved m_setHasUnsaved;
    bool m_eMenu;
    DeviceSetting m_stored;
    DeviceSetting m_edited;
    UnsavedCheck* m_check;
    QVBoxLayout* m_paymentSlot = nullptr;
    QWidget* m_payment = nullptr;
    QString m_terminalIpText;
    QStringList m_types;
    QLineEdit* m_printerIp = nullptr;
    QList<std::shared_ptr<EventTimer>> m_textTimers;
};
