/*
 * Lists the record fields of three parts of a terminal's settings: the payment terminal, the
 * attached devices and the local server. PosTerminalSetting holds one of each, so these records
 * are nested in its tree.
 */
#include "models/general/pos_terminal_setting/pos_terminal_payment_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosTerminalPaymentSetting, KV_FIELD(terminalType), KV_FIELD(ipAddress), KV_FIELD(hardwareSerialNumber),
          KV_FIELD(requestSignature), KV_FIELD(requestTip), KV_FIELD(clover2ndDisplay), KV_FIELD(magtekSetting))

KV_RECORD(PosTerminalDeviceSetting, KV_FIELD(callerId), KV_FIELD(secondDisplay), KV_FIELD(weightScale),
          KV_FIELD(lineDisplay), KV_FIELD(lineDisplayCommandSet), KV_FIELD(secondDisplaySignature))

KV_RECORD(PosTerminalServerSetting, KV_FIELD(localServer))
