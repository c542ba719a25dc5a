#pragma once

#include <functional>
#include <string>

namespace payvanta {

// Whether the running system is at least version major.minor.
using VersionProbe = std::function<bool(unsigned major, unsigned minor)>;

// "Windows " followed by "10+", "8" or "7" by the highest threshold the probe passes, else nothing.
std::string windowsVersionText(const VersionProbe& atLeast);

// This system's answer to "getPlatformVersion": the Windows text above on Windows, elsewhere
// "Linux " and the kernel release.
std::string platformVersionText();

}  // namespace payvanta
