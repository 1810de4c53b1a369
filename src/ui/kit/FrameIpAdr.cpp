/*
 * Ties four small octet edits and an optional port edit to the record as a single value. Loading
 * reads the bytes into the texts; storing judges the texts first and writes bytes and port only
 * once nothing is refused. The checks depend on whether the first octet is visible and enabled, so
 * the methods that switch the entry on or off also decide how strictly a store looks at it. The
 * alternative address goes only into the edits and reaches the record through a later store.
 */
#include "ui/kit/FrameIpAdr.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Edit.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace {

// Wide enough for three digits, with the dots of the background between them.
constexpr int kOctetOffsets[4] = {1, 30, 59, 89};
// The first octet covers 1 to 26 and the second starts at 30, which leaves a gap where the
// background's dot shows through. Offsets, width and the spacing in kDots have to change together.
constexpr int kOctetWidth = 25;
constexpr int kPortOffset = 115;
constexpr const char* kDots = "       .       .        .       :";
/// The platform's scroll-bar colour, which greys a field out.
constexpr TColor kScrollBar = 0xFF000000;

/// A decimal number of the text; 0 when it is none.
long long Decimal(const std::string& text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12" gives 12, while "12a", an empty text and a
    // number too large for long long give 0.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The caller owns the returned kit. The arguments are completed before the test, so only what is
// still null afterwards throws, ahead of the dereferences below.
kit::TPageKit* NewKit(const TPageArgs& args, const std::string& section) {
    const TPageArgs done = pages::Completed(args);
    if (done.Doc == nullptr || done.Ctx == nullptr || done.GlobalFkt == nullptr)
        throw std::logic_error("an address entry needs a document, a context and a service object");
    return new kit::TPageKit(*done.Doc, *done.Ctx, *done.GlobalFkt, section);
}

} // namespace

