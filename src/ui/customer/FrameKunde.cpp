/*
 * Builds the customer page from its layout table, fills it from the customer record and guards
 * what may be stored back. CheckStore compares the installation number with the record, and
 * AfterStore uses that result to copy a changed number into the other records. FramesReady is 0
 * while the controls are built and filled, which keeps the name's change handler from reporting
 * loaded text as typing.
 */
#include "ui/customer/FrameKunde.h"

#include "core/CfgDocument.h"
#include "core/FieldValues.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "ui/customer/FrameKundeLayout.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/StyledControls.h"

namespace {

constexpr TColor kGradientInactiveCaption = 0xFF00001C;
constexpr kit::TTextRef kMsgSemicolon{"Allg", "MsgKndSemikError"};

bool IsNamed(const char* name) {
    return name[0] != 0;
}

bool HasSemicolon(const std::string& text) {
    return text.find(';') != std::string::npos;
}

} // namespace

TFrame_Kunde::TFrame_Kunde(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::Kunde)) {
    Doc().FramesReady = 0;
    SetName("Frame_Kunde");
    SetBounds(0, 0, 751, 550);
    SetColor(kGradientInactiveCaption);
    ShowHint = true;
    OnResize = Bind(this, &TFrame_Kunde::FrameResize);
    AdvGroupBox1->SetBounds(0, 0, 747, 550);
    AdvGroupBox1->SetColor(kGradientInactiveCaption);
    kit::Build(*this, AdvGroupBox1, KundeLayout(), &Texts());
    ApplyTexts();
    RefuseSemicolons();
    // The window's title follows the name as the user types it.
    EditKndName->OnChange = [this, kept = EditKndName->OnChange](TObject* sender) {
        // The handler found on the edit still runs first, so replacing OnChange does not lose its
        // work.
        if (kept) kept(sender);
        if (Doc().FramesReady != 0 && Host() != nullptr) Host()->CustomerNameTyped(EditKndName->Text());
    };
    const std::uint32_t devTyp = Doc().CfgData.Geraet.DevTyp;
    // IP-only devices have no remote-access numbers to show; they are still loaded and stored.
    ShowFernzu(devTyp != 7 && devTyp != 9);
    LoadStore(0);
    // Comes after the device type's choice and overrides it: an alarm box hides the remote-access
    // fields for any type.
    if (Ctx().AlarmBox) ShowFernzu(false);
    Doc().FramesReady = 1;
    // Only the value 1 greys out the page, while StoreLocked refuses the store for any non-zero
    // value. With 2 the fields stay enabled but nothing is stored.
    if (Doc().CfgKunde.ViewOnly == 1) {
        AdvGroupBox1->SetEnabled(false);
        SetEnabled(false);
    }
}

void TFrame_Kunde::RefuseSemicolons() {
    // A semicolon in the memo refuses the store from the first field on; the memo itself is
    // stored last and refuses none.
    auto semicolon = [this](const std::string& text) {
        return HasSemicolon(text) || HasSemicolon(KndMemo->Text());
    };
    Bindings().ForEach([&](kit::TBinding& b) {
        if (b.Control() != KndMemo) b.Refuse(semicolon, kMsgSemicolon);
    });
}

void TFrame_Kunde::ShowFernzu(bool show) {
    for (TControl* c : {static_cast<TControl*>(LabelFernzu), static_cast<TControl*>(EditFernzu),
                        static_cast<TControl*>(EditFernzu2)})
        c->SetVisible(show);
}

bool TFrame_Kunde::StoreLocked() const {
    return Doc().CfgKunde.ViewOnly != 0;
}

bool TFrame_Kunde::CheckStore() {
    // The name is tested only in a modified configuration; an unmodified one passes with whatever
    // name it was loaded with.
    if (Doc().CfgModified && HasFileNameChar(EditKndName->Text())) {
        Refuse(Ctx().Text("Allg", "MsgCharError"));
        return false;
    }
    // Has to be compared while the record still holds the old number; after the store both sides
    // would match and the change would go unnoticed.
    kndNrChanged_ = EditKndNr->Text() != rtl::FromRecordText(Doc().CfgKunde.KndNr);
    return true;
}

void TFrame_Kunde::AfterStore() {
    if (kndNrChanged_) CopyKndNrToRecords();
}

void TFrame_Kunde::CopyKndNrToRecords() {
    if (!Ctx().SoAktiv) return;
    const std::string kndNr = EditKndNr->Text();
    TCfgData& d = Doc().CfgData;
    for (int i = 0; i < 4; ++i)
        if (IsNamed(d.CentralServerZiel[i].Name)) rtl::ToRecordText(d.CentralServerZiel[i].DevId, kndNr);
    for (TCfgVpn& vpn : d.Vpn)
        if (vpn.Typ != 0) rtl::ToRecordText(vpn.DevID, kndNr);
    // Only the first entry of ID takes the number.
    for (TCfgZielNsl& ziel : d.ZielNsl)
        if (IsNamed(ziel.Name)) rtl::ToRecordText(ziel.ID[0], kndNr);
}

bool TFrame_Kunde::HasFileNameChar(const std::string& utf8) {
    // A character code page 1252 lacks is stored as "?", so the stored form is what counts.
    return rtl::Utf8ToCp1252(utf8).find_first_of(fields::kFileNameChars) != std::string::npos;
}

void TFrame_Kunde::FrameResize(TObject*) {
    // The constructor places the frame at top 0, so nothing moves until the page has been given
    // its real position.
    if (Top() == 0) return;
    // Takes over the height before the frame is shrunk below. On a later call the shrunken frame
    // reports 0, and the group then keeps the height it has.
    if (Height() != 0) AdvGroupBox1->SetHeight(Height());
    const int left = Left();
    const int top = Top();
    SetBounds(left, top, 0, 0);
    // The group gets the frame's own position because it becomes a child of the page panel and no
    // longer sits inside the frame.
    AdvGroupBox1->SetBounds(left, top, AdvGroupBox1->Width(), AdvGroupBox1->Height());
    if (Host() != nullptr && Host()->PagePanel() != nullptr) AdvGroupBox1->SetParent(Host()->PagePanel());
}

TCfgPage* MakeKundePage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_Kunde(owner, args);
}
