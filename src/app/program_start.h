#pragma once

// The program's start, the same for every role and for the start-up benchmark.

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include <qcorotask.h>

class Body;
class QWidget;

namespace ProgramStart {

// The counter's start argument that opens the customer display on a terminal with one screen.
inline constexpr char kCustomerDisplayArgument[] = "--customer-display";

struct Options {
    // Runs once the preferences are open, before anything reads them (the benchmark points the
    // order server at this machine here).
    std::function<void()> preferencesOpened;
    // The computer's name the terminal goes by (its device identifier): the host's when empty.
    // A second terminal on one machine (a road's second counter) names its own.
    QString hostName;
};

// Opens the preferences and shows the role's window, or the customer display when `arguments`
// ask for it. The sign-in page's first frame comes first: the sounds and the event channel,
// which it does not need, start after it.
QCoro::Task<> run(QStringList arguments, std::unique_ptr<Body>& body, std::unique_ptr<QWidget>& display,
                  Options options = {});

// Resolves once `widget` or a widget inside it has been painted and the frame handed on, or
// after `boundMs` when nothing paints (a window that is never shown).
QCoro::Task<> firstFrame(QWidget* widget, int boundMs = 2000);

}  // namespace ProgramStart
