#pragma once

#include <QList>
#include <QString>

#include "ui/kit/page.h"

class Button;
class QLabel;

// "/receipt": the receipt choices the store allows (text, e-mail, print) and "no receipt".
// Each choice acts once.
class TabletOrderReceiptPage : public Page {
    Q_OBJECT
public:
    explicit TabletOrderReceiptPage(const PageContext& context);

    // The shown choices' object names, in order.
    QStringList choiceNames() const;

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void act(const QString& name);

    bool m_acted = false;
    QLabel* m_type;
    QLabel* m_orderNo;
    QLabel* m_amount;
    QList<Button*> m_choices;
};
