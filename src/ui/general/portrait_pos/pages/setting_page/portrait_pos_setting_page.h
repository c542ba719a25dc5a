#pragma once

// The handheld's settings ("/setting"): general facts and the automatic clock-in switch, the
// order server's address, the receipt printer, and the actions reload and deactivate. Every
// switch and choice is stored at once in the handheld setting (all its fields, with the one
// changed).

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include "models/general/terminal/handpos_setting.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_of.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// An on/off switch.
class HandposSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit HandposSwitch(bool on, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The section heading, with room on every side.
class PortraitPosSettingPageListHeader : public QLabel {
    Q_OBJECT
public:
    PortraitPosSettingPageListHeader(QWidget* parent = nullptr);
};

// A value with an edit icon; in edit mode a field and "Save".
class AddressEditor : public QWidget {
    Q_OBJECT
public:
    AddressEditor(const QString& name, QString value, std::function<void(const QString&)> onSave, QWidget* parent);

    QString value() const { return m_value; }
    bool isEditing() const;
    void edit();
    void save();
    void retranslate();

private:
    QString m_value;
    std::function<void(const QString&)> m_onSave;
    QLabel* m_shown;
    QAbstractButton* m_editIcon;
    QLineEdit* m_field;
    QAbstractButton* m_save;
};

// "Deactivate Terminal": true for its one action; a tap outside closes it with nothing.
class DeactivateTerminalDialog : public OverlayOf<bool> {
    Q_OBJECT
public:
    explicit DeactivateTerminalDialog(const PageContext& context);
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QLabel* m_text;
    QAbstractButton* m_action;
};

class PortraitPosSettingPage : public Page {
    Q_OBJECT
public:
    explicit PortraitPosSettingPage(const PageContext& context);

    // The printers a receipt may go to: those whose virtual receipt has a sales receipt.
    struct PrinterChoice {
        QString id;
        QString name;
    };
    static QList<PrinterChoice> printerNameChoices(const struct Data* data);
    // Stores the handheld setting read anew with one field changed.
    static void saveSetting(const std::function<void(HandposSetting&)>& change);

    void onBack();
    QCoro::Task<> reloadPos();
    QCoro::Task<> deactivate();

protected:
    void retranslate() override;

private:
    void buildPrinterRows();
    // A white row: its label (translated by `key`) and its control.
    QWidget* row(const QString& objectName, const char* key, QWidget* value, bool printerRow = false);
    QWidget* switchRow(const QString& objectName, const char* key, bool on, std::function<void(bool)> onToggle,
                       bool printerRow = false);

    QString m_serverIp;
    QString m_serverIpAtOpen;
    HandposSetting m_setting;
    QList<PrinterChoice> m_printerChoices;
    QVBoxLayout* m_printerRows;
    QList<PortraitPosSettingPageListHeader*> m_headings;
    QList<std::pair<QLabel*, QString>> m_rowLabels;  // label and its key
    AddressEditor* m_server;
    QList<QAbstractButton*> m_actions;
    QLabel* m_version;
    QLabel* m_deviceIp = nullptr;
};
