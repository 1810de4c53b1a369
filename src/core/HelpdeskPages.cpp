/*
 * Derives what the helpdesk's module pages show from node texts, tree texts and configuration
 * data, and returns it as plain values. PageTextOf reduces a node text to a page text, and
 * PageLookOf turns such a text into the look of the page. BuildModuleTree produces the nodes with
 * line and port counts, while FirstLine, FirstPort and GerAdrText read count tables of the same
 * size. The panel variants recur in the tree, first-line, first-port and node-offset functions, so
 * a changed variant has to be carried through all of them. Nothing is kept between calls.
 */
#include "core/HelpdeskPages.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace hdpage {

std::string LineGroupText(int index) {
    if (index < 0 || index >= 32) return {};
    const int size = index < 16 ? 16 : 8;
    const int first = (index < 16 ? index : index - 16) * size + 1;
    return std::to_string(first) + "-" + std::to_string(first + size - 1);
}

NodeText PageTextOf(const std::string& nodeText, const std::string (&treeTexts)[51]) {
    std::string t = nodeText;
    const std::size_t open = t.find('('), close = t.find(')');
    // As many characters as the ")" stands at, counted from 1, and one more: the blank after it.
    if (open != std::string::npos && close != std::string::npos) t.erase(open, close + 2);
    if (!t.empty() && t.front() == ' ') t.erase(0, 1);
    if (!t.empty() && t.back() == ' ') t.pop_back();
    // A line range has no tree text of its own, so it is mapped to the common line-group text and
    // its index is returned beside it: "(3) 17-32" is first cut to "17-32" and then gives group 1.
    // The brackets and blanks must be gone before this comparison, which is exact.
    for (int i = 0; i < 32; ++i)
        if (t == LineGroupText(i)) return {treeTexts[kKindLineGroup], i};
    return {t, 0};
}

int SlotOfNode(const std::string& nodeText) {
    if (nodeText.empty() || nodeText.front() != '(') return -1;
    const std::size_t close = nodeText.find(')');
    // Refuses "()", which has no digits between the brackets. The parse below must also reach the
    // closing bracket, so "(12) x" gives 12 and "(1a) x" gives -1.
    if (close == std::string::npos || close < 2) return -1;
    int slot = -1;
    const auto [at, ec] = std::from_chars(nodeText.data() + 1, nodeText.data() + close, slot);
    return ec == std::errc() && at == nodeText.data() + close ? slot : -1;
}

namespace {

// Lays the row for tree text k over what p already holds. A field that a case does not mention
// keeps its earlier value, so the cases list only what differs for that page.
void Row(int k, PageLook& p, int var, bool present, bool alt) {
    auto kind = [&] {
        p.kindSet = true;
        p.kind = k;
    };
    switch (k) {
    case 25:
        kind();
        p.panels = 0xD6;
        p.portButtons = 3;
        break;
    case 26:
        kind();
        p.panels = 0xFF;
        // Without a module, both fields stay as they were instead of being set to false.
        if (present) p.line16 = p.port9_10 = alt;
        break;
    case 27:
        kind();
        p.panels = 0x04;
        p.portButtons = 7;
        p.simLineLimit = 2;
        p.simButton = true;
        break;
    case 28:
    case 29:
    case 46:
    case 47:
        kind();
        p.panels = 0xD0;
        p.portButtons = 3;
        // The four kinds share one layout, but only 46 and 47 also carry firmware settings.
        if (k >= 46) {
            p.firmwareKind = k;
            p.firmwareState = 20;
            p.firmwareState2 = 21;
            p.firmwareLower = true;
        }
        break;
    case 30:
        kind();
        p.panels = 0xD0;
        p.portButtons = 0;
        p.portLeds = 1;
        p.simLineLimit = 3;
        p.lineLed2_8Height = 20;
        p.hidePortText2 = true;
        p.simButton = true;
        p.simTop = 120;
        break;
    case 31:
        kind();
        p.panels = 0xFC;
        p.portButtons = 0;
        p.simLineLimit = 9;
        p.lineLed9_15Height = 20;
        p.simButton = true;
        p.simTop = 230;
        break;
    case 32:
    case 38:
    case 49:
        kind();
        p.panels = 0xFF;
        p.line16 = true;
        break;
    case 33:
        kind();
        p.panels = var == 11 ? 0xD0 : 0xF8;
        if (var != 11) p.line16 = true;
        p.portButtons = 0;
        p.portLeds = 0;
        break;
    case 34:
        kind();
        p.panels = 0x18;
        p.portButtons = 0;
        p.portLeds = 0;
        p.hideBlockCaption = true;
        p.line16 = p.virtButtons = true;
        break;
    case 35:
        kind();
        // A variant other than 41 or 42 sets the kind only and leaves the panels as they were.
        if (var == 41) p.panels = 0x16;
        if (var == 42) {
            p.panels = 0xFE;
            p.line16 = true;
        }
        break;
    case 36:
    case 50:
        // These two texts change nothing, not even kindSet, unlike the default row, which sets the
        // kind and clears the panels.
        break;
    case 37:
        kind();
        p.panels = 0xFF;
        break;
    case 39:
    case 45:
        kind();
        p.panels = 0x06;
        p.portButtons = 15;
        p.simLineLimit = 2;
        p.simButton = true;
        p.firmwareKind = k;
        p.firmwareState = 16;
        break;
    case 43:
        kind();
        p.panels = 0x07;
        p.hideLines1And2 = true;
        p.firmwareKind = k;
        p.firmwareState = 24;
        break;
    case 48:
        kind();
        p.panels = 0x16;
        break;
    default: // 0-24, 40, 41, 42, 44
        kind();
        p.panels = 0;
        break;
    }
}

int Sum(const std::uint32_t (&t)[19], int g) {
    int sum = 0;
    // Entry g itself is included. BuildModuleTree writes its counts from entry 1 on, so with
    // counts {0, 16, 8} and g = 1 the sum is 16: the lines that come before node 1.
    for (int k = 0; k <= g && k < 19; ++k)
        sum += static_cast<int>(t[k]);
    return sum;
}

} // namespace

