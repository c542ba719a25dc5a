#pragma once

// The C++ side of the plug-in registrar, shared by the program and its plug-in libraries: values
// and the binary method codec, a method channel over a registrar, the call's result object, and
// the registrar manager that keeps one registrar object per handle.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/plugin_host/plugin_registrar_c.h"

namespace plugin_host {

struct EncodableValue;
using EncodableList = std::vector<EncodableValue>;
// Kept in the order written, so a map survives a round trip key for key.
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;
using EncodableBytes = std::vector<uint8_t>;

struct EncodableValue : std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, EncodableBytes,
                                     EncodableList, EncodableMap> {
    using variant::variant;
    using variant::operator=;
    EncodableValue(const char* text) : variant(std::string(text)) {}
    bool isNull() const { return index() == 0; }
};

KORVESSA_PLUGIN_HOST_API bool operator==(const EncodableValue& a, const EncodableValue& b);

struct MethodCall {
    std::string method;
    EncodableValue arguments;
};

// The answer to a call as the caller decodes it.
struct MethodEnvelope {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    EncodableValue value;  // the success value, or the error's details
    std::string code;
    std::string message;
};

class KORVESSA_PLUGIN_HOST_API MessageFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The standard binary encoding: one tag byte per value, little-endian numbers, sizes in one byte
// below 254, else 254 and two bytes or 255 and four. Decoding checks every size against what is
// left and throws MessageFormatError on anything malformed or left over.
class KORVESSA_PLUGIN_HOST_API StandardMethodCodec {
public:
    static const StandardMethodCodec& instance();

    EncodableBytes encodeValue(const EncodableValue& value) const;
    EncodableValue decodeValue(const uint8_t* data, size_t size) const;

    EncodableBytes encodeMethodCall(const MethodCall& call) const;
    MethodCall decodeMethodCall(const uint8_t* data, size_t size) const;

    EncodableBytes encodeSuccessEnvelope(const EncodableValue& value) const;
    EncodableBytes encodeErrorEnvelope(const std::string& code, const std::string& message,
                                       const EncodableValue& details) const;
    // An empty answer is the not-implemented result.
    MethodEnvelope decodeEnvelope(const uint8_t* data, size_t size) const;
};

// One call's answer; answered once (later answers are ignored). One never answered says "not
// implemented" when it goes, so no caller is left without an answer.
class KORVESSA_PLUGIN_HOST_API MethodResult {
public:
    using Reply = std::function<void(const uint8_t* data, size_t size)>;
    explicit MethodResult(Reply reply);
    ~MethodResult();
    MethodResult(const MethodResult&) = delete;
    MethodResult& operator=(const MethodResult&) = delete;

    void success(const EncodableValue& value = {});
    void error(const std::string& code, const std::string& message = {}, const EncodableValue& details = {});
    void notImplemented();
    bool answered() const { return !m_reply; }

private:
    void answer(const EncodableBytes& bytes);
    Reply m_reply;
};

class KORVESSA_PLUGIN_HOST_API Plugin {
public:
    virtual ~Plugin();
};

// The registrar's message side.
class KORVESSA_PLUGIN_HOST_API BinaryMessenger {
public:
    using Handler = std::function<void(const uint8_t* data, size_t size, MethodResult::Reply reply)>;
    explicit BinaryMessenger(KorvessaPluginRegistrarRef registrar) : m_registrar(registrar) {}
    // An empty handler removes the channel's.
    void setMessageHandler(const std::string& channel, Handler handler) const;

private:
    KorvessaPluginRegistrarRef m_registrar;
};

class KORVESSA_PLUGIN_HOST_API MethodChannel {
public:
    using CallHandler = std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;
    MethodChannel(const BinaryMessenger* messenger, std::string name, const StandardMethodCodec* codec);
    // The handler stays with the messenger after this channel object is gone.
    void setMethodCallHandler(CallHandler handler) const;

private:
    const BinaryMessenger* m_messenger;
    std::string m_name;
    const StandardMethodCodec* m_codec;
};

class KORVESSA_PLUGIN_HOST_API PluginRegistrar {
public:
    explicit PluginRegistrar(KorvessaPluginRegistrarRef registrar) : m_registrar(registrar), m_messenger(registrar) {}
    const BinaryMessenger* messenger() const { return &m_messenger; }
    void addPlugin(std::unique_ptr<Plugin> plugin);

private:
    KorvessaPluginRegistrarRef m_registrar;
    BinaryMessenger m_messenger;
};

class KORVESSA_PLUGIN_HOST_API PluginRegistrarManager {
public:
    static PluginRegistrarManager& instance();
    // The one registrar object of a handle, made on first use; it goes with the handle.
    PluginRegistrar* getRegistrar(KorvessaPluginRegistrarRef registrar);
    void forget(KorvessaPluginRegistrarRef registrar);

private:
    std::map<KorvessaPluginRegistrarRef, std::unique_ptr<PluginRegistrar>> m_registrars;
};

// Sends one encoded call to a registrar's channel and decodes its answer; a channel without a
// handler, or one that did not answer in time, gives the not-implemented result.
KORVESSA_PLUGIN_HOST_API MethodEnvelope invokeChannel(KorvessaPluginRegistrarRef registrar, const std::string& channel,
                                                      const MethodCall& call);

}  // namespace plugin_host
