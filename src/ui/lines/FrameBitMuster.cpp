/*
 * Edits the bit patterns of one module slot in a grid of text fields and can fill that grid from a
 * file. The tables place the controls and tie the edits to record elements of the current Slot,
 * and LoadStore moves the patterns between record and edits. ImportBitmFile parses the whole file
 * first, then fills the edits, updates the document's records, marks the configuration as changed
 * and runs the imported_ callback.
 */
#include "ui/lines/FrameBitMuster.h"

#include "core/BitMusterFile.h"
#include "core/BitMusterRules.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/BitMuster.h"
#include "record/CfgData.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <string>
#include <utility>

namespace {

namespace BM = fields::BitMuster;
using kit::Entry;
using kit::Into;
using kit::kCaption;
using BF = TFrameBitMuster;

// Row i starts at 30 + 23 * i: the fifteenth line row starts at 352 and its edit ends at 373,
// inside the frame's height of 375.
constexpr int kBitTop = 30;
constexpr int kBitStep = 23;

// clang-format off
constexpr kit::TCtl<BF> kHeads[] = {
    {Into<&BF::LabelLinie>, "LabelLinie", {20, 8, 90, 13}, 0, -1, kCaption},
    {Into<&BF::LabelPort>, "LabelPort", {140, 8, 90, 13}, 0, -1, kCaption},
    {Into<&BF::LabelSetzart>, "LabelSetzart", {260, 8, 110, 13}, 0, -1, kCaption},
    {Into<&BF::LabelZuStand>, "LabelZuStand", {400, 8, 90, 13}, 0, -1, kCaption},
    {Into<&BF::ButtonBitm>, "ButtonBitm", {530, kBitTop, 140, 25}, 0, 31, kCaption},
    {Into<&BF::Button2>, "Button2", {530, kBitTop + 30, 140, 25}, 0, -1, kit::kHidden},
};
// The last numbers of the four row tables follow on from each other: 16 lines take 0 to 15, 8
// ports 16 to 23, 4 pairs 24 to 27 and 3 states 28 to 30, so the import button has 31.
constexpr kit::TCtl<BF> kLineRow[] = {
    {Into<&BF::LabelLiNr>, "LabelLiNr%", {20, kBitTop + 3, 22, 13}},
    {Into<&BF::EditLiNr>, "EditLiNr%", {45, kBitTop, 45, 21}, Entry(BM::Linie).OverElements(), 0},
};
constexpr kit::TCtl<BF> kPortRow[] = {
    {Into<&BF::LabelPoNr>, "LabelPoNr%", {140, kBitTop + 3, 22, 13}},
    {Into<&BF::EditPoNr>, "EditPoNr%", {165, kBitTop, 45, 21}, Entry(BM::Port).OverElements(), 16},
};
constexpr kit::TCtl<BF> kPairRow[] = {
    {Into<&BF::LabelSetzANr>, "LabelSetzANr%", {260, kBitTop + 3, 30, 13}},
    {Into<&BF::EditSetzANr>, "EditSetzANr%", {295, kBitTop, 45, 21}, Entry(BM::Setzart).OverElements(), 24},
};
constexpr kit::TCtl<BF> kStateRow[] = {
    {Into<&BF::LabelZustand>, "LabelZustand%", {400, kBitTop + 3, 22, 13}},
    {Into<&BF::EditZustand>, "EditZustand%", {425, kBitTop, 45, 21}, Entry(BM::Zustand).OverElements(), 28},
};
// clang-format on

} // namespace

