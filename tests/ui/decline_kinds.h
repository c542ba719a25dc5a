#pragma once

// The decline-kind table the kiosk's and the table side's card pages run: each kind the PAX
// terminal names, in each of the program's five languages. Only insufficient funds voids the
// order; a refusal whose text is the guest's own translation of "not enough money" is only declined.

#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "flows/pax_sale_frames.h"
#include "utils/translator.h"

namespace declinekinds {

inline const char* const kLanguages[] = {"en_US", "es-MX", "zh-Hans", "zh-Hant", "zh_CH"};

struct Kind {
    const char* name;
    const char* code;  // the terminal's result code
    const char* host;  // the host's response code
    bool noMoneyText;  // the terminal's text is the translation of "not enough money"
    bool voids;
};

inline const Kind kKinds[] = {
    {"InsufficientFunds", "000100", "51", false, true},
    {"DeclinedWithTheNoMoneyText", "000100", "05", true, false},
    {"Cancelled", "100002", "", false, false},
    {"TimedOut", "100001", "", false, false},
};

struct Row {
    QString language;
    Kind kind;
};

inline std::vector<Row> rows()
{
    std::vector<Row> out;
    for (const char* language : kLanguages)
        for (const Kind& kind : kKinds) out.push_back({QString::fromLatin1(language), kind});
    return out;
}

inline std::string rowName(const testing::TestParamInfo<Row>& info)
{
    QString language = info.param.language;
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    return (language + QLatin1Char('_') + QLatin1String(info.param.kind.name)).toStdString();
}

inline QString noMoneyText(const QString& language)
{
    return Translator::tr(QStringLiteral("ccProcessing.notEnoughMoney"), language);
}

// What the terminal says.
inline QString terminalText(const Row& row)
{
    return row.kind.noMoneyText ? noMoneyText(row.language) : QStringLiteral("DECLINE");
}

// The terminal's answer frame for the row.
inline QByteArray answer(const Row& row)
{
    return paxsale::paxAnswer(QLatin1String(row.kind.code), terminalText(row), 0, 0, QStringLiteral("T-9"), QString(),
                              QLatin1String(row.kind.host));
}

// What the guest reads: why, in their language, for insufficient funds; else the terminal's text.
inline QString shownText(const Row& row)
{
    return row.kind.voids ? noMoneyText(row.language) : terminalText(row);
}

}  // namespace declinekinds
