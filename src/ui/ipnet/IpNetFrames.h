#pragma once
// What the IP network's pages share: the args a page hands the frames it makes, address entries
// made from a row of the field catalogue, their octet texts for the core's checks, and the guard
// that puts an area back when a store is refused.
#include "core/FieldId.h"
#include "core/IpOctets.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/PageRegistry.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

class TCfgDocument;
class TCfgPage;
class TComponent;
class TControl;
class TFrameIP_Adr;
class TWinControl;

namespace ipnetui {

/// The alternative addresses an entry shows while it is switched off.
inline constexpr std::uint32_t kAlt0000[4] = {0, 0, 0, 0};
inline constexpr std::uint32_t kAltMask24[4] = {255, 255, 255, 0};
inline constexpr std::uint32_t kAltNone[4] = {255, 255, 255, 255};

/// The page's document, context, service object and host, for the frames it makes.
TPageArgs SubArgs(const TCfgPage& page);

/// The place of a catalogue row's field in the page's document, moved with a record window when
/// one is given (the rows that show another record after a store).
kit::TFieldAt FieldAt(const TCfgPage& page, fields::TFieldId id, int record = 0, int element = 0,
                      const int* window = nullptr);

/// An address entry without a port for one address field, placed on `parent`.
struct TIpEntryDef {
    /// The entry's component name.
    const char* Name;
    /// The label's language section and key; an empty key hides the label.
    const char* Section;
    const char* LabelKey;
    const std::uint32_t* Alt;
    /// The key of the main window's message table that the entry's refusal shows.
    const char* ErrorKey;
    bool EmptyIs255 = false;
    /// Where the octets start (see TFrameIP_Adr::TSpec).
    int EditLeft = 113;
};
TFrameIP_Adr* MakeIpEntry(const TCfgPage& page, TComponent* owner, TWinControl* parent,
                          const TIpEntryDef& def, const kit::TFieldAt& addr, int left, int top,
                          const std::string& errorText = {});

/// The texts of the entry's four octet edits.
ipnet::TOctetTexts OctetTexts(const TFrameIP_Adr& entry);
/// Puts texts into the entry's octet edits (the masks a check empties).
void SetOctetTexts(TFrameIP_Adr& entry, const ipnet::TOctetTexts& texts);

/// Shows or hides, enables or disables each control given (null ones skipped).
void ShowAll(std::initializer_list<TControl*> controls, bool visible);
void EnableAll(std::initializer_list<TControl*> controls, bool enabled);

/// Keeps a copy of one area of the document while a page stores and puts it back when the
/// store ended refused, so that a refusal leaves nothing of the page written; `always` puts it
/// back in any case (a store that only checks).
class TStoreGuard {
public:
    TStoreGuard(TCfgDocument& doc, void* area, std::size_t size, bool always = false);
    template <class Area>
    TStoreGuard(TCfgDocument& doc, Area& area, bool always = false)
        : TStoreGuard(doc, &area, sizeof area, always) {}
    ~TStoreGuard();
    TStoreGuard(const TStoreGuard&) = delete;
    TStoreGuard& operator=(const TStoreGuard&) = delete;

private:
    TCfgDocument& doc_;
    void* area_;
    std::size_t size_;
    bool always_;
    std::unique_ptr<unsigned char[]> saved_;
};

} // namespace ipnetui
