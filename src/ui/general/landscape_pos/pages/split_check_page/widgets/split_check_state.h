#pragma once

// The split-check page's choices, shared with its method views: each view replaces the value it
// is given and the page reads the values when the split is confirmed.

#include <QList>
#include <QObject>

#include "models/dto/order/split_tracker_dto.h"

enum class ESplitMethod { evenly, seat, item, custom };

class SplitCheckState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The methods the page offers, fixed when the page is made.
    bool isOffered(ESplitMethod method) const { return m_offered[int(method)]; }
    void setOffered(ESplitMethod method, bool offered) { m_offered[int(method)] = offered; }

    ESplitMethod splitMethod() const { return m_method; }
    void setSplitMethod(ESplitMethod method)
    {
        if (method == m_method) return;
        m_method = method;
        emit splitMethodChanged();
    }

    // The number of checks of the even split.
    int evenlyCount() const { return m_evenlyCount; }
    void setEvenlyCount(int count)
    {
        if (count == m_evenlyCount) return;
        m_evenlyCount = count;
        emit evenlyCountChanged();
    }

    // The split by amount: one amount per check, in check order, in whole cents.
    const QList<qint64>& customAmounts() const { return m_customAmounts; }
    void setCustomAmounts(QList<qint64> amounts)
    {
        m_customAmounts = std::move(amounts);
        emit customAmountsChanged();
    }

    // The split by item: the checks in check order.
    const QList<SplitOrderTrackerDto>& splitChecks() const { return m_splitChecks; }
    void setSplitChecks(QList<SplitOrderTrackerDto> checks)
    {
        m_splitChecks = std::move(checks);
        emit splitChecksChanged();
    }

signals:
    void splitMethodChanged();
    void evenlyCountChanged();
    void customAmountsChanged();
    void splitChecksChanged();

private:
    bool m_offered[4] = {false, false, false, false};
    ESplitMethod m_method = ESplitMethod::evenly;
    int m_evenlyCount = 0;
    QList<qint64> m_customAmounts;
    QList<SplitOrderTrackerDto> m_splitChecks;
};
