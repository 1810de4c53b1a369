/*
 * Sets up a configuration with options and module types, then composes the page tree and resets
 * the lines. Tests adjust the record through D() or K(), open the page on it, and check stores by
 * field or by raw byte offset.
 */
#pragma once
// The line page in the page harness: two modules of 8 and 16 lines, three named destinations.
#include "kit/KitFixture.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FrameLinie.h"
#include "vcl/ComboBox.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace kittest {

using LinieP = TFrame_Linie;

// Copying avoids alignment and aliasing trouble; offset plus 4 must stay inside the record.
inline std::uint32_t U32(const void* record, std::size_t offset) {
    std::uint32_t v = 0;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

// The explicit length keeps zero bytes, so text padding can be compared too.
inline std::string Bytes(const void* record, std::size_t offset, std::size_t n) {
    return std::string(static_cast<const char*>(record) + offset, n);
}

class LinePage : public KitTest {
protected:
    LinePage() {
        RegisterProgramPages();
        K().UseNsl = 1;
        K().UseSms = 1;
        K().UseVoice = 1;
        D().Modul[1].Typ = 1; // an eight-line module in slot 1
        D().Modul[2].Typ = 2; // a sixteen-line module in slot 2
        harness.Gf().ComposePageTree();
        harness.Gf().ResetLinien();
        rtl::ToRecordText(D().ZielNsl[0].Name, "Centre North");
        // Index 1 stays unnamed, so list position and record number differ: this centre is combo
        // item 2 but is stored as 3.
        rtl::ToRecordText(D().ZielNsl[2].Name, "Centre South");
        rtl::ToRecordText(D().ZielSms[4].Name, "Duty phone");
    }
    ~LinePage() override { pages::ClearRegistry(); }
    TCfgData& D() { return harness.Doc().CfgData; }
    TCfgKunde& K() { return harness.Doc().CfgKunde; }
    LinieP& Open(int node = 25, int module = 1) {
        return static_cast<LinieP&>(harness.Open(TPageSlot::Linie, node, module));
    }
    int First(int module) { return static_cast<int>(harness.Doc().ModulRange[module].FirstLine) - 1; }
    static int Index(const TComboBox* c, const std::string& text) { return c->Items().IndexOf(text); }
};

} // namespace kittest
