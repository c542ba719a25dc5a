#pragma once

// Pieces the payment page's tender views share: money shown from cents, plain labels, and the frame of a
// view (a full-width header with a close icon above a column inside margins).

#include <cmath>
#include <functional>

#include <QBoxLayout>
#include <QLabel>

#include "extensions/cents.h"
#include "ui/kit/palette.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/math_utils.h"

namespace tenderview {

inline QString money(qint64 cents)
{
    return MathUtils::currencyFormat(double(cents) / 100);
}

inline QLabel* plainLabel(const QString& name, int size, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPixelSize(size);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

// Lays out `view` with its header (named after the view) and gives the column below it.
inline QVBoxLayout* frame(QWidget* view, DialogHeader*& header, std::function<void()> onClose, int spacing = 10)
{
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(spacing);
    header = new DialogHeader(
        view->objectName(), {50, 20, QFont::DemiBold, 24},
        [onClose = std::move(onClose)] {
            if (onClose) onClose();
        },
        view);
    outer->addWidget(header);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(spacing);
    outer->addLayout(column, 1);
    return column;
}

// The look of a tender button: a grey tile with the tender's glyph above its name.
inline KORIconTextButton::Icon buttonLook(const QString& label, int width, int height)
{
    KORIconTextButton::Icon icon;
    icon.width = width;
    icon.height = height;
    icon.backgroundColor = kit::grey300;
    icon.borderColor = kit::grey300;
    icon.borderRadius = 8;
    icon.iconColor = kit::black;
    icon.textColor = kit::black;
    icon.iconFontSize = 28;
    icon.textFontSize = 14;
    icon.spacing = 4;
    icon.text = label;
    return icon;
}

}  // namespace tenderview
