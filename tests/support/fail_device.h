#pragma once

#include <QBuffer>

namespace fixtures {

// A buffer that takes `limit` bytes and then fails, as a full disk does: the write that crosses
// the limit is cut short, every later one fails.
class FailDevice : public QBuffer {
public:
    explicit FailDevice(qint64 limit) : limit_(limit) {}

protected:
    qint64 writeData(const char* data, qint64 len) override {
        const qint64 room = limit_ - taken_;
        if (room <= 0) {
            setErrorString(QStringLiteral("device full"));
            return -1;
        }
        const qint64 n = QBuffer::writeData(data, std::min(len, room));
        taken_ += n;
        return n;
    }

private:
    qint64 limit_;
    qint64 taken_ = 0;
};

}  // namespace fixtures
