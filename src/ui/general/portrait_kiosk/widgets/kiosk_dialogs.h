#pragma once

// The kiosk's small question dialogs, shown as exclusive dialogs (kiosk_exclusive_dialog.h).

#include <functional>

#include <qcorotask.h>

#include "ui/general/portrait_kiosk/widgets/kiosk_exclusive_dialog.h"

class QLabel;
class Button;

// "Are you still there?" with one "yes", which answers true.
class KioskPresenceDialog : public KioskExclusiveDialog {
    Q_OBJECT
public:
    explicit KioskPresenceDialog(const PageContext& context);
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    QLabel* m_message;
    Button* m_yes;
};

// A message over "no" (answers false) and "yes" (answers true). `onYes`, when given, runs
// before the dialog answers true, and the dialog answers only if it is still shown then.
class KioskConfirmDialog : public KioskExclusiveDialog {
    Q_OBJECT
public:
    using YesWork = std::function<QCoro::Task<>()>;

    KioskConfirmDialog(const PageContext& context, QString messageKey, YesWork onYes = {});
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    QCoro::Task<> confirm();

    QString m_messageKey;
    YesWork m_onYes;
    QLabel* m_message;
    Button* m_no;
    Button* m_yes;
    bool m_confirming = false;
};
