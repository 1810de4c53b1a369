// The page tree: which pages the open configuration has and the module slots' line and port
// ranges; the window that shows the document loads the composed text into its tree.
#include "core/CfgDocument.h"
#include "core/CfgView.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Node numbers index TreeNodeKey and TreeNodeText of the program context; these two get the module
// lines appended below them.
constexpr int kNodeLines = 23;
constexpr int kNodePorts = 24;

// The depth is the number of tabs before the node's key; an entry with node 0 is dropped when the
// text is written.
struct TEntry {
    int depth;
    int node;
};

/// Root node, first and second path node of each device type (0: none).
struct TDevTypNodes {
    int root, first, second;
};
// Indexed by device type, so the row order is fixed. Type 6 has root 8, the first path 8 and no
// second path.
constexpr TDevTypNodes kDevTypNodes[13] = {
    {1, 1, 3},  {2, 1, 2},  {5, 1, 5}, {6, 5, 2},  {9, 8, 2},   {10, 8, 5},   {8, 8, 0},
    {7, 5, 11}, {4, 1, 11}, {9, 5, 0}, {10, 2, 0}, {11, 12, 2}, {12, 12, 11},
};

// Only device kind 0 also depends on the device type; kinds without a case share the "NoBg" key.
const char* BoardKey(std::uint32_t devKind, std::uint32_t devTyp) {
    switch (devKind) {
    case 0:
        return (devTyp == 4 || devTyp == 5 || devTyp == 6) ? "JQA" : "JQI";
    case 2:
        return "JQL";
    case 3:
        return "HAQ";
    case 4:
        return "JQW";
    case 5:
        return "KAQ";
    case 7:
        return "JQL4";
    default:
        return "NoBg";
    }
}

// The line break comes before the entry rather than after it, so the root at depth 0 opens the
// text without an empty line and the last entry leaves none behind.
std::string Indent(int depth) {
    if (depth <= 0) return {};
    return "\r\n" + std::string(static_cast<std::size_t>(depth), '\t');
}

// Both bounds belong to the range, and lines count from 1.
void SetLines(TModulRange& r, std::uint32_t first, std::uint32_t last) {
    r.FirstLine = first;
    r.LastLine = last;
}
void SetPorts(TModulRange& r, std::uint32_t first, std::uint32_t last) {
    r.FirstPort = first;
    r.LastPort = last;
}

} // namespace

// The order matters: ComposePageTree fills Doc.ModulRange, which ResetLinesBeyondModules reads.
// Without a page tree none of this runs, so the ranges stay as they were.
void Global_Fkt::BuildTreeView() {
    // The window remembers the selected node (step 4) and loads the composed text (steps 11
    // to 13); the lines and ports beyond the fitted modules get their defaults last (14).
    if (View == nullptr || !View->HasPageTree()) return;
    View->BeginPageTree();
    const bool knownTyp = ComposePageTree();
    // For an unknown device type the text is composed and the ranges are set all the same, but the
    // window gets an empty tree.
    View->LoadPageTree(knownTyp ? TreeText : std::string());
    SetTreeViewFontRed();
    ResetLinesBeyondModules();
}

