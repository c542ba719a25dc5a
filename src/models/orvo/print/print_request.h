#pragma once

#include <optional>

#include <QString>
#include <QVariant>

#include "models/record.h"

// Asks the order server to print one receipt kind on one of the store's printers.
struct PrintRequest {
    QString printerIp;
    QString printerId;
    std::optional<Json> content;  // absent for "packer" and "drawer"

    KV_WRITER_DECL(PrintRequest)
};

// A printer shared by all terminals, as the order server keeps it.
struct PrinterMapper {
    QString printerId;
    QString printerIp;
    int heightmm = 0;
    int widthmm = 0;
    int beeps = 0;
    QString commandSet;

    // The terminal settings keep paper sizes in units of 25 mm, in whole hundredths; saving takes
    // the whole millimetres, so a size read back and saved again stays the same.
    static int toMillimetres(std::optional<double> size);
    static double fromMillimetres(int mm);

    KV_RECORD_DECL(PrinterMapper)
};

// One named value of a Windows registry key.
struct RegistryKeyValuePair {
    QString name;
    QString data;

    // Text values keep their text; every other kind reads "Non-string content.".
    static RegistryKeyValuePair fromValue(const QString& name, const QVariant& value);
};
