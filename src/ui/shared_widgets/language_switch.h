#pragma once

#include <QString>

class QWidget;

// Makes `code` ("en_US", "zh-Hant", "es-MX", ...) the interface language and tells every page of
// the window, which draw their texts again.
void switchInterfaceLanguage(QWidget* window, const QString& code);
