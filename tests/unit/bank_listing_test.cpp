#include <gtest/gtest.h>

#include "listing/bank_listing.h"
#include "support/fail_device.h"

namespace {

// A device that fills up before or during the listing: the writer must report it, not succeed.
class FullDevice : public testing::TestWithParam<qint64> {};

TEST_P(FullDevice, EveryWriterReportsIt) {
    const QStringList names{"Prog 1", "Prog 2", "Prog 3"};
    const QByteArrayList raw{"Prog 1", "Prog 2", "Prog 3"};
    for (int writer = 0; writer < 3; ++writer) {
        fixtures::FailDevice device(GetParam());
        device.open(QIODevice::WriteOnly);
        const bool ok = writer == 0   ? listing::writeCsv(device, names)
                        : writer == 1 ? listing::writeHtml(device, raw)
                                      : listing::writeXls(device, names);
        EXPECT_FALSE(ok) << "writer " << writer << " with room for " << GetParam() << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(BankListing, FullDevice, testing::Values(0, 1, 13, 20));

}  // namespace
