#pragma once

// Picks staff members to share tips with: the store's staff without the deleted ones and the
// excluded ids, searched by nickname, ticked in any number. "Add" closes with the ticked members
// in the order they were ticked (also none); the close button or a tap outside with nothing.

#include <QList>
#include <QSet>
#include <QString>

#include "models/general/staff/staff.h"
#include "ui/shell/overlay_of.h"

class QAbstractButton;
class QLineEdit;
class QVBoxLayout;
class Button;
class TipDialogHeader;

class AddEmployeeDialog : public OverlayOf<QList<Staff>> {
    Q_OBJECT
public:
    AddEmployeeDialog(const PageContext& context, QSet<int> excludedStaffIds);

    // The members offered: `staffs` in order without the deleted ones and those excluded.
    static QList<Staff> offered(const QList<Staff>& staffs, const QSet<int>& excludedStaffIds);
    // The positions in `all` of the members whose nickname holds the trimmed search text, in any
    // case; every position for an empty search.
    static QList<int> filtered(const QList<Staff>& all, const QString& search);

    const QList<Staff>& allStaff() const { return m_all; }
    QList<Staff> chosen() const;

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void _toggle(int index);
    void redraw();

    QList<Staff> m_all;
    QList<int> m_chosen;  // positions in m_all, in the order ticked
    QString m_search;
    TipDialogHeader* m_header;
    QLineEdit* m_field;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QList<QAbstractButton*> m_rowWidgets;
    Button* m_add;
};
