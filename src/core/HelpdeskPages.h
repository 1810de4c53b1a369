#pragma once
// The rules of the helpdesk tree's pages that need no window: which node a tree text names,
// which rows and buttons a module's page shows, where its lines and ports start, and the
// texts the line panel derives (device and address of a line, a module's firmware version).
#include <cstdint>
#include <functional>
#include <string>

struct TCfgData;
struct TCfgKunde;

namespace hdpage {

/// The tree-text entries the pages know by number.
inline constexpr int kKindLineGroup = 32;
inline constexpr int kKindVirtual = 34;

/// A node's text as the page switch takes it: the slot in parentheses and one blank either
/// side removed; a line-group text (the line/port layout) becomes the line-group kind's text
/// with its group's index.
struct NodeText {
    std::string text;
    int groupIndex = 0;
};
/// `treeTexts` are the 51 tree-text entries; the line-group texts are "1-16" ... "241-256" and
/// "1-8" ... "121-128".
NodeText PageTextOf(const std::string& nodeText, const std::string (&treeTexts)[51]);
/// The 32 line-group texts by index.
std::string LineGroupText(int index);
/// The number between the leading "(" and the first ")", -1 when there is none.
int SlotOfNode(const std::string& nodeText);

/// What a module's page shows. Bits of `panels`: 0 port LED 5-8, 1 port LED 4, 2 port LED 3,
/// 3 line LEDs 9-15, 4 line LEDs 3-8, 5 block buttons 9-15, 6 block buttons 3-8, 7 block
/// buttons 1-2. `portButtons`: ports 1-4; `portLeds`: the LEDs of ports 1-2.
struct PageLook {
    int panels = 0;
    int portButtons = 15;
    int portLeds = 3;
    bool kindSet = false; ///< the page takes this kind
    int kind = 0;
    int simLineLimit = -1; ///< -1 unchanged
    bool simButton = false;
    int simTop = -1; ///< -1 where it is
    bool line16 = false, port9_10 = false, virtButtons = false, hideBlockCaption = false;
    bool hideLines1And2 = false;
    int lineLed2_8Height = 122;
    int lineLed9_15Height = -1;
    bool hidePortText2 = false;
    /// The firmware button: 0 none, else the tree kind it serves; its module state.
    int firmwareKind = 0;
    int firmwareState = 0, firmwareState2 = -1;
    bool firmwareLower = false;
};
/// Applies the row of every entry whose text equals `text` (the last decides what they share).
PageLook PageLookOf(const std::string& text, const std::string (&treeTexts)[51], int gmaVariant,
                    bool modulePresent, bool altOption);

/// The interface functions the configuration has (Global_Fkt::HasSchnittstFunction).
using HasFunction = std::function<bool(int)>;
/// Index of the line in row 1 of group g (the tree node less one, less the virtual node).
int FirstLine(int g, const std::uint32_t (&modLines)[19], int gmaVariant, const HasFunction& has,
              bool pagedLayout, int groupIndex);
int FirstPort(int g, const std::uint32_t (&modPorts)[19], int gmaVariant, const HasFunction& has,
              bool pagedLayout, int groupIndex);
/// "(Ger:e Adr:n)" of a 1-based line number; empty beyond the modules' lines.
std::string GerAdrText(const std::uint32_t (&modLines)[19], int lineNumber);
/// A module's firmware version: 1 and 5 give "1.05", 1 and 15 "1.15".
std::string ModuleVersionText(std::uint16_t major, std::uint16_t minor);

/// The module nodes of the helpdesk tree and the modules' line and port counts in tree order.
struct ModuleTree {
    std::uint8_t types[16] = {};
    /// Per node in order: its slot and its text's tree-text entry; -1 for the panel interface's
    /// own name, -2 for a type without an entry.
    struct Node {
        int slot = 0;
        int entry = 0;
    };
    Node nodes[16] = {};
    int nodeCount = 0;
    std::uint32_t lines[19] = {}, ports[19] = {}, linesStd[19] = {}, portsStd[19] = {}, linesAlt[19] = {},
                  portsAlt[19] = {};
};
/// The count tables by module type: standard lines, standard ports, alternative lines and ports.
struct ModuleCounts {
    const std::uint32_t (&linesStd)[19];
    const std::uint32_t (&portsStd)[19];
    const std::uint32_t (&linesAlt)[19];
    const std::uint32_t (&portsAlt)[19];
};
/// `typeWords`: each slot's module type word; `slot1Variant`: slot 1's variant word;
/// `groupType`: the interface group type (the line/port layout, 2, has no module nodes).
ModuleTree BuildModuleTree(const std::uint32_t (&typeWords)[16], std::uint32_t slot1Variant, int gmaVariant,
                           const HasFunction& has, std::uint32_t groupType, const ModuleCounts& counts);

/// The area lamp and arm button of one area.
struct AreaLook {
    int led = 1;
    bool armEnabled = false;
};
AreaLook AreaLookOf(bool armed, bool ready, bool used, bool active);

/// The tree node of line group j lies at j + 1 + this offset: `virtualNode` (1 when the
/// virtual lines' node is in the tree), unless a panel interface's module nodes shift it.
int GroupNodeOffset(int j, int virtualNode, int gmaVariant, const HasFunction& has);
/// Group j's colour follows the panel interface's own module flag (variant 26, group 0).
bool GroupFollowsPanelFlag(int j, int gmaVariant, const HasFunction& has);

/// The remote-access lamp is lit while remote access is on and a remote-access row of a path
/// the device type has enables one of its accesses (configuration, panel or serial).
bool RemoteAccessLit(const TCfgData& d, const TCfgKunde& k);

} // namespace hdpage
