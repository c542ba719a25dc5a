#pragma once

#include <ostream>

#include <QAbstractButton>
#include <QString>
#include <QTest>
#include <QWidget>

// Texts in GoogleTest's failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace boardtest {

// Presses the named button inside `parent`; false when there is none.
inline bool pressIn(QWidget* parent, const QString& name)
{
    auto* b = parent ? parent->findChild<QAbstractButton*>(name) : nullptr;
    if (!b) return false;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    return true;
}

}  // namespace boardtest
