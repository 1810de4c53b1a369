#pragma once
// The IP network's pages in the page harness on the shipped language file, with the program's
// pages registered, and the few steps a user takes on an address entry.
#include "kit/KitFixture.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/MainTextKeys.h"
#include "core/ProgramContext.h"
#include "ui/kit/FrameIpAdr.h"
#include "vcl/Edit.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace ipnettest {

/// The main window reads the program-wide texts at its first activation; the harness has no
/// main window.
inline void ReadMsgAllg(kit::TPageHarness& harness) {
    for (int i = 0; i < 155; ++i)
        if (*mainform_keys::kMsgAllg[i] != '\0')
            harness.Ctx().MsgAllg[i] = harness.Ctx().Text("Allg", mainform_keys::kMsgAllg[i]);
}

class IpNetPageTest : public kittest::KitTest {
protected:
    IpNetPageTest() {
        RegisterProgramPages();
        ReadMsgAllg(harness);
    }
    ~IpNetPageTest() override { pages::ClearRegistry(); }

    TCfgData& Cfg() const { return harness.Doc().CfgData; }
    std::string Msg(const char* key) const { return harness.Ctx().MsgAllgText(key); }
    std::string Text(const char* section, const char* key) const { return harness.Ctx().Text(section, key); }
};

/// Types the four octets of "a.b.c.d" into the entry ("" empties them all; "10..0.1" leaves
/// the second empty).
inline void TypeAddress(TFrameIP_Adr& entry, const std::string& dotted) {
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t dot = dotted.find('.', from);
        const std::string part =
            dotted.empty() ? std::string()
                           : dotted.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        entry.EditAdr[i]->UserSetText(part);
        from = dot == std::string::npos ? dotted.size() : dot + 1;
    }
}

/// What the entry shows, "a.b.c.d" ("..." when empty).
inline std::string Shown(const TFrameIP_Adr& entry) {
    return entry.EditAdr[0]->Text() + "." + entry.EditAdr[1]->Text() + "." + entry.EditAdr[2]->Text() + "." +
           entry.EditAdr[3]->Text();
}

inline void SetAddress(std::uint8_t* at, std::array<std::uint8_t, 4> octets) {
    std::memcpy(at, octets.data(), 4);
}

inline std::string Dotted(const std::uint8_t* at) {
    return std::to_string(at[0]) + "." + std::to_string(at[1]) + "." + std::to_string(at[2]) + "." +
           std::to_string(at[3]);
}

} // namespace ipnettest
