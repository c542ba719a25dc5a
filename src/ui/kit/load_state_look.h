#pragma once

// A load state (ui/kit/load_state.h) in a role's look: its spinner `diameter` pixels across, in
// `colour`, named `objectName` for tests and style sheets.

#include <QColor>
#include <QString>

class LoadState;
class QWidget;

LoadState* loadStateLooking(QWidget* content, QWidget* parent, const QString& objectName, int diameter,
                            const QColor& colour);
