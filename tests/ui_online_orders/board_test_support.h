#pragma once

// What the online-order board's and the reservation book's tests share: a counter POS window on
// a fake order server, signed in to the live branch, with the clock at noon of 17 December 2026
// (the tests run in New York time) and a terminal whose printers print nothing.

#include <ostream>

#include <QAbstractButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "support/fake_order_server.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/ui_fixture.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

// Texts in GoogleTest's failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace boardtest {

// Presses the named button inside `parent`; false when there is none.
inline bool pressIn(QWidget* parent, const QString& name)
{
    auto* b = parent ? parent->findChild<QAbstractButton*>(name) : nullptr;
    if (!b) return false;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    return true;
}

class CounterBoardTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        Clock::setCurrent(&clock);
        LocalStorage::setPosTerminalSetting(PosTerminalSetting{});
        LogService::setSink([](const QString&, const QString& line) {
            if (qEnvironmentVariableIsSet("OO_DEBUG")) qWarning("%s", qPrintable(line));
        });
    }
    void TearDown() override
    {
        CounterPosUiTest::TearDown();
        Clock::setCurrent(nullptr);
        LogService::setSink({});
    }

    FixedClock clock{DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 17), QTime(12, 0)))};
};

}  // namespace boardtest
