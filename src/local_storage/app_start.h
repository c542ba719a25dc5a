#pragma once

#include <qcorotask.h>

// The first step of every start, before anything reads a setting: opens the preference store,
// records the role of this build ("posMode") and hands the crash-report and usage wrappers their
// origin. Never fails: a bad preference file has been moved aside and the defaults serve.
QCoro::Task<> openPreferencesForStart();

// From now on the crash-report and usage wrappers take the terminal name and branch from the
// preferences.
void installPreferenceReportOrigin();
