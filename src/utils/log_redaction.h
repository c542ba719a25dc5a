#pragma once

#include <QString>

// Keeps card data and customer contact fields out of log lines, whoever wrote them: the values
// of the sensitive JSON keys of the payment and customer records are masked (card and gift-card
// numbers to their last four digits), and so is any card number in free text.
QString redactLogText(const QString& text);

// A request's path for a log line: the card number a path carries (a gift card's look-up and
// history: `gift-cards/<company>/<number>`) cut to its last four, and any card number in it too.
QString redactLogPath(const QString& path);

// A failed answer's text cut short for an error line (whitespace runs folded, at most `limit`
// characters and "..."), so that a long body never fills the log.
QString shortLogText(const QString& text, int limit = 120);

// A card terminal's or payment gateway's answer cut to a short excerpt for an error line, with
// what an answer may carry about the card masked: the holder's name, the signature, the auth
// code, the expiry and the first digits (XML elements, "Key=value" pairs and JSON members alike).
QString terminalAnswerExcerpt(const QByteArray& body);
