// The line page's sub-pages of the voice and e-mail tabs and of the bit-pattern tab: one voice
// destination selector and one e-mail row per row, made when their tab first shows, and the
// one bit-pattern frame of the page, whose patterns set the module's line functions.
#include "ui/lines/LinieSecFktRows.h"

#include "core/BitMusterRules.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "core/fields/LinieVoice.h"
#include "record/CfgData.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/PageKit.h"
#include "ui/lines/FrameBitMuster.h"
#include "ui/lines/FrameLiEMailRec.h"
#include "ui/lines/FrameLinie.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kVoiceChannel = 2;
/// The selectors' places on the voice tab, beside the rows' announcements.
constexpr int kVoiceLeft = 184;
/// As wide as the row panels of rows 3 and 4 leave room beside the announcements, and wide
/// enough for eight slots in a line, each showing the "no destination" line whole.
constexpr int kVoiceWidth = 664;
constexpr int kVoiceTop[4] = {1, 102, 184, 263};

bool Valid(int row) {
    return row >= 0 && row < 4;
}

} // namespace

void TLinieSecFktRows::LoadRouting(TRowPage page, int row, int line) {
    if (!Valid(row) || line < 0 || line > 255) return;
    const auto r = static_cast<std::size_t>(row);
    if (page == Voice) {
        if (page_.Doc().CfgKunde.UseVoice == 0) return;
        TFrameZieleRec*& z = voice_[r];
        if (z == nullptr) {
            voiceKits_[r] =
                std::make_unique<kit::TPageKit>(page_.Doc(), page_.Ctx(), page_.Gf(), std::string("Linie"));
            z = new TFrameZieleRec(&page_, *voiceKits_[r], kVoiceChannel, false, kVoiceWidth, 8, row == 0);
            z->UseCompactRows();
            // Rows 3 and 4 stand in their row panels, which show and hide them with the row.
            TWinControl* parent = row == 2   ? static_cast<TWinControl*>(page_.PVoiceHideLine3)
                                  : row == 3 ? static_cast<TWinControl*>(page_.PVoiceHideLine4)
                                             : static_cast<TWinControl*>(page_.TabSheetVoice);
            z->SetParent(parent);
            z->SetLeft(kVoiceLeft);
            z->SetTop(std::max(0, kVoiceTop[r] - (row >= 2 ? parent->Top() : 0)));
            z->Bind(fields::LinieVoice::Ziel, fields::LinieVoice::QuittMaske, 0, &voiceLine_[r]);
        }
        voiceLine_[r] = line;
        z->SetName("Z_VO" + std::to_string(line));
        voiceKits_[r]->Bindings().Load();
        RowsShownChanged();
        return;
    }
    if (page != EMail) return;
    TFrameLiEMail_Rec*& e = email_[r];
    if (e == nullptr) {
        e = new TFrameLiEMail_Rec(page_, row);
        page_.PlaceEMailRow(e, row);
    }
    e->LineIndex = line;
    e->LoadStore(0);
    e->LabelNr->SetCaption(std::to_string(4 * page_.Group() + row + 1));
    RowsShownChanged();
    UpdateColumns();
}

bool TLinieSecFktRows::StoreRouting(TRowPage page, int row, int line) {
    if (!Valid(row)) return true;
    const auto r = static_cast<std::size_t>(row);
    if (page == Voice) {
        TFrameZieleRec* z = voice_[r];
        // A selector that shows another line (the page moved on) stores nothing there.
        if (z == nullptr || voiceLine_[r] != line) return true;
        return voiceKits_[r]->Bindings().Store();
    }
    if (page != EMail) return true;
    TFrameLiEMail_Rec* e = email_[r];
    if (e == nullptr || e->LineIndex != line) return true;
    return e->LoadStore(1);
}

bool TLinieSecFktRows::HasDestinations(TRowPage page, int row) const {
    if (!Valid(row)) return false;
    if (page == Voice) {
        const TFrameZieleRec* z = voice_[static_cast<std::size_t>(row)];
        return z != nullptr && z->AnyChosen();
    }
    if (page != EMail) return false;
    const TFrameLiEMail_Rec* e = email_[static_cast<std::size_t>(row)];
    if (e == nullptr) return false;
    for (const TComboBox* c : e->CBoxEMailZ)
        if (c->ItemIndex() > 0) return true;
    return false;
}

