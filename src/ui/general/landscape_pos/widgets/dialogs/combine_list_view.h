#pragma once

// The combine dialogs of the counter POS: a header bar, a line about the order, column headings,
// a list of rows that staff tap to choose (in the order tapped) and "done". The dialogs that
// share it differ in the rows they load and the record of a row.

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/general/landscape_pos/widgets/dialogs/column_row.h"
#include "ui/kit/overlay.h"

class QLabel;
class QVBoxLayout;
class Button;
class DialogHeader;

class CombineListView : public Overlay {
    Q_OBJECT
public:
    struct Look {
        QString name;  // the dialog's object name
        int headerHeight = 56;
        double titleSize = 20;
        QStringList headingKeys;   // translation keys; the check mark's column has none
        QList<RowColumn> columns;  // one per heading, then the check mark's
    };

    CombineListView(const PageContext& context, Look look);

    // Replaces the rows; the choice is dropped.
    void setRows(const QList<QStringList>& rows);
    // The chosen rows' positions, in the order they were tapped.
    const QList<int>& chosenRows() const { return m_chosen; }
    // The records of the chosen rows, in the order they were tapped.
    template <class T>
    QList<T> chosenOf(const QList<T>& offered) const
    {
        QList<T> out;
        for (const int i : m_chosen) out.append(offered.value(i));
        return out;
    }
    void toggle(int index);
    int rowCount() const { return int(m_rows.size()); }
    static QString rowName(int index) { return QStringLiteral("CombineOrderRow_") + QString::number(index); }

    QSize sizeHint() const override { return sizeForWidth(500); }

protected:
    // "done".
    virtual void done() = 0;
    // The line about the order, under the header.
    void setIntro(const QString& text);
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    Look m_look;
    QList<int> m_chosen;
    DialogHeader* m_header;
    QLabel* m_intro;
    QList<QLabel*> m_headings;
    QVBoxLayout* m_list;
    QList<ColumnRow*> m_rows;
    Button* m_done;
};
