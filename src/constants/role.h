#pragma once

#include <QString>
#include <QStringView>

// The device role a build runs as: each has its own root window, routes and printing rules.
// The stored mode texts ("pos", "handpos", "kiosk", "tablet_order") stay what the preferences
// and the order server have always carried; code compares roles, never those texts.
enum class Role { None, Pos, HandPos, Kiosk, TabletOrder };

// The role a mode text names; None for the empty text and anything unknown.
Role roleFromMode(QStringView mode);
// The mode text of a role; empty for None.
QString modeOf(Role role);
