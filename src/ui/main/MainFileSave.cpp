// Getting the configuration out of the working record again: Save with its checks, dialog,
// announcement folder and history copies, the Save and Back buttons, Close, Lock and Unlock,
// and the player buttons of the announcement group.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "cfgimage/SaveLoss.h"
#include "core/AnsagePlayer.h"
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/TextService.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/QuietDialogs.h"
#include "rtl/Timer.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"
#include "ui/main/MainMenuTable.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Application.h"
#include "vcl/Image.h"
#include "vcl/Menus.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <memory>
#include <cstring>
#include <string_view>

namespace {

std::string LangText(const TMainForm& form, const char* key) {
    return form.Ctx().Text("MainFile", key);
}

std::string Extension(const TMainForm& form) {
    const std::uint32_t t = form.Doc().CfgData.Geraet.DevTyp;
    return t <= 12 ? form.Ctx().TypText[t] : std::string();
}

/// A name that is to be offered or used as a file name part: every character that could
/// leave the folder or name a device becomes "_".
std::string SafeFilePart(std::string name) {
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr) c = '_';
    if (name == "." || name == "..") name = "_";
    return name;
}

bool IsUserDataFolder(const TMainForm& m, const std::string& path) {
    const std::string folder = rtl::ToFsPath(m.Ctx().UserPath + "Daten\\");
    const std::string p = rtl::ToFsPath(path);
    return p.size() >= folder.size() && rtl::SameText(p.substr(0, folder.size()), folder);
}

bool WriteImage(TMainForm& m, const std::string& file) {
    if (!m.CfgImageWriter && m.CfgFileWriter) return m.CfgFileWriter();
    return m.WriteCfgImage(file);
}

/// The save dialog of a configuration the automatic update fetched was answered: the update
/// takes the customer's configuration back next.
void AdvanceAutoUpdate(TMainForm& m) {
    if (m.FormDatTransfer != nullptr && m.FormDatTransfer->TimerAutoUpdate->Enabled()) m.SetAutoUpdateStep(2);
}

bool Tracing(const TMainForm& m) {
    return m.Ctx().TraceLevel == 8 || m.Ctx().TraceLevel == 9;
}

} // namespace

bool TMainForm::IsSafeCfgName(const std::string& name) {
    // A record that was never named saves under the bare extension, as it always did.
    return name.empty() || Global_Fkt::IsSafeAnsageName(name);
}

