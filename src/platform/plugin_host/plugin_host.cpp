/*
 * Carries method calls between plugins and their host as tagged bytes. A call is encoded as a name
 * and its arguments, passed through the registrar's C functions, decoded in front of the plugin's
 * handler, and answered through a MethodResult whose envelope the caller decodes again. Writer and
 * Reader are the two halves of one format, so a change to a tag or a size rule has to be made in
 * both. Malformed or oversized data raises MessageFormatError. C++ handlers and plugins cross the
 * C interface as untyped pointers, each with a function that deletes it.
 */
#include "platform/plugin_host/plugin_host.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace plugin_host {

bool operator==(const EncodableValue& a, const EncodableValue& b)
{
    // Both sides are cast to the base variant so that the standard comparison runs; without the
    // casts this operator would call itself for ever. The alternative counts as well as the
    // number: an int32 1 and an int64 1 are not equal.
    return static_cast<const EncodableValue::variant&>(a) == static_cast<const EncodableValue::variant&>(b);
}

namespace {

// These values are the first byte of each encoded value and part of the wire format, so they
// cannot be renumbered on one side alone. Reader refuses the numbers that are not listed, such as
// 5.
enum Tag : uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kFloat64 = 6,
    kString = 7,
    kBytes = 8,
    kList = 12,
    kMap = 13,
};

// Nested lists and maps deeper than this are refused rather than risk the stack.
constexpr int kMaxDepth = 64;

// Numbers are stored little-endian whatever the machine; the swap is its own inverse.
template <size_t N>
void toLittleEndian(uint8_t (&raw)[N])
{
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < N / 2; ++i) std::swap(raw[i], raw[N - 1 - i]);
}

class Writer {
public:
    EncodableBytes bytes;

    void byte(uint8_t b) { bytes.push_back(b); }
    template <typename T>
    void little(T value)
    {
        // Copying through a byte array keeps the value's bits, doubles included, without breaking
        // aliasing rules.
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        toLittleEndian(raw);
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
    // Counts take one, three or five bytes, the first one telling which. 253 is written as the
    // single byte 253; 300 is 0x012C and becomes 254, 0x2C, 0x01; 70000 becomes 255 and four
    // bytes. 254 and 255 are markers, so a count of 254 already needs the longer form.
    void size(size_t n)
    {
        if (n > UINT32_MAX) throw MessageFormatError("value too large to encode");
        if (n < 254) {
            byte(static_cast<uint8_t>(n));
        } else if (n <= UINT16_MAX) {
            byte(254);
            little(static_cast<uint16_t>(n));
        } else {
            byte(255);
            little(static_cast<uint32_t>(n));
        }
    }
    void raw(const void* data, size_t n)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    // The outermost value has depth 0 and each list or map adds one: a number inside 64 nested
    // lists is still written, inside 65 it throws. Reader applies the same limit, so what is
    // written here can be read back.
    void value(const EncodableValue& v, int depth = 0)
    {
        if (depth > kMaxDepth) throw MessageFormatError("value nested too deeply");
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    byte(kNull);
                } else if constexpr (std::is_same_v<T, bool>) {
                    byte(x ? kTrue : kFalse);
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    byte(kInt32);
                    little(x);
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    byte(kInt64);
                    little(x);
                } else if constexpr (std::is_same_v<T, double>) {
                    byte(kFloat64);
                    little(x);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    byte(kString);
                    size(x.size());
                    raw(x.data(), x.size());
                } else if constexpr (std::is_same_v<T, EncodableBytes>) {
                    byte(kBytes);
                    size(x.size());
                    raw(x.data(), x.size());
                } else if constexpr (std::is_same_v<T, EncodableList>) {
                    byte(kList);
                    size(x.size());
                    for (const auto& item : x) value(item, depth + 1);
                } else {
                    // The last branch takes whatever alternative is left, which has to be the map.
                    // Entries are written as key then item, in the order held, and keys may be
                    // values of other types than text.
                    byte(kMap);
                    size(x.size());
                    for (const auto& [key, item] : x) {
                        value(key, depth + 1);
                        value(item, depth + 1);
                    }
                }
            },
            static_cast<const EncodableValue::variant&>(v));
    }
};