TFrameBitMuster::TFrameBitMuster(TCfgPage& page, int slot, std::function<void()> imported)
    : kit::TKitFrame(page, "FrameBitmuster"), Slot(slot), imported_(std::move(imported)) {
    // The guard covers the building, so values set here do not run the change rules.
    const kit::TPageKit::TFillGuard fill(Kit());
    SetName("FrameBitMuster");
    SetBounds(5, 5, 830, 375);
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, -1, 830, 376);
    AdvSmoothPanel1->SetCaption("");
    kit::Build(*this, AdvSmoothPanel1, kHeads, &Texts());
    // The rows get the address of Slot, not its value, so a changed Slot takes effect at the next
    // load.
    kit::BuildRows(*this, AdvSmoothPanel1, kLineRow, kLines, 0, kBitStep, &Texts(), &Slot);
    kit::BuildRows(*this, AdvSmoothPanel1, kPortRow, kPorts, 0, kBitStep, &Texts(), &Slot);
    kit::BuildRows(*this, AdvSmoothPanel1, kPairRow, kPairs, 0, kBitStep, &Texts(), &Slot);
    kit::BuildRows(*this, AdvSmoothPanel1, kStateRow, kStates, 0, kBitStep, &Texts(), &Slot);
    Texts().Apply(*this);
    // The numbers are set after Texts().Apply, so the general texts cannot replace them.
    for (int i = 0; i < kLines; ++i)
        LabelLiNr[i]->SetCaption(std::to_string(i + 1));
    for (int i = 0; i < kPorts; ++i)
        LabelPoNr[i]->SetCaption(std::to_string(i + 1));
    // Pair 0 reads "1/2" and pair 3 reads "7/8".
    for (int i = 0; i < kPairs; ++i)
        LabelSetzANr[i]->SetCaption(std::to_string(2 * i + 1) + "/" + std::to_string(2 * i + 2));
    // The three states are numbered "5", "6" and "7".
    for (int i = 0; i < kStates; ++i)
        LabelZustand[i]->SetCaption(std::to_string(i + 5));
    // The sixteenth input is the module's own: exchanged and imported, never edited here.
    LabelLiNr[15]->SetVisible(false);
    EditLiNr[15]->SetVisible(false);
    ButtonBitm->OnClick = [this](TObject*) { ImportBitmFile(); };
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
}

TFrameBitMuster::~TFrameBitMuster() = default;

bool TFrameBitMuster::Incomplete() const {
    // The hidden sixteenth edit is left out: the user could not fill it, and an empty one would
    // block storing.
    for (int i = 0; i < kLines - 1; ++i)
        if (EditLiNr[i]->Text().empty()) return true;
    for (TEdit* e : EditPoNr)
        if (e->Text().empty()) return true;
    for (TEdit* e : EditSetzANr)
        if (e->Text().empty()) return true;
    for (TEdit* e : EditZustand)
        if (e->Text().empty()) return true;
    return false;
}

bool TFrameBitMuster::LoadStore(int dir) {
    if (dir == 0) {
        Bindings().Load();
        Kit().MarkFilled();
        return true;
    }
    if (Doc().CfgKunde.ViewOnly == 1) return true;
    Doc().StoreError = 0;
    if (!Bindings().Store()) return false;
    // This runs after Bindings().Store() has succeeded, so a false result from here does not mean
    // that the record is untouched.
    if (!Incomplete()) return true;
    rtl::ShowMessage(Texts().Text("MsgBitMusterError"));
    Doc().StoreError = 1;
    return false;
}

void TFrameBitMuster::ImportBitmFile() {
    const std::string path = Ctx().UserPath + bitmuster::kFileName;
    bitmuster::TFile file;
    std::string bytes;
    // A missing file is a file without keys: every pattern "0000".
    if (rtl::FileExists(path)) {
        std::string error;
        if (!rtl::ReadFileBytes(path, bytes)) error = "the file cannot be read";
        // Parsing is skipped after a read error, and an error from either step returns before an
        // edit or a record is changed.
        if (error.empty()) bitmuster::ParseFile(bytes, file, error);
        if (!error.empty()) {
            rtl::ShowMessage(Texts().Text("MsgBitmFileError") + "\n" + error);
            return;
        }
    }
    // Equal text is not set again, so an edit that already shows the pattern is left alone.
    const auto put = [](TEdit* edit, const std::string& text) {
        if (edit->Text() != text) edit->SetText(text);
    };
    for (int i = 0; i < kLines; ++i)
        put(EditLiNr[i], file.Linie[static_cast<std::size_t>(i)].Pattern);
    for (int i = 0; i < kPorts; ++i)
        put(EditPoNr[i], file.Port[static_cast<std::size_t>(i)].Pattern);
    for (int i = 0; i < kPairs; ++i)
        put(EditSetzANr[i], file.Setzart[static_cast<std::size_t>(i)]);
    for (int i = 0; i < kStates; ++i)
        put(EditZustand[i], file.Zustand[static_cast<std::size_t>(i)]);
    // The clamp keeps the index into ModulRange within 0 to 15; ApplyToRecords gets Slot as it is.
    bitmuster::ApplyToRecords(Doc().CfgData, Doc().ModulRange[std::clamp(Slot, 0, 15)], Slot, file);
    Gf().SetCfgModified();
    // The callback may be empty. It runs last, after the file has been applied to the records.
    if (imported_) imported_();
}
