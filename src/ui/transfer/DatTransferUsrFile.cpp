// The transfer dialog's side of the address and user-data file: the module key of a
// central-server access looked up when password, address and port are entered, and the
// combination stored at every start.
#include "ui/transfer/FormDatTransfer.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "crypto/SecureWipe.h"
#include "crypto/UsrFile.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/ListBox.h"
#include "vcl/MaskEdit.h"

#include <algorithm>

bool TFormDatTransfer::LoadUsrEntries() {
    TProgramContext& m = Ctx();
    crypto::UsrFileKey key;
    std::string problem;
    crypto::UsrFileContent content;
    if (crypto::ReadUsrFileKey(m.SettingsFileName(), key.bytes, problem)) {
        content = crypto::ReadUsrFile(crypto::UsrFilePath(m.SettingsFileName()), key.bytes);
        problem = content.problem;
    } else {
        content.state = crypto::UsrFileState::Failed;
    }
    if (content.state == crypto::UsrFileState::Read || content.state == crypto::UsrFileState::NoFile) {
        UsrEntry = content.entries;
        for (std::string& e : content.entries)
            crypto::SecureWipe(e);
        usrEntryRead_ = true;
        return true;
    }
    // Never taken as an empty list: a later write would drop the entries it holds.
    m.WriteLog("Fkt: Adressdatei nicht lesbar");
    if (!usrProblemShown_) {
        usrProblemShown_ = true;
        rtl::MsgBox(problem, "", rtl::MB_OK | rtl::MB_ICONWARNING);
    }
    return false;
}

void TFormDatTransfer::ReadWriteUsrFile(int read) {
    TProgramContext& m = Ctx();
    if (read == 1) {
        if (!LoadUsrEntries()) return;
        const std::string password = rtl::Utf8ToCp1252(EditPassw->Text());
        const std::string address = rtl::Utf8ToCp1252(EditRufNr->Text());
        const std::string port = rtl::Utf8ToCp1252(EditIp5->Text());
        const bool anyEntry = !UsrEntry[0].empty();
        // No file (or an empty one) changes nothing.
        if (!anyEntry) return;
        const int at = crypto::FindUsrEntry(UsrEntry, password, address, port);
        if (at >= 0) {
            EditKey->SetText(
                rtl::Cp1252ToUtf8(crypto::SplitUsrEntry(UsrEntry[static_cast<std::size_t>(at)]).key));
            return;
        }
        EditKey->SetText("");
        EditUser->SetText("");
        return;
    }

    if (!usrEntryRead_ && !LoadUsrEntries()) return;
    rtl::TIniFile ini(m.SettingsFileName());
    int cntPos = ini.ReadInteger("UsrData", "CntPos", 0);
    if (cntPos < 0 || cntPos >= crypto::kUsrEntryCount) cntPos = 0;
    if (ServerWay() && !EditKey->Text().empty()) {
        crypto::UsrFields fields{rtl::Utf8ToCp1252(EditPassw->Text()), rtl::Utf8ToCp1252(EditRufNr->Text()),
                                 rtl::Utf8ToCp1252(EditIp5->Text()), rtl::Utf8ToCp1252(EditKey->Text())};
        // The fields' filters and limits hold what reaches here; what does not is not stored.
        std::string why;
        if (crypto::UsrFieldsValid(fields, &why))
            crypto::StoreUsrEntry(UsrEntry, crypto::JoinUsrEntry(fields), cntPos);
        else
            m.WriteLog("Fkt: Adressdatei Eintrag nicht gespeichert: " + why);
        crypto::SecureWipe(fields.password);
        crypto::SecureWipe(fields.key);
    }
    ini.WriteInteger("UsrData", "CntPos", cntPos);
    crypto::UsrFileKey key;
    std::string problem;
    if (!crypto::ReadUsrFileKey(m.SettingsFileName(), key.bytes, problem) ||
        !crypto::WriteUsrFile(crypto::UsrFilePath(m.SettingsFileName()), key.bytes, UsrEntry, &problem)) {
        // The connection goes on; the user learns that the key was not remembered.
        m.WriteLog("Fkt: Adressdatei nicht geschrieben");
        AddInfoLine(problem);
    }
}

void TFormDatTransfer::UsrFileFieldExit(TObject* Sender) {
    // The list closes when it is left, and when a field is left for anything but the list.
    if (Sender == AuswListe || FocusTarget() != AuswListe) AuswListe->SetVisible(false);
    if (ServerWay()) ReadWriteUsrFile(1);
}

void TFormDatTransfer::PresetServerDeviceId() {
    if (ServerWay() && ButtonDatTransOK->Enabled() && !ButtonVerbTrennen->Enabled()) {
        EditKZV_ID->SetText("");
        return;
    }
    for (const TCfgCentralServerZiel& z : Doc().CfgData.CentralServerZiel) {
        const std::string id = rtl::FromRecordText(z.DevId);
        // Only an id the field takes as typed: all digits and within its length.
        if (id.empty() || id.size() > static_cast<std::size_t>(EditKZV_ID->MaxLength) ||
            !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        EditKZV_ID->SetText(id);
        break;
    }
    if (!LastTypedKZVId.empty()) EditKZV_ID->SetText(LastTypedKZVId);
}
