#pragma once

// A self-order road of a store, at the pace of its parameter: the stand-in order server, and a
// fake PAX terminal on 127.0.0.1 that approves what it is asked.

#include "flows/pax_sale_frames.h"
#include "road_program.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "standin_pace.h"
#include "support/fake_pax_terminal.h"
#include "support/standin_order_server.h"

class StandinPaxRoad : public PacedRoad<RoadTest> {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        ASSERT_TRUE(standin.listen());
        pace(standin);
        ASSERT_TRUE(pax.start());
        paxsale::answerSales(pax, approved, approvedText);
        allowDial(QStringLiteral("127.0.0.1:%1").arg(pax.port()));
    }
    void TearDown() override
    {
        RoadTest::TearDown();
        PaxApi::setPortForTesting(0);
    }

    StandinOrderServer standin;
    FakePaxTerminal pax{true, nullptr};
    // What the terminal answers, read at each sale.
    QString approved = QStringLiteral("000000");
    QString approvedText = QStringLiteral("APPROVED");
};
