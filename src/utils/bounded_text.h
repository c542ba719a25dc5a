#pragma once

#include <exception>
#include <string>

#include <QString>
#include <QStringView>

// Text from outside (an answer body, a file, a parse error quoting what it read) is cut before
// it goes into an error message or a log line: an unterminated 50 MB string must not become a
// 50 MB message. The head is kept, as that is where a parser says what went wrong.
inline constexpr int kMaxQuotedChars = 300;
// The log service cuts every line to this (its own lines may list a whole print job).
inline constexpr int kMaxLogLineChars = 4000;

// `text` when it is at most `limit` characters; otherwise its first `limit` characters and
// "... (N characters)" ("N bytes" for UTF-8). A cut never ends inside a run of digits, so no
// part of a card number is left at the end for the log's masking to miss.
QString boundedText(QStringView text, int limit = kMaxQuotedChars);
// The same for UTF-8 bytes (an exception's what()); only the head is ever decoded.
QString boundedText(const char* utf8, int limit = kMaxQuotedChars);

// An exception's text, bounded, for an error message or a log line.
QString exceptionText(const std::exception& e);
// The same as a standard string, for an exception rethrown with its cause.
std::string exceptionWhat(const std::exception& e);
