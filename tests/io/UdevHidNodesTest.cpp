// udev's view of the hidraw nodes on the machine the tests run on, which may have none and may
// refuse the monitor's socket (a container): what it lists are device nodes, a node that is not
// there fails with the system's reason, and the USB library runs its thread on it and stops.
#include "io/HidNodes.h"
#include "io/HidReports.h"
#include "io/Vezivu.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(UdevHidNodes, ListsDeviceNodesWatchesAgainAfterItsEndAndOpensAsTheSystemAllows) {
    auto nodes = io::MakeUdevHidNodes();
    const int watch = nodes->Watch();
    for (const io::HidNode& n : nodes->Present())
        EXPECT_EQ(n.path.rfind("/dev/", 0), 0u) << n.path;
    errno = 0;
    EXPECT_EQ(nodes->Open("/dev/hidraw-not-there"), -1);
    EXPECT_EQ(errno, ENOENT);
    nodes->Unwatch();
    EXPECT_TRUE(nodes->TakeChanges().empty()) << "no watch, no changes";
    if (watch >= 0) {
        EXPECT_GE(nodes->Watch(), 0) << "a new watch after the end";
        nodes->Unwatch();
    }
}

void Ignore(const VEZIVU_REPORT*) {}

TEST(UdevHidNodes, TheLibraryStartsAndStopsOnTheSystemsDevices) {
    io::ResetUsbLibrary();
    // Ids no device has: nothing on this machine is opened.
    io::HidLayout layout;
    layout.vendorId = 0xFFFF;
    layout.productId = 0xFFFF;
    io::SetHidLayout(layout);
    for (int round = 0; round < 2; ++round) {
        InitVEZIVU(&Ignore, 0);
        EXPECT_FALSE(RegisterVEZIVU(1));
        StopVEZIVU();
    }
    io::ResetUsbLibrary();
}

} // namespace
