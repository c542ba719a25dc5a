#pragma once

// The stand-in's two paces for its roads: each road runs once answered at once, and once with
// every answer of the stand-in 2 s late. Late on the stand-in's answer clock: the road's waits
// jump it to each held answer once the program is quiet, so a slow road keeps the order of a
// server 2 s late (the page drawn and idle while an answer is out, a second tap landing while
// the first request is, answers in the order they were due) and runs in seconds. Its waits'
// bounds count the time jumped, as they would count real lateness.

#include <string>

#include <gtest/gtest.h>

#include <QString>

#include "support/standin_order_server.h"

class QWidget;

enum class StandinPace { Prompt, Slow };

inline constexpr int kSlowAnswerMs = 2000;

inline StandinPace paceOf(StandinPace pace)
{
    return pace;
}

// A road of `Road`'s kind at the pace of its parameter (a row of a table of roads gives its pace
// through a `paceOf` of its own).
template <class Road, class Param = StandinPace>
class PacedRoad : public Road, public ::testing::WithParamInterface<Param> {
protected:
    bool slow() const { return paceOf(this->GetParam()) == StandinPace::Slow; }
    // Before the road adds faults of its own: a later fault of a path wins over the pace there.
    void pace(StandinOrderServer& standin)
    {
        if (!slow()) return;
        standin.addFault({StandinOrderServer::Fault::Kind::Late, {}, 0, kSlowAnswerMs});
        // A step that waits on a few answers in a row.
        this->beLenient(4);
    }
    // The road's picture, named for its pace.
    QString screenshot(const QString& name, QWidget* which = nullptr)
    {
        return Road::screenshot(slow() ? name + QStringLiteral("_slow") : name, which);
    }
};

inline std::string paceName(const ::testing::TestParamInfo<StandinPace>& info)
{
    return info.param == StandinPace::Slow ? "Slow" : "Prompt";
}

#define INSTANTIATE_STANDIN_PACES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Paces, Suite, ::testing::Values(StandinPace::Prompt, StandinPace::Slow), paceName)
