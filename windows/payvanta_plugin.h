#pragma once

#include <memory>

#include "platform/plugin_host/plugin_host.h"

#if defined(_WIN32)
#define PAYVANTA_PLUGIN_EXPORT __declspec(dllexport)
#else
#define PAYVANTA_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

// The payment device's channel on a desktop: only the platform version is answered here; card
// sales and printing happen on the handheld device's own side.
class PayvantaPlugin : public plugin_host::Plugin {
public:
    static void RegisterWithRegistrar(plugin_host::PluginRegistrar* registrar);

    void HandleMethodCall(const plugin_host::MethodCall& call, std::unique_ptr<plugin_host::MethodResult> result);
};

extern "C" PAYVANTA_PLUGIN_EXPORT void PayvantaPluginRegisterWithRegistrar(KorvessaPluginRegistrarRef registrar);
