#pragma once

#include <QColor>

// The kit's fixed colours: greys, text, dividers and signal colours that do not follow the
// store's theme. Screens name them here; the style sheet (ui/kit/style.h) names them as tokens
// ($white, $grey300, ...) and widgets that paint themselves take them from here.
namespace kit {
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor black{0x00, 0x00, 0x00};
inline const QColor grey50{0xFA, 0xFA, 0xFA};
inline const QColor grey100{0xF5, 0xF5, 0xF5};
inline const QColor grey200{0xEE, 0xEE, 0xEE};
inline const QColor grey300{0xE0, 0xE0, 0xE0};
inline const QColor grey400{0xBD, 0xBD, 0xBD};
inline const QColor grey500{0x9E, 0x9E, 0x9E};
inline const QColor grey600{0x75, 0x75, 0x75};
inline const QColor grey700{0x61, 0x61, 0x61};
inline const QColor grey800{0x42, 0x42, 0x42};
inline const QColor red{0xE5, 0x39, 0x35};
inline const QColor transparent{0, 0, 0, 0};

// shared widgets and pages, the shell, the kit
inline const QColor black10{0, 0, 0, 25};   // a pressed key's shade
inline const QColor black12{0, 0, 0, 31};   // a disabled button's face
inline const QColor black18{0, 0, 0, 45};   // a key's shadow
inline const QColor black38{0, 0, 0, 97};   // a disabled button's text
inline const QColor black50{0, 0, 0, 128};  // the shade over the start-up picture
inline const QColor black54{0, 0, 0, 138};
inline const QColor black60{0, 0, 0, 153};  // a disabled icon
inline const QColor black87{0, 0, 0, 221};
inline const QColor pureRed{0xFF, 0x00, 0x00};
inline const QColor lightRed{0xFF, 0x8A, 0x80};  // an error on a dark ground
inline const QColor coolGrey{0xA0, 0xA0, 0xA4};
inline const QColor darkBrown{0x3A, 0x24, 0x16};
inline const QColor failed{0xE9, 0x58, 0x52};
inline const QColor failedLight{0xFE, 0xE4, 0xE6};
inline const QColor info{0xFC, 0xD2, 0x3E};
inline const QColor infoLight{0xFF, 0xF9, 0xD8};
inline const QColor success{0x5F, 0xB1, 0x64};
inline const QColor successLight{0xE0, 0xF4, 0xDE};
// payment
inline const QColor red700{0xD3, 0x2F, 0x2F};         // discounts, delete actions
inline const QColor errorRed{0xBA, 0x1A, 0x1A};       // the paid stamp
inline const QColor sendTimeRed{0xEC, 0x51, 0x51};    // a line's send time while held
inline const QColor darkGrey{0x4A, 0x4A, 0x4A};       // sent lines, tip tiles, quiet texts
inline const QColor paleGrey{0xF2, 0xF4, 0xF5};       // sent lines' ground, tip tiles
inline const QColor midGrey{0x80, 0x80, 0x80};        // empty and failed lists
inline const QColor hintGrey{0x99, 0x99, 0x99};       // the signature's clear glyph and agreement
inline const QColor disabledGrey{0xB8, 0xB8, 0xB8};   // the signature's done button, off
inline const QColor receiptGrey{0xBB, 0xBB, 0xBB};    // receipt choices
inline const QColor white20{0xFF, 0xFF, 0xFF, 0x33};  // a close button on a coloured header
inline const QColor white40{0xFF, 0xFF, 0xFF, 0x66};  // text on a faded (disabled) primary button
// order entry
inline const QColor coolGrey200{0xE0, 0xE2, 0xE4};   // an item tile shown without pictures
inline const QColor grey590{0x76, 0x76, 0x76};       // a combo section's rule
inline const QColor rowSeparator{0xEB, 0xF4, 0xF4};  // between the order list's line tiles
// A store's home button saved with this colour follows the theme instead.
inline const QColor homeButtonDefault{0x6C, 0xBE, 0xBF};
// counter POS widgets
inline const QColor outlineGrey{0xA0, 0xA0, 0xA0};  // outline of white buttons
// overlays and drop-downs
inline const QColor black90{0, 0, 0, 230};            // a toast's ground
inline const QColor busyBlue{0x05, 0x65, 0x84};       // the busy panel's text and spinner
inline const QColor popoverBorder{0xDD, 0xDD, 0xDD};  // the line round a drop-down calendar
// order previews and entry dialogs
inline const QColor previewGrey{0xDE, 0xDE, 0xDE};  // a bar tab's authorisation line, card order rules
inline const QColor radioGrey{0xB0, 0xB0, 0xB0};    // an empty radio mark
// handheld
inline const QColor green{0x4C, 0xAF, 0x50};       // an empty table's hint
inline const QColor blue50{0xEE, 0xF3, 0xFD};      // the order list's status chips
inline const QColor keyOutline{0xD9, 0xD9, 0xD9};  // round keys, the language pill
inline const QColor paidCard{0xF3, 0xF3, 0xF3};    // a paid order's card
inline const QColor barViolet{0xCA, 0xC4, 0xD3};   // the bar between an order's kind and age
// customer display
inline const QColor logoNavy{0x2E, 0x43, 0x71};   // the footer logo's filling
inline const QColor black67{0, 0, 0, 170};        // the shade under the order-complete card
inline const QColor lightGrey{0xDE, 0xDE, 0xDE};  // the secondary display's column titles
}  // namespace kit
