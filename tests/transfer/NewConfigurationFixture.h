#pragma once
// A new configuration made as a user makes it, with the program's real pages, on the running
// main window of the transfer tests; its image as the program writes it.
#include "TransferFixture.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "rtl/IniFile.h"
#include "support/TreeSelect.h"
#include "ui/main/FormKundeNeu.h"
#include "vcl/TreeView.h"

#include <cstring>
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
        std::strcpy(form->CfgData.Kopf.CfgName, "Test");
        form->CfgKunde.DevKind = 2;
        form->CfgKunde.FernzuOn = 1;
        std::strcpy(form->CfgKunde.SerNo, "12345678");
        form->CfgImageWriter = nullptr; // the real image, of the record as it stands
    }
    /// The image of the open configuration, as the program writes it.
    Bytes ImageOfRecord() {
        EXPECT_TRUE(Dyna_Speicher_Fkt::WriteCfgImage(*form->GlobalFkt, 0, "").Ok());
        Bytes b;
        rtl::ReadFileBytes(UserFile("Konfig.bin"), b);
        return b;
    }
    void SelectNode(const std::string& text) { testing_support::SelectNode(*form->TreeView, text); }
};

} // namespace transfertest
