#pragma once

#include <QString>

// How the order-server client tells the user about a failed request. The UI library implements
// it and hands it over at start-up; both calls return at once without waiting for the user.
class HttpFailureUi {
public:
    virtual ~HttpFailureUi() = default;
    // The red failure alert with one "OK" button.
    virtual void showFailedAlert(const QString& message) = 0;
    // A toast in the middle of the screen (the kiosk build).
    virtual void showCenteredToast(const QString& message) = 0;
};
