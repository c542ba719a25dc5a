#pragma once

#include <memory>
#include <optional>

#include <QString>

// What the host says about the device it runs on. Handhelds report their maker; desktop hosts
// (Linux, Windows) report nothing.
class DeviceBrandSource {
public:
    virtual ~DeviceBrandSource() = default;
    // The maker's name as the device reports it ("PAX", "SUNMI"); none when the host gives none.
    virtual std::optional<QString> brand() const = 0;

    static DeviceBrandSource& instance();
    // Replaces the host's answer (tests); none puts it back.
    static void setInstance(std::shared_ptr<DeviceBrandSource> info);
};
