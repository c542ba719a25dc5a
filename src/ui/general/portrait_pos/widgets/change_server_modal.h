#pragma once

// Hands the order being edited to another staff member: a sheet listing every staff member of the
// store, and a confirmation for the one tapped.

#include <optional>

#include <QAbstractButton>

#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/shell/overlay_of.h"

class QLabel;

// "Transfer to ..." for one nick name: true for confirm, false for cancel, none for a tap outside.
class ChangeServerConfirmDialog : public OverlayOf<bool> {
    Q_OBJECT
public:
    ChangeServerConfirmDialog(const PageContext& context, QString nickName);

    static QCoro::Task<std::optional<bool>> show(PageContext context, QString nickName);

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_nickName;
    QLabel* m_text;
    QAbstractButton* m_cancel;
    QAbstractButton* m_confirm;
};

// One staff member of the list: an initial in a circle and the nick name.
class ChangeServerRow : public QAbstractButton {
    Q_OBJECT
public:
    ChangeServerRow(QString nickName, QWidget* parent);

    // The upper-cased first character; "?" for a member without a nick name.
    static QString initialOf(const QString& nickName);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_nickName;
};

class ChangeServerModal : public OverlayOf<void, HandposSheet> {
    Q_OBJECT
public:
    explicit ChangeServerModal(const PageContext& context);

    QStringList nickNames() const { return m_nickNames; }

protected:
    void retranslate() override;

private:
    QCoro::Task<> choose(QString nickName);

    QStringList m_nickNames;
    QLabel* m_title;
    bool m_busy = false;
};
