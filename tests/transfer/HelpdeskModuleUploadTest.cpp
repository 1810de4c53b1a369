// An extension module's firmware from the helpdesk view against the simulated device: the
// module's node and its firmware button, the file the user picks, the version question, the
// blocks with the module's address, the helpdesk going on; and a file for another module
// refused with the message of the module the button serves.
#include "HelpdeskViewFixture.h"

#include "link/Cfgdatenfkt.h"
#include "rtl/Files.h"
#include "vcl/RichEdit.h"

#include <algorithm>

namespace transfertest {
namespace {

constexpr int kSlot = 1;

class HelpdeskModuleUploadTest : public HelpdeskViewFixture {
protected:
    /// A device with the module of `type` in slot 1, connected, its node chosen.
    TFrame_HlpDsk& Ready(std::uint32_t type, std::uint8_t installedState) {
        form->Doc().CfgData.Modul[kSlot].Typ = type;
        image = WriteImage();
        sim::SimSettings s;
        s.identity.devType = 2;
        s.helpdesk.state.modules[kSlot] = {static_cast<std::uint8_t>(type), installedState, 1, 0, 5, false};
        TFrame_HlpDsk& v = Connect(s);
        EXPECT_TRUE(RunUntilVirtual([&] { return Connected(v); }, std::chrono::seconds(120)));
        TTreeView& tree = *form->TreeViewHlpdsk;
        for (int i = 0; i < tree.Items().Count(); ++i)
            if (tree.Items()[i]->Text().rfind("(" + std::to_string(kSlot) + ")", 0) == 0)
                tree.Items()[i]->SetSelected(true);
        return v;
    }
    /// A firmware file: version major.minor, the module type code, the payload.
    std::string Firmware(std::uint8_t major, std::uint8_t minor, std::uint8_t code, std::size_t payload) {
        Bytes bytes(16 + payload, 0);
        bytes[0] = major;
        bytes[1] = minor;
        bytes[2] = code;
        for (std::size_t i = 0; i < payload; ++i)
            bytes[16 + i] = static_cast<std::uint8_t>(i * 7);
        const std::string file = tmp / "module.bin";
        EXPECT_TRUE(rtl::WriteFileAtomic(file, bytes));
        return file;
    }
};

TEST_P(HelpdeskModuleUploadTest, TheModulesFirmwareGoesUpWithItsAddressAndTheHelpdeskGoesOn) {
    TFrame_HlpDsk& v = Ready(5, 16); // a JEZ, firmware 1.05 installed
    ASSERT_EQ(v.TreeNodeKind, 39);
    ASSERT_TRUE(v.ButtonJEZUpload->Visible());
    EXPECT_EQ(v.ButtonJEZUpload->Caption(), form->Ctx().Text("HlpDsk", "ButtonJEZUpload"));
    dialogs.ExpectOpen({Firmware(2, 3, 16, 300)});
    dialogs.ExpectBox("1.05", rtl::IDYES); // the installed version, and the new one
    v.ButtonJEZUpload->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return !device->ModuleUploads().empty(); }, std::chrono::seconds(120)))
        << Log().substr(Log().size() > 4000 ? Log().size() - 4000 : 0);
    const sim::ModuleUpload up = device->ModuleUploads().front();
    EXPECT_EQ(up.dataType, 4);
    EXPECT_EQ(up.address, kSlot) << "the number of the chosen node";
    EXPECT_TRUE(up.lengthRight);
    ASSERT_EQ(up.code.size(), 300u);
    EXPECT_EQ(up.code[10], 70);
    EXPECT_TRUE(dialogs.AllUsed());
    // The connection is a helpdesk connection again, the button usable for the next one.
    ASSERT_TRUE(RunUntilVirtual(
        [&] {
            return form->FormDatTransfer->CfgClass != nullptr &&
                   form->FormDatTransfer->CfgClass->ConnMode == Cfg_Daten_Fkt::HELPDESK &&
                   v.ButtonJEZUpload->Enabled();
        },
        std::chrono::seconds(60)));
    EXPECT_EQ(v.ButtonTrennen->Caption(), v.TxtTrennen);
    // The connection's news show in the view's text, each on a line of its own.
    const std::string started = form->FormDatTransfer->CfgClass->Texts[Cfg_Daten_Fkt::MsgPrgUpStart];
    const TStrings& lines = v.RichEditHlpDsk->Lines();
    int found = -1;
    for (int i = 0; i < lines.Count(); ++i)
        if (lines[i] == started) found = i;
    ASSERT_GE(found, 0) << started;
    EXPECT_EQ(lines[lines.Count() - 1], "") << "the next text starts a line of its own";
}

TEST_P(HelpdeskModuleUploadTest, AFileOfAnotherModuleIsRefusedByTheButtonsModule) {
    TFrame_HlpDsk& v = Ready(14, 16); // a JIZ: it shares the JEZ's upload
    ASSERT_EQ(v.TreeNodeKind, 45);
    EXPECT_TRUE(v.UploadServesJiz());
    dialogs.ExpectOpen({Firmware(2, 3, 20, 40)});
    dialogs.ExpectBox(form->Ctx().Text("CfgDatenFkt", "MsgJIZ_LW_Error"));
    v.ButtonJEZUpload->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return dialogs.AllUsed(); }, std::chrono::seconds(60)));
    ASSERT_TRUE(
        RunUntilVirtual([&] { return form->FormDatTransfer->CfgClass->ConnMode == Cfg_Daten_Fkt::HELPDESK; },
                        std::chrono::seconds(60)));
    EXPECT_TRUE(device->ModuleUploads().empty());
    // A file that is not there: its message, nothing sent.
    dialogs.ExpectOpen({tmp / "missing.bin"});
    dialogs.ExpectBox(form->FormDatTransfer->MsgTxt[0]);
    v.ButtonJEZUpload->UserClick();
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(form->FormDatTransfer->CfgClass->ConnMode, Cfg_Daten_Fkt::HELPDESK);
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpdeskModuleUploadTest, ::testing::Values(Way::Tcp, Way::Serial), WayName);

} // namespace
} // namespace transfertest
