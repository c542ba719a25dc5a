#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One column: its width as a share of the row, and whether its text sits at the right.
struct RowColumn {
    double share = 1;
    bool alignRight = false;
};

// One row of a list in columns: its cells and, when there is a column more than cells, a check
// mark there. Chosen: primary ground, white texts and a white check mark; otherwise white with
// the theme's text-selection colour and no mark. A ruled row has no ground, only a thin rule
// under it.
class ColumnRow : public QAbstractButton {
    Q_OBJECT
public:
    ColumnRow(QList<RowColumn> columns, QStringList cells, bool ruled = false, QWidget* parent = nullptr);

    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    const QStringList& cells() const { return m_cells; }

    // The cells' spans in a row of `width`: the shares given, the check mark's last.
    static QList<QPair<int, int>> spans(const QList<RowColumn>& columns, int width);
    static constexpr int kPadding = 12;  // inside a row, at both ends

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<RowColumn> m_columns;
    QStringList m_cells;
    bool m_ruled;
    bool m_chosen = false;
};
