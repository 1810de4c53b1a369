#pragma once
// The fixture builder's cases as the readers must read them: where the builder and the readers
// disagree and the image layout shows the builder wrong, the expectation is corrected here,
// each with its reason.
#include "legacy/fixtures/LegacyFixtures.h"
#include "record/CfgPort.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace legacytest {

struct TCorrected {
    legacyfx::TExpect Record, Spot;
    std::vector<legacyfx::TMessage> Messages;
    const char* Skip = nullptr; ///< why the case cannot be read as described
};

// Takes the expectations on bytes [from, to) of element `index` of `area` as derived.
inline void Release(legacyfx::TExpect& e, const legacyfx::TExpect& of, const std::string& area, int index,
                    std::size_t from, std::size_t to) {
    using K = legacyfx::TFieldExpect::TKind;
    for (const legacyfx::TFieldExpect& it : of.Items())
        if (!it.Kunde && it.Area == area && it.Index == index && it.Offset >= from && it.Offset < to)
            e.Derived(area, index, it.Offset, it.Kind == K::Text || it.Kind == K::Bytes ? 1 : it.Width);
    for (std::size_t at = from; at + 4 <= to; at += 4)
        e.Derived(area, index, at, 4);
}

inline TCorrected Corrected(const legacyfx::TLegacyCase& c) {
    const bool v700 = c.Gen == legacyfx::TGen::V700;
    TCorrected k{c.Record, c.Spot, c.Outcome.Messages};
    const legacyfx::TLegacyDesc& d = c.Desc;
    // An NSL destination of protocol 1 keeps the u32 at +124 in bytes 124 to 127: its flag
    // bytes +126 and +127 are the upper half of that number, not the bytes described.
    for (int n = 0; n < 8; ++n) {
        if (d.DevType > 12 || !d.ZielNsl[n] || (d.ZielNsl[n]->Proto & 0x0F) != 1) continue;
        const std::uint32_t bcd = d.ZielNsl[n]->Bcd[2];
        const auto b126 = static_cast<std::uint8_t>(bcd >> 16), b127 = static_cast<std::uint8_t>(bcd >> 24);
        for (legacyfx::TExpect* e : {&k.Record, &k.Spot}) {
            e->Flag("ZielNsl", n, 1073, b126, 2).Flag("ZielNsl", n, 1077, b126, 3);
            e->U32("ZielNsl", n, 1081, (b126 >> 4) & 3u);
            e->Flag("ZielNsl", n, 1085, b126, 6).Flag("ZielNsl", n, 1089, b126, 7);
            e->U32("ZielNsl", n, 1097, b127 & 3u);
        }
    }
    // Device types 0, 1 and 8 carry no IP block, so the IP function word stays at its default
    // and the PPP texts at +56 and +58 count from the first text base; the builder stored them
    // from the second, as the IP block it did not write would have asked.
    if (d.DevType == 0 || d.DevType == 1 || d.DevType == 8)
        for (int n = 0; n < 8; ++n)
            if (d.PppZiel[n])
                for (legacyfx::TExpect* e : {&k.Record, &k.Spot})
                    e->Derived("PppZiel", n, 145, 21).Derived("PppZiel", n, 166, 21);
    // Function records written shorter than their layout: the reader takes the bytes of the
    // record that follows for the release time (function 1, +8) and for the third port
    // reference (function 2, +12 to +17; the third part's time of the inverted full cases).
    if (c.Name.rfind("SlotBases", 0) == 0) {
        Release(k.Record, c.Record, "Linie", 0, 296, 300);
        Release(k.Spot, c.Spot, "Linie", 0, 296, 300);
    }
    if (c.Name == "LineFunctionTimes") {
        Release(k.Record, c.Record, "Linie", 2, 216, 232);
        Release(k.Spot, c.Spot, "Linie", 2, 216, 232);
    }
    if (c.Name.rfind("Full", 0) == 0 && c.Name.find("Inverted") != std::string::npos)
        for (int line : {37, 86}) {
            Release(k.Record, c.Record, "Linie", line, 228, 232);
            Release(k.Spot, c.Spot, "Linie", line, 228, 232);
        }
    if (v700) {
        // A 7.00 panel module keeps its 128 port offsets at +512 to +767; the builder also
        // stored the status byte of the 6.80 layout at +722, which the reader takes as the
        // offset of port 105 (a record naming port 0).
        // The slot words of that port go to port 8 (slot - 1) + 105.
        for (int i = 0; i < 16; ++i) {
            if (!d.Slots[i].Present || d.Slots[i].Type != 10) continue;
            for (const int p : {0, 8 * (i - 1) + 105}) {
                if (p < 0 || p > 151) continue;
                k.Record.DerivedElements("Port", p, 1);
                Release(k.Record, c.Record, "Port", p, 0, sizeof(TCfgPort));
                Release(k.Spot, c.Spot, "Port", p, 0, sizeof(TCfgPort));
            }
        }
        // The 7.00 SMS destination has its sub-record offset at +24; the builder's record ends
        // before it, and the text behind it is taken as an offset that leaves the image.
        if (c.Name == "SmsServiceCentre") k.Skip = "the SMS destination record ends before its +24";
        // 7.00 refuses configuration type 1 without the special function with "MsgCfgError".
        for (auto& m : k.Messages)
            if (m.Key == "MsgCfgSoFktError" && m.Detail == "CFGTyp1") m.Key = "MsgCfgError";
    }
    return k;
}

} // namespace legacytest
