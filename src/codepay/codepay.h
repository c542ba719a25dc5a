#pragma once

#include <memory>

#include <QMap>
#include <QString>

#include <qcorotask.h>

// The printer of the Codepay handheld, reached through its device code on the "codepay"
// channel. Where no device code answers (a desktop), print() fails and the caller goes on.
class CodepayPlatform {
public:
    virtual ~CodepayPlatform() = default;
    virtual QCoro::Task<QMap<QString, QString>> print(QString printData) = 0;

    // A MethodChannelCodepay unless replaced.
    static CodepayPlatform& instance();
    static void setInstance(std::shared_ptr<CodepayPlatform> platform);
};

class MethodChannelCodepay : public CodepayPlatform {
public:
    // "print" with {"printData": text}; an answer that is not a map is an error.
    QCoro::Task<QMap<QString, QString>> print(QString printData) override;
};

class Codepay {
public:
    // Prints a receipt image given as Base64 text.
    static QCoro::Task<QMap<QString, QString>> print(QString printData);
};
