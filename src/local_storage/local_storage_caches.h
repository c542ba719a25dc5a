#pragma once

// In-memory caches of the applied store configuration (catalogue, printers, staff). LocalStorage
// derives from this class, so callers reach the caches as LocalStorage::menuItemMap() and so on.
class LocalStorageCaches {
};