// Beyond the text in TreeText this rewrites the module ranges, capacity tables and module flags of
// the document and several node texts of the context. The result tells only whether the device
// type is known.
bool Global_Fkt::ComposePageTree() {
    TProgramContext& f = Ctx;
    TCfgData& d = Doc.CfgData;
    const TCfgKunde& k = Doc.CfgKunde;
    const std::uint32_t devTyp = d.Geraet.DevTyp;
    const std::uint32_t devKind = k.DevKind;
    const std::uint32_t grpTyp = d.Geraet.GrpTyp;
    const std::uint32_t extBus = d.SchnittstAllg.LiBuendel;
    const bool alarmBox = f.AlarmBox != 0;
    // 1, 2. Board text and the keys of the input-module nodes.
    f.TreeNodeText[25] = ReadLangText("Baugruppe", BoardKey(devKind, devTyp));
    const bool jiq4 = devKind == 2 || devKind == 7;
    f.TreeNodeKey[28] = jiq4 ? "28_JIQ4" : "28_JIQ3";
    f.TreeNodeKey[29] = jiq4 ? "29_JIQ4EM" : "29_JIQ3EM";
    f.TreeNodeText[28] = ReadLangText("TreeView", f.TreeNodeKey[28]);
    f.TreeNodeText[29] = ReadLangText("TreeView", f.TreeNodeKey[29]);

    // 3. The node list.
    std::vector<TEntry> list;
    const bool knownTyp = devTyp < 13;
    // The bound check guards the table; an unknown type gets node 0 as its root, which the output
    // loop skips.
    const TDevTypNodes paths = knownTyp ? kDevTypNodes[devTyp] : TDevTypNodes{0, 0, 0};
    list.push_back({0, paths.root});
    list.push_back({1, 17});
    if (!alarmBox) {
        list.push_back({1, 13});
        list.push_back({1, 42});
    }
    if (devTyp == 2 && d.Geraet.DevSubTyp == 4) list.push_back({1, 14});
    list.push_back({1, 15});
    if (paths.first != 0) list.push_back({2, paths.first});
    if (paths.second != 0 && !(devTyp == 3 && alarmBox)) list.push_back({2, paths.second});
    // With no channel in use and no alarm box the tree has no lines and ports headings, so the
    // module lines built in step 8 are not written. The ranges are still computed.
    const bool noChannel = k.UseNsl == 0 && k.UseSms == 0 && k.UseVoice == 0 && k.UseEMail == 0;
    if (noChannel && !alarmBox) {
        list.push_back({1, 21});
        if (devTyp != 12) list.push_back({1, 22});
    } else {
        if (!alarmBox) list.push_back({1, 16});
        if (HasSchnittstFunction(8)) list.push_back({1, 36});
        if (HasSchnittstFunction(13)) list.push_back({1, 50});
        if (!alarmBox) {
            list.push_back({1, 18});
            list.push_back({1, 19});
            if (k.OptFlags & kCfgOptStoerRKOZD) list.push_back({1, 20});
        }
        list.push_back({1, 21});
        if (!alarmBox && devTyp != 12) list.push_back({1, 22});
        const bool kzvTyp = devTyp == 2 || devTyp == 3 || devTyp == 5 || devTyp == 7 || devTyp == 8 ||
                            devTyp == 9 || devTyp == 11;
        // Node 40 sits here below the entry before it, at depth 2. Type 12 is not in kzvTyp, so it
        // cannot be added a second time by the next branch, which puts it at depth 1 with another
        // text.
        if ((f.KZVVisible != 0 || f.KZVGMA != 0) && kzvTyp && !alarmBox) {
            list.push_back({2, 40});
            f.TreeNodeText[40] = ReadLangText("TreeView", "40_KZV");
        }
        if (devTyp == 12 && !alarmBox) {
            list.push_back({1, 40});
            f.TreeNodeText[40] = ReadLangText("TreeView", "_RemKZV");
        }
        if (!alarmBox) {
            // Group types 0 to 4 get the lines heading, and types 1 and 3 also node 48; higher
            // values get neither.
            if (grpTyp == 0 || grpTyp == 2 || grpTyp == 4) list.push_back({1, kNodeLines});
            if (grpTyp == 1 || grpTyp == 3) {
                list.push_back({1, kNodeLines});
                list.push_back({1, 48});
            }
        }
        list.push_back({1, kNodePorts});
    }

    // 5. Capacity tables, ranges and module flags start afresh.
    const bool second = k.OptLiFkt != 0;
    // The tables are indexed by module type, 19 entries for types 0 to 18; OptLiFkt picks which
    // set applies to the slot loop below.
    std::copy_n(second ? f.ModulLineCountAlt : f.ModulLineCountStd, 19, Doc.ModulLineCount);
    std::copy_n(second ? f.ModulPortCountAlt : f.ModulPortCountStd, 19, Doc.ModulPortCount);
    // The slot loop skips slots, so ranges from the previous run would survive there without this
    // reset.
    std::fill(std::begin(Doc.ModulRange), std::end(Doc.ModulRange), TModulRange{});
    std::fill(std::begin(Doc.ModulFlags), std::end(Doc.ModulFlags), 0u);
    std::fill(std::begin(Doc.VirtLineEntryIndex), std::end(Doc.VirtLineEntryIndex), 0u);

    // 6. Slot loop.
    int slotNode[16] = {};
    // Both start as the first number of slot 0; after that they hold the last number given out.
    std::uint32_t L = 1, P = 1;
    const std::uint32_t numbering = k.Numbering;
    for (int s = 0; s < 16; ++s) {
        const std::uint32_t t = d.Modul[s].Typ;
        // Types 7, 9 and 10 get no range here; the panel variants are laid out in step 7. Types
        // from 17 up get none at all, which also keeps t inside the 19 entries of the capacity
        // tables.
        if (t == 0 || t == 7 || t == 9 || t == 10 || t >= 17) continue;
        slotNode[s] = 24 + static_cast<int>(f.ModulTreeNode[t]);
        TModulRange& r = Doc.ModulRange[s];
        r.Typ = t;
        if (t == 3 || t == 5 || t == 14) Doc.ModulFlags[0] = 1;
        if (t == 11 || t == 12) Doc.ModulFlags[1] = 1;
        const auto us = static_cast<std::uint32_t>(s);
        if (s == 0) {
            SetLines(r, L, Doc.ModulLineCount[t]);
            L = r.LastLine;
            SetPorts(r, P, Doc.ModulPortCount[t]);
            P = r.LastPort;
        } else if (numbering == 0) {
            SetLines(r, 15 * us - 6, 15 * us + 8);
            SetPorts(r, 8 * us - 6, 8 * us + 1);
        } else if (numbering == 1) {
            r.FirstLine = L + 1;
            L += Doc.ModulLineCount[t];
            r.LastLine = L;
            r.FirstPort = P + 1;
            P += Doc.ModulPortCount[t];
            r.LastPort = P;
        }
    }

    // 7. Layouts of the panel variants and the transparent panel.
    TModulRange* R = Doc.ModulRange;
    // These layouts overwrite the slot loop's results and one another, so their order is a
    // ranking: the transparent panel replaces variants 11 to 23, and variants 41 and 42 replace
    // slots of the transparent panel.
    const bool transparent = (grpTyp == 2 && d.Modul[1].Typ != 4) || HasSchnittstFunction(12);
    // The panel in slot 1 takes the first lines and the base device in slot 0 follows it, the
    // reverse of the slot loop's order. The other panel variants keep to this too.
    if (HasModulVariant(11)) {
        slotNode[1] = 33;
        SetLines(R[1], 1, 8);
        SetLines(R[0], 9, 16);
        SetPorts(R[0], 1, 2);
    }
    if (HasModulVariant(12)) {
        slotNode[1] = 33;
        SetLines(R[1], 1, 16);
        SetLines(R[0], 17, 24);
        SetPorts(R[0], 1, 2);
    }
    if (HasModulVariant(13)) {
        for (int s = 1; s <= 4; ++s) {
            slotNode[s] = 33;
            // Slots 1 to 4 get 16 lines each, from 1 to 16 up to 49 to 64; the base device follows
            // with 65 to 72.
            SetLines(R[s], 16 * static_cast<std::uint32_t>(s) - 15, 16 * static_cast<std::uint32_t>(s));
        }
        SetLines(R[0], 65, 72);
        SetPorts(R[0], 1, 2);
    }
    if (HasModulVariant(21)) {
        slotNode[1] = 38;
        SetLines(R[1], 1, 16);
        SetPorts(R[1], 1, 8);
        SetLines(R[0], 17, 24);
        SetPorts(R[0], 9, 10);
    }
    for (int variant : {22, 23}) {
        if (!HasModulVariant(variant)) continue;
        // Variants 22 and 23 share all their ranges and differ only in the node shown.
        slotNode[1] = slotNode[2] = variant == 22 ? 38 : 49;
        SetLines(R[1], 1, 16);
        SetPorts(R[1], 1, 8);
        SetLines(R[2], 17, 32);
        SetPorts(R[2], 9, 16);
        SetLines(R[0], 33, 40);
        SetPorts(R[0], 9, 10);
    }
    if (transparent) {
        for (std::uint32_t s = 0; s < 16; ++s) {
            slotNode[s] = 32;
            SetLines(R[s], 16 * s + 1, 16 * s + 16);
            SetPorts(R[s], 8 * s + 1, 8 * s + 8);
        }
    }
    if (HasModulVariant(41)) {
        slotNode[1] = 35;
        // Node 35 serves variants 41 and 42, so each writes its own text before use; if both are
        // present, 42 comes later and wins.
        f.TreeNodeText[35] = f.HagerBez;
        SetLines(R[1], 1, 8);
        SetPorts(R[1], 1, 4);
        SetLines(R[0], 9, 16);
        SetPorts(R[0], 5, 6);
    }
    if (HasModulVariant(42)) {
        slotNode[1] = slotNode[2] = 35;
        f.TreeNodeText[35] = f.DaitemBez;
        SetLines(R[1], 1, 16);
        SetLines(R[2], 17, 32);
        SetPorts(R[1], 1, 4);
        SetLines(R[0], 33, 40);
        SetPorts(R[0], 5, 6);
    }

    // 8. The module lines under the lines and the ports heading.
    const bool fn8 = HasSchnittstFunction(8);
    // The layout decides how modules are listed. Function 8 is tested first and so keeps layout A
    // even with a panel variant or the transparent panel.
    char layout = 'A';
    if (fn8)
        layout = 'A';
    else if (HasModulVariant(21) || HasModulVariant(22) || HasModulVariant(23) || HasModulVariant(42) ||
             HasModulVariant(41))
        layout = 'B';
    else if (transparent)
        layout = 'C';
    std::vector<std::string> lineModules, portModules;
    // The node of module type 13; in layout A slots showing it are left out below the lines
    // heading but can still be listed below the ports.
    const int jqqNode = 24 + static_cast<int>(f.ModulTreeNode[13]);
    for (int s = 0; s < 16; ++s) {
        if (slotNode[s] == 0) continue;
        const std::string& key = f.TreeNodeKey[slotNode[s]];
        if (layout == 'C') {
            lineModules.push_back(key + " " + std::to_string(16 * s + 1) + "-" + std::to_string(16 * s + 16));
            if (s < 4)
                portModules.push_back(key + " " + std::to_string(8 * s + 1) + "-" +
                                      std::to_string(8 * s + 8));
            continue;
        }
        const std::string line = "(" + std::to_string(s) + ") " + key;
        if (layout == 'B' || slotNode[s] != jqqNode) lineModules.push_back(line);
        // Layout B lists ports for slots 0 and 1 only. Layout A lists every used slot, or just
        // slot 0 when function 8 is set.
        const bool portListed = layout == 'B' ? s <= 1 : (!fn8 || s == 0);
        if (portListed) portModules.push_back(line);
    }

    // 9, 10. The text, translated.
    std::string text;
    for (const TEntry& e : list) {
        if (e.node == 0) continue;
        text += Indent(e.depth) + f.TreeNodeKey[e.node];
        // The fixed entries 44 and 34 go directly below their heading, ahead of the modules.
        if (e.node == kNodePorts) text += Indent(2) + f.TreeNodeKey[44];
        if (e.node == kNodeLines && extBus != 0) text += Indent(2) + f.TreeNodeKey[34];
        if (e.node == kNodeLines)
            for (const std::string& m : lineModules)
                text += Indent(2) + m;
        if (e.node == kNodePorts)
            for (const std::string& m : portModules)
                text += Indent(2) + m;
    }
    TreeText = TranslateTreeText(text);
    return knownTyp;
}