PageLook PageLookOf(const std::string& text, const std::string (&treeTexts)[51], int gmaVariant,
                    bool modulePresent, bool altOption) {
    PageLook p;
    // The loop does not stop at the first hit: when several tree texts are equal, their rows are
    // applied in ascending order and the later one wins where both set a field.
    for (int k = 0; k < 51; ++k)
        if (treeTexts[k] == text) Row(k, p, gmaVariant, modulePresent, altOption);
    return p;
}

// The function groups are tested in a fixed order, 8 first, then 3 or 4, then 6, 5 or 13, and the
// first match decides. With a panel variant, node 0 comes after the lines of the other nodes:
// variant 13 has four blocks of 16, so node 0 starts at 64 and nodes 1-4 start at 0, 16, 32 and
// 48. These starts must agree with the line counts that BuildModuleTree sets for the same variant.
int FirstLine(int g, const std::uint32_t (&modLines)[19], int var, const HasFunction& has, bool pagedLayout,
              int groupIndex) {
    if (pagedLayout) return groupIndex * 16;
    const int sum = g < 0 ? 0 : Sum(modLines, g);
    if (has(8)) {
        if (var == 11 && g == 0) return 8;
        if (var == 12 && g == 0) return 16;
        if (var == 13 && g == 0) return 64;
        if (var > 0 && g >= 1 && g <= 4) return (g - 1) * 16;
        return sum;
    }
    if (has(3) || has(4)) {
        if (var == 41 && g == 0) return 8;
        if (var == 42 && g == 0) return 32;
        if (var > 0 && g == 1) return 0;
        if (var > 0 && g == 2) return 16;
        return sum;
    }
    if (has(6) || has(5) || has(13)) {
        if (var == 21 && g == 0) return 16;
        if ((var == 22 || var == 23) && g == 0) return 32;
        if (var > 0 && g == 1) return 0;
        if (var > 0 && g == 2) return 16;
        return sum;
    }
    return sum;
}

int FirstPort(int g, const std::uint32_t (&modPorts)[19], int var, const HasFunction& has, bool pagedLayout,
              int groupIndex) {
    if (pagedLayout) return groupIndex * 8;
    const int sum = g < 0 ? 0 : Sum(modPorts, g);
    // With function 8 the other nodes start at port 2 and node 0 takes the plain sum. In the two
    // groups below it is the other way round: node 0 starts behind the 4 or 8 ports of the others,
    // which begin at 0.
    if (has(8)) return var > 0 && g > 0 ? 2 : sum;
    if (has(3) || has(4)) {
        if ((var == 41 || var == 42) && g == 0) return 4;
        if (var > 0 && g > 0) return 0;
        return sum;
    }
    if (has(6) || has(5) || has(13)) {
        if ((var == 21 || var == 22 || var == 23) && g == 0) return 8;
        if (var > 0 && g > 0) return 0;
        return sum;
    }
    return sum;
}

