#pragma once

// The box the combine dialogs share: a header bar in the primary colour, two lines of heading,
// column titles over a list of rows that tick and untick, and a "done" button.

#include <QAbstractButton>
#include <QList>
#include <QStringList>

#include <qcorotask.h>

#include "ui/shell/overlay_of.h"

class QBoxLayout;
class QLabel;

// One row: its texts in the box's columns, and a check mark when ticked.
class CombineChoiceRow : public QAbstractButton {
    Q_OBJECT
public:
    CombineChoiceRow(const QString& objectName, QStringList columns, QList<double> shares, double textSize,
                     QWidget* parent);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    const QStringList& columns() const { return m_columns; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_columns;
    QList<double> m_shares;
    bool m_selected = false;
};

class CombineChoiceBox : public OverlayOf<bool> {
    Q_OBJECT
public:
    QSize sizeHint() const override;

protected:
    // Object names of the box's parts, each after `prefix` ("CombineParty" gives "CombinePartyList").
    struct Names {
        QString box;
        QString prefix;
        QString list;  // none: prefix + "List"
        QString done;  // none: prefix + "Done"
    };
    // `shares`: the columns' widths in percent, the last one the check mark's.
    CombineChoiceBox(const PageContext& context, Names names, QList<double> shares, double titleSize);

    // The rows, in the list's order; the old ones go.
    void setRows(QList<CombineChoiceRow*> rows);
    QWidget* rowParent() const;
    const QList<CombineChoiceRow*>& rows() const { return m_rows; }
    void setTexts(const QString& title, const QString& select, const QString& table, const QStringList& headings,
                  const QString& done);
    virtual QCoro::Task<> done() = 0;
    void paintEvent(QPaintEvent* event) override;

    QList<double> m_shares;
    double m_titleSize;

private:
    QList<CombineChoiceRow*> m_rows;
    QLabel* m_title;
    QLabel* m_select;
    QLabel* m_table;
    QList<QLabel*> m_headings;
    QBoxLayout* m_list;
    QLabel* m_doneLabel;
};
