#pragma once
// The address place of a server destination row: a free address edit while host names are
// enabled, four octet edits otherwise, and the port edit beside it. The row keeps its record's
// "address:port" text as the leading form; the octets and the port word follow it.
#include <cstddef>
#include <cstdint>
#include <string>

class TEdit;
class TFrameIP_Adr;
class TWinControl;

namespace kit {
class TKitFrame;
}

class TServerAddressEntry {
public:
    /// Where the record holds the entry's values: its "address:port" text of `textSize` bytes
    /// (terminator included), its four octets and its port word.
    struct TRecord {
        char* Text = nullptr;
        std::size_t TextSize = 0;
        std::uint8_t* Octets = nullptr;
        /// A 32-bit word of a packed record: read and written byte-wise.
        void* Port = nullptr;
    };

    /// `minText`: a shorter text is no address (the octets and port become 255).
    TServerAddressEntry(kit::TKitFrame& row, TWinControl* parent, TEdit* address, TEdit* port, TRecord record,
                        std::size_t minText = 1);

    /// Host names enabled: the address edit; otherwise the octet entry at its place.
    void Update();
    TFrameIP_Adr* OctetFrame() const { return frame_; }

    /// Shows the record's text: the part before the first colon in the address edit, the port
    /// after it written into the port word and shown (empty for 0 and 255). Without a colon
    /// the port edit is empty. The octet entry shows the text's octets.
    void Load();
    /// Before the row's checks: the octet entry writes its octets (false after its refusal),
    /// the port word takes the port edit, and the address edit the dotted octets.
    bool StoreOctets();
    /// The row has an address: neither empty nor the address of none.
    bool HasAddress() const;
    /// The address and port as the record stores them; an address of none is stored empty.
    std::string Composed() const;
    /// Whether Composed() fits the record's text with its terminator.
    bool Fits() const;
    void Store() const;
    /// The record's text emptied (a central-server row without address).
    void StoreEmpty() const;

private:
    kit::TKitFrame& row_;
    TWinControl* parent_;
    TEdit* address_;
    TEdit* port_;
    TRecord record_;
    std::size_t minText_;
    TFrameIP_Adr* frame_ = nullptr;
};
