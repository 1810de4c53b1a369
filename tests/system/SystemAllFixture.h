#pragma once
// The general system settings page and the extended options dialog on the page harness: a
// fresh record of a device type, message types with real codes, and golden control trees.
#include "kit/KitFixture.h"
#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Files.h"
#include "support/ScriptedDialogs.h"
#include "ui/kit/PageHarness.h"
#include "ui/kit/PageTable.h"
#include "ui/system/FrameSystemAll.h"
#include "vcl/CheckBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace systest {

inline kit::THarnessSetup HarnessSetup() {
    kit::THarnessSetup s;
    s.LanguageFile = std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.txt";
    return s;
}

/// A word of the packed record, copied out so that a check can bind to it.
template <class T> T Word(T value) {
    return value;
}

/// The golden control trees of the test program.
inline void ExpectGolden(const std::string& name, const std::string& dump) {
    kittest::ExpectGolden(name, dump);
}

class SystemAllTest : public ::testing::Test {
protected:
    SystemAllTest() : h(HarnessSetup()) {
        RegisterProgramPages();
        // Message types as the device knows them: code, blank, text.
        const char* types[] = {"10 Burglary", "11 Burglary zone", "20 Tamper", "21 Tamper lid", "30 Fault"};
        for (int i = 0; i < 100; ++i)
            h.Ctx().VdsTypText[i] = i < 5 ? types[i] : "**";
        Fresh(0);
    }
    ~SystemAllTest() override { pages::ClearRegistry(); }

    /// A record as the new-customer dialog leaves it, of device type `devTyp`.
    void Fresh(std::uint32_t devTyp) {
        TCfgData& d = h.Doc().CfgData;
        TCfgKunde& k = h.Doc().CfgKunde;
        d.Geraet.DevTyp = devTyp;
        h.Gf().SetSysAllgDefaults();
        k.UseNsl = 1;
        d.SysAllg.TrennenL_NSL = d.SysAllg.TrennenS_NSL = d.SysAllg.TrennenR_NSL = d.SysAllg.TrennenPPP = 1;
        d.SchnittstAllg.Uebertragung = 1;
        d.SchnittstAllg.VdsCode = 0x20;
        k.OptWartHlpdsk = 1;
        k.OptExtLed = 1;
        d.SchnittstAllg.S1GerSeparat = 1;
        h.Gf().ResetLinienFrom(0, 0);
    }

    TFrame_System_All& Open() { return static_cast<TFrame_System_All&>(h.Open(TPageSlot::System_All, 13)); }

    /// Puts the focus on another control of the page, so the focused one runs its exit rule.
    void Leave(TFrame_System_All& p) { p.CBoxMeldungNSL->UserFocus(); }

    /// Announcement files of the announcement folder.
    void AnnouncementFiles(std::initializer_list<std::string> names) {
        const std::filesystem::path folder = rtl::ToFsPath(h.Ctx().AnsagePath);
        std::filesystem::create_directories(folder);
        for (const std::string& n : names)
            std::ofstream(folder / n) << "RIFF";
    }

    testing_support::ScriptedDialogs dialogs;
    kit::TPageHarness h;
};

} // namespace systest
