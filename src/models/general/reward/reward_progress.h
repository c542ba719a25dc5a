#pragma once

// A member's standing against the company's reward levels: the level a point value has reached,
// the points still missing to the next, and the milestones of the progress bar. The levels come
// sorted by their minimum points, lowest first; a missing minimum counts as 0.

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "models/general/reward/reward_level.h"

namespace reward_progress {

// The minimum of the last level reached with `points`; 0 when none is.
int getPreMilestone(const QList<RewardLevel>& levels, int points);
// The points from `points` to the first level above them; 0 at the top level.
int getPointsForwardToNextLevel(const QList<RewardLevel>& levels, int points);
// The last level reached, the whole hundreds after it that are more than 100 below the next
// level, and the next level (the top level once it is reached). Empty without levels.
QList<int> getMilestones(const QList<RewardLevel>& levels, int lifetimePoints);
// How far `points` is from the milestone it passed to the last milestone, from 0 to 1.
double getProgressPercent(const QList<RewardLevel>& levels, const QList<int>& milestones, int points);
// The next level's name under the last of several milestones; the number elsewhere.
QString getMilestoneString(const QList<RewardLevel>& levels, const QList<int>& milestones, int milestone);

// The page of the level pager that shows first: the member's level, else the first; 0 without
// levels.
int startPage(const QList<RewardLevel>& levels, const std::optional<QString>& memberLevelId);
// A level's benefit lines: the discount's and the multiplier's lines, the birthday reward, then
// the in-store benefits.
QStringList benefitLines(const RewardLevel& level);
// The card picture of the levels that have one ("Silver", "Gold", "Platinum", exactly), as a
// path under the assets folder; empty for the others.
QString cardImage(const QString& levelName);

}  // namespace reward_progress
