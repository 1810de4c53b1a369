#pragma once
// A new configuration made as a user makes it, with the program's real pages, on the running
// main window of the transfer tests; its image as the program writes it.
#include "TcpAttachment.h"
#include "TransferFixture.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "rtl/IniFile.h"
#include "support/TextPattern.h"
#include "support/TreeSelect.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/main/FormKundeNeu.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace transfertest {

class NewConfigurationTest : public TransferTest {
protected:
    /// A new configuration of the device type `typeItem` of the new-customer dialog's list.
    void NewConfiguration(int typeItem = 0) {
        RegisterProgramPages();
        rtl::TIniFile settings(rtl::ToFsPath(form->SettingsFileName()));
        for (const char* key :
             {"AnsIDX_M1_Fs", "AnsIDX_Dev", "AnsIDX_Ausl", "AnsIDX_Rueck", "AnsIDX_EvtAck", "AnsIDX_Code",
              "AnsIDX_CR", "AnsIDX_Back", "AnsIDX_Error", "AnsIDX_Open", "AnsIDX_Close", "AnsIDX_FS_Schalt",
              "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"})
            settings.WriteString("G_Ansagen", key, "G_Std");
        TFormKundeNeu dialog(form.get());
        dialog.CBoxType->UserSelect(typeItem);
        dialog.ButtonKndOK->UserClick();
        std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Test");
        form->Doc().CfgKunde.DevKind = 2;
        form->Doc().CfgKunde.FernzuOn = 1;
        std::strcpy(form->Doc().CfgKunde.SerNo, "12345678");
        form->CfgImageWriter = nullptr; // the real image, of the record as it stands
    }
    /// The image of the open configuration, as the program writes it.
    Bytes ImageOfRecord() {
        EXPECT_TRUE(Dyna_Speicher_Fkt::WriteCfgImage(*form->GlobalFkt, 0, "").Ok());
        Bytes b;
        rtl::ReadFileBytes(UserFile("Konfig.bin"), b);
        return b;
    }
    /// An image with its write time and the checksum over it blanked: two images of the same
    /// record written a second apart differ only there.
    static Bytes WithoutStamp(Bytes b) {
        int stamps = 0;
        b = testsupport::WithoutWriteTime(std::move(b), &stamps);
        EXPECT_GT(stamps, 0) << "the image carries its write time";
        return b;
    }
    /// What the data check listed, for a failure's message.
    std::string CheckLines() const {
        std::string out;
        if (form->DataCheck == nullptr) return out;
        const TStrings& lines = form->DataCheck->REditDataCh->Lines();
        for (int i = 0; i < lines.Count(); ++i)
            out += lines[i] + "\n";
        return out;
    }
    /// Sends the open configuration as the user does (the data-transfer button, no save, the
    /// check passing, TCP to `device`); the device then holds the record's image, which reads
    /// back into `back` (of the same device type and customer).
    void SendAndReadBack(sim::SimDevice& device, std::unique_ptr<TCfgDocument>& back) {
        sim::TcpAttachment tcp(device);
        ASSERT_TRUE(tcp.Listen());
        dialogs.ExpectBox(form->MsgAllgText("MsgMainFileSpeichern"), rtl::IDNO);
        form->AdvSmoothButtonDatTrans->UserClick();
        ASSERT_NE(form->DataCheck, nullptr);
        EXPECT_FALSE(form->DataCheck->ErrorFound) << CheckLines();
        EXPECT_FALSE(form->DataCheck->Visible()) << CheckLines();
        ASSERT_NE(form->FormDatTransfer, nullptr);
        TFormDatTransfer& t = *form->FormDatTransfer;
        ChooseTcp(t, tcp.Port());
        StartAction(t, t.RadioButtonSenden);
        ASSERT_TRUE(RunToIdle(t));
        EXPECT_TRUE(InfoHas(t, Text("CfgDatenFkt", "MsgKonfigOK")));
        const Bytes sent = device.StoredImage();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(WithoutStamp(sent), WithoutStamp(ImageOfRecord()));
        const std::string file = UserFile("device.bin");
        ASSERT_TRUE(rtl::WriteFileAtomic(file, sent));
        back = std::make_unique<TCfgDocument>();
        back->CfgData.Geraet.DevTyp = form->Doc().CfgData.Geraet.DevTyp;
        back->CfgData.Geraet.DevSubTyp = form->Doc().CfgData.Geraet.DevSubTyp;
        back->CfgKunde = form->Doc().CfgKunde;
        ASSERT_EQ(Dyna_Speicher_Fkt(*back, form->Ctx()).ReadCfgFile(file, 0).Value, 1);
    }
    void SelectNode(const std::string& text) { testing_support::SelectNode(*form->TreeView, text); }
};

} // namespace transfertest
