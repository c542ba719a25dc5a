#pragma once

#include <QString>

// The build flavor ("pos_prod", "kiosk_uat", ...) decides the device role, the device type sent
// to the cloud and the cloud environment. The program hands its compiled-in flavor over at start.
class FlavorUtils {
public:
    static void setFlavor(const QString& flavor);
    static QString flavor();

    // "tablet_order", "kiosk", "handpos", "pos" (tested in that order), or the empty text.
    static QString getMode();
    // "Tablet", "Kiosk", "Pos" (a handheld is a "Pos" too), or the empty text.
    static QString getDeviceType();
    static bool isUAT();
    // A build setting for each environment.
    static QString getBrevanoBaseUrl();
    // Tests only: another base address (empty restores the build setting).
    static void setBrevanoBaseUrlForTesting(const QString& url);
    static QString getZapiroBaseUrl();
    static QString getLogoBaseUrl();
};
