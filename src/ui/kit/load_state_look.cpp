/*
 * Fits a LoadState to a role: one function builds it and dresses its spinner, the other two
 * register looks through addLook() that reach the texts and buttons by object name. The names must
 * match those the state gives its widgets, as one that is not found is skipped silently.
 */
#include "ui/kit/load_state_look.h"

#include <QLabel>
#include <QPushButton>

#include "ui/kit/load_state.h"
#include "ui/kit/scale.h"
#include "ui/kit/spinner.h"
#include "ui/kit/style.h"

LoadState* loadStateLooking(QWidget* content, QWidget* parent, const QString& objectName, int diameter,
                            const QColor& colour, LoadState::Views views)
{
    auto* state = new LoadState(content, parent, views);
    state->setObjectName(objectName);
    state->setSpinnerColor(colour);
    // The ring paints to its size, whatever it was made with.
    if (auto* ring = state->findChild<Spinner*>(QStringLiteral("LoadStateSpinner")))
        ring->setFixedSize(diameter, diameter);
    return state;
}

void sizeLoadStateTexts(LoadState* state, double textSize, QSizeF retry, double retryTextSize)
{
    // The sizes are captured by value because the state keeps the look and runs it again when
    // views are made later.
    state->addLook([textSize, retry, retryTextSize](LoadState& s) {
        for (const char* name : {"LoadStateFailedText", "LoadStateStripText", "LoadStateEmpty"})
            if (auto* label = s.findChild<QLabel*>(QString::fromLatin1(name))) setTextSize(label, textSize);
        for (const char* name : {"LoadStateRetry", "LoadStateStripRetry"})
            if (auto* button = s.findChild<QPushButton*>(QString::fromLatin1(name))) {
                button->setMinimumSize(kit::r(retry.width()), kit::r(retry.height()));
                setTextSize(button, retryTextSize, QFont::DemiBold);
            }
    });
}

void loadStateOnDark(LoadState* state)
{
    // Runs after each label's own kind is set, so this one takes over from errorText and
    // mutedText; the Retry buttons are left alone.
    state->addLook([](LoadState& s) {
        for (const char* name : {"LoadStateFailedText", "LoadStateStripText", "LoadStateEmpty"})
            if (auto* label = s.findChild<QLabel*>(QString::fromLatin1(name))) setKind(label, "onDarkText");
    });
}
