/*
 * Checks the built plug-in library from outside, through the C registrar interface, without the
 * application's loader. The version text is tested as a plain function with made-up systems, and
 * the export list is read with nm. The last test opens the library, registers it, sends calls
 * through the codec and compares the reply kinds. It then takes everything down in order:
 * registrar first, library second.
 */
#include <dlfcn.h>
#include <sys/utsname.h>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/plugin_host/plugin_host.h"
#include "platform_version.h"
#include "plugin_path.h"

// Inside the registrar's namespace rather than a using-directive: these files are compiled together.
namespace plugin_host {

namespace {

// A failed uname is reported without stopping the test; the zeroed struct then gives an empty
// release.
std::string kernelRelease()
{
    utsname names{};
    EXPECT_EQ(uname(&names), 0);
    return names.release;
}

}  // namespace

// Systems below 6.1 get the bare text "Windows ", trailing space included.
TEST(PayvantaPlugin, WindowsVersionsMapToTheirText)
{
    const struct {
        unsigned major, minor;
        const char* text;
    } systems[] = {
        {10, 0, "Windows 10+"}, {11, 0, "Windows 10+"}, {6, 3, "Windows 8"}, {6, 2, "Windows 8"},
        {6, 1, "Windows 7"},    {6, 0, "Windows "},     {5, 1, "Windows "},
    };
    for (const auto& s : systems) {
        // Stands in for the system's version query. The minor number matters only when the majors
        // are equal: 6.3 is at least 6.2 but not at least 10.0.
        const auto atLeast = [&](unsigned major, unsigned minor) {
            return s.major > major || (s.major == major && s.minor >= minor);
        };
        EXPECT_EQ(payvanta::windowsVersionText(atLeast), s.text) << s.major << "." << s.minor;
    }
}

TEST(PayvantaPlugin, ExportsOnlyItsRegistration)
{
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (nm.isEmpty()) GTEST_SKIP() << "nm is not installed";
    QProcess process;
    // -D reads the dynamic symbol table and --defined-only drops imports, which leaves what the
    // library offers to others.
    process.start(nm, {QStringLiteral("-D"), QStringLiteral("--defined-only"), builtPluginPath()});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList names;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        // The symbol name is the last field of an nm line; anything from "@" on is a version
        // suffix and is cut off.
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        names.append(fields.last().section('@', 0, 0));
    }
    // Comparing whole lists makes one additional exported symbol fail the test.
    EXPECT_EQ(names, QStringList{QStringLiteral("PayvantaPluginRegisterWithRegistrar")});
}

TEST(PayvantaPlugin, AnswersItsCallsThroughTheCodec)
{
    // Kept in a variable because the constData() pointers used below are valid only as long as the
    // array lives.
    const QByteArray path = builtPluginPath().toLocal8Bit();
    ASSERT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(path))) << path.constData();
    // RTLD_NOW resolves the symbols at once, so a missing one fails here and not in the middle of
    // a call. RTLD_LOCAL keeps the library's names from serving other libraries' lookups.
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Register = void (*)(KorvessaPluginRegistrarRef);
    const auto registerPlugin = reinterpret_cast<Register>(dlsym(library, "PayvantaPluginRegisterWithRegistrar"));
    ASSERT_NE(registerPlugin, nullptr);

    KorvessaPluginRegistrarRef registrar = KorvessaPluginRegistrarCreate();
    registerPlugin(registrar);
    // Asserted before the name at index 0 is read.
    ASSERT_EQ(KorvessaPluginRegistrarChannelCount(registrar), 1u);
    EXPECT_STREQ(KorvessaPluginRegistrarChannelName(registrar, 0), "payvanta");

    const EncodableValue version("Linux " + kernelRelease());
    const EncodableValue saleArguments(EncodableMap{{EncodableValue("saleAmount"), EncodableValue("1250")},
                                                    {EncodableValue("tipAmount"), EncodableValue("0")},
                                                    {EncodableValue("ecrRefNum"), EncodableValue("R1")},
                                                    {EncodableValue("ticketNum"), EncodableValue("7")},
                                                    {EncodableValue("printReceipt"), EncodableValue("0")}});
    // Method names must match exactly: one letter more or less, or another case, is not
    // implemented. getPlatformVersion gives the same answer whatever arguments come with it.
    const struct {
        const char* method;
        EncodableValue arguments;
        MethodEnvelope::Kind kind;
    } calls[] = {
        {"getPlatformVersion", EncodableValue(), MethodEnvelope::Kind::Success},
        {"getPlatformVersion", saleArguments, MethodEnvelope::Kind::Success},
        {"getPlatformVersion", EncodableValue(EncodableList{EncodableValue(true)}), MethodEnvelope::Kind::Success},
        {"getPlatformVersionNow", EncodableValue(), MethodEnvelope::Kind::NotImplemented},
        {"getPlatformVersio", EncodableValue(), MethodEnvelope::Kind::NotImplemented},
        {"GetPlatformVersion", EncodableValue(), MethodEnvelope::Kind::NotImplemented},
        {"getplatformversion", EncodableValue(), MethodEnvelope::Kind::NotImplemented},
        {"processSale", saleArguments, MethodEnvelope::Kind::NotImplemented},
        {"print", EncodableValue(EncodableMap{{EncodableValue("printData"), EncodableValue("x")}}),
         MethodEnvelope::Kind::NotImplemented},
        {"", EncodableValue(), MethodEnvelope::Kind::NotImplemented},
    };
    for (const auto& c : calls) {
        const MethodEnvelope answer = invokeChannel(registrar, "payvanta", MethodCall{c.method, c.arguments});
        EXPECT_EQ(answer.kind, c.kind) << c.method;
        if (c.kind == MethodEnvelope::Kind::Success) {
            EXPECT_EQ(answer.value, version) << c.method;
        }
    }
    // Another channel name reaches nothing.
    EXPECT_EQ(invokeChannel(registrar, "sunmi", MethodCall{"getPlatformVersion", {}}).kind,
              MethodEnvelope::Kind::NotImplemented);

    // A message that is not a call is answered with an error, not dropped.
    const uint8_t garbage[] = {99, 1, 2};
    // An optional tells "no reply came" apart from "an empty reply came", which would mean not
    // implemented.
    std::optional<EncodableBytes> reply;
    // The lambda captures nothing so that it can convert to the plain function pointer of the C
    // interface; the place for the reply travels through the void pointer instead.
    const auto keep = [](const uint8_t* data, size_t size, void* out) {
        static_cast<std::optional<EncodableBytes>*>(out)->emplace(data, data + size);
    };
    // The send still returns 1 for a malformed message; the failure shows only in the reply
    // envelope.
    EXPECT_EQ(KorvessaPluginRegistrarSend(registrar, "payvanta", garbage, sizeof garbage, keep, &reply), 1);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(StandardMethodCodec::instance().decodeEnvelope(reply->data(), reply->size()).kind,
              MethodEnvelope::Kind::Error);

    // The plug-in object and its handler go with the registrar, before the library does.
    KorvessaPluginRegistrarDestroy(registrar);
    // The handler's code lives in the library, so closing it before the registrar is destroyed
    // could run code that is no longer mapped.
    EXPECT_EQ(dlclose(library), 0);
}

}  // namespace plugin_host
