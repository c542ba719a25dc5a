/*
 * Pins down the binary message format spoken between the host and its plug-ins. Round trips show
 * that encoder and decoder agree with each other, while the size and byte checks fix the layout
 * itself, which a matching mistake on both sides would otherwise hide. Malformed input has to end
 * in MessageFormatError. The later tests build on values: calls, reply envelopes, and the result
 * object that must send exactly one reply.
 */
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "platform/plugin_host/plugin_host.h"

// Inside the registrar's namespace rather than a using-directive: these files are compiled together.
namespace plugin_host {

namespace {

const StandardMethodCodec& codec()
{
    return StandardMethodCodec::instance();
}

EncodableValue roundTrip(const EncodableValue& value)
{
    const EncodableBytes bytes = codec().encodeValue(value);
    return codec().decodeValue(bytes.data(), bytes.size());
}

struct ValueCase {
    const char* name;
    EncodableValue value;
};

}  // namespace

TEST(StandardMethodCodec, ValuesSurviveARoundTrip)
{
    // Keys of three types, text, int32 and null, with a list nested as a value.
    EncodableMap nestedMap = {{EncodableValue("saleAmount"), EncodableValue("1250")},
                              {EncodableValue(int32_t{7}), EncodableValue(EncodableList{EncodableValue(true)})},
                              {EncodableValue(), EncodableValue(-0.5)}};
    // The text lengths sit on both sides of the points where the size prefix grows, 253/254 and
    // 65535/65536. The list of 300 takes a count beyond the one-byte form too.
    const ValueCase cases[] = {
        {"null", EncodableValue()},
        {"true", EncodableValue(true)},
        {"false", EncodableValue(false)},
        {"int32 min", EncodableValue(std::numeric_limits<int32_t>::min())},
        {"int32 max", EncodableValue(std::numeric_limits<int32_t>::max())},
        {"int64 min", EncodableValue(std::numeric_limits<int64_t>::min())},
        {"int64 large", EncodableValue(int64_t{0x0102030405060708})},
        {"double", EncodableValue(3.141592653589793)},
        {"double lowest", EncodableValue(std::numeric_limits<double>::lowest())},
        {"empty text", EncodableValue(std::string())},
        {"utf-8 text", EncodableValue("Caf\xc3\xa9 \xe2\x82\xac")},
        {"text of 253", EncodableValue(std::string(253, 'a'))},
        {"text of 254", EncodableValue(std::string(254, 'b'))},
        {"text of 65535", EncodableValue(std::string(65535, 'c'))},
        {"text of 65536", EncodableValue(std::string(65536, 'd'))},
        {"bytes with zeros", EncodableValue(EncodableBytes{0, 255, 0, 1})},
        {"empty list", EncodableValue(EncodableList{})},
        {"list of mixed",
         EncodableValue(EncodableList{EncodableValue(), EncodableValue("x"), EncodableValue(int64_t{-1})})},
        {"map in order", EncodableValue(nestedMap)},
        {"list of 300", EncodableValue(EncodableList(300, EncodableValue(int32_t{1})))},
    };
    for (const auto& c : cases) EXPECT_EQ(roundTrip(c.value), c.value) << c.name;
}

// The total is tag, prefix and text: 253 characters take 1 + 1 + 253 = 255 bytes, while 254 take 1
// + 3 + 254 = 258.
TEST(StandardMethodCodec, SizesTakeOneThreeOrFiveBytes)
{
    struct Case {
        size_t length;
        size_t prefix;  // bytes between the tag and the text
    };
    for (const Case c : {Case{0, 1}, Case{253, 1}, Case{254, 3}, Case{65535, 3}, Case{65536, 5}}) {
        const EncodableBytes bytes = codec().encodeValue(EncodableValue(std::string(c.length, 'z')));
        EXPECT_EQ(bytes.size(), 1 + c.prefix + c.length) << c.length;
    }
    // Numbers are little-endian after their tag.
    const EncodableBytes number = codec().encodeValue(EncodableValue(int32_t{0x01020304}));
    // The leading 3 is the int32 tag. Four different bytes make any other byte order visible.
    EXPECT_EQ(number, (EncodableBytes{3, 4, 3, 2, 1}));
}

TEST(StandardMethodCodec, MalformedMessagesAreRefused)
{
    EncodableBytes deep;
    // Each round opens one more list whose single element is the next list, 10000 levels in 20000
    // bytes. A decoder that recurses without a limit could exhaust the stack here.
    for (int i = 0; i < 10000; ++i) {
        deep.push_back(12);  // a list of one
        deep.push_back(1);
    }
    // A null as the innermost element completes the message, so depth is the only reason left to
    // refuse it.
    deep.push_back(0);
    // The claimed sizes exceed what follows: {7, 5, 'a', 'b'} promises five characters and holds
    // two, and the list count reads 0x7fffffff with no element behind it. {13, 3, 0, 0} promises
    // three pairs but holds one, null to null. {0, 0} is a complete null with a byte to spare.
    const struct {
        const char* name;
        EncodableBytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"unknown tag", {99}},
        {"short int32", {3, 1, 2}},
        {"short int64", {4, 1, 2, 3, 4, 5, 6, 7}},
        {"text longer than the message", {7, 5, 'a', 'b'}},
        {"size prefix cut off", {7, 254, 1}},
        {"list counting past the end", {12, 255, 0xff, 0xff, 0xff, 0x7f}},
        {"map counting past the end", {13, 3, 0, 0}},
        {"bytes left over", {0, 0}},
        {"nested too deeply", deep},
    };
    for (const auto& c : cases)
        EXPECT_THROW(codec().decodeValue(c.bytes.data(), c.bytes.size()), MessageFormatError) << c.name;
}

