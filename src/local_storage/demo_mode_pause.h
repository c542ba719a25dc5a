#pragma once

#include "local_storage/local_storage.h"

// Demo mode sends nothing to the network. A sign-in or set-up request that the user makes towards
// the real cloud is sent with demo mode off; unless end() is called, demo mode is put back as it was
// once the request is over.
class DemoModePause {
public:
    DemoModePause() : m_wasOn(LocalStorage::isDemoMode()) { LocalStorage::setIsDemoMode(false); }
    ~DemoModePause()
    {
        if (m_wasOn && !m_ended) LocalStorage::setIsDemoMode(true);
    }
    DemoModePause(const DemoModePause&) = delete;
    DemoModePause& operator=(const DemoModePause&) = delete;

    // Demo mode stays off.
    void end() { m_ended = true; }

private:
    bool m_wasOn;
    bool m_ended = false;
};
