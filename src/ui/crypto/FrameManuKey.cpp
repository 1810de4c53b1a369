#include "ui/crypto/FrameManuKey.h"

#include "core/Globalfkt.h"
#include "crypto/KeyEntry.h"
#include "rtl/Cp1252.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/main/Main.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"

#include <cstddef>

namespace {

constexpr const char* kMask4 = "cccccccc-cccccccc-cccccccc-cccccccc;0; ";
constexpr const char* kMask5 = "cccccccc-cccccccc-cccccccc-cccccccc-cccccccc;0; ";

// The manual keys of a receiving-centre destination: four key texts of 41 bytes, then four
// u32 key numbers (0 = none).
static_assert(offsetof(TCfgZielNsl, Schluessel) == 1181 && sizeof(TCfgZielNsl::Schluessel[0]) == 41);
static_assert(offsetof(TCfgZielNsl, SchluesselNr) == 1345);

TCfgZielNsl* Record(int index) {
    if (MainForm == nullptr || index < 0 || index > 7) return nullptr;
    return &MainForm->CfgData.ZielNsl[index];
}

/// Restores the pages-ready flag when it goes out of scope.
struct QuietFill {
    std::uint8_t saved = 0;
    QuietFill() {
        if (MainForm == nullptr) return;
        saved = MainForm->FramesReady;
        MainForm->FramesReady = 0;
    }
    ~QuietFill() {
        if (MainForm != nullptr) MainForm->FramesReady = saved;
    }
    QuietFill(const QuietFill&) = delete;
    QuietFill& operator=(const QuietFill&) = delete;
};

} // namespace

TFrame_ManuKey::TFrame_ManuKey(TComponent* owner, int keyKind, int recordIndex)
    : TFrame(owner), KeyKind(keyKind), RecordIndex(recordIndex) {
    SetName("Frame_ManuKey");
    SetBounds(0, 0, 310, 4 + 26 * kKeys);
    const QuietFill quiet;
    for (int r = 0; r < kKeys; ++r) {
        const std::string n = std::to_string(r + 1);
        EditKeyNr[r] = new TEdit(this);
        EditKeyNr[r]->SetName("EditKeyNr" + n);
        EditKeyNr[r]->SetParent(this);
        EditKeyNr[r]->SetBounds(4, 4 + 26 * r, 40, 21);
        EditKeyNr[r]->MaxLength = 5;
        EditKeyNr[r]->OnKeyPress = Bind(this, &TFrame_ManuKey::EditKeyNr4KeyPress);
        EditKeyNr[r]->OnChange = Bind(this, &TFrame_ManuKey::EditKeyNr1Change);
        EditKey[r] = new TMaskEdit(this);
        EditKey[r]->SetName("EditKey" + n);
        EditKey[r]->SetParent(this);
        EditKey[r]->SetBounds(50, 4 + 26 * r, 250, 21);
        EditKey[r]->OnKeyPress = Bind(this, &TFrame_ManuKey::EditKey1KeyPress);
        EditKey[r]->OnChange = Bind(this, &TFrame_ManuKey::EditKeyNr1Change);
        EditKey[r]->OnClick = Bind(this, &TFrame_ManuKey::EditKey1Click);
    }
    for (int r = 0; r < kKeys; ++r) {
        EditKey[r]->SetEditMask(Mask());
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
    const TCfgZielNsl* record = Record(RecordIndex);
    if (record == nullptr) return;
    for (int r = 0; r < kKeys; ++r) {
        std::string key = rtl::FromRecordText(record->Schluessel[r]);
        if (key.size() > static_cast<std::size_t>(KeyDigits()))
            key.resize(static_cast<std::size_t>(KeyDigits()));
        EditKey[r]->SetText(key);
        const std::uint32_t number = record->SchluesselNr[r];
        if (number != 0) EditKeyNr[r]->SetText(std::to_string(number));
    }
}

TFrame_ManuKey::~TFrame_ManuKey() {
    TCfgZielNsl* record = Record(RecordIndex);
    if (record == nullptr) return;
    for (int r = 0; r < kKeys; ++r) {
        std::string key = EditKey[r]->Text();
        if (key.size() > static_cast<std::size_t>(KeyDigits()))
            key.resize(static_cast<std::size_t>(KeyDigits()));
        rtl::ToRecordText(record->Schluessel[r], key);
        record->SchluesselNr[r] = crypto::KeyNumberFromText(EditKeyNr[r]->Text());
    }
}

const char* TFrame_ManuKey::Mask() const {
    return KeyKind == 1 ? kMask4 : kMask5;
}

int TFrame_ManuKey::KeyDigits() const {
    return KeyKind == 1 ? static_cast<int>(crypto::kAesKeyDigits)
                        : static_cast<int>(crypto::kChiasmusKeyDigits);
}

void TFrame_ManuKey::ClearKeys() {
    for (int r = 0; r < kKeys; ++r) {
        EditKey[r]->SetText("");
        EditKeyNr[r]->SetText("");
    }
}

void TFrame_ManuKey::EditKey1KeyPress(TObject*, char& Key) {
    Global_Fkt::KeyPressHexW(Key);
}

void TFrame_ManuKey::EditKeyNr4KeyPress(TObject*, char& Key) {
    Global_Fkt::KeyPressDigitsW(Key);
}

void TFrame_ManuKey::EditKeyNr1Change(TObject*) {
    if (MainForm != nullptr && MainForm->FramesReady != 0) MainForm->GlobalFkt->SetCfgModified();
}

void TFrame_ManuKey::EditKey1Click(TObject* Sender) {
    for (TMaskEdit* field : EditKey) {
        if (Sender != field || !field->Text().empty()) continue;
        const QuietFill quiet;
        field->SetEditMask("");
        field->SetEditMask(Mask());
        field->SetSelStart(0);
    }
}