std::string GerAdrText(const std::uint32_t (&modLines)[19], int lineNumber) {
    int before = 0;
    for (int e = 0; e < 19; ++e) {
        const int sum = before + static_cast<int>(modLines[e]);
        if (sum >= lineNumber)
            return "(Ger:" + std::to_string(e - 1) + " Adr:" + std::to_string(lineNumber - before) + ")";
        before = sum;
    }
    return {};
}

std::string ModuleVersionText(std::uint16_t major, std::uint16_t minor) {
    // The minor number is padded to two digits: 7 and 5 give "7.05", 7 and 40 give "7.40".
    return std::to_string(major) + (minor < 10 ? ".0" : ".") + std::to_string(minor);
}

ModuleTree BuildModuleTree(const std::uint32_t (&typeWords)[16], std::uint32_t slot1Variant, int var,
                           const HasFunction& has, std::uint32_t groupType, const ModuleCounts& counts) {
    // Module type code -> tree-text entry that names it.
    static constexpr int kEntry[17] = {24, 25, 26, 27, 28, 39, 37, 33, 29, 35, 38, 30, 31, 43, 45, 46, 47};
    ModuleTree t;
    for (int i = 0; i < 16; ++i)
        t.types[i] = static_cast<std::uint8_t>(typeWords[i] & 0xFF);
    // Panel interfaces whose further slots stand for the first one's module.
    if (has(8)) {
        // Copied before the nodes are built, so that these slots get the node and counts of slot
        // 1's module whatever their own type words say.
        if (var == 13) t.types[2] = t.types[3] = t.types[4] = t.types[1];
    } else if (has(3) || has(6) || (has(5) && slot1Variant == 22)) {
        t.types[2] = t.types[1];
    }
    if (groupType != 2) {
        // Counts are packed: j moves on only for a slot that gets past the type test, so entry j
        // need not belong to slot j.
        int j = 1;
        for (int i = 0; i < 16; ++i) {
            const std::uint8_t type = t.types[i];
            // Slot 0 is kept whatever its type, while the other slots drop out for types 0, 1 and
            // 3.
            if (i != 0 && (type == 0 || type == 1 || type == 3)) continue;
            int entry = -3;
            if ((i == 1 || i == 2) && has(6))
                entry = 49;
            else if (i == 1 && has(13))
                entry = -1;
            else if (type == 18 && (groupType == 1 || groupType == 3 || groupType == 4))
                entry = -1;
            else if (type == 17)
                entry = -3; // no node
            else
                entry = type < 17 ? kEntry[type] : -2;
            // Only -3 suppresses the node; -1 and -2 are stored as entries, so whoever uses a node
            // must expect a negative one. A slot without a node, such as type 17, still takes its
            // place in the count tables below.
            if (entry != -3) t.nodes[t.nodeCount++] = {i, entry};
            if ((var == 0 || var == 1 || var == 3) && j < 19) {
                // Types from 19 on count as 0 lines and ports; k is set to 0 for them just to keep
                // the index inside the tables.
                const std::size_t k = type < 19 ? type : 0;
                t.lines[j] = t.linesStd[j] = type < 19 ? counts.linesStd[k] : 0;
                t.ports[j] = t.portsStd[j] = type < 19 ? counts.portsStd[k] : 0;
                t.linesAlt[j] = type < 19 ? counts.linesAlt[k] : 0;
                t.portsAlt[j] = type < 19 ? counts.portsAlt[k] : 0;
                ++j;
            }
        }
    }
    // Writes from entry 1, leaving entry 0 and everything behind the list untouched. The variants
    // that use it are not among 0, 1 and 3, so these fixed counts never overwrite those of the
    // slot walk.
    auto set = [](std::uint32_t* to, std::initializer_list<std::uint32_t> values) {
        int i = 1;
        for (std::uint32_t v : values)
            to[i++] = v;
    };
    if (has(8)) {
        if (var == 13) {
            set(t.lines, {16, 16, 16, 16, 8});
            t.ports[5] = 2;
        } else if (var == 11) {
            set(t.lines, {8, 8});
            t.ports[2] = 2;
        } else if (var == 12) {
            set(t.lines, {16, 8});
            t.ports[2] = 2;
        }
    }
    if (has(3) || has(4)) {
        if (var == 41) {
            set(t.lines, {8, 8});
            set(t.ports, {4, 2});
        } else if (var == 42) {
            set(t.lines, {16, 16, 8});
            set(t.ports, {4, 0, 2});
        }
    }
    if (has(6) || has(5) || has(13)) {
        if (var == 21) {
            set(t.lines, {16, 8});
            set(t.ports, {8, 2});
        } else if (var == 22 || var == 23) {
            set(t.lines, {16, 16, 8});
            set(t.ports, {8, 0, 2});
        } else if (var == 26) {
            set(t.lines, {0, 8});
            set(t.ports, {0, 2});
        }
    }
    // This group type skipped the slot walk and has no nodes here. Its uniform 16 lines and 8
    // ports match the steps that FirstLine and FirstPort take per group in the paged layout, and
    // they replace any variant counts set above.
    if (groupType == 2)
        for (int i = 1; i < 19; ++i) {
            t.lines[i] = 16;
            t.ports[i] = 8;
        }
    return t;
}

