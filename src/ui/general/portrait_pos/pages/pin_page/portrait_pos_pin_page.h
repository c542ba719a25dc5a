#pragma once

// The handheld's staff PIN page ("/password"): its staff sign-in and its permission gate. It
// closes at once with the signed-in staff member when they hold every required permission;
// otherwise it asks for a PIN, which must be the passcode of exactly one staff member. A signed-in
// member lacking a permission makes the next authorised PIN a supervisor override (logged).
// Signing in from nobody may clock the member in (the handheld setting). The page closes with the
// authorising Staff, or runs its callback instead.

#include <optional>

#include <QAbstractButton>

#include "models/general/staff/staff.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/kit/page.h"

class QLabel;
class LoadState;
class ConfirmNumberPad;

// The language pill: "EN" on an English screen, else "ES" or "中文"; a tap switches between
// English and the store's second language.
class PortraitPosPinLanguageButton : public QAbstractButton {
    Q_OBJECT
public:
    PortraitPosPinLanguageButton(PageContext context, QWidget* parent = nullptr);

    // The label for the language in use now and the store's second language.
    static QString labelFor(const QString& languageCode, const QString& secondLanguage);
    QString label() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void toggle();
    QString secondLanguage() const;

    PageContext m_context;
};

class PortraitPosPinPage : public Page {
    Q_OBJECT
public:
    static inline const QString kDebounceTag = QStringLiteral("staffPasscode");
    static constexpr int kDebounceMs = 300;

    PortraitPosPinPage(const PageContext& context, PortraitPosPinRouteArgs args);

    // The handheld permission gate: opens this page for the permissions and is true exactly when
    // it closed with a staff member.
    static QCoro::Task<bool> checkPermission(PageContext context, QList<StaffPermission> permissions,
                                             bool skipPopup = false);

    const QString& pin() const { return m_pin; }
    bool supervisorMode() const { return m_supervisor; }
    // PIN checks that ran to their end (a failed one counts too).
    int checksDone() const { return m_checksDone; }
    // One "*" per typed character, separated by blanks.
    static QString masked(const QString& pin);
    // The supervisor line of the order server's log.
    static QString supervisorLine(const Staff& supervisor, const Staff& current,
                                  const QList<StaffPermission>& permissions);

protected:
    void retranslate() override;

private:
    QCoro::Task<> openingCheck();
    QCoro::Task<> checkPin();
    QCoro::Task<> autoClockIn(Staff staff);
    bool holdsAll(const std::optional<Staff>& staff) const;
    void onDigit(const QString& digit);
    void onBackspace();
    void onConfirm();
    void setPin(QString pin);
    void authorised(const Staff& staff);
    void closeWith(std::optional<Staff> staff);
    void showEntry();

    PortraitPosPinRouteArgs m_args;
    QString m_pin;
    bool m_supervisor = false;
    bool m_closing = false;
    int m_checksDone = 0;
    LoadState* m_load;
    QWidget* m_entry;
    QLabel* m_title;
    QLabel* m_masked;
    PortraitPosPinLanguageButton* m_language = nullptr;
    ConfirmNumberPad* m_pad;
};
