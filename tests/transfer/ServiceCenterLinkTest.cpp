// The service-centre menu while a connection runs: the help call is offered only over the serial
// line or USB, where the device sits beside the technician; over any other link it is taken away.
#include "TransferWayFixture.h"

#include "ui/main/MainMenuTable.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Menus.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

using ServiceCenterLinkTest = TransferWayTest;

TEST_P(ServiceCenterLinkTest, TheHelpCallItemStaysOnlyOverTheSerialLine) {
    const bool serial = LocalLink();
    // Without a connection the menu leaves the item as it is.
    form->MenuItem(TMenuId::MenuServiceCenterHilfeholen)->SetEnabled(true);
    form->MenuItem(TMenuId::MenuServiceCenter)->Click();
    EXPECT_TRUE(form->MenuItem(TMenuId::MenuServiceCenterHilfeholen)->Enabled());

    TFormDatTransfer& d = Open();
    sim::SimDevice& device = Attach(d);
    StartAction(d, d.RadioButtonTerminal);
    ASSERT_TRUE(RunUntilVirtual([&] { return device.LoggedIn(); }, std::chrono::seconds(30)));
    form->MenuItem(TMenuId::MenuServiceCenterHilfeholen)->SetEnabled(true);
    form->MenuItem(TMenuId::MenuServiceCenter)->Click();
    EXPECT_EQ(form->MenuItem(TMenuId::MenuServiceCenterHilfeholen)->Enabled(), serial);

    ASSERT_NE(form->FormTerm, nullptr);
    form->FormTerm->ButtonAbb->UserClick();
    ASSERT_TRUE(RunToIdle(d));
}

INSTANTIATE_TEST_SUITE_P(Ways, ServiceCenterLinkTest, ::testing::Values(Way::Tcp, Way::Serial), WayName);

} // namespace
} // namespace transfertest
