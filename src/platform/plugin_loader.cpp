#include "platform/plugin_loader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaType>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include "platform/plugin_host/plugin_host.h"
#include "utils/log_service.h"

using plugin_host::EncodableValue;

// What the bridging handlers share with their loader: the registrar, until teardown.
struct PluginLoader::Link {
    KorvessaPluginRegistrarRef registrar = nullptr;
};

namespace {

MethodChannelError unsupported(const QString& what)
{
    return MethodChannelError(MethodChannelError::Kind::Failed, QStringLiteral("bad_value"), what);
}

EncodableValue toEncodable(const QVariant& value);

template <class TextKeyed>
EncodableValue encodeTextKeyed(const TextKeyed& source)
{
    plugin_host::EncodableMap map;
    for (auto it = source.begin(); it != source.end(); ++it)
        map.emplace_back(EncodableValue(it.key().toStdString()), toEncodable(it.value()));
    return EncodableValue(std::move(map));
}

EncodableValue toEncodable(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::Bool:
            return EncodableValue(value.toBool());
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::UShort:
            return EncodableValue(static_cast<int32_t>(value.toInt()));
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
            return EncodableValue(static_cast<int64_t>(value.toLongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return EncodableValue(value.toDouble());
        case QMetaType::QString:
            return EncodableValue(value.toString().toStdString());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return EncodableValue(plugin_host::EncodableBytes(bytes.begin(), bytes.end()));
        }
        case QMetaType::QStringList:
        case QMetaType::QVariantList: {
            plugin_host::EncodableList list;
            for (const QVariant& item : value.toList()) list.push_back(toEncodable(item));
            return EncodableValue(std::move(list));
        }
        case QMetaType::QVariantMap:
            return encodeTextKeyed(value.toMap());
        case QMetaType::QVariantHash:
            return encodeTextKeyed(value.toHash());
        default:
            throw unsupported(QStringLiteral("cannot send a value of type %1").arg(value.typeName()));
    }
}

QVariant toVariant(const EncodableValue& value)
{
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return QVariant();
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, double>) {
                return QVariant(x);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return QVariant(static_cast<qlonglong>(x));
            } else if constexpr (std::is_same_v<T, std::string>) {
                return QString::fromStdString(x);
            } else if constexpr (std::is_same_v<T, plugin_host::EncodableBytes>) {
                return QByteArray(reinterpret_cast<const char*>(x.data()), static_cast<qsizetype>(x.size()));
            } else if constexpr (std::is_same_v<T, plugin_host::EncodableList>) {
                QVariantList list;
                for (const auto& item : x) list.append(toVariant(item));
                return list;
            } else {
                QVariantMap map;
                for (const auto& [key, item] : x) {
                    const auto* text = std::get_if<std::string>(&key);
                    if (!text) throw unsupported(QStringLiteral("an answer's map has a key that is not text"));
                    map.insert(QString::fromStdString(*text), toVariant(item));
                }
                return map;
            }
        },
        static_cast<const EncodableValue::variant&>(value));
}

class PluginChannelHandler : public MethodCallHandler {
public:
    PluginChannelHandler(QString channel, std::shared_ptr<PluginLoader::Link> link)
        : m_channel(std::move(channel)), m_link(std::move(link))
    {
    }

    QCoro::Task<QVariant> handle(MethodCall call) override
    {
        // A handler someone still holds after teardown reaches no plug-in.
        if (!m_link->registrar) throw MethodChannelError::notImplemented(m_channel, call.method);
        plugin_host::MethodEnvelope answer;
        try {
            answer = plugin_host::invokeChannel(m_link->registrar, m_channel.toStdString(),
                                                {call.method.toStdString(), toEncodable(call.arguments)});
        } catch (const plugin_host::MessageFormatError& e) {
            throw MethodChannelError(MethodChannelError::Kind::Failed, QStringLiteral("bad_answer"),
                                     QString::fromUtf8(e.what()));
        }
        switch (answer.kind) {
            case plugin_host::MethodEnvelope::Kind::Success:
                co_return toVariant(answer.value);
            case plugin_host::MethodEnvelope::Kind::Error:
                throw MethodChannelError(MethodChannelError::Kind::Failed, QString::fromStdString(answer.code),
                                         QString::fromStdString(answer.message), toVariant(answer.value));
            case plugin_host::MethodEnvelope::Kind::NotImplemented:
                break;
        }
        throw MethodChannelError::notImplemented(m_channel, call.method);
    }

private:
    QString m_channel;
    std::shared_ptr<PluginLoader::Link> m_link;
};

}  // namespace

