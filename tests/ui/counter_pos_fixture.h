#pragma once

// The counter POS set up on branch "br-1" of company "co-1" as terminal "till-7", with the order
// server a fake on 127.0.0.1 and the event channel's key of the frame encoder.

#include <QtGlobal>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "providers/udp_event_manager.h"
#include "services/events/event_frame.h"
#include "services/http/order_server.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/event_frame_encoder.h"
#include "support/fake_order_server.h"
#include "support/test_util.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_device.h"
#include "ui/general/landscape_pos/pages/main_page/main_page.h"
#include "utils/flavor_utils.h"
#include "utils/translator.h"