TEST(StandardMethodCodec, CallsAndAnswers)
{
    const MethodCall call{"processSale",
                          EncodableValue(EncodableMap{{EncodableValue("ecrRefNum"), EncodableValue("R1")}})};
    const EncodableBytes bytes = codec().encodeMethodCall(call);
    const MethodCall back = codec().decodeMethodCall(bytes.data(), bytes.size());
    EXPECT_EQ(back.method, "processSale");
    EXPECT_EQ(back.arguments, call.arguments);

    // A call whose name is not text is malformed.
    const EncodableBytes numbered = {3, 1, 0, 0, 0, 0};
    // The bytes are two well-formed values, int32 1 and null, so only the type of the name can
    // cause the refusal.
    EXPECT_THROW(codec().decodeMethodCall(numbered.data(), numbered.size()), MessageFormatError);

    const EncodableBytes ok = codec().encodeSuccessEnvelope(EncodableValue("Linux 6"));
    const MethodEnvelope success = codec().decodeEnvelope(ok.data(), ok.size());
    EXPECT_EQ(success.kind, MethodEnvelope::Kind::Success);
    EXPECT_EQ(success.value, EncodableValue("Linux 6"));

    const EncodableBytes failed = codec().encodeErrorEnvelope("declined", "Card declined", EncodableValue(int32_t{5}));
    const MethodEnvelope error = codec().decodeEnvelope(failed.data(), failed.size());
    EXPECT_EQ(error.kind, MethodEnvelope::Kind::Error);
    EXPECT_EQ(error.code, "declined");
    EXPECT_EQ(error.message, "Card declined");
    EXPECT_EQ(error.value, EncodableValue(int32_t{5}));

    // An empty reply is itself an answer: it means that the method is not implemented.
    EXPECT_EQ(codec().decodeEnvelope(nullptr, 0).kind, MethodEnvelope::Kind::NotImplemented);
    const EncodableBytes unknownKind = {7, 0};
    // The first byte of a reply gives its kind, and 7 is neither success nor error.
    EXPECT_THROW(codec().decodeEnvelope(unknownKind.data(), unknownKind.size()), MessageFormatError);
}

TEST(MethodResult, AnswersOnceAndNotImplementedWhenDropped)
{
    std::vector<EncodableBytes> answers;
    // Copies the reply, so an empty one is kept as an empty entry and still counts as an answer.
    auto keep = [&](const uint8_t* data, size_t size) { answers.emplace_back(data, data + size); };
    {
        // The first answer wins: the two later ones are ignored, and leaving the scope adds
        // nothing either.
        MethodResult result(keep);
        result.success(EncodableValue(true));
        result.error("late");
        result.notImplemented();
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(codec().decodeEnvelope(answers[0].data(), answers[0].size()).value, EncodableValue(true));
    {
        // Never answered, so its destructor replies with an empty message, which the caller
        // decodes as not implemented.
        MethodResult dropped(keep);
    }
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].empty());
}

}  // namespace plugin_host
