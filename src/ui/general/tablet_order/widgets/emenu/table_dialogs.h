#pragma once

// Moving the order of a table-side device to another table and changing its number of guests,
// behind a staff passcode unless the device runs staff ordering for a staff member who holds
// the permission; and the party-size picker.

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QList>

#include <qcorotask.h>

#include "constants/staff_permission.h"
#include "ui/general/tablet_order/widgets/choosable_button.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class PrimaryColorButton;

// A number of the picker: filled in the primary colour while chosen.
class GuestNumberButton : public ChoosableButton {
    Q_OBJECT
public:
    GuestNumberButton(QString label, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// 1 to 11 and "12+", which opens 12, 13 and 14 over it. The count lives in the caller's holder.
class TabletOrderGuestInput : public QWidget {
    Q_OBJECT
public:
    TabletOrderGuestInput(std::shared_ptr<int> guestCount, std::function<void()> onConfirm, QWidget* parent = nullptr);

    int count() const { return *m_count; }
    bool listOpen() const { return m_listOpen; }
    void choose(int count, bool toggleList = false);
    void retranslate();

signals:
    void countChanged(int count);

private:
    void redraw();

    std::shared_ptr<int> m_count;
    std::function<void()> m_onConfirm;
    bool m_listOpen = false;
    QLabel* m_hint;
    QList<GuestNumberButton*> m_numbers;  // 1 .. 11
    GuestNumberButton* m_more;
    QWidget* m_list;
    QList<GuestNumberButton*> m_listEntries;  // 12 .. 14
    QWidget* m_confirmSlot;
    PrimaryColorButton* m_confirm = nullptr;
};

// Closes with the chosen count on confirm, without one from its close mark.
class UpdateNumOfGuest : public OverlayOf<int> {
    Q_OBJECT
public:
    explicit UpdateNumOfGuest(const PageContext& context);
    QSize sizeHint() const override;
    TabletOrderGuestInput* input() const { return m_input; }

protected:
    void retranslate() override;

private:
    std::shared_ptr<int> m_count = std::make_shared<int>(0);
    TabletOrderGuestInput* m_input;
};

class TableParamDialog : public OverlayOf<void> {
    Q_OBJECT
public:
    // `parentContext`: the page that opens it; the guest dialog opens over it.
    TableParamDialog(const PageContext& context, const PageContext& parentContext);
    QSize sizeHint() const override;

    void onSwitchTable();
    void onChangeNumOfGuest();
    void switchTableCallback(QLineEdit* entry);
    void changeNumOfGuestCallback(QLineEdit* entry);

    // The actions themselves; they run on for the window once the dialog has closed.
    static QCoro::Task<> switchTable(PageContext context, QPointer<TableParamDialog> dialog, bool viaPasscode);
    static QCoro::Task<> changeNumOfGuest(PageContext context, PageContext parentContext);

protected:
    void retranslate() override;

private:
    enum class Gate { Direct, Passcode, None };
    Gate gateFor(StaffPermission permission) const;
    bool passcodeHolds(QLineEdit* entry, StaffPermission permission);

    PageContext m_parent;
    QLabel* m_hint;
    class SimpleButton* m_switch;
    class SimpleButton* m_guests;
};