void TLinieSecFktRows::ClearDestinations(TRowPage page, int row) {
    if (!Valid(row)) return;
    if (page == Voice) {
        if (TFrameZieleRec* z = voice_[static_cast<std::size_t>(row)]; z != nullptr) z->ClearSlots();
        return;
    }
    if (TFrameLiEMail_Rec* e = page == EMail ? email_[static_cast<std::size_t>(row)] : nullptr; e != nullptr)
        for (TComboBox* c : e->CBoxEMailZ)
            c->SetItemIndex(0);
}

std::optional<std::string> TLinieSecFktRows::EMailText(int row) const {
    const TFrameLiEMail_Rec* e = Valid(row) ? email_[static_cast<std::size_t>(row)] : nullptr;
    if (e == nullptr) return std::nullopt;
    return e->EditEMailTxt->Text();
}

void TLinieSecFktRows::RowsShownChanged() {
    // Rows 3 and 4 of the voice and e-mail tabs show and hide with those of the SMS and voice
    // tabs beside them.
    const bool voice[4] = {true, true, page_.PVoiceHideLine3->Visible(), page_.PVoiceHideLine4->Visible()};
    const bool mail[4] = {true, true, page_.PSMSHideLine3->Visible(), page_.PSMSHideLine4->Visible()};
    for (int r = 0; r < 4; ++r) {
        const bool shown = page_.SingleLine() != 0 ? r == 0 : r < page_.RowsShown();
        if (TFrameZieleRec* z = voice_[static_cast<std::size_t>(r)]; z != nullptr)
            z->SetVisible(voice[r] && shown);
        if (TFrameLiEMail_Rec* e = email_[static_cast<std::size_t>(r)]; e != nullptr)
            e->SetVisible(mail[r] && shown);
    }
}

void TLinieSecFktRows::UpdateColumns() {
    for (int r = 0; r < 4; ++r) {
        if (TFrameZieleRec* z = voice_[static_cast<std::size_t>(r)]; z != nullptr) z->UpdateLayout();
        TFrameLiEMail_Rec* e = email_[static_cast<std::size_t>(r)];
        if (e == nullptr) continue;
        // The e-mail columns are the SMS columns of the same option layout.
        e->EditEMailTxt->SetWidth(page_.EditSMSText[r]->Width());
        e->CBoxEMailAusl->SetLeft(page_.CBoxSmsAusl[r]->Left());
        e->ChBoxEMailNak->SetLeft(page_.ChBoxSmsNak[r]->Left());
        const bool nak = page_.Doc().CfgKunde.OptNakPort != 0;
        e->ChBoxEMailNak->SetVisible(nak);
        if (!nak) {
            const kit::TPageKit::TFillGuard quiet(e->Kit());
            e->ChBoxEMailNak->SetChecked(false);
        }
    }
}

void TLinieSecFktRows::LoadBitMuster(int module) {
    if (bits_ == nullptr) {
        // Made the first time its tab shows; from then on it follows the page's module.
        if (page_.ActiveTab() != TFrame_Linie::TabBitm) return;
        bits_ = new TFrameBitMuster(page_, module, [this] { page_.RefreshRowNamesAndFkt(); });
        bits_->SetParent(page_.TabSheetBitm);
        bits_->SetLeft(5);
        bits_->SetTop(5);
        bits_->SetEnabled(enabled_ && page_.Doc().CfgKunde.ViewOnly != 1);
    }
    bits_->Slot = module;
    bits_->LoadStore(0);
}

bool TLinieSecFktRows::StoreBitMuster(int module) {
    if (bits_ == nullptr) return true;
    bits_->Slot = module;
    if (!bits_->LoadStore(1)) return false;
    TCfgDocument& doc = page_.Doc();
    const TModulRange& range = doc.ModulRange[module];
    bitmuster::ApplyFunctions(doc.CfgData, range, module);
    if (page_.NodeKind() == 37) bitmuster::ApplySwitchable(doc.CfgData, range, module);
    page_.ShowStoredFunctions();
    return true;
}

void TLinieSecFktRows::FreeRouting() {
    for (TFrameZieleRec*& z : voice_) {
        delete z;
        z = nullptr;
    }
    for (auto& k : voiceKits_)
        k.reset();
    for (TFrameLiEMail_Rec*& e : email_) {
        delete e;
        e = nullptr;
    }
    delete bits_;
    bits_ = nullptr;
}