// Depends on the ranges from ComposePageTree. Each fitted slot may overwrite the two limits, so
// the last slot that writes them decides; with no module fitted both stay 0.
void Global_Fkt::ResetLinesBeyondModules() {
    const TCfgData& d = Doc.CfgData;
    const std::uint32_t grpTyp = d.Geraet.GrpTyp;
    const TModulRange* R = Doc.ModulRange;
    const bool fn8 = HasSchnittstFunction(8);
    std::uint32_t lastLine = 0, lastPort = 0;
    const bool fnKeepsBase = fn8 || HasSchnittstFunction(6) || HasSchnittstFunction(5) ||
                             HasSchnittstFunction(13) || HasSchnittstFunction(3) || HasSchnittstFunction(4);
    for (int s = 0; s < 16; ++s) {
        const std::uint32_t t = d.Modul[s].Typ;
        if (t == 0) continue;
        // If one of these interface functions is in use, only the base device's own range counts,
        // whatever else is fitted.
        if (fnKeepsBase) {
            lastLine = R[0].LastLine;
            lastPort = R[0].LastPort;
        } else if (grpTyp == 2) {
            // Group type 2 sets the limits to fixed values, independent of the slot ranges; 256 is
            // the full size of the line table.
            lastLine = 256;
            lastPort = 152;
        } else if (t == 17 || t == 18) {
            // keep
        } else {
            // Types 17 and 18 do not get this far: ComposePageTree skips them in its slot loop,
            // and taking over an unset range would pull the limits back to 0.
            lastLine = R[s].LastLine;
            lastPort = R[s].LastPort;
        }
    }
    ResetLinienFrom(static_cast<int>(lastLine), static_cast<int>(lastPort));
}
