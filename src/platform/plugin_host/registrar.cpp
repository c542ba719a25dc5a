#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/plugin_host/plugin_host.h"
#include "platform/plugin_host/plugin_registrar_c.h"

namespace {

struct HandlerEntry {
    KorvessaMessageHandlerFn handler = nullptr;
    void* userData = nullptr;
    void (*release)(void*) = nullptr;

    HandlerEntry() = default;
    HandlerEntry(KorvessaMessageHandlerFn h, void* u, void (*r)(void*)) : handler(h), userData(u), release(r) {}
    HandlerEntry(const HandlerEntry&) = delete;
    HandlerEntry& operator=(const HandlerEntry&) = delete;
    ~HandlerEntry()
    {
        if (release) release(userData);
    }
};

// Where one delivery's answer goes; an answer after the handler has returned finds it closed.
struct ReplySlot {
    KorvessaReplyFn reply;
    void* replyData;
    bool open = true;
};

void replyThroughSlot(const uint8_t* data, size_t size, void* slotData)
{
    auto* slot = static_cast<ReplySlot*>(slotData);
    if (!slot->open) return;
    slot->open = false;
    if (slot->reply) slot->reply(data, size, slot->replyData);
}

}  // namespace

struct KorvessaPluginRegistrar {
    std::map<std::string, std::shared_ptr<HandlerEntry>> handlers;
    std::vector<std::string> names;  // what KorvessaPluginRegistrarChannelName hands out
    std::vector<std::pair<void*, void (*)(void*)>> adopted;

    void refreshNames()
    {
        names.clear();
        for (const auto& [name, entry] : handlers) names.push_back(name);
    }
};

extern "C" {

KorvessaPluginRegistrarRef KorvessaPluginRegistrarCreate(void)
{
    return new KorvessaPluginRegistrar;
}

void KorvessaPluginRegistrarDestroy(KorvessaPluginRegistrarRef registrar)
{
    if (!registrar) return;
    plugin_host::PluginRegistrarManager::instance().forget(registrar);
    // Handlers may hold the address of an adopted object: they go first.
    registrar->handlers.clear();
    registrar->names.clear();
    while (!registrar->adopted.empty()) {
        auto [object, destroy] = registrar->adopted.back();
        registrar->adopted.pop_back();
        if (destroy) destroy(object);
    }
    delete registrar;
}

void KorvessaPluginRegistrarSetMessageHandler(KorvessaPluginRegistrarRef registrar, const char* channel,
                                              KorvessaMessageHandlerFn handler, void* user_data, void (*release)(void*))
{
    if (!registrar || !channel) {
        if (release) release(user_data);
        return;
    }
    if (handler)
        registrar->handlers[channel] = std::make_shared<HandlerEntry>(handler, user_data, release);
    else
        registrar->handlers.erase(channel);
    registrar->refreshNames();
}

int KorvessaPluginRegistrarSend(KorvessaPluginRegistrarRef registrar, const char* channel, const uint8_t* message,
                                size_t size, KorvessaReplyFn reply, void* reply_data)
{
    if (!registrar || !channel) return 0;
    const auto found = registrar->handlers.find(channel);
    if (found == registrar->handlers.end()) return 0;
    // Held for the call: the handler may replace itself while it runs.
    const std::shared_ptr<HandlerEntry> entry = found->second;
    ReplySlot slot{reply, reply_data};
    entry->handler(message, size, replyThroughSlot, &slot, entry->userData);
    slot.open = false;
    return 1;
}

size_t KorvessaPluginRegistrarChannelCount(KorvessaPluginRegistrarRef registrar)
{
    return registrar ? registrar->names.size() : 0;
}

const char* KorvessaPluginRegistrarChannelName(KorvessaPluginRegistrarRef registrar, size_t index)
{
    if (!registrar || index >= registrar->names.size()) return nullptr;
    return registrar->names[index].c_str();
}

void KorvessaPluginRegistrarAdopt(KorvessaPluginRegistrarRef registrar, void* object, void (*destroy)(void*))
{
    if (!registrar) {
        if (destroy) destroy(object);
        return;
    }
    registrar->adopted.emplace_back(object, destroy);
}

}  // extern "C"
