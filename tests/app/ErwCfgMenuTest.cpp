// The Extra menu's extended options: nothing in alarm-box mode; otherwise the dialog on the
// stored configuration, and its Cancel leaves the record as it was.
#include "AppFixture.h"

#include "rtl/Timer.h"
#include "ui/main/Main.h"
#include "ui/system/FormErwCfg.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Menus.h"

#include <cstring>
#include <memory>

namespace apptest {
namespace {

class ErwCfgMenuTest : public AppTest {
protected:
    void SetUp() override {
        Start({}, true);
        ASSERT_FALSE(form->Exited);
        form->CfgKunde.OptLiVerz = 1;
        form->CfgData.Linie[3].LiVerz = 40;
        form->EnableCfgMenus(true); // as with an open configuration
    }
    void TearDown() override { Application->OnModalBegin = nullptr; }
};

TEST_F(ErwCfgMenuTest, AlarmBoxModeOpensNothing) {
    form->AlarmBox = 1;
    bool opened = false;
    Application->OnModalBegin = [&opened](TCustomForm&) { opened = true; };
    form->MenuExtraErwCfg->Click();
    EXPECT_FALSE(opened);
}

TEST_F(ErwCfgMenuTest, CancelLeavesTheRecordAsItWas) {
    const auto before = std::make_unique<TCfgData>(form->CfgData);
    TFormErw_Cfg* shown = nullptr;
    bool cleared = false;
    // The user's steps run inside the dialog's loop, each on a timer of its own.
    TTimer uncheck(nullptr), cancel(nullptr);
    for (TTimer* t : {&uncheck, &cancel})
        t->SetEnabled(false);
    uncheck.SetInterval(10);
    cancel.SetInterval(20);
    uncheck.OnTimer = [&](TObject*) {
        uncheck.SetEnabled(false);
        shown->ChBoxLiVerz->UserClick();
        cleared = form->CfgData.Linie[3].LiVerz == 0;
    };
    cancel.OnTimer = [&](TObject*) {
        cancel.SetEnabled(false);
        shown->ButtonSystemAbb->UserClick();
    };
    Application->OnModalBegin = [&](TCustomForm& f) {
        shown = dynamic_cast<TFormErw_Cfg*>(&f);
        uncheck.SetEnabled(true);
        cancel.SetEnabled(true);
    };
    form->MenuExtraErwCfg->Click();
    ASSERT_NE(shown, nullptr) << "the menu opens the dialog";
    EXPECT_TRUE(cleared) << "the line-delay rule cleared the delays while the dialog was open";
    EXPECT_EQ(std::memcmp(before.get(), &form->CfgData, sizeof(TCfgData)), 0);
    EXPECT_EQ(std::uint32_t{form->CfgKunde.OptLiVerz}, 1u);
    EXPECT_EQ(form->CfgModified, 0) << "the clicks mark nothing modified, OK does";
}

} // namespace
} // namespace apptest
