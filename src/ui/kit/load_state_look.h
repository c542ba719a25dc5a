#pragma once

// A load state (ui/kit/load_state.h) in a role's look: its spinner `diameter` pixels across, in
// `colour`, named `objectName` for tests and style sheets.

#include <QColor>
#include <QSizeF>
#include <QString>

#include "ui/kit/load_state.h"

class QWidget;

LoadState* loadStateLooking(QWidget* content, QWidget* parent, const QString& objectName, int diameter,
                            const QColor& colour, LoadState::Views views = LoadState::Views::Made);

// The load state's texts at a role's sizes, in design units: the failure and empty texts at
// `textSize`, the Retry buttons `retry` large with their label at `retryTextSize`.
void sizeLoadStateTexts(LoadState* state, double textSize, QSizeF retry, double retryTextSize);
// The load state's texts in white, for a dark or coloured ground: the red failure text would not
// read on it.
void loadStateOnDark(LoadState* state);
