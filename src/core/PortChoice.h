#pragma once
// What the output port chooser offers: the output ports of the fitted modules as a tree of
// modules and ports, each port marked as free or occupied, and the node of the output's
// current assignment. Window-free; the dialog shows it.
#include <cstdint>
#include <string>
#include <vector>

class Global_Fkt;
class TCfgDocument;
class TProgramContext;

namespace portchoice {

/// One node of the tree, by its absolute index; node 0 is the root (no port).
struct TNode {
    std::uint32_t Key = 0;     ///< page-tree key of the module
    std::uint32_t PortNr = 0;  ///< 1-based index into CfgData.Port + 1; 0 for module nodes
    std::uint32_t Slot = 0;    ///< module slot 0..15
    std::uint32_t PortIdx = 0; ///< port index inside the module, from 0
    bool Selectable = false;
    bool IsPort = false;
    char Name[10] = {}; ///< the module's display name, cut to 9 characters
    /// What the tree shows for the node: "(slot)name", the port word and number, or the
    /// root's text.
    std::string Text;
};

/// What the chooser asks about: the output's current module slot and port, the caller's text
/// of it ("" or "---" for none), the line's security-function kind and the line (0..255).
struct TRequest {
    std::uint32_t CurModul = 0;
    std::uint32_t CurPort = 0;
    std::string CurText;
    int Kind = 0;
    int Line = 0;
    /// The prefix of every port node ("StrTreePort") and the root's text.
    std::string PortWord;
    std::string FreeText;
};

struct TChoice {
    std::vector<TNode> Nodes;
    /// Tab-indented text of the tree, first line the root.
    std::string TreeText;
    /// Node of the current assignment, 0 when none.
    int CurNode = 0;
    /// The node to select when the chooser opens (0: the root).
    int PreNode = 0;
    /// 0-based port indexes of the line's own three outputs, -1 when not in use.
    int OwnPort[3] = {-1, -1, -1};
};

/// At most this many nodes (root, modules and ports together).
constexpr int kMaxNodes = 256;

/// Builds the tree. Only ports the record has are listed: a module whose range names no port
/// offers none, and the numbering ends with the last port record.
TChoice Build(const TCfgDocument& doc, const TProgramContext& ctx, const TRequest& request);

/// Whether port number `portNr` (from 1) may be chosen for a line of security kind `kind`
/// whose own outputs are `ownPort`; false for a number the record has no port for.
bool Selectable(const TCfgDocument& doc, int portNr, int kind, const int (&ownPort)[3]);

} // namespace portchoice
