/*
 * Registers the `payvanta` method channel and answers getPlatformVersion on it; other method names
 * get notImplemented. The exported C function looks up the registrar object for the host's
 * reference and hands it to RegisterWithRegistrar, which routes calls to HandleMethodCall.
 */
#include "payvanta_plugin.h"

#include "platform_version.h"

void PayvantaPlugin::RegisterWithRegistrar(plugin_host::PluginRegistrar* registrar)
{
    plugin_host::MethodChannel channel(registrar->messenger(), "payvanta",
                                       &plugin_host::StandardMethodCodec::instance());
    auto plugin = std::make_unique<PayvantaPlugin>();
    // The registrar owns the plug-in and drops this handler before destroying it.
    PayvantaPlugin* self = plugin.get();
    channel.setMethodCallHandler(
        [self](const plugin_host::MethodCall& call, std::unique_ptr<plugin_host::MethodResult> result) {
            self->HandleMethodCall(call, std::move(result));
        });
    // Moving the unique_ptr does not move the plug-in itself, so the handler's pointer stays
    // right.
    registrar->addPlugin(std::move(plugin));
}

void PayvantaPlugin::HandleMethodCall(const plugin_host::MethodCall& call,
                                      std::unique_ptr<plugin_host::MethodResult> result)
{
    if (call.method == "getPlatformVersion")
        result->success(plugin_host::EncodableValue(payvanta::platformVersionText()));
    else
        result->notImplemented();
}

void PayvantaPluginRegisterWithRegistrar(KorvessaPluginRegistrarRef registrar)
{
    // Without a registrar object nothing is registered, and the caller is not told.
    if (auto* object = plugin_host::PluginRegistrarManager::instance().getRegistrar(registrar))
        PayvantaPlugin::RegisterWithRegistrar(object);
}