void TMainMenuCommands::MenuDateiSave(TMainForm& w, TObject* Sender) {
    const bool fromMenu = Sender != nullptr && Sender == w.MenuItem(TMenuId::MenuDateiSave);
    if (fromMenu) w.StoreFrames();
    if (Tracing(w)) w.WriteLog("SpeicherFunktion()");
    if (!w.Ctx().SkipSaveChecks) {
        if (Sender == nullptr) w.StoreFrames();
        if (w.Doc().StoreError != 0) return;
        if (w.GlobalFkt != nullptr && !w.GlobalFkt->BuildAnsageDir(0)) return;
    } else {
        w.Ctx().SkipSaveChecks = 0;
    }
    if (w.GlobalFkt != nullptr) {
        if (Sender != nullptr && (Sender == w.AdvSmoothButtonSave || fromMenu)) {
            const std::string bundle = w.GlobalFkt->CheckLinienBuendel();
            if (bundle != " ") {
                w.Doc().StoreError = 1;
                Application->MessageBox(bundle, w.Ctx().ProgramTitle, rtl::MB_OK | rtl::MB_ICONWARNING);
                return;
            }
        }
        if (!w.GlobalFkt->CheckLinieNumberUnique(false).empty()) return;
        if (!w.GlobalFkt->CheckLinieRef9(false).empty()) return;
    }

    // Before the dialog, which renames the record and moves the folders: a kind no current
    // image may carry is refused with the configuration left open as it is.
    if (const TImageResult refused = Dyna_Speicher_Fkt::CheckSavable(w.Doc()); !refused.Ok()) {
        ShowImageResult(w.Ctx(), refused);
        if (!fromMenu) w.DialogResult = 5;
        return;
    }
    // What the file cannot keep is said before a name is asked or anything written.
    if (!w.ConfirmLostValues()) {
        if (!fromMenu) w.DialogResult = 5;
        return;
    }

    const std::string ext = Extension(w);
    const std::string cfgName = rtl::FromRecordText(w.Doc().CfgData.Kopf.CfgName);
    std::string file = w.Ctx().DataPath + cfgName + "." + ext;
    // A name that came from a file or a device names a file only when it holds no folder.
    const bool needDialog = cfgName == w.Ctx().KndUnbekanntText || fromMenu || w.DialogResult != 0 ||
                            w.ReceivedCfgUnsaved != 0 || !w.IsSafeCfgName(cfgName);
    if (needDialog) {
        rtl::FileDialogRequest request;
        request.kind = rtl::FileDialogRequest::Kind::Save;
        // The dialog's title in the program's language, not the toolkit's.
        request.title = w.Ctx().Text("Button", "BitBtnSpeichern");
        if (w.DialogResult == 1 || w.ReceivedCfgUnsaved != 0) {
            request.fileName = w.Ctx().DataPath + SafeFilePart(cfgName) + "." + ext;
        } else {
            std::string proposal = rtl::FromRecordText(w.Doc().CfgKunde.KndName);
            if (proposal.empty() && cfgName == w.Ctx().KndUnbekanntText) proposal = w.Ctx().KndUnbekanntText;
            request.fileName = w.Ctx().DataPath + SafeFilePart(proposal) + "." + ext;
        }
        request.initialDir = w.Ctx().DataPath;
        request.filter = w.Ctx().Text("FileDialog", "Configurations") + "|*." + ext;
        request.defaultExt = ext;
        request.overwritePrompt = true;
        std::vector<std::string> files;
        if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) {
            if (!fromMenu) w.DialogResult = 5;
            AdvanceAutoUpdate(w);
            return;
        }
        std::string chosen = files.front();
        std::size_t sep = chosen.find_last_of("\\/:");
        const std::size_t dot = chosen.rfind('.');
        if (dot != std::string::npos && (sep == std::string::npos || dot > sep) && chosen.size() - dot <= 10)
            chosen.erase(dot);
        sep = chosen.find_last_of("\\/:");
        const std::string folder = sep == std::string::npos ? std::string() : chosen.substr(0, sep + 1);
        const std::string bare =
            w.ShortenFileName(sep == std::string::npos ? chosen : chosen.substr(sep + 1));
        if (bare.empty() || !w.IsSafeCfgName(bare)) {
            Application->MessageBox(LangText(w, "MsgBadCfgName"), w.Ctx().ProgramTitle,
                                    rtl::MB_OK | rtl::MB_ICONWARNING);
            return;
        }
        rtl::ToRecordText(w.Doc().CfgData.Kopf.CfgName, bare);
        w.UpdateCaption();
        file = folder + bare + "." + ext;
        w.DialogResult = 0;
        if (fromMenu) {
            rtl::ToRecordText(w.Doc().CfgKunde.SerNo, "----");
            w.GlobalFkt->ShowSerialNumber();
        }
        if (IsUserDataFolder(w, chosen)) {
            w.GlobalFkt->CopyAnsagenFolder(w.Ctx().UserPath + "Ansagen\\", w.Ctx().AnsagePath);
            w.Ctx().DataPath = w.Ctx().UserPath + "Daten\\";
            w.Ctx().AnsagePath = w.Ctx().UserPath + "Ansagen\\";
        } else {
            w.GlobalFkt->CopyAnsagenFolder(folder + "Ansagen\\", w.Ctx().AnsagePath);
            w.Ctx().DataPath = folder;
            w.Ctx().AnsagePath = folder + "Ansagen\\";
        }
        AdvanceAutoUpdate(w);
    }

    if (Tracing(w)) w.WriteLog("Speichern:" + file);
    // A failed write has told the user; the configuration stays modified.
    if (!WriteImage(w, file)) return;
    w.ReceivedCfgUnsaved = 0;
    if (w.GlobalFkt != nullptr) w.GlobalFkt->ScanAnsagenFolder();
    w.GlobalFkt->ClearCfgModified();
    w.GlobalFkt->ClearBackState();
    if (w.GlobalFkt == nullptr) {
        w.Doc().CfgModified = 0;
        w.Doc().BackEnabled = 0;
    }
    record::TakeSnapshot(w.Doc().CfgData, w.Doc().CfgKunde, w.Doc().CfgSnapshot);
    record::TakeSnapshot(w.Doc().CfgData, w.Doc().CfgKunde, w.Doc().CfgSaved);
}

