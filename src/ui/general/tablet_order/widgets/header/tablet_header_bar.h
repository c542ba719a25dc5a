#pragma once

// The table-side pages' top bar: 170 high in the theme's primary colour, the leading info at the
// left and a row of header buttons at the right.

#include <QList>
#include <QWidget>

#include "ui/kit/page_context.h"

class QHBoxLayout;

class TabletHeaderBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 170;
    static constexpr int kLeadingWidth = 500;

    // With `leading` the bar starts with the table and guest info.
    TabletHeaderBar(const PageContext& context, bool leading, QWidget* parent = nullptr);

    // Appends a button to the trailing row.
    void addTrailing(QWidget* button);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_row;
};
