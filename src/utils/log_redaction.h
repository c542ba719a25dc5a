#pragma once

#include <QString>

// Keeps card data and customer contact fields out of log lines, whoever wrote them: the values
// of the sensitive JSON keys of the payment and customer records are masked (card and gift-card
// numbers to their last four digits), and so is any card number in free text.
QString redactLogText(const QString& text);
