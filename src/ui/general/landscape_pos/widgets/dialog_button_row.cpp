/*
 * Turns the row's texts, names, sizes and callbacks into a layout with cancel on the left and
 * confirm on the right, and separately gives a dialog a white background through its palette.
 */
#include "ui/general/landscape_pos/widgets/dialog_button_row.h"

#include <QHBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

QHBoxLayout* DialogButtonRow::build(QWidget* owner) const
{
    // Created without a parent: the caller has to put the returned layout into its own, while the
    // buttons belong to `owner`.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(margin, 0, margin, 0);
    row->setSpacing(spacing);
    auto make = [&](const QString& label, const QString& name, bool filled, const std::function<void()>& action) {
        ButtonOptions options;
        options.label = label;
        options.height = height;
        options.fontSize = 20;
        if (!filled) {
            options.color = kit::white;
            options.textColor = currentTheme().primary;
        }
        options.action = action;
        auto* button = new Button(options, owner);
        button->setObjectName(name);
        // Equal stretch factors share the width evenly, whatever the label lengths.
        row->addWidget(button, 1);
    };
    make(cancelText, cancelName, false, onCancel);
    make(confirmText, confirmName, true, onConfirm);
    return row;
}

void paintDialogWhite(QWidget* dialog)
{
    // Needed for the Window colour set below to be painted on a child widget.
    dialog->setAutoFillBackground(true);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, kit::white);
    dialog->setPalette(palette);
}