AreaLook AreaLookOf(bool armed, bool ready, bool used, bool active) {
    // The tests are ranked: armed hides every other state, and ready is looked at before used, so
    // a ready area shows as such even when it is unused.
    if (armed) return {2, false};
    if (ready) return active ? AreaLook{5, true} : AreaLook{1, false};
    if (!used) return {1, false};
    return active ? AreaLook{3, true} : AreaLook{1, false};
}

int GroupNodeOffset(int j, int virtualNode, int gmaVariant, const HasFunction& has) {
    int d = virtualNode;
    if (gmaVariant == 0) return d;
    // These tests are not exclusive: a later matching group overwrites an earlier one, the reverse
    // of the order in FirstLine. For variant 13, node 4 moves to 0 and nodes 0-3 move to 1-4.
    if (has(8)) d = gmaVariant == 13 ? (j == 4 ? -4 : 1) : (j == 1 ? -1 : 1);
    if (has(3) || has(4)) d = j == 1 && gmaVariant == 41 ? -1 : 1;
    if (has(6) || has(5) || has(13)) d = j == 1 && (gmaVariant == 21 || gmaVariant == 26) ? -1 : 1;
    return d;
}

bool GroupFollowsPanelFlag(int j, int gmaVariant, const HasFunction& has) {
    // Variant 26 is the one whose first fixed count is 0 lines and 0 ports in BuildModuleTree.
    return j == 0 && gmaVariant == 26 && (has(6) || has(5) || has(13));
}

namespace {
// One template serves the four path types, whose row types need only the members Qev, Gma and
// Serial; the array must have exactly eight rows.
template <class Row> bool AnyEnabled(const Row (&rows)[8]) {
    return std::any_of(std::begin(rows), std::end(rows),
                       [](const Row& r) { return r.Qev != 0 || r.Gma != 0 || r.Serial != 0; });
}
bool TypeIn(std::uint32_t devTyp, std::initializer_list<std::uint32_t> types) {
    return std::find(types.begin(), types.end(), devTyp) != types.end();
}
} // namespace

bool RemoteAccessLit(const TCfgData& d, const TCfgKunde& k) {
    // The customer record's switch outranks every path setting.
    if (k.FernzuOn == 0) return false;
    // A type with several paths looks at all of them.
    const std::uint32_t t = d.Geraet.DevTyp;
    // Type 5 is lit by an enabled row under PSTN or IP, type 2 by one under ISDN or IP. A type in
    // none of the lists is never lit.
    return (TypeIn(t, {4, 5, 6}) && AnyEnabled(d.WegPSTN.Fernzugang)) ||
           (TypeIn(t, {0, 1, 2, 8}) && AnyEnabled(d.WegISDN.Fernzugang)) ||
           (TypeIn(t, {2, 3, 5, 7, 9}) && AnyEnabled(d.WegIP.Fernzugang)) ||
           (TypeIn(t, {1, 3, 4, 10, 11}) && AnyEnabled(d.WegGSM.Fernzugang));
}

} // namespace hdpage
