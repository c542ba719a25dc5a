#ifndef KORVESSA_PLUGIN_REGISTRAR_C_H
#define KORVESSA_PLUGIN_REGISTRAR_C_H

/* The C face of the program's plug-in registrar: plug-in libraries and the program both link
   the one shared library behind it, so a plug-in built by another compiler setting still meets
   the same registrar. A registrar keeps one message handler per channel name and owns the
   objects plug-ins hand to it; destroying it drops the handlers first, then those objects. */

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(KORVESSA_PLUGIN_HOST_BUILD)
#define KORVESSA_PLUGIN_HOST_API __declspec(dllexport)
#else
#define KORVESSA_PLUGIN_HOST_API __declspec(dllimport)
#endif
#else
#define KORVESSA_PLUGIN_HOST_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KorvessaPluginRegistrar* KorvessaPluginRegistrarRef;

/* Answers one message; an empty answer (size 0) means the method is not implemented. */
typedef void (*KorvessaReplyFn)(const uint8_t* data, size_t size, void* reply_data);
typedef void (*KorvessaMessageHandlerFn)(const uint8_t* message, size_t size, KorvessaReplyFn reply, void* reply_data,
                                         void* user_data);

KORVESSA_PLUGIN_HOST_API KorvessaPluginRegistrarRef KorvessaPluginRegistrarCreate(void);
KORVESSA_PLUGIN_HOST_API void KorvessaPluginRegistrarDestroy(KorvessaPluginRegistrarRef registrar);

/* A null handler removes the channel's handler. `release`, when given, is called on `user_data`
   once the handler is replaced, removed or the registrar destroyed. */
KORVESSA_PLUGIN_HOST_API void KorvessaPluginRegistrarSetMessageHandler(KorvessaPluginRegistrarRef registrar,
                                                                       const char* channel,
                                                                       KorvessaMessageHandlerFn handler,
                                                                       void* user_data, void (*release)(void*));
/* Delivers a message to the channel's handler; 0 when the channel has none. A reply given after
   the handler has returned is dropped. */
KORVESSA_PLUGIN_HOST_API int KorvessaPluginRegistrarSend(KorvessaPluginRegistrarRef registrar, const char* channel,
                                                         const uint8_t* message, size_t size, KorvessaReplyFn reply,
                                                         void* reply_data);
KORVESSA_PLUGIN_HOST_API size_t KorvessaPluginRegistrarChannelCount(KorvessaPluginRegistrarRef registrar);
/* Valid until the registrar's handlers change. */
KORVESSA_PLUGIN_HOST_API const char* KorvessaPluginRegistrarChannelName(KorvessaPluginRegistrarRef registrar,
                                                                        size_t index);

/* The registrar owns `object` from here on and calls `destroy` on it when it is destroyed. */
KORVESSA_PLUGIN_HOST_API void KorvessaPluginRegistrarAdopt(KorvessaPluginRegistrarRef registrar, void* object,
                                                           void (*destroy)(void*));

#ifdef __cplusplus
}
#endif

#endif