class Reader {
public:
    // Null data counts as empty whatever size is given, so the first read throws instead of
    // following the pointer.
    Reader(const uint8_t* data, size_t size) : m_data(data), m_left(data ? size : 0) {}

    bool atEnd() const { return m_left == 0; }
    uint8_t byte()
    {
        need(1);
        --m_left;
        return *m_data++;
    }
    template <typename T>
    T little()
    {
        // The length check comes before the copy, and the copy goes through a local array because
        // a number may start at an unaligned address in the message.
        need(sizeof(T));
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, m_data, sizeof(T));
        toLittleEndian(raw);
        skip(sizeof(T));
        T value;
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }
    size_t size()
    {
        const uint8_t first = byte();
        // The inverse of Writer::size(). A longer form than needed is accepted too: 254, 5, 0
        // reads as 5.
        if (first < 254) return first;
        if (first == 254) return little<uint16_t>();
        return little<uint32_t>();
    }
    EncodableValue value(int depth = 0)
    {
        if (depth > kMaxDepth) throw MessageFormatError("value nested too deeply");
        switch (byte()) {
            case kNull:
                return EncodableValue();
            case kTrue:
                return EncodableValue(true);
            case kFalse:
                return EncodableValue(false);
            case kInt32:
                return EncodableValue(little<int32_t>());
            case kInt64:
                return EncodableValue(little<int64_t>());
            case kFloat64:
                return EncodableValue(little<double>());
            case kString: {
                const size_t n = size();
                // The check has to precede the construction, which reads n bytes straight from the
                // message. The length is explicit, so zero bytes inside the text are kept.
                need(n);
                std::string text(reinterpret_cast<const char*>(m_data), n);
                skip(n);
                return EncodableValue(std::move(text));
            }
            case kBytes: {
                const size_t n = size();
                need(n);
                EncodableBytes bytes(m_data, m_data + n);
                skip(n);
                return EncodableValue(std::move(bytes));
            }
            case kList: {
                // Every item takes at least one byte: a count beyond what is left is malformed, and
                // is refused before anything is reserved for it.
                const size_t n = size();
                need(n);
                EncodableList list;
                list.reserve(n);
                for (size_t i = 0; i < n; ++i) list.push_back(value(depth + 1));
                return EncodableValue(std::move(list));
            }
            case kMap: {
                const size_t n = size();
                // Each entry needs at least two bytes, a tag for the key and one for the item.
                // With 5 bytes left at most 2 entries fit, so a count of 3 is refused before
                // reserve(). Halving what is left, rather than doubling n, cannot overflow.
                if (n > m_left / 2) throw MessageFormatError("map longer than the message");
                EncodableMap map;
                map.reserve(n);
                for (size_t i = 0; i < n; ++i) {
                    // Key and item are read in separate statements because the order in which
                    // function arguments are evaluated is not fixed, and the key comes first in
                    // the message. Repeated keys are kept as separate entries.
                    EncodableValue key = value(depth + 1);
                    EncodableValue item = value(depth + 1);
                    map.emplace_back(std::move(key), std::move(item));
                }
                return EncodableValue(std::move(map));
            }
            default:
                throw MessageFormatError("unknown value tag");
        }
    }
    void expectEnd() const
    {
        if (!atEnd()) throw MessageFormatError("bytes left after the message");
    }

private:
    void need(size_t n) const
    {
        if (n > m_left) throw MessageFormatError("message ends early");
    }
    // Callers run need(n) first; otherwise the unsigned m_left would wrap round and later checks
    // would pass.
    void skip(size_t n)
    {
        m_data += n;
        m_left -= n;
    }

    const uint8_t* m_data;
    size_t m_left;
};

// The first byte of a non-empty answer tells how to read the rest: one value after success; code,
// message and details after an error.
constexpr uint8_t kEnvelopeSuccess = 0;
constexpr uint8_t kEnvelopeError = 1;

}  // namespace

const StandardMethodCodec& StandardMethodCodec::instance()
{
    static const StandardMethodCodec codec;
    return codec;
}

EncodableBytes StandardMethodCodec::encodeValue(const EncodableValue& value) const
{
    Writer w;
    w.value(value);
    // The explicit move is needed because a member of a local object is not moved from by a plain
    // return.
    return std::move(w.bytes);
}

