// The destination page as the user meets it.
#include "ZielePageFixture.h"

#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"

namespace {

using desttest::ZielePage;

// Opens the page once for each device type from 0 to 12 with one named destination, and checks
// that opening shows the name, marks nothing modified and sets FramesReady to 1.
TEST_F(ZielePage, OpensForEveryDeviceTypeWithoutMarkingAnythingModified) {
    for (std::uint32_t t = 0; t <= 12; ++t) {
        SCOPED_TRACE(t);
        Device(t);
        Named(0, "North");
        TFrame_Ziele& page = Open();
        EXPECT_EQ(page.EditNslBez[0]->Text(), "North");
        EXPECT_EQ(Doc().CfgModified, 0);
        EXPECT_EQ(Doc().FramesReady, 1);
        harness.Close();
    }
}

} // namespace
