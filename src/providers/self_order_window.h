#pragma once

#include "services/flows/self_order_card.h"

class ProviderContainer;

// The card road's view of a kiosk or table-side window, read from the window's holders now.
selforder::Window selfOrderWindow(ProviderContainer& window);
