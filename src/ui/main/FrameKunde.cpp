/*
 * Builds and runs the page for a customer's texts, moving them between its edit controls and the
 * CfgKunde record. The constructor creates and wires the controls, captions them from the language
 * file and fills them through LoadStore(0); any other argument stores them back. Key filters drop
 * unwanted characters while typing, change handlers mark the configuration modified, and storing
 * checks the text again before it writes. The filling_ flag keeps the change handlers quiet while
 * the page itself sets the texts. The end of the file registers a factory for the page's slot.
 */
#include "ui/main/FrameKunde.h"

#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/main/Main.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/StyledControls.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// A system colour rather than an RGB value: the high byte FF marks it as one and the low part, 1C
// hex = 28, is the Windows index of the inactive caption's gradient colour.
constexpr TColor kGradientInactiveCaption = 0xFF00001C;

// Entries of the main window's program-wide message table.
constexpr int kMsgCharError = 109;
constexpr int kMsgKndSemikError = 112;

// The question mark also catches characters that code page 1252 lacks, because HasFileNameChar
// searches the converted text.
constexpr std::string_view kFileNameChars = "/:<>\\?|*\"";

// Destination records count as in use when their name is not empty; the first byte alone decides.
bool IsNamed(const char* name) {
    return name[0] != 0;
}

bool HasSemicolon(const std::string& text) {
    return text.find(';') != std::string::npos;
}

/// The page's controls while the page is filled: change handlers then neither mark the
/// configuration modified nor check the text.
class FillGuard {
public:
    // Both members read the flag before the body sets it, so previous_ holds the outer state and a
    // nested guard does not end the filling early. The destructor restores it on every way out of
    // the scope.
    explicit FillGuard(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~FillGuard() { flag_ = previous_; }
    FillGuard(const FillGuard&) = delete;
    FillGuard& operator=(const FillGuard&) = delete;

private:
    bool& flag_;
    bool previous_;
};

} // namespace

// FramesReady stays 0 until the controls exist and are filled. CreateControls has to come first,
// since ReadTexts and LoadStore use the control pointers unchecked.
TFrame_Kunde::TFrame_Kunde(TComponent* owner, const TPageArgs& args) : TCfgPage(owner, args) {
    Doc().FramesReady = 0;
    MainForm->HelpContext = 2;
    CreateControls();
    ReadTexts();
    LabelKndNr->SetVisible(true);
    EditKndNr->SetVisible(true);
    // Replaces the limit of 20 that CreateControls gave this field.
    EditKndNr->MaxLength = 12;
    const std::uint32_t devTyp = Doc().CfgData.Geraet.DevTyp;
    // The Fernzu fields are only hidden, here and for AlarmBox below. LoadStore still fills and
    // stores them, so their record values survive on devices that do not show them.
    const bool hideFernzu = devTyp == 7 || devTyp == 9;
    if (hideFernzu) {
        LabelFernzu->SetVisible(false);
        EditFernzu->SetVisible(false);
        EditFernzu2->SetVisible(false);
    }
    LoadStore(0);
    if (Ctx().AlarmBox) {
        LabelFernzu->SetVisible(false);
        EditFernzu->SetVisible(false);
        EditFernzu2->SetVisible(false);
    }
    Doc().FramesReady = 1;
    // Comes last because the page is filled in view-only mode too; only editing is shut off.
    if (Doc().CfgKunde.ViewOnly == 1) {
        AdvGroupBox1->SetEnabled(false);
        SetEnabled(false);
    }
}

// MainForm may already be gone when the page is destroyed, hence the null test.
TFrame_Kunde::~TFrame_Kunde() {
    // The page's slot is emptied by the page base.
    if (MainForm != nullptr) MainForm->HelpContext = 1;
}

