#include "models/general/pos_terminal_setting/pos_terminal_payment_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosTerminalPaymentSetting,
          KV_FIELD(terminalType, "terminalType"),
          KV_FIELD(ipAddress, "ipAddress"),
          KV_FIELD(hardwareSerialNumber, "hardwareSerialNumber"),
          KV_FIELD(requestSignature, "requestSignature"),
          KV_FIELD(requestTip, "requestTip"),
          KV_FIELD(clover2ndDisplay, "clover2ndDisplay"),
          KV_FIELD(magtekSetting, "magtekSetting"))

KV_RECORD(PosTerminalDeviceSetting,
          KV_FIELD(callerId, "callerId"),
          KV_FIELD(secondDisplay, "secondDisplay"),
          KV_FIELD(weightScale, "weightScale"),
          KV_FIELD(lineDisplay, "lineDisplay"),
          KV_FIELD(lineDisplayCommandSet, "lineDisplayCommandSet"),
          KV_FIELD(secondDisplaySignature, "secondDisplaySignature"))

KV_RECORD(PosTerminalServerSetting,
          KV_FIELD(localServer, "localServer"))
