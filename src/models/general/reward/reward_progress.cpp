/*
 * Works out where a point value stands among reward levels and what the level pages show. The
 * point functions share minimumOf, so an unset minimum is 0 in each, and they lean on the levels
 * being sorted lowest first. The list from getMilestones is meant to be handed on to
 * getProgressPercent and getMilestoneString, which read its last entry as the target.
 */
#include "models/general/reward/reward_progress.h"

#include <algorithm>

namespace reward_progress {

namespace {
int minimumOf(const RewardLevel& level)
{
    return level.minPoints.value_or(0);
}
}  // namespace

// Runs through the whole list and keeps the last hit, so the order matters: minimums 0, 100, 500
// with 250 points give 100.
int getPreMilestone(const QList<RewardLevel>& levels, int points)
{
    int reached = 0;
    for (const RewardLevel& level : levels)
        if (minimumOf(level) <= points) reached = minimumOf(level);
    return reached;
}

// The comparison is strict, so standing exactly on a level counts to the one after it: 100 points
// with minimums 0, 100, 500 give 400.
int getPointsForwardToNextLevel(const QList<RewardLevel>& levels, int points)
{
    for (const RewardLevel& level : levels)
        if (minimumOf(level) > points) return minimumOf(level) - points;
    return 0;
}

QList<int> getMilestones(const QList<RewardLevel>& levels, int lifetimePoints)
{
    if (levels.isEmpty()) return {};
    const int from = getPreMilestone(levels, lifetimePoints);
    // Stays the target when no level lies above the points.
    int to = minimumOf(levels.last());
    for (const RewardLevel& level : levels) {
        if (minimumOf(level) > lifetimePoints) {
            to = minimumOf(level);
            break;
        }
    }
    // With 100 reached and 500 next, the loop adds 200 and 300 but not 400, giving 100, 200, 300,
    // 500.
    QList<int> milestones{from};
    // A hundred closer to the next level than 100 would crowd its label.
    for (int m = (from / 100 + 1) * 100; m + 100 < to; m += 100) milestones.append(m);
    // At the top level both ends are equal, and the list keeps a single entry.
    if (to != from) milestones.append(to);
    return milestones;
}

double getProgressPercent(const QList<RewardLevel>& levels, const QList<int>& milestones, int points)
{
    if (milestones.isEmpty() || milestones.last() == 0) return 0;
    const int pre = getPreMilestone(levels, points);
    const double numerator = double(points) - pre;
    const double denominator = double(milestones.last()) - pre;
    // Avoids dividing by zero at the top level, where the bar is full. Below it, 250 points
    // between 100 and 500 give 150 / 400 = 0.375.
    if (denominator == 0) return numerator >= 0 ? 1 : 0;
    return std::clamp(numerator / denominator, 0.0, 1.0);
}

QString getMilestoneString(const QList<RewardLevel>& levels, const QList<int>& milestones, int milestone)
{
    // A lone milestone is the level already reached, so it keeps its number.
    if (milestones.size() > 1 && milestone == milestones.last()) {
        // Two levels at the same minimum: the first one names it.
        for (const RewardLevel& level : levels)
            if (minimumOf(level) == milestone) return level.name.value_or(QString());
    }
    return QString::number(milestone);
}

int startPage(const QList<RewardLevel>& levels, const std::optional<QString>& memberLevelId)
{
    if (memberLevelId) {
        for (int i = 0; i < levels.size(); ++i)
            if (levels[i].id == memberLevelId) return i;
    }
    return 0;
}

QStringList benefitLines(const RewardLevel& level)
{
    QStringList lines;
    // A text with line breaks becomes several lines; the birthday text below is added whole.
    const auto split = [&lines](const std::optional<QString>& text) {
        if (text) lines << text->split(QLatin1Char('\n'));
    };
    if (level.discount.value_or(false)) split(level.discountDesc);
    if (level.multiplyPoints.value_or(false)) split(level.pointMultiplierDesc);
    if (level.bdayReward.value_or(false) && level.bdayRewardDesc) lines << *level.bdayRewardDesc;
    if (level.inStoreBenefit.value_or(false) && level.inStoreBenefits)
        for (const auto& benefit : *level.inStoreBenefits) lines << benefit.description.value_or(QString());
    return lines;
}

QString cardImage(const QString& levelName)
{
    static const QStringList withCards{QStringLiteral("Silver"), QStringLiteral("Gold"), QStringLiteral("Platinum")};
    if (!withCards.contains(levelName, Qt::CaseSensitive)) return {};
    return QStringLiteral("images/em_v1_tablet_order/card_") + levelName.toLower() + QStringLiteral(".png");
}

}  // namespace reward_progress