void TFrame_Kunde::CreateControls() {
    SetName("Frame_Kunde");
    SetBounds(0, 0, 751, 550);
    SetColor(kGradientInactiveCaption);
    ShowHint = true;
    OnResize = [this](TObject* s) { FrameResize(s); };

    AdvGroupBox1->SetBounds(0, 0, 747, 550);
    AdvGroupBox1->SetColor(kGradientInactiveCaption);

    auto label = [this](const char* name, int left, int top) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetParent(AdvGroupBox1);
        l->SetBounds(left, top, 100, 13);
        return l;
    };
    // Each control gets the page as owner and the group box as parent, so the coordinates are
    // relative to the box.
    auto edit = [this](const char* name, int left, int top, int width, int maxLength, int tab) {
        auto* e = new TEdit(this);
        e->SetName(name);
        e->SetParent(AdvGroupBox1);
        e->SetBounds(left, top, width, 21);
        e->MaxLength = maxLength;
        e->TabOrder = tab;
        return e;
    };

    LabelKunde = label("LabelKunde", 12, 12);
    TFont title = LabelKunde->Font();
    title.Name = "MS Sans Serif";
    title.Size = 15;
    title.Bold = true;
    LabelKunde->SetFont(title);
    LabelKunde->SetBounds(12, 12, 300, 24);

    LabelKndName = label("LabelKndName", 12, 71);
    LabelFirma = label("LabelFirma", 12, 103);
    LabelStrasse = label("LabelStrasse", 12, 133);
    LabelPlz = label("LabelPlz", 12, 163);
    LabelOrt = label("LabelOrt", 208, 163);
    LabelOrt->SetWidth(36);
    LabelFernzu = label("LabelFernzu", 12, 193);
    LabelKndNr = label("LabelKndNr", 12, 223);
    LabelKndNr->SetVisible(false);
    LabelTelNr = label("LabelTelNr", 12, 268);
    LabelFax = label("LabelFax", 12, 298);
    LabelHandy = label("LabelHandy", 12, 328);
    LabelEMail = label("LabelEMail", 12, 358);
    LabelMemo = label("LabelMemo", 12, 388);

    EditKndName = edit("EditKndName", 128, 68, 430, 70, 0);
    EditFirma = edit("EditFirma", 128, 100, 430, 70, 1);
    EditStrasse = edit("EditStrasse", 128, 130, 430, 70, 2);
    EditPlz = edit("EditPlz", 128, 160, 40, 5, 3);
    EditOrt = edit("EditOrt", 248, 160, 310, 50, 4);
    EditFernzu = edit("EditFernzu", 128, 190, 180, 20, 5);
    EditFernzu2 = edit("EditFernzu2", 328, 190, 180, 20, 6);
    EditKndNr = edit("EditKndNr", 128, 220, 180, 20, 7);
    EditKndNr->SetVisible(false);
    EditTelNr = edit("EditTelNr", 128, 265, 180, 20, 8);
    EditFax = edit("EditFax", 128, 295, 180, 20, 9);
    EditHandy = edit("EditHandy", 128, 325, 180, 20, 10);
    EditEMail = edit("EditEMail", 128, 355, 430, 70, 11);

    KndMemo = new TMemo(this);
    KndMemo->SetName("KndMemo");
    KndMemo->SetParent(AdvGroupBox1);
    KndMemo->SetBounds(128, 385, 430, 60);
    KndMemo->MaxLength = 140;
    KndMemo->TabOrder = 12;
    KndMemo->SetScrollBars(TScrollStyle::ssVertical);

    // The returned handler copies the page pointer and the member pointer, so it remains valid
    // after this function and its local helpers have ended.
    auto keyPress = [this](void (TFrame_Kunde::*handler)(TObject*, char&)) {
        return [this, handler](TObject* s, char& k) { (this->*handler)(s, k); };
    };
    auto change = [this](void (TFrame_Kunde::*handler)(TObject*)) {
        return [this, handler](TObject* s) { (this->*handler)(s); };
    };

    EditKndName->OnKeyPress = keyPress(&TFrame_Kunde::EditKndNameKeyPress);
    // These fields refuse just the semicolon and share a change handler that marks the
    // configuration modified without checking the text. The customer name has the same change
    // handler but a stricter key filter.
    for (TCustomEdit* e : {static_cast<TCustomEdit*>(EditFirma), static_cast<TCustomEdit*>(EditStrasse),
                           static_cast<TCustomEdit*>(EditOrt), static_cast<TCustomEdit*>(EditEMail),
                           static_cast<TCustomEdit*>(KndMemo)}) {
        e->OnKeyPress = keyPress(&TFrame_Kunde::KndMemoKeyPress);
        e->OnChange = change(&TFrame_Kunde::EditKndNameChange);
    }
    for (TEdit* e : {EditPlz, EditTelNr, EditFax, EditHandy, EditKndNr})
        e->OnKeyPress = keyPress(&TFrame_Kunde::EditPlzKeyPress);
    for (TEdit* e : {EditFernzu, EditFernzu2})
        e->OnKeyPress = keyPress(&TFrame_Kunde::EditFernzu2KeyPress);

    EditKndName->OnChange = change(&TFrame_Kunde::EditKndNameChange);
    EditPlz->OnChange = change(&TFrame_Kunde::EditPlzChange);
    EditTelNr->OnChange = change(&TFrame_Kunde::EditTelNrChange);
    EditFax->OnChange = change(&TFrame_Kunde::EditFaxChange);
    EditHandy->OnChange = change(&TFrame_Kunde::EditHandyChange);
    EditKndNr->OnChange = change(&TFrame_Kunde::EditKndNrChange);
    EditFernzu->OnChange = change(&TFrame_Kunde::EditFernzuChange);
    EditFernzu2->OnChange = change(&TFrame_Kunde::EditFernzu2Change);
}

