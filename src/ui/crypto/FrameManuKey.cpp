/*
 * Shows the four manual keys of one destination record and writes them back when the frame is
 * destroyed. The constructor builds the rows, sets the mask for the key kind, binds each field to
 * the record and loads it; from then on the edits live in the fields until the destructor stores
 * them. The page kit carries the document and the bindings, so without a kit the fields exist but
 * nothing is loaded or stored.
 */
#include "ui/crypto/FrameManuKey.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "crypto/KeyEntry.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageKit.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"

#include <cstddef>

namespace {

// The manual keys of a receiving-centre destination: four key texts of 41 bytes, then four
// u32 key numbers (0 = none).
static_assert(offsetof(TCfgZielNsl, Schluessel) == 1181 && sizeof(TCfgZielNsl::Schluessel[0]) == 41);
// The numbers follow the key texts without a gap: 1181 + 4 * 41 = 1345. Both asserts stop the
// build when a change to the record moves these members.
static_assert(offsetof(TCfgZielNsl, SchluesselNr) == 1345);

using ManuKey = TFrame_ManuKey;
constexpr kit::TCtl<ManuKey> kKeyRow[] = {
    {kit::Into<&ManuKey::EditKeyNr>, "EditKeyNr%", {4, 4, 40, 21}, 5},
    {kit::Into<&ManuKey::EditKey>, "EditKey%", {50, 4, 250, 21}},
};

kit::TPageKit* NewKit(const TPageArgs& args) {
    const TPageArgs done = pages::Completed(args);
    // The default args have already filled the gaps at this point; if one of the three is still
    // missing there is no kit, and the users of kit_ must test for null.
    if (done.Doc == nullptr || done.Ctx == nullptr || done.GlobalFkt == nullptr) return nullptr;
    return new kit::TPageKit(*done.Doc, *done.Ctx, *done.GlobalFkt, std::string());
}

} // namespace

TFrame_ManuKey::TFrame_ManuKey(TComponent* owner, int keyKind, int recordIndex, const TPageArgs& args)
    : TFrame(owner), KeyKind(keyKind), RecordIndex(recordIndex), kit_(NewKit(args)) {
    SetName("Frame_ManuKey");
    SetBounds(0, 0, 310, 4 + 26 * kKeys);
    // Rows are 26 pixels apart: the fourth has its fields at 4 + 3 * 26 = 82, ending at 103 within
    // the frame's height of 108.
    kit::BuildRows(*this, this, kKeyRow, kKeys, 0, 26);
    for (int r = 0; r < kKeys; ++r) {
        EditKey[r]->SetEditMask(Mask());
        EditKey[r]->OnClick = Bind(this, &TFrame_ManuKey::EditKey1Click);
        if (KeyKind == 1) continue;
        for (TCustomEdit* field :
             {static_cast<TCustomEdit*>(EditKey[r]), static_cast<TCustomEdit*>(EditKeyNr[r])}) {
            TFont font = field->Font();
            font.Size = 7;
            field->SetFont(font);
        }
        EditKeyNr[r]->MaxLength = 3;
        EditKeyNr[r]->SetWidth(25);
        EditKey[r]->SetLeft(24);
        EditKey[r]->SetWidth(225);
        EditKey[r]->SetVisible(false);
        EditKeyNr[r]->SetVisible(false);
    }
    if (kit_ == nullptr) return;
    // Load works through the bindings, so they have to exist first.
    BindFields();
    kit_->Bindings().Load();
}

TFrame_ManuKey::~TFrame_ManuKey() {
    // The base destructor runs after this body, so the fields can still be read. The document must
    // also still exist, because the bindings write into its record.
    if (kit_ != nullptr) kit_->Bindings().Store();
}

void TFrame_ManuKey::BindFields() {
    kit::TBindings& b = kit_->Bindings();
    // The one range check for the record index; ZielNsl is indexed below only when it holds.
    const bool edits = RecordIndex >= 0 && RecordIndex <= 7;
    const auto digits = static_cast<std::size_t>(KeyDigits());
    for (int r = 0; r < kKeys; ++r) {
        TEdit* number = EditKeyNr[r];
        if (!edits) {
            // No record to edit: the fields still filter and mark the configuration modified.
            b.Custom(EditKey[r], {}, {}).Keys(Global_Fkt::KeyPressHexW);
            b.Custom(number, {}, {}).Keys(Global_Fkt::KeyPressDigitsW);
            continue;
        }
        TCfgZielNsl& ziel = kit_->Doc().CfgData.ZielNsl[RecordIndex];
        b.Text(EditKey[r], ziel.Schluessel[r]).Limit(digits).Keys(Global_Fkt::KeyPressHexW);
        // 0 is no key number and shows empty; a text that is no number stores 0.
        const kit::TField<std::uint32_t> field = KIT_FIELD(ziel.SchluesselNr[r]);
        b.Custom(
             number,
             [number, field] {
                 const std::uint32_t n = field.Get();
                 number->SetText(n != 0 ? std::to_string(n) : std::string());
             },
             [number, field](std::string&) {
                 field.Set(crypto::KeyNumberFromText(number->Text()));
                 return true;
             })
            .Keys(Global_Fkt::KeyPressDigitsW);
    }
}

const char* TFrame_ManuKey::Mask() const {
    return KeyKind == 1 ? cryptoforms::kKeyMask4 : cryptoforms::kKeyMask5;
}

int TFrame_ManuKey::KeyDigits() const {
    return KeyKind == 1 ? static_cast<int>(crypto::kAesKeyDigits)
                        : static_cast<int>(crypto::kChiasmusKeyDigits);
}

// Changes the fields only; the record follows when the destructor stores them, with an empty
// number text becoming 0.
void TFrame_ManuKey::ClearKeys() {
    for (int r = 0; r < kKeys; ++r) {
        EditKey[r]->SetText("");
        EditKeyNr[r]->SetText("");
    }
}

void TFrame_ManuKey::EditKey1Click(TObject* Sender) {
    for (TMaskEdit* field : EditKey) {
        if (Sender != field || !field->Text().empty()) continue;
        // The guard lives to the end of the loop body, so both mask changes count as filling and
        // not as an edit by the user.
        std::unique_ptr<kit::TPageKit::TFillGuard> quiet;
        if (kit_ != nullptr) quiet = std::make_unique<kit::TPageKit::TFillGuard>(*kit_);
        field->SetEditMask("");
        field->SetEditMask(Mask());
        field->SetSelStart(0);
    }
}
