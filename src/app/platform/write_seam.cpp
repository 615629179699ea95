/*
 * One hook lives in a function-local static, and at() returns 0 while none is set.
 */
#include "app/platform/write_seam.h"

namespace write_seam {

namespace {
Hook& hook() {
    static Hook installed;
    return installed;
}
}  // namespace

void setHook(Hook h) {
    hook() = std::move(h);
}

int at(Moment moment, const QByteArray& path) {
    return hook() ? hook()(moment, path) : 0;
}

}  // namespace write_seam
