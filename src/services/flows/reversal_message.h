#pragma once

// What staff read when a reversal did not end done: where it stopped, what to check, and the
// money that had already gone back.

#include <QString>

#include "services/flows/reversal.h"

// `headline`, when given, says where it stopped in the screen's own words.
QString reversalMessage(const Reversal::Outcome& outcome, const QString& headline = QString());
