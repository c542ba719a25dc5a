/*
 * Builds the text that names the operating system: on Windows from yes-or-no version probes,
 * elsewhere from the kernel release that uname gives.
 */
#include "platform_version.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/utsname.h>
#endif

namespace payvanta {

// The first match wins, so the newest is asked first: version 10 would also pass (6, 2). 6.3 gives
// "Windows 8", and anything below 6.1 leaves "Windows " alone.
std::string windowsVersionText(const VersionProbe& atLeast)
{
    std::string text = "Windows ";
    if (atLeast(10, 0))
        text += "10+";
    else if (atLeast(6, 2))
        text += "8";
    else if (atLeast(6, 1))
        text += "7";
    return text;
}

#if defined(_WIN32)

namespace {

bool systemAtLeast(unsigned major, unsigned minor)
{
    OSVERSIONINFOEXW wanted = {};
    wanted.dwOSVersionInfoSize = sizeof(wanted);
    wanted.dwMajorVersion = major;
    wanted.dwMinorVersion = minor;
    wanted.wServicePackMajor = 0;
    DWORDLONG mask = 0;
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    // The minor version counts only when the major ones are equal, so 10.0 passes a probe for 6.2.
    return VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) != FALSE;
}

}  // namespace

std::string platformVersionText()
{
    return windowsVersionText(systemAtLeast);
}

#else

std::string platformVersionText()
{
    utsname names{};
    if (uname(&names) != 0) return "Linux ";
    return std::string("Linux ") + names.release;
}

#endif

}  // namespace payvanta