void TFrame_Kunde::ReadTexts() {
    const rtl::TIniFile lang(Ctx().LanguageFileName());
    // A key missing from the language file shows up as "**" in the caption.
    auto text = [&lang](const char* key) { return lang.ReadString("Kunde", key, "**"); };
    LabelKunde->SetCaption(text("LabelKunde"));
    LabelKndName->SetCaption(text("LabelKndName"));
    LabelFirma->SetCaption(text("LabelFirma"));
    LabelStrasse->SetCaption(text("LabelStrasse"));
    LabelPlz->SetCaption(text("LabelPlz"));
    LabelOrt->SetCaption(text("LabelOrt"));
    LabelTelNr->SetCaption(text("LabelTelNr"));
    LabelFax->SetCaption(text("LabelFax"));
    LabelHandy->SetCaption(text("LabelHandy"));
    LabelEMail->SetCaption(text("LabelEMail"));
    LabelMemo->SetCaption(text("LabelMemo"));
    LabelFernzu->SetCaption(text("LabelFernzu"));
    LabelKndNr->SetCaption(text("LabelAnlNr"));
}

void TFrame_Kunde::LoadStore(int dir) {
    TCfgKunde& k = Doc().CfgKunde;
    // Points straight into the customer record; size is the whole array, so the conversion knows
    // the room it has in each field.
    struct Field {
        TEdit* edit;
        char* text;
        std::size_t size;
    };
    // The order of storing: a refused field leaves the ones before it stored.
    const std::array<Field, 12> fields{{
        {EditKndName, k.KndName, sizeof k.KndName},
        {EditFirma, k.Firma, sizeof k.Firma},
        {EditStrasse, k.Strasse, sizeof k.Strasse},
        {EditPlz, k.Plz, sizeof k.Plz},
        {EditOrt, k.Ort, sizeof k.Ort},
        {EditFernzu, k.Fernzu, sizeof k.Fernzu},
        {EditTelNr, k.TelNr, sizeof k.TelNr},
        {EditFax, k.Fax, sizeof k.Fax},
        {EditHandy, k.Handy, sizeof k.Handy},
        {EditEMail, k.EMail, sizeof k.EMail},
        {EditKndNr, k.KndNr, sizeof k.KndNr},
        {EditFernzu2, k.Fernzu2, sizeof k.Fernzu2},
    }};

    if (dir == 0) {
        const FillGuard guard(filling_);
        for (const Field& f : fields)
            f.edit->SetText(rtl::FromRecordText(f.text, f.size));
        KndMemo->SetText(rtl::FromRecordText(k.Memo));
        return;
    }

    // Any non-zero ViewOnly ends the store before the record or StoreError is touched.
    if (k.ViewOnly != 0) return;
    Doc().StoreError = 0;
    // The name is tested before the first write, so a refusal here leaves the whole record as it
    // was. An unmodified configuration skips the test and can keep a name from an older file.
    if (Doc().CfgModified && HasFileNameChar(EditKndName->Text())) {
        rtl::ShowMessage(Ctx().MsgAllg[kMsgCharError]);
        Doc().StoreError = 1;
        return;
    }
    // Has to be compared before the loop, which overwrites k.KndNr with the new text.
    const bool kndNrChanged = EditKndNr->Text() != rtl::FromRecordText(k.KndNr);
    const bool memoSemicolon = HasSemicolon(KndMemo->Text());
    for (const Field& f : fields) {
        // A semicolon in the memo refuses on the first pass, with nothing written. One in EditOrt,
        // the fifth entry, refuses after name, company, street and postcode are already stored.
        if (memoSemicolon || HasSemicolon(f.edit->Text())) {
            rtl::ShowMessage(Ctx().MsgAllg[kMsgKndSemikError]);
            Doc().StoreError = 1;
            return;
        }
        rtl::ToRecordText(f.text, f.size, f.edit->Text());
    }
    rtl::ToRecordText(k.Memo, KndMemo->Text());
    if (kndNrChanged) CopyKndNrToRecords();
}

void TFrame_Kunde::CopyKndNrToRecords() {
    if (!Ctx().SoAktiv) return;
    const std::string kndNr = EditKndNr->Text();
    TCfgData& d = Doc().CfgData;
    // Unnamed destinations and tunnels of type 0 keep their identification. With only entries 0
    // and 2 named, just those two receive the number.
    for (int i = 0; i < 4; ++i)
        if (IsNamed(d.CentralServerZiel[i].Name)) rtl::ToRecordText(d.CentralServerZiel[i].DevId, kndNr);
    for (TCfgVpn& vpn : d.Vpn)
        if (vpn.Typ != 0) rtl::ToRecordText(vpn.DevID, kndNr);
    for (TCfgZielNsl& ziel : d.ZielNsl)
        if (IsNamed(ziel.Name)) rtl::ToRecordText(ziel.ID[0], kndNr);
}

