/*
 * Gives a root process the effective ids 65534 for one scope and returns it to root afterwards.
 */
#include "support/unprivileged.h"

#include <unistd.h>

namespace fixtures {

namespace {
constexpr uid_t kNobody = 65534;
}

Unprivileged::Unprivileged() {
    // The group goes first, while still root; after seteuid it could not change.
    if (geteuid() == 0 && setegid(kNobody) == 0 && seteuid(kNobody) == 0) {
        dropped_ = true;
    }
}

Unprivileged::~Unprivileged() {
    if (dropped_) {
        // The user comes back first, since setegid(0) needs root again.
        [[maybe_unused]] const int u = seteuid(0);
        [[maybe_unused]] const int g = setegid(0);
    }
}

}  // namespace fixtures
