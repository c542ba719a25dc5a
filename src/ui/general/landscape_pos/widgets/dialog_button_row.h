#pragma once

#include <functional>

#include <QString>

class QHBoxLayout;
class QWidget;

// The two equal buttons at the foot of the add-flow dialogs: an outlined cancel and a filled
// confirm, named "<prefix>Cancel" and "<prefix>Confirm" unless names are given.
struct DialogButtonRow {
    QString cancelText = QStringLiteral("Cancel");
    QString confirmText = QStringLiteral("Confirm");
    QString cancelName;
    QString confirmName;
    std::function<void()> onCancel;
    std::function<void()> onConfirm;
    int height = 56;
    int spacing = 10;
    int margin = 16;  // at both ends

    QHBoxLayout* build(QWidget* owner) const;
};

// The dialogs' white face.
void paintDialogWhite(QWidget* dialog);
