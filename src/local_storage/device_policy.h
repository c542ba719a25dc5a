#pragma once

#include "constants/role.h"

// What the core's static services do differently by the role this program runs as, for those
// that have no caller to take it from: printing, the handheld's own card reader and sizes, and the
// counter's stop of the online-order sound. The program's start sets it once from the role it runs
// as; a test sets what its device would. Until then no role's behaviour applies.
struct DevicePolicy {
    // Whose printer settings print the receipts, and how (the counter's, the handheld's, ...).
    Role printsAs = Role::None;
    // Card sales and authorisations go to the handheld's own reader, not a terminal on the network.
    bool cardReaderOnDevice = false;
    // The shared screens take the handheld's sizes.
    bool handheldSizes = false;
    // An order server's request to stop the online-order sound is obeyed (the counter plays it).
    bool stopsSoundOnRequest = false;
    // A Codepay sale asks for the signature on screen whatever its prompt setting (the handheld's).
    bool codepayAsksSignature = false;

    static DevicePolicy forRole(Role role);
};

const DevicePolicy& devicePolicy();
void setDevicePolicy(DevicePolicy policy);
