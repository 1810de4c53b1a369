/*
 * Switches a server row between a free address edit and an octet frame laid over it, and keeps the
 * record's text, octets and port word in step with whichever is shown. Update() picks the form and
 * Load() fills it from the record's text. On the way back StoreOctets() has to run before
 * HasAddress(), Fits() and Store(), because those three read only the two edits, and the octets
 * reach the address edit through StoreOctets().
 */
#include "ui/dest/ServerAddressEntry.h"

#include "core/CfgDocument.h"
#include "core/IpOctets.h"
#include "core/ProgramContext.h"
#include "core/ServerAddress.h"
#include "rtl/Cp1252.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/KitFrame.h"
#include "vcl/Edit.h"

#include <algorithm>
#include <cstring>

namespace {

// The port word may lie at any byte offset of a packed record, so it is copied bytewise; a cast to
// a 32-bit pointer could read misaligned memory.
std::uint32_t GetWord(const void* at) {
    std::uint32_t v = 0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void SetWord(void* at, std::uint32_t v) {
    std::memcpy(at, &v, sizeof v);
}

} // namespace

TServerAddressEntry::TServerAddressEntry(kit::TKitFrame& row, TWinControl* parent, TEdit* address,
                                         TEdit* port, TRecord record, std::size_t minText)
    : row_(row), parent_(parent), address_(address), port_(port), record_(record), minText_(minText) {}

void TServerAddressEntry::Update() {
    const bool names = (row_.Doc().CfgKunde.OptFlags & kCfgOptDNSName) != 0;
    address_->SetVisible(names);
    address_->TabStop = names;
    if (names) {
        // Clearing the pointer matters as much as the delete: Load() and StoreOctets() take a null
        // frame_ as the sign that host names are in use.
        delete frame_;
        frame_ = nullptr;
        return;
    }
    if (frame_ != nullptr) return;
    TFrameIP_Adr::TSpec spec;
    spec.Addr.At = record_.Octets;
    static constexpr std::uint32_t kNone[4] = {255, 255, 255, 255};
    spec.AltAddr = kNone;
    spec.ErrorText = row_.Ctx().MsgAllgText("MsgIpErrorDatF");
    spec.EmptyIs255 = true;
    TPageArgs args;
    args.Doc = &row_.Doc();
    args.Ctx = &row_.Ctx();
    args.GlobalFkt = &row_.Gf();
    TCfgDocument& doc = row_.Doc();
    // FramesReady is saved here and put back after the constructor, so that adding this inner
    // frame leaves the document's value as it was.
    const std::uint8_t ready = doc.FramesReady;
    frame_ = new TFrameIP_Adr(&row_, std::move(spec), args);
    doc.FramesReady = ready;
    frame_->SetName("FrameOwnAdr");
    frame_->SetParent(parent_);
    frame_->SetLeft(address_->Left());
    frame_->SetTop(address_->Top());
    frame_->TabOrder = address_->TabOrder;
}

void TServerAddressEntry::Load() {
    const std::string text = rtl::FromRecordText(record_.Text, record_.TextSize);
    const serveraddr::TSplit s = serveraddr::SplitAtColon(text);
    address_->SetText(s.Address);
    if (s.HasColon) {
        SetWord(record_.Port, static_cast<std::uint32_t>(std::min<long long>(s.Port, 0xFFFFFFFFLL)));
        port_->SetText(serveraddr::PortShown(GetWord(record_.Port)));
    } else {
        // A port still shown from before would be stored with an address that has none.
        port_->SetText("");
    }
    if (frame_ == nullptr) return;
    if (text.size() < minText_) {
        std::memset(record_.Octets, 255, 4);
        SetWord(record_.Port, 255);
    } else {
        const auto octets = serveraddr::TextToOctets(text);
        std::memcpy(record_.Octets, octets.data(), 4);
    }
    frame_->LoadStore(0);
}

bool TServerAddressEntry::StoreOctets() {
    if (frame_ == nullptr) return true;
    TCfgDocument& doc = row_.Doc();
    // Cleared first, since the value read after LoadStore(1) must come from this octet frame and
    // not from an earlier store.
    doc.StoreError = 0;
    frame_->LoadStore(1);
    if (doc.StoreError != 0) return false;
    SetWord(record_.Port, static_cast<std::uint32_t>(ipnet::NumberOr0(port_->Text()) & 0xFFFFFFFF));
    address_->SetText(serveraddr::OctetsToText(record_.Octets, GetWord(record_.Port)));
    return true;
}

bool TServerAddressEntry::HasAddress() const {
    const std::string& a = address_->Text();
    return !a.empty() && !serveraddr::IsNoAddress(a);
}

std::string TServerAddressEntry::Composed() const {
    // An address of none is no address: stored as such it would not fit every record's text.
    const std::string address = serveraddr::IsNoAddress(address_->Text()) ? std::string() : address_->Text();
    return address + ":" + port_->Text();
}

bool TServerAddressEntry::Fits() const {
    // Counted in the record's code page, where an umlaut takes one byte instead of the two of
    // UTF-8. The strict comparison leaves room for the terminator: a TextSize of 20 admits 19
    // characters.
    return rtl::Utf8ToCp1252(Composed()).size() < record_.TextSize;
}

void TServerAddressEntry::Store() const {
    rtl::ToRecordText(record_.Text, record_.TextSize, Composed());
}

void TServerAddressEntry::StoreEmpty() const {
    std::memset(record_.Text, 0, record_.TextSize);
}

// The address edit's binding loads and stores both edits. `inUse` is asked at each store, so it
// must stay callable as long as the bindings do.
void TServerAddressEntry::Bind(kit::TBindings& bindings, std::function<bool()> inUse) {
    bindings.Custom(
        address_, [this] { Load(); },
        [this, inUse = std::move(inUse)](std::string&) {
            if (inUse())
                Store();
            else
                StoreEmpty();
            return true;
        });
    // The port is part of the address's text.
    bindings.Custom(
        port_, [] {}, [](std::string&) { return true; });
}
