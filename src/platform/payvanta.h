#pragma once

#include <QString>
#include <QVariantMap>

#include <qcorotask.h>

// The program's side of the "payvanta" channel to the PAX handheld's device code.
class Payvanta {
public:
    // A sale on the handheld; amounts in currency units, sent as whole cents.
    static QCoro::Task<QVariantMap> processSale(QString reference, QString ticketNumber, double amount, double tip);
    // Prints a receipt image (Base64 text) on the handheld's printer.
    static QCoro::Task<QMap<QString, QString>> print(QString printData);
    // Whole number, halves away from zero, of the value as computed.
    static qint64 roundDouble(double value);
};
