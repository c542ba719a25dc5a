#pragma once

// The staff passcode gate of the counter POS: it lets the signed-in staff member through when
// they hold the permissions, otherwise it asks for a passcode on its own keypad, finds the staff
// member, lets a supervisor authorise for a signed-in member who lacks a permission, and hands
// back the authorising staff member. `PasscodePrompt` is the same entry screen handing back the
// typed text (what the services ask through the window's UI port).

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QPointer>

#include "constants/staff_permission.h"
#include "models/general/staff/staff.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

// One key of the gate's keypad: a digit, "clear" (drawn "C") or "backspace" (drawn as an icon).
class PosStaffPasscodeKey : public QAbstractButton {
    Q_OBJECT
public:
    PosStaffPasscodeKey(QString label, int side, QWidget* parent);

    const QString& label() const { return m_label; }
    QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    int m_side;
};

// 1 2 3 / 4 5 6 / 7 8 9 / clear 0 backspace; reports the label of the key pressed.
class PosStaffPasscodeKeyboard : public QWidget {
    Q_OBJECT
public:
    PosStaffPasscodeKeyboard(int width, std::function<void(const QString&)> onKey, QWidget* parent);

    static QList<QStringList> rows();
};

// The entry screen: header with close icon, optional context line, the permissions line, the
// obscured field, the keypad and the enter button. The typed text is shared by the keypad and
// a hardware keyboard while the screen is open.
class PosPasscodeEntry : public Overlay {
    Q_OBJECT
public:
    explicit PosPasscodeEntry(const PageContext& context, QList<StaffPermission> permissions = {});
    ~PosPasscodeEntry() override;

    const QString& entered() const { return m_text; }
    QSize sizeHint() const override;

    // "(Void orders, Access order page)"; empty without permissions.
    static QString permissionsLine(const QList<StaffPermission>& permissions);

protected:
    // The enter button or the Enter key.
    virtual void onEnter() = 0;

    void setEntered(QString text);
    void setSupervisorMode(bool on);
    bool supervisorMode() const { return m_supervisorMode; }
    // Shows the screen (until then the overlay draws nothing).
    void showEntry();

    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressKey(const QString& label);

    QList<StaffPermission> m_permissions;
    QString m_text;
    bool m_supervisorMode = false;
    bool m_entryShown = false;
    QWidget* m_body;
    QLabel* m_context;
    QLabel* m_permissionsLabel = nullptr;
    QLineEdit* m_field;
    QAbstractButton* m_enter;
};

// Collects a passcode: the typed text on enter ("" on an empty field), nothing when closed.
class PasscodePrompt : public OverlayOf<QString, PosPasscodeEntry> {
    Q_OBJECT
public:
    explicit PasscodePrompt(const PageContext& context);

protected:
    void onEnter() override;
};

struct PosStaffPasscodeOptions {
    QList<StaffPermission> permissions;  // every one is required
    bool checkCurrentStaff = true;       // the signed-in member may pass without a passcode
    std::optional<int> paymentTypeId;    // the authorising member must also be allowed this payment
    bool skipPopup = false;              // never offer entry
};

class PosStaffPasscode : public OverlayOf<Staff, PosPasscodeEntry> {
    Q_OBJECT
public:
    using Options = PosStaffPasscodeOptions;
    static inline const QString kDebounceTag = QStringLiteral("staffPasscode");
    static constexpr int kDebounceMs = 300;

    PosStaffPasscode(const PageContext& context, Options options);

    // Shows the gate and completes with the staff member who authorised, or none.
    static QCoro::Task<std::optional<Staff>> ask(PageContext context, Options options, bool dismissible = true);
    using OverlayOf::ask;
    // True when the gate closed with a staff member; a tap outside closes it with none.
    static QCoro::Task<bool> checkPermission(PageContext context, QList<StaffPermission> permissions,
                                             bool checkCurrentStaff = true);
    // Runs `callback` once when the gate closed with a staff member.
    static QCoro::Task<> checkPermissionWithCallback(PageContext context, QList<StaffPermission> permissions,
                                                     std::function<void()> callback);

    // Whether `staff` holds every permission (and the payment type's permission when one is set).
    bool checkPermissionsByStaff(const std::optional<Staff>& staff) const;

    const Options& options() const { return m_options; }
    using PosPasscodeEntry::supervisorMode;

protected:
    void onEnter() override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> checkCurrentStaffPermissions();
    QCoro::Task<> lookup();
    void close(std::optional<Staff> staff);

    Options m_options;
    bool m_checkStarted = false;
};