EncodableValue StandardMethodCodec::decodeValue(const uint8_t* data, size_t size) const
{
    Reader r(data, size);
    EncodableValue value = r.value();
    r.expectEnd();
    return value;
}

EncodableBytes StandardMethodCodec::encodeMethodCall(const MethodCall& call) const
{
    Writer w;
    // Two values back to back, with no count around them. A call of "ab" with null arguments is
    // the bytes 7, 2, 97, 98, 0.
    w.value(EncodableValue(call.method));
    w.value(call.arguments);
    return std::move(w.bytes);
}

MethodCall StandardMethodCodec::decodeMethodCall(const uint8_t* data, size_t size) const
{
    Reader r(data, size);
    EncodableValue name = r.value();
    auto* method = std::get_if<std::string>(&name);
    if (!method) throw MessageFormatError("method name is not text");
    // Braces evaluate left to right, and the arguments are the next value in the message. They
    // cannot be left out: a call without any must still carry a null, or the read throws.
    MethodCall call{std::move(*method), r.value()};
    r.expectEnd();
    return call;
}

EncodableBytes StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue& value) const
{
    Writer w;
    w.byte(kEnvelopeSuccess);
    w.value(value);
    return std::move(w.bytes);
}

EncodableBytes StandardMethodCodec::encodeErrorEnvelope(const std::string& code, const std::string& message,
                                                        const EncodableValue& details) const
{
    Writer w;
    w.byte(kEnvelopeError);
    w.value(EncodableValue(code));
    // An empty message travels as null, which decodeEnvelope() turns back into an empty text.
    w.value(message.empty() ? EncodableValue() : EncodableValue(message));
    w.value(details);
    return std::move(w.bytes);
}

MethodEnvelope StandardMethodCodec::decodeEnvelope(const uint8_t* data, size_t size) const
{
    MethodEnvelope envelope;
    // No bytes at all is the answer notImplemented() sends; the envelope goes back as constructed.
    // A success with a null value differs from it, being two bytes long.
    if (!data || size == 0) return envelope;
    Reader r(data, size);
    const uint8_t kind = r.byte();
    if (kind == kEnvelopeSuccess) {
        envelope.kind = MethodEnvelope::Kind::Success;
        envelope.value = r.value();
    } else if (kind == kEnvelopeError) {
        envelope.kind = MethodEnvelope::Kind::Error;
        EncodableValue code = r.value();
        EncodableValue message = r.value();
        auto* codeText = std::get_if<std::string>(&code);
        auto* messageText = std::get_if<std::string>(&message);
        // The code must be text, while the message may be text or null; anything else is
        // malformed.
        if (!codeText || (!messageText && !message.isNull()))
            throw MessageFormatError("error answer without a text code");
        envelope.code = std::move(*codeText);
        if (messageText) envelope.message = std::move(*messageText);
        envelope.value = r.value();
    } else {
        throw MessageFormatError("unknown answer kind");
    }
    r.expectEnd();
    return envelope;
}

MethodResult::MethodResult(Reply reply) : m_reply(std::move(reply)) {}

MethodResult::~MethodResult()
{
    // A result dropped without an answer still replies, so the caller hears something even when a
    // handler forgets or returns early.
    if (m_reply) notImplemented();
}

void MethodResult::answer(const EncodableBytes& bytes)
{
    if (!m_reply) return;
    // The callback is taken out and cleared before it runs, so a second answer does nothing, even
    // one made from inside the reply. The explicit null is needed because a moved-from callable
    // need not be empty.
    Reply reply = std::move(m_reply);
    m_reply = nullptr;
    reply(bytes.data(), bytes.size());
}

void MethodResult::success(const EncodableValue& value)
{
    answer(StandardMethodCodec::instance().encodeSuccessEnvelope(value));
}

void MethodResult::error(const std::string& code, const std::string& message, const EncodableValue& details)
{
    answer(StandardMethodCodec::instance().encodeErrorEnvelope(code, message, details));
}

void MethodResult::notImplemented()
{
    answer({});
}

Plugin::~Plugin() = default;

namespace {

// Gives a handler a fixed heap address that can pass through the C interface as userData.
struct HandlerBox {
    BinaryMessenger::Handler handler;
};

void deliverToBox(const uint8_t* message, size_t size, KorvessaReplyFn reply, void* replyData, void* userData)
{
    auto* box = static_cast<HandlerBox*>(userData);
    // Binds the C reply function to its data, so handlers see a single callable. The message
    // pointer is passed on without a copy.
    box->handler(message, size, [reply, replyData](const uint8_t* data, size_t n) { reply(data, n, replyData); });
}

}  // namespace

