#pragma once

// The guest's call for staff from a table-side device: the list of requests, the free-text
// request and the check-out confirmation. Each request is a notification to the terminals
// that serve the tablet, titled with the device's table.

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class PrimaryColorButton;
class SimpleButton;

namespace call_service {
inline const QString kCheckOut = QStringLiteral("Asked to checkout\n請求結帳");
inline const QString kMoreWater = QStringLiteral("Asked for more water\n請求加水");
inline const QString kHelp = QStringLiteral("Asked for help\n請求幫助");
// "Other: <text>\n其它: <text>"
QString otherDescription(const QString& text);
// The name of the table the device is locked to ("" without one).
QString lockedTableName(ProviderContainer& container);
// Sends the request to the POS terminals for the locked table without waiting for the answer;
// a failure shows its own toast. False, with the demo's notice shown, where nothing may go out.
bool sendLater(const PageContext& context, const QString& description);
// Sends the request and waits: true only when the order server took it (status 200 with the
// notification's id); otherwise the service has shown why.
QCoro::Task<bool> send(PageContext context, QString description);
// Sends the request of a dialog: once the server took it the dialog closes under the success
// toast; otherwise it stays. `busy` is the dialog's own flag, set while the request is out.
QCoro::Task<> sendAndClose(Overlay* dialog, QString description, bool* busy);
}  // namespace call_service

struct Notification {
    QString labelKey;
};

class CallServiceDialog : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit CallServiceDialog(const PageContext& context);
    QSize sizeHint() const override;
    const QList<Notification>& entries() const { return m_entries; }

    void submitOnClicked(int index);
    static void showSuccessfullyToast(const PageContext& context);

protected:
    void retranslate() override;

private:
    QList<Notification> m_entries;
    QLabel* m_title;
    QList<SimpleButton*> m_buttons;
    SimpleButton* m_cancel;
};

class CallServiceOtherDialog : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 400;
    explicit CallServiceOtherDialog(const PageContext& context);
    QSize sizeHint() const override;
    void onSubmit();
    QLineEdit* field() const { return m_field; }

protected:
    void retranslate() override;

private:
    QCoro::Task<> send();

    QLabel* m_title;
    QLineEdit* m_field;
    PrimaryColorButton* m_submit = nullptr;
    QWidget* m_submitSlot;
};

// "yes" waits for the order server: the success toast and the close follow its acceptance; on a
// failure the dialog stays for another try.
class CallServiceCheckOutDialog : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit CallServiceCheckOutDialog(const PageContext& context);
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    bool m_sending = false;
    QLabel* m_title;
    QLabel* m_text;
    SimpleButton* m_yes;
    SimpleButton* m_cancel;
};
