#include "ui/shared_widgets/language_switch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "utils/translator.h"

void switchInterfaceLanguage(QWidget* window, const QString& code)
{
    Translator::setLanguage(code);
    if (!window) return;
    // A widget hands the change on to its children.
    QEvent changed(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &changed);
}
