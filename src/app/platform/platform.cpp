/*
 * Holds one unowned Platform pointer. platform() throws std::logic_error until installPlatform
 * gives a non-null one.
 */
#include "app/platform/platform.h"

#include <stdexcept>

namespace {
Platform* installed = nullptr;
}

Platform& platform() {
    if (installed == nullptr) {
        throw std::logic_error("no platform installed");
    }
    return *installed;
}

void installPlatform(Platform* p) {
    installed = p;
}

bool hasPlatform() {
    return installed != nullptr;
}