PluginLoader::~PluginLoader()
{
    unload();
}

bool PluginLoader::load(const QString& path, const char* registerExport)
{
    if (m_registrar) {
        LogService::error(QStringLiteral("Plug-in %1 not loaded: a plug-in is already loaded here").arg(path));
        return false;
    }
    m_library.setFileName(path);
    if (!m_library.load()) {
        LogService::info(QStringLiteral("Plug-in %1 not loaded: %2").arg(path, m_library.errorString()));
        return false;
    }
    using Register = void (*)(KorvessaPluginRegistrarRef);
    const auto registerPlugin = reinterpret_cast<Register>(m_library.resolve(registerExport));
    if (!registerPlugin) {
        LogService::error(QStringLiteral("Plug-in %1 has no %2").arg(path, QString::fromLatin1(registerExport)));
        m_library.unload();
        return false;
    }
    m_registrar = KorvessaPluginRegistrarCreate();
    registerPlugin(m_registrar);
    m_link = std::make_shared<Link>(Link{m_registrar});
    const size_t count = KorvessaPluginRegistrarChannelCount(m_registrar);
    for (size_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(KorvessaPluginRegistrarChannelName(m_registrar, i));
        auto handler = std::make_shared<PluginChannelHandler>(name, m_link);
        m_channels.append(name);
        m_installed.append(handler);
        m_replaced.append(MethodChannel::setHandler(name, handler));
    }
    LogService::info(QStringLiteral("Plug-in %1 loaded: channels %2").arg(path, m_channels.join(QStringLiteral(", "))));
    return true;
}

void PluginLoader::unload()
{
    if (!m_registrar) return;
    // The program's handlers go first, so no call reaches the plug-in while it goes away; a
    // channel someone replaced meanwhile keeps its handler.
    for (qsizetype i = 0; i < m_channels.size(); ++i) {
        if (MethodChannel::handler(m_channels[i]) == m_installed[i])
            MethodChannel::setHandler(m_channels[i], m_replaced[i]);
    }
    m_link->registrar = nullptr;
    m_link.reset();
    m_channels.clear();
    m_installed.clear();
    m_replaced.clear();
    KorvessaPluginRegistrarDestroy(m_registrar);
    m_registrar = nullptr;
    m_library.unload();
}

QString PluginLoader::paymentPluginPath()
{
    // A build keeps the plug-in beside the program; an install in <prefix>/lib/korvessa.
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString& folder : {QStringLiteral("."), QStringLiteral("../lib/korvessa")}) {
        const QDir dir(programDir.filePath(folder));
        for (const QString& file : {QStringLiteral("libpayvanta_plugin.so"), QStringLiteral("payvanta_plugin.dll"),
                                    QStringLiteral("libpayvanta_plugin.dylib")})
            if (QFileInfo::exists(dir.filePath(file))) return QDir::cleanPath(dir.filePath(file));
    }
    // QLibrary adds the platform's prefix and suffix.
    return programDir.filePath(QStringLiteral("payvanta_plugin"));
}

void PluginLoader::loadPaymentPlugin()
{
    static PluginLoader* loader = nullptr;
    if (loader) return;
    loader = new PluginLoader;
    if (!loader->load(paymentPluginPath(), "PayvantaPluginRegisterWithRegistrar")) {
        delete loader;
        loader = nullptr;
        return;
    }
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
        delete loader;
        loader = nullptr;
    });
}
