#pragma once
// The IPv4 address entry every page uses for an address field of the record: a label, four
// octet edits laid over a background edit that draws the dots, and an optional port edit.
#include "ui/kit/Bindings.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"

#include <cstdint>
#include <memory>
#include <string>

class TAdvGroupBox;
class TEdit;
class TLabel;

namespace kit {
class TPageKit;
}

/// Bound to four bytes of the record (byte 0 the left octet) and, with a port, to a 32-bit
/// port. The entry shows the record when it is made; its page calls `LoadStore` from its own.
/// A record window (`kit::TFieldAt::Window`) moves the entry with the page's shown records.
class TFrameIP_Adr : public TFrame {
public:
    /// Where the entry's values lie and how it shows them.
    struct TSpec {
        /// The label's text; an empty key hides the label and moves the entry to the left.
        std::string LangSection;
        std::string LangKey;
        /// The four address bytes.
        kit::TFieldAt Addr;
        /// The address shown by ShowAltAdr (while the entry is switched off): four numbers in
        /// display order; none shows 0.0.0.0.
        const std::uint32_t* AltAddr = nullptr;
        /// Shown when the typed address is refused.
        std::string ErrorText;
        /// The port (only with HasPort) and the port ShowAltAdr shows.
        kit::TFieldAt Port;
        std::uint32_t AltPort = 0;
        bool HasPort = false;
        /// 255.255.255.255 (and port 255) is a field not set, shown as empty edits.
        bool EmptyIs255 = false;
        /// Where the octets start, right of a label as wide as the page's other labels.
        int EditLeft = 113;
    };

    TFrameIP_Adr(TComponent* owner, TSpec spec, const TPageArgs& args = {});
    ~TFrameIP_Adr() override;
    const char* ClassName() const override { return "TFrameIP_Adr"; }

    /// 0 shows the record; 1 checks the edits and writes them (nothing in a read-only view). A
    /// refused address shows the label's caption, " --> " and the error text (the error text
    /// alone without a label), sets the document's StoreError and writes nothing.
    void LoadStore(int dir);
    void ShowAltAdr();
    /// 0 shows the alternative address first; the octets (and the port) take the state.
    void EnableEntry(int enable);
    /// The octets (and the port) on or off, showing what they show.
    void EnableControls(int enable);
    void SetHint(const std::string& hint, int show);
    /// The entry's own bindings: the whole address (and port) on the first octet.
    const kit::TBindings& Bindings() const;
    void SetGreyed(int grey);

    /// A click on the background puts the focus into the first octet.
    void Edit1Click(TObject* Sender);
    /// The period key of the main keyboard in one of the first three octets moves to the next
    /// and selects its number, so that typing replaces it.
    void EditAdr0KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

    TAdvGroupBox* AdvGroupBox1 = nullptr;
    TLabel* LabelAdr = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* EditAdr[4] = {};
    TEdit* EditPort = nullptr;

private:
    void Build();
    void BindFields();
    /// The typed address as the check sees it: octets joined by "." and ":" with the port.
    std::string CheckText() const;
    bool AllEmpty() const;
    /// Every octet (and the port) is a non-empty text of decimal digits.
    bool OnlyDigits() const;
    bool OctetAbove255() const;
    std::uint8_t* Bytes() const;
    std::uint32_t PortValue() const;
    void SetPortValue(std::uint32_t port) const;

    TSpec spec_;
    std::unique_ptr<kit::TPageKit> kit_;
};
