#pragma once
// A new configuration as the user makes one: File > New, the device type chosen, OK.
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Menus.h"

namespace apptest {

/// The settings' announcement index filled, as an installation has it: a new configuration and
/// its saves then say nothing about announcements.
inline void GiveAnnouncementIndex(TMainForm& form) {
    rtl::TIniFile settings(rtl::ToFsPath(form.SettingsFileName()));
    for (const char* key :
         {"AnsIDX_M1_Fs", "AnsIDX_Dev", "AnsIDX_Ausl", "AnsIDX_Rueck", "AnsIDX_EvtAck", "AnsIDX_Code",
          "AnsIDX_CR", "AnsIDX_Back", "AnsIDX_Error", "AnsIDX_Open", "AnsIDX_Close", "AnsIDX_FS_Schalt",
          "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"})
        settings.WriteString("G_Ansagen", key, "G_Std");
}

/// `typeItem` is the device type's entry in the dialog's list.
inline void NewConfiguration(TMainForm& form, int typeItem) {
    Application->OnModalBegin = [typeItem](TCustomForm& f) {
        if (auto* dlg = dynamic_cast<TFormKundeNeu*>(&f)) {
            dlg->CBoxType->UserSelect(typeItem);
            dlg->ButtonKndOK->UserClick();
        }
    };
    form.MenuItem(TMenuId::MenuDateiNeu)->Click();
    Application->OnModalBegin = nullptr;
}

} // namespace apptest
