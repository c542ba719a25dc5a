#pragma once

#include <memory>

#include <QLibrary>
#include <QString>
#include <QStringList>

#include "platform/method_channel.h"
#include "platform/plugin_host/plugin_registrar_c.h"

// Loads a plug-in library, calls its registration export with a registrar of its own and puts a
// handler on each channel the plug-in registered, in place of the one installed before. Calls
// on those channels go through the standard codec to the plug-in and back.
class PluginLoader {
public:
    PluginLoader() = default;
    ~PluginLoader();
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    // False (and a log line) when the library or its export is missing; nothing is changed then.
    bool load(const QString& path, const char* registerExport);
    // Gives each channel back its earlier handler, then destroys the registrar (and with it the
    // plug-in's objects), then unloads the library.
    void unload();

    bool isLoaded() const { return m_registrar != nullptr; }
    const QStringList& channels() const { return m_channels; }

    // At start-up: the payment device's plug-in from the program's folder, unloaded as the
    // application ends.
    static void loadPaymentPlugin();
    // Where the payment plug-in is looked for: beside the program, else in <prefix>/lib/korvessa.
    static QString paymentPluginPath();

    struct Link;

private:
    QLibrary m_library;
    KorvessaPluginRegistrarRef m_registrar = nullptr;
    std::shared_ptr<Link> m_link;
    QStringList m_channels;
    QList<std::shared_ptr<MethodCallHandler>> m_replaced;
    QList<std::shared_ptr<MethodCallHandler>> m_installed;
};