bool TMainForm::ConfirmLostValues() {
    // Only the image a save writes shows what it keeps; a test's own writer has none.
    if (CfgImageWriter || CfgFileWriter || GlobalFkt == nullptr) return true;
    std::vector<std::uint8_t> bytes;
    auto back = std::make_unique<TCfgDocument>();
    {
        // The image built only to be looked at says nothing: its messages are the real save's.
        const rtl::TQuietDialogs quiet;
        // A refused build is the real save's to tell.
        if (!Dyna_Speicher_Fkt::BuildCfgImage(*GlobalFkt, 1, bytes).Ok()) return true;
        back->CfgData.Geraet.DevTyp = Doc().CfgData.Geraet.DevTyp;
        back->CfgKunde = Doc().CfgKunde;
        // The reader takes the announcement language from the file; the shown one stays.
        const std::uint32_t language = Ctx().AnsageLanguage;
        const bool read = Dyna_Speicher_Fkt(*back, Ctx()).ReadCfgBuffer(bytes.data(), bytes.size(), 0).Ok();
        Ctx().AnsageLanguage = language;
        if (!read) return true;
    }
    auto now = std::make_unique<TCfgCopy>();
    auto reread = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(Doc().CfgData, Doc().CfgKunde, *now);
    record::TakeSnapshot(back->CfgData, back->CfgKunde, *reread);
    std::vector<cfgimage::TLostValue> lost =
        cfgimage::LostValues(Doc().CfgSaved, *now, *reread, Ctx().Text("Linie", "TxtLineName"));
    // A text is the user's where a page labels it, or where the list has a name of its own for it
    // (the line text, which the page shows in a column); the others the program fills itself.
    std::erase_if(lost, [this](const cfgimage::TLostValue& v) {
        return fields::LabelOf(v.Field, v.Record, v.Element).Empty() && UnlabelledName(v).empty();
    });
    if (lost.empty()) return true;
    constexpr std::size_t kShown = 12;
    std::string list;
    for (std::size_t i = 0; i < lost.size() && i < kShown; ++i)
        list += "\n" + LostValueText(lost[i]);
    if (lost.size() > kShown)
        list += "\n" + Global_Fkt::ReplacePlaceholder(Ctx().Text("SaveLoss", "MsgMore"), "%1",
                                                      std::to_string(lost.size() - kShown));
    const std::string text = Ctx().Text("SaveLoss", "MsgNotKept") + "\n" + list + "\n\n" +
                             Ctx().Text("SaveLoss", "MsgSaveAnyway");
    return Application->MessageBox(text, Ctx().ProgramTitle, rtl::MB_YESNO | rtl::MB_ICONWARNING) ==
           rtl::IDYES;
}

std::string TMainForm::UnlabelledName(const cfgimage::TLostValue& v) const {
    const std::string key = std::string(fields::Area(v.Field.Area).Name) + "." + fields::Field(v.Field).Key;
    const std::string name = Ctx().Text("SaveLoss", key);
    return name == TTextService::kMissing ? std::string() : name;
}

std::string TMainForm::LostValueText(const cfgimage::TLostValue& v) const {
    const fields::TArea& area = fields::Area(v.Field.Area);
    const fields::TField& field = fields::Field(v.Field);
    std::string where = Ctx().Text("SaveLoss", area.Name);
    if (where == TTextService::kMissing) where = area.Name;
    if (area.Count > 1) where += " " + std::to_string(v.Record + 1);
    const fields::TLabel label = fields::LabelOf(v.Field, v.Record, v.Element);
    std::string text = where + ": " + (label.Empty() ? UnlabelledName(v) : Ctx().Text(label.Section, label.Key));
    if (field.Kind() == fields::TFieldKind::Text) {
        const auto* block = area.Block == fields::TBlock::Data
                                ? reinterpret_cast<const char*>(&Doc().CfgData)
                                : reinterpret_cast<const char*>(&Doc().CfgKunde);
        const char* at = block + area.Offset + static_cast<std::size_t>(v.Record) * area.Size + field.Offset +
                         static_cast<std::size_t>(v.Element) * field.Stride;
        text += " \"" + rtl::FromRecordText(at, field.Size) + "\"";
    }
    return text;
}

std::string TMainForm::NextHistoryFileName() {
    return Dyna_Speicher_Fkt::NextHistoryFileName(Doc(), Ctx());
}

