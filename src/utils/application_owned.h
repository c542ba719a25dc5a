#pragma once

#include <QCoreApplication>
#include <QPointer>

// The one T of the application, made on first use as the application's child, so it goes
// before Qt does. T is a QObject made from its parent.
template <class T>
T& applicationOwned()
{
    static QPointer<T> kept;
    if (!kept) kept = new T(QCoreApplication::instance());
    return *kept;
}
