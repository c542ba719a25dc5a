#pragma once

#include <qcorotask.h>

// The first step of every start, before anything reads a setting: opens the preference store
// and records the role of this build ("posMode"). Never fails: a bad preference file has been
// moved aside and the defaults serve.
QCoro::Task<> openPreferencesForStart();