// The kit is made from spec_ and not from the parameter, which has already been moved from; this
// relies on spec_ being declared before kit_. Build has to precede BindFields, which binds the
// edits it creates, and the load comes last so that the record's values replace the alternative
// address.
TFrameIP_Adr::TFrameIP_Adr(TComponent* owner, TSpec spec, const TPageArgs& args)
    : TFrame(owner), spec_(std::move(spec)), kit_(NewKit(args, spec_.LangSection)) {
    SetName("FrameIP_Adr");
    Build();
    if (kit_->Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    BindFields();
    ShowAltAdr();
    LoadStore(0);
}

// Defined here because the unique_ptr needs the complete TPageKit to delete it, and the header
// only declares that class.
TFrameIP_Adr::~TFrameIP_Adr() = default;

const kit::TBindings& TFrameIP_Adr::Bindings() const {
    return kit_->Bindings();
}

void TFrameIP_Adr::Build() {
    const bool label = !spec_.LangKey.empty();
    const int editLeft = spec_.EditLeft;
    // Without a label everything moves left by EditLeft: at 113 the background starts at 0 and the
    // frame is 115 wide. With a label the shift is 0 and the width is 228, or 265 with a port.
    const int shift = label ? 0 : editLeft;
    const int width = editLeft + (spec_.HasPort ? 152 : 115) - shift;
    SetBounds(0, 0, width, 21);
    AdvGroupBox1 = new TAdvGroupBox(this);
    AdvGroupBox1->SetName("AdvGroupBox1");
    AdvGroupBox1->SetParent(this);
    AdvGroupBox1->SetBounds(0, 0, width, 21);
    // The frame drawn around the octets is the read-only edit's; a box frame would run through
    // the label.
    AdvGroupBox1->SetFrameless(true);
    LabelAdr = new TLabel(this);
    LabelAdr->SetName("LabelAdr");
    LabelAdr->SetParent(AdvGroupBox1);
    LabelAdr->SetBounds(4, 4, editLeft - 8, 13);
    LabelAdr->SetVisible(label);
    if (label) LabelAdr->SetCaption(kit_->Ctx().Text(spec_.LangSection, spec_.LangKey));
    // The background first, so that the small edits lie above it.
    Edit1 = new TEdit(this);
    Edit1->SetName("Edit1");
    Edit1->SetParent(AdvGroupBox1);
    Edit1->SetBounds(editLeft - shift, 0, spec_.HasPort ? 150 : 115, 19);
    Edit1->SetText(kDots);
    Edit1->SetReadOnly(true);
    Edit1->SetEnabled(false);
    Edit1->TabStop = false;
    Edit1->OnClick = Bind(this, &TFrameIP_Adr::Edit1Click);
    for (int i = 0; i < 4; ++i) {
        TEdit* e = new TEdit(this);
        e->SetName("EditAdr" + std::to_string(i));
        e->SetParent(AdvGroupBox1);
        e->SetBounds(editLeft - shift + kOctetOffsets[i], 3, kOctetWidth, 15);
        e->SetBorderStyle(TBorderStyle::bsNone);
        e->MaxLength = 3;
        e->TabOrder = i;
        EditAdr[i] = e;
    }
    // The last octet gets no handler, as it has no following octet to move to.
    for (int i = 0; i < 3; ++i)
        EditAdr[i]->OnKeyDown = Bind(this, &TFrameIP_Adr::EditAdr0KeyDown);
    // Made even when the entry has no port, because BindFields attaches a key filter to it either
    // way; it is then hidden and left out of the tab order.
    EditPort = new TEdit(this);
    EditPort->SetName("EditPort");
    EditPort->SetParent(AdvGroupBox1);
    EditPort->SetBounds(editLeft - shift + kPortOffset, 3, 34, 15);
    EditPort->SetBorderStyle(TBorderStyle::bsNone);
    EditPort->MaxLength = 5;
    EditPort->TabOrder = 4;
    EditPort->SetVisible(spec_.HasPort);
    EditPort->TabStop = spec_.HasPort;
}

void TFrameIP_Adr::BindFields() {
    kit::TBindings& b = kit_->Bindings();
    // The whole address is one binding on the first octet; the other edits only filter and
    // mark the configuration modified.
    b.Custom(
         EditAdr[0],
         [this] {
             // Fetched anew on each load and store, so a record window that has moved is followed.
             const std::uint8_t* bytes = Bytes();
             const bool empty =
                 spec_.EmptyIs255 && bytes[0] == 255 && bytes[1] == 255 && bytes[2] == 255 && bytes[3] == 255;
             for (int i = 0; i < 4; ++i)
                 EditAdr[i]->SetText(empty ? std::string() : std::to_string(bytes[i]));
             if (!spec_.HasPort) return;
             const std::uint32_t port = PortValue();
             EditPort->SetText(spec_.EmptyIs255 && port == 255 ? std::string() : std::to_string(port));
         },
         [this](std::string& refusal) {
             // A hidden entry is neither in use nor switched off: it skips both checks and its
             // texts are written as they stand.
             const bool inUse = EditAdr[0]->Visible() && EditAdr[0]->Enabled();
             const bool switchedOff = EditAdr[0]->Visible() && !EditAdr[0]->Enabled();
             // Only the octets count here. If all four are empty, the port is stored as 255 too,
             // whatever its edit holds.
             const bool none = spec_.EmptyIs255 && AllEmpty();
             // Only decimal digits make a number: a pasted sign or separator would pass the text
             // check and be written as 0.
             if (inUse && !none &&
                 (!OnlyDigits() || !Global_Fkt::CheckIpPortText(CheckText(), !spec_.HasPort))) {
                 refusal =
                     LabelAdr->Visible() ? LabelAdr->Caption() + " --> " + spec_.ErrorText : spec_.ErrorText;
                 return false;
             }
             // A switched-off entry shows what it stores; an octet above 255 is refused before
             // anything is written.
             if (switchedOff && OctetAbove255()) {
                 refusal = spec_.ErrorText;
                 return false;
             }
             std::uint8_t* bytes = Bytes();
             for (int i = 0; i < 4; ++i)
                 bytes[i] = none ? 255 : static_cast<std::uint8_t>(Decimal(EditAdr[i]->Text()) & 0xFF);
             if (spec_.HasPort)
                 SetPortValue(none ? 255 : static_cast<std::uint32_t>(Decimal(EditPort->Text())));
             return true;
         })
        .Keys(Global_Fkt::KeyPressDigits);
    for (int i = 1; i < 4; ++i)
        b.Custom(EditAdr[i], {}, {}).Keys(Global_Fkt::KeyPressDigits);
    b.Custom(EditPort, {}, {}).Keys(Global_Fkt::KeyPressDigits);
}

std::uint8_t* TFrameIP_Adr::Bytes() const {
    return static_cast<std::uint8_t*>(spec_.Addr.Get());
}

// Copied bytewise, so the port need not be aligned in the record. Without a port field this reads
// 0 and SetPortValue does nothing.
std::uint32_t TFrameIP_Adr::PortValue() const {
    std::uint32_t v = 0;
    if (spec_.Port.At != nullptr) std::memcpy(&v, spec_.Port.Get(), sizeof v);
    return v;
}

void TFrameIP_Adr::SetPortValue(std::uint32_t port) const {
    if (spec_.Port.At != nullptr) std::memcpy(spec_.Port.Get(), &port, sizeof port);
}

bool TFrameIP_Adr::AllEmpty() const {
    for (const TEdit* e : EditAdr)
        if (!e->Text().empty()) return false;
    return true;
}

std::string TFrameIP_Adr::CheckText() const {
    std::string text = EditAdr[0]->Text();
    for (int i = 1; i < 4; ++i)
        text += "." + EditAdr[i]->Text();
    return text + ":" + (spec_.HasPort ? EditPort->Text() : std::string("0"));
}

void TFrameIP_Adr::LoadStore(int dir) {
    if (dir == 0) {
        kit_->Bindings().Load();
        return;
    }
    // Any direction other than 0 stores, and a read-only view leaves before a binding can write.
    if (kit_->Doc().CfgKunde.ViewOnly == 1) return;
    kit_->Bindings().Store();
}

// Changes only the texts, but a store that follows writes them to the record, even with the entry
// switched off. The numbers are read through the pointer on each call, so the array behind AltAddr
// must outlive the entry.
void TFrameIP_Adr::ShowAltAdr() {
    const kit::TPageKit::TFillGuard fill(*kit_);
    const std::uint32_t* alt = spec_.AltAddr;
    const bool empty = spec_.EmptyIs255 && alt != nullptr && alt[0] == 255 && alt[1] == 255 &&
                       alt[2] == 255 && alt[3] == 255;
    for (int i = 0; i < 4; ++i)
        EditAdr[i]->SetText(empty ? std::string() : std::to_string(alt != nullptr ? alt[i] : 0));
    if (spec_.HasPort) EditPort->SetText(std::to_string(spec_.AltPort));
}

// Switching on again does not bring the record's address back; the alternative stays in the edits
// until LoadStore(0) or typing replaces it.
void TFrameIP_Adr::EnableEntry(int enable) {
    if (enable == 0) ShowAltAdr();
    EnableControls(enable);
}

// The store looks at the first octet alone to tell whether the entry is in use, so all octets must
// change state together.
void TFrameIP_Adr::EnableControls(int enable) {
    for (TEdit* e : EditAdr)
        e->SetEnabled(enable != 0);
    if (spec_.HasPort) EditPort->SetEnabled(enable != 0);
}

void TFrameIP_Adr::SetHint(const std::string& hint, int show) {
    for (TEdit* e : EditAdr) {
        e->SetHint(hint);
        e->ShowHint = show != 0;
    }
}

void TFrameIP_Adr::SetGreyed(int grey) {
    const TColor color = grey != 0 ? kScrollBar : clWindow;
    for (TEdit* e : EditAdr)
        e->SetColor(color);
    // The background is coloured as well, or the gaps between the octets would stand out. Greying
    // leaves the enabled state alone.
    Edit1->SetColor(color);
    if (spec_.HasPort) EditPort->SetColor(color);
}

// Text that is no number counts as 0 and passes; "256" is the smallest value that fails.
bool TFrameIP_Adr::OctetAbove255() const {
    for (const TEdit* e : EditAdr)
        if (Decimal(e->Text()) > 255) return true;
    return false;
}

// One empty octet is enough to fail, so a half-filled address is refused even where an entirely
// empty one means not set.
bool TFrameIP_Adr::OnlyDigits() const {
    const auto digits = [](const std::string& t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    for (const TEdit* e : EditAdr)
        if (!digits(e->Text())) return false;
    return !spec_.HasPort || digits(EditPort->Text());
}

void TFrameIP_Adr::Edit1Click(TObject*) {
    if (EditAdr[0]->CanFocus()) EditAdr[0]->SetFocus();
}

void TFrameIP_Adr::EditAdr0KeyDown(TObject* Sender, WORD& Key, TShiftState) {
    if (Key != VK_OEM_PERIOD) return;
    for (int i = 0; i < 3; ++i)
        if (Sender == EditAdr[i]) {
            // Cleared before the focus test, so the period is swallowed even when the next octet
            // cannot take the focus.
            Key = 0;
            if (!EditAdr[i + 1]->CanFocus()) return;
            EditAdr[i + 1]->SetFocus();
            // The next octet's number is selected, as Tab selects it, so that the digits typed
            // after the period replace it instead of going in front of it.
            EditAdr[i + 1]->SelectAll();
            return;
        }
}
