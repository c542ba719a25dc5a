#pragma once

// "/tracking-number": a dine-in guest types the number of their table tracker (at most five
// digits) on the kiosk's digit pad; confirm stores it on the order and goes on to payment.

#include <QString>

#include <qcorotask.h>

#include "ui/kit/page.h"

class Button;
class QLabel;
class QLineEdit;
struct VirtualNumberKey;

class KioskTableNumberPage : public Page {
    Q_OBJECT
public:
    static constexpr int kMaxDigits = 5;

    explicit KioskTableNumberPage(const PageContext& context);

    QString number() const { return m_number; }
    void onKey(const VirtualNumberKey& key);
    void _confirmClick();

protected:
    void retranslate() override;

private:
    QCoro::Task<> confirm();

    QString m_number;
    QLabel* m_title;
    QLineEdit* m_field;
    Button* m_back;
    Button* m_confirm;
    bool m_confirming = false;
};
