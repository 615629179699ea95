#pragma once

#include "app/platform/write_seam.h"

namespace fixtures {

// A hook into the program's writes for one scope; none again afterwards.
class WriteHook {
public:
    explicit WriteHook(write_seam::Hook hook) { write_seam::setHook(std::move(hook)); }
    ~WriteHook() { write_seam::setHook({}); }
    WriteHook(const WriteHook&) = delete;
    WriteHook& operator=(const WriteHook&) = delete;
};

}  // namespace fixtures