bool TFrame_Kunde::HasFileNameChar(const std::string& utf8) {
    // A character code page 1252 lacks is stored as "?", so the stored form is what counts.
    return rtl::Utf8ToCp1252(utf8).find_first_of(kFileNameChars) != std::string::npos;
}

// ---- Key filters -------------------------------------------------------------------------

void TFrame_Kunde::EditKndNameKeyPress(TObject*, char& Key) {
    // Setting Key to 0 discards the keystroke. LoadStore tests the text again, which covers input
    // that did not arrive as key presses.
    if (Key == ';' || (Key != 0 && kFileNameChars.find(Key) != std::string_view::npos)) Key = 0;
}

void TFrame_Kunde::KndMemoKeyPress(TObject*, char& Key) {
    if (Key == ';') Key = 0;
}

void TFrame_Kunde::EditPlzKeyPress(TObject*, char& Key) {
    Global_Fkt::KeyPressDigits(Key);
}

void TFrame_Kunde::EditFernzu2KeyPress(TObject* Sender, char& Key) {
    // The two dial fields accept the dialling character set; another sender would get the plain
    // digit filter.
    if (Sender == EditFernzu || Sender == EditFernzu2) {
        Global_Fkt::KeyPressDialDigits(Key);
        return;
    }
    Global_Fkt::KeyPressDigits(Key);
}

// ---- Change handlers ---------------------------------------------------------------------

bool TFrame_Kunde::EditChanged() {
    // The return value tells CheckDigits and CheckDialDigits whether the change came from the
    // user, so one test guards both the modified mark and the text check.
    if (filling_) return false;
    Gf().SetCfgModified();
    return true;
}

void TFrame_Kunde::CheckDigits(TObject* Sender) {
    // The cast is unchecked, so callers must pass a TEdit; the handlers below hand over their own
    // field instead of the event's sender.
    if (EditChanged()) GlobalFktControls::CheckNumericEdit(Gf(), static_cast<TEdit*>(Sender));
}

void TFrame_Kunde::CheckDialDigits(TObject* Sender) {
    if (EditChanged())
        GlobalFktControls::CheckDigitsPlusEdit(Gf(), false, static_cast<TEdit*>(Sender), nullptr, "#*");
}

void TFrame_Kunde::EditKndNameChange(TObject*) {
    EditChanged();
}
void TFrame_Kunde::EditPlzChange(TObject*) {
    CheckDigits(EditPlz);
}
void TFrame_Kunde::EditTelNrChange(TObject*) {
    CheckDigits(EditTelNr);
}
void TFrame_Kunde::EditFaxChange(TObject*) {
    CheckDigits(EditFax);
}
void TFrame_Kunde::EditHandyChange(TObject*) {
    CheckDigits(EditHandy);
}
void TFrame_Kunde::EditKndNrChange(TObject*) {
    CheckDigits(EditKndNr);
}
void TFrame_Kunde::EditFernzuChange(TObject*) {
    CheckDialDigits(EditFernzu);
}
void TFrame_Kunde::EditFernzu2Change(TObject*) {
    CheckDialDigits(EditFernzu2);
}

void TFrame_Kunde::FrameResize(TObject*) {
    // Hands the frame's place to the group box and collapses the frame. At left 5, top 40, height
    // 500, the box becomes 500 high and moves to (5, 40) with its width kept, while the frame
    // shrinks to 0 by 0 there. The height must be copied before SetBounds clears it, and the zero
    // test keeps the box's height if this runs again on the collapsed frame.
    if (Top() == 0) return;
    if (Height() != 0) AdvGroupBox1->SetHeight(Height());
    const int left = Left();
    const int top = Top();
    SetBounds(left, top, 0, 0);
    AdvGroupBox1->SetBounds(left, top, AdvGroupBox1->Width(), AdvGroupBox1->Height());
    // The box leaves the frame for the main panel, so its position now counts from the panel and
    // the frame's zero size no longer clips it.
    if (MainForm != nullptr && MainForm->AdvSmoothPanelMain != nullptr)
        AdvGroupBox1->SetParent(MainForm->AdvSmoothPanelMain);
}

namespace {
TCfgPage* MakeKundePage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_Kunde(owner, args);
}
// Registers during static initialisation, with the same slot and factory that RegisterKundePage
// passes.
const pages::TAutoRegister kRegistration(TPageSlot::Kunde, MakeKundePage);
} // namespace

void RegisterKundePage() {
    pages::RegisterPage(TPageSlot::Kunde, MakeKundePage);
}
