#include "ui/kit/load_state_look.h"

#include "ui/kit/load_state.h"
#include "ui/kit/spinner.h"

LoadState* loadStateLooking(QWidget* content, QWidget* parent, const QString& objectName, int diameter,
                            const QColor& colour)
{
    auto* state = new LoadState(content, parent);
    state->setObjectName(objectName);
    state->setSpinnerColor(colour);
    // The ring paints to its size, whatever it was made with.
    if (auto* ring = state->findChild<Spinner*>(QStringLiteral("LoadStateSpinner"))) ring->setFixedSize(diameter, diameter);
    return state;
}
