#pragma once

// The product footer of the guest-facing screens.

#include <QWidget>

class PoweredByKORVESSA : public QWidget {
    Q_OBJECT
public:
    explicit PoweredByKORVESSA(QWidget* parent = nullptr);
};