void BinaryMessenger::setMessageHandler(const std::string& channel, Handler handler) const
{
    if (!handler) {
        KorvessaPluginRegistrarSetMessageHandler(m_registrar, channel.c_str(), nullptr, nullptr, nullptr);
        return;
    }
    // From here the box belongs to the registrar, which gets the deleter along with it; nothing on
    // this side keeps the pointer.
    auto* box = new HandlerBox{std::move(handler)};
    KorvessaPluginRegistrarSetMessageHandler(m_registrar, channel.c_str(), deliverToBox, box,
                                             [](void* p) { delete static_cast<HandlerBox*>(p); });
}

MethodChannel::MethodChannel(const BinaryMessenger* messenger, std::string name, const StandardMethodCodec* codec)
    : m_messenger(messenger), m_name(std::move(name)), m_codec(codec)
{
}

void MethodChannel::setMethodCallHandler(CallHandler handler) const
{
    if (!handler) {
        m_messenger->setMessageHandler(m_name, nullptr);
        return;
    }
    // The codec pointer is copied so that the handler does not capture this: the MethodChannel may
    // be gone when a call arrives, but the codec must still exist.
    const StandardMethodCodec* codec = m_codec;
    m_messenger->setMessageHandler(
        m_name, [codec, handler = std::move(handler)](const uint8_t* data, size_t size, MethodResult::Reply reply) {
            // Built before decoding so that a malformed call can be answered with an error through
            // it.
            auto result = std::make_unique<MethodResult>(std::move(reply));
            MethodCall call;
            try {
                call = codec->decodeMethodCall(data, size);
            } catch (const MessageFormatError& e) {
                result->error("malformed_call", e.what());
                return;
            }
            // Ownership of the result goes to the handler, which may answer at once or keep it for
            // later.
            handler(call, std::move(result));
        });
}

void PluginRegistrar::addPlugin(std::unique_ptr<Plugin> plugin)
{
    // release() gives up ownership to the registrar. The pointer enters as a Plugin* and is cast
    // back to exactly that type before deletion, as a void* round trip requires.
    KorvessaPluginRegistrarAdopt(m_registrar, plugin.release(),
                                 [](void* object) { delete static_cast<Plugin*>(object); });
}

PluginRegistrarManager& PluginRegistrarManager::instance()
{
    static PluginRegistrarManager manager;
    return manager;
}

PluginRegistrar* PluginRegistrarManager::getRegistrar(KorvessaPluginRegistrarRef registrar)
{
    if (!registrar) return nullptr;
    // The first request for a registrar creates its wrapper and later ones return the same object.
    // The wrapper is held by pointer, so its address does not change when other registrars are
    // added.
    auto& slot = m_registrars[registrar];
    if (!slot) slot = std::make_unique<PluginRegistrar>(registrar);
    return slot.get();
}

void PluginRegistrarManager::forget(KorvessaPluginRegistrarRef registrar)
{
    // Destroys the wrapper, so pointers from getRegistrar() must not be used afterwards. An
    // unknown registrar is ignored.
    m_registrars.erase(registrar);
}

MethodEnvelope invokeChannel(KorvessaPluginRegistrarRef registrar, const std::string& channel, const MethodCall& call)
{
    const StandardMethodCodec& codec = StandardMethodCodec::instance();
    const EncodableBytes message = codec.encodeMethodCall(call);
    std::optional<EncodableBytes> answer;
    // Without captures the lambda converts to a plain C function pointer, so the place for the
    // answer has to come in through replyData. The bytes are copied there and decoded after the
    // send.
    const auto keep = [](const uint8_t* data, size_t size, void* replyData) {
        static_cast<std::optional<EncodableBytes>*>(replyData)->emplace(data, data + size);
    };
    KorvessaPluginRegistrarSend(registrar, channel.c_str(), message.data(), message.size(), keep, &answer);
    if (!answer) return MethodEnvelope{};
    return codec.decodeEnvelope(answer->data(), answer->size());
}

}  // namespace plugin_host