void TMainForm::AdvSmoothButtonSaveClick(TObject* Sender) {
    GlobalFkt->StopAnsagePlayer();
    StoreFrames();
    if (Doc().CfgModified) {
        if (Doc().StoreError) return;
        RunMenuCommand(TMenuId::MenuDateiSave, Sender);
        // A save that failed or was cancelled has said so (or the user knows): nothing may
        // then say the configuration has been saved.
        if (Doc().CfgModified) {
            GlobalFkt->DeletePcmFiles();
            return;
        }
    }
    std::uint32_t first = 0, second = 0, third = 0;
    if (!GlobalFkt->GetWegActiveWords(&first, &second, &third) && DialogResult != 5)
        Application->MessageBox(MsgAllgText("MsgNoWayActiv") + " " + MsgAllgText("MsgCfgIsStored"),
                                Ctx().ProgramTitle, rtl::MB_OK | rtl::MB_ICONWARNING);
    GlobalFkt->DeletePcmFiles();
}

void TMainForm::AdvSmoothButtonBackClick(TObject*) {
    RestoreCfgSnapshot();
}

void TMainMenuCommands::MenuDateiClose(TMainForm& w, TObject* Sender) {
    if (w.Doc().CfgModified && Sender != nullptr) {
        const int answer =
            Application->MessageBox(w.MsgAllgText("MsgMainFileSpeichern"), w.Ctx().ProgramTitle,
                                    rtl::MB_YESNO | rtl::MB_ICONQUESTION);
        if (answer == rtl::IDYES) {
            TMainMenuCommands::MenuDateiSave(w, nullptr);
            // The user asked to keep the changes: a save that did not happen keeps them open.
            if (w.Doc().CfgModified) {
                if (w.DialogResult == 5) w.DialogResult = 0;
                return;
            }
        }
    }
    if (w.TreeView != nullptr) w.TreeView->SetVisible(false);
    w.SetCaption(w.Ctx().ProgramTitle + " " + "Version 7.62");
    if (w.StatusBar != nullptr && w.StatusBar->Panels().Count() > 1) w.StatusBar->Panels()[1]->SetText("");
    w.CloseFrames(true);
    w.Doc().FramesReady = 0;
    w.GlobalFkt->ClearBackState();
    w.GlobalFkt->ClearCfgModified();
    w.Doc().CfgModified = 0;
    w.Doc().BackEnabled = 0;
    if (w.ImageMain != nullptr) {
        w.ImageMain->SetLeft(166);
        w.ImageMain->SetVisible(true);
    }
    record::ClearWorkingBlocks(w.Doc().CfgData, w.Doc().CfgKunde);
    w.ReceivedCfgUnsaved = 0;
    w.EnableCfgMenus(false);
    w.GlobalFkt->ShowSerialNumber();
}

void TMainMenuCommands::MenuDateiSperren(TMainForm& w, TObject*) {
    w.StoreFrames();
    if (!w.QuerySaveCfg(1)) return;
    w.Doc().CfgKunde.ViewOnly = 1;
    if (w.GlobalFkt != nullptr) w.GlobalFkt->ShowViewOnlyState(false);
    w.EnableAllFrames(false);
}

void TMainMenuCommands::MenuDateiEntSperren(TMainForm& w, TObject*) {
    w.Doc().CfgKunde.ViewOnly = 0;
    if (w.GlobalFkt != nullptr) w.GlobalFkt->ShowViewOnlyState(false);
    w.EnableAllFrames(true);
}

void TMainForm::ButtonPlayClick(TObject*) {
    ansage::AnsagePlayer& player = ansage::Player();
    std::string why;
    if (!player.Open(why)) {
        Application->MessageBox(LangText(*this, "MsgNoPlayer") + " (" + why + ")", Ctx().ProgramTitle,
                                rtl::MB_OK | rtl::MB_ICONINFORMATION);
        return;
    }
    player.Play();
}

bool TMainForm::WriteCfgImage(const std::string& file) {
    if (CfgImageWriter) return CfgImageWriter(0, file);
    return GlobalFkt != nullptr &&
           ShowImageResult(Ctx(), Dyna_Speicher_Fkt::WriteCfgImage(*GlobalFkt, 0, file)) != 0;
}

void TMainForm::ButtonStoppClick(TObject*) {
    GlobalFkt->StopAnsagePlayer();
}
