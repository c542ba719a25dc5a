/*
 * Holds the brand source shared by the whole process, which starts as the host's answer of none
 * and can be replaced.
 */
#include "platform/device_brand_source.h"

namespace {

// The desktop hosts have no device information to give.
class HostBrandSource : public DeviceBrandSource {
public:
    std::optional<QString> brand() const override { return std::nullopt; }
};

// Returned by reference so that setInstance can replace the pointer itself. It is never null,
// which instance relies on.
std::shared_ptr<DeviceBrandSource>& current()
{
    static std::shared_ptr<DeviceBrandSource> info = std::make_shared<HostBrandSource>();
    return info;
}

}  // namespace

DeviceBrandSource& DeviceBrandSource::instance()
{
    return *current();
}

// A reference taken from instance earlier stays valid only while something else still owns the
// replaced source.
void DeviceBrandSource::setInstance(std::shared_ptr<DeviceBrandSource> info)
{
    current() = info ? std::move(info) : std::make_shared<HostBrandSource>();
}
