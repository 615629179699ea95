#pragma once

// Folder permissions do not stop root, and CI runs as root: inside this scope a root process
// acts as the unprivileged "nobody" so that a read-only folder is read-only for real.
namespace fixtures {
class Unprivileged {
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool dropped_ = false;
};
}  // namespace fixtures
