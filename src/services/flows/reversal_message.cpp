/*
 * Turns the outcome of a reversal into the text staff read. reversalMessage() opens with the
 * screen's headline or with a sentence chosen from the step that stopped and how it ended, then
 * adds the refusal's own words and one line for each amount that had already moved. Texts come
 * from the translator by key, and their placeholders are filled in here.
 */
#include "services/flows/reversal_message.h"

#include "extensions/cents.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

using Step = Reversal::Step;
using End = Reversal::End;

// Steps that can lose their answer have two texts, one for refused and one for not known; the
// other steps have a single text whatever the end. The switch has no default, so a compiler that
// warns about unhandled enum values can point out a newly added step.
QString stopKey(const Reversal::Outcome& o)
{
    const bool unknown = o.end == End::Unknown;
    switch (o.stoppedAt) {
        case Step::SignIn:
            return QStringLiteral("reversal.noStaff");
        case Step::CardList:
            return QStringLiteral("reversal.noCardList");
        case Step::CardTerminal:
            return unknown ? QStringLiteral("reversal.cardUnknown") : QStringLiteral("reversal.cardRefused");
        case Step::CardRecord:
            return unknown ? QStringLiteral("reversal.recordUnknown") : QStringLiteral("reversal.recordRefused");
        case Step::OfflineCard:
            return unknown ? QStringLiteral("reversal.offlineUnknown") : QStringLiteral("reversal.offlineRefused");
        case Step::BarTabAuth:
            return QStringLiteral("reversal.barTabRefused");
        case Step::HouseAccount:
            return QStringLiteral("reversal.houseAccountRefused");
        case Step::GiftCard:
            return QStringLiteral("reversal.giftCardRefused");
        case Step::Order:
            return unknown ? QStringLiteral("reversal.orderUnknown") : QStringLiteral("reversal.orderRefused");
        case Step::Reopen:
            return unknown ? QStringLiteral("reversal.reopenUnknown") : QStringLiteral("reversal.reopenRefused");
        case Step::None:
            break;
    }
    // Reached when no step was named: the text for an order of unknown state is used.
    return QStringLiteral("reversal.orderUnknown");
}

// A voided card without a number gets its own text, so no sentence is left with a gap at {card}.
// Cents become a currency amount here: 1250 is formatted from 12.50.
QString movedLine(const Reversal::Moved& m)
{
    using Kind = Reversal::Moved::Kind;
    // A card taken on no terminal has no number to name.
    const QString key = m.kind == Kind::CardVoided && m.card.isEmpty()
                            ? QStringLiteral("reversal.movedOfflineCardVoided")
                        : m.kind == Kind::CardVoided      ? QStringLiteral("reversal.movedCardVoided")
                        : m.kind == Kind::CardRefunded    ? QStringLiteral("reversal.movedCardRefunded")
                        : m.kind == Kind::GiftCardsVoided ? QStringLiteral("reversal.movedGiftCards")
                                                          : QStringLiteral("reversal.movedHouseAccount");
    QString line = Translator::tr(key)
                       .replace(QStringLiteral("{card}"), m.card)
                       .replace(QStringLiteral("{amount}"), MathUtils::currencyFormat(Cents::toAmount(m.cents)));
    // Appended to the same line, so the warning stays with the amount it concerns.
    if (!m.recorded) line += Translator::tr(QStringLiteral("reversal.notRecorded"));
    return line;
}

}  // namespace

QString reversalMessage(const Reversal::Outcome& outcome, const QString& headline)
{
    // A headline is taken as it stands: {card} and {amount} are filled in only for the translated
    // text.
    QString message = !headline.isEmpty() ? headline
                                          : Translator::tr(stopKey(outcome))
                                                .replace(QStringLiteral("{card}"), outcome.card)
                                                .replace(QStringLiteral("{amount}"),
                                                         MathUtils::currencyFormat(Cents::toAmount(outcome.cents)));
    // The terminal's or server's words are shown for a refusal only; with an unknown end they are
    // left out even when present.
    if (outcome.end == End::Refused && !outcome.message.isEmpty()) message += QLatin1Char('\n') + outcome.message;
    if (!outcome.moved.isEmpty()) {
        message += QLatin1Char('\n') + Translator::tr(QStringLiteral("reversal.moved"));
        for (const Reversal::Moved& m : outcome.moved) message += QLatin1Char('\n') + movedLine(m);
    }
    return message;
}
