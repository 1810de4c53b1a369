#include "core/PortChoice.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"

#include <algorithm>
#include <cstring>

namespace portchoice {

namespace {

constexpr int kPorts = 152;
constexpr int kSlots = 16;

bool SharesPorts(int kind) {
    return kind == 3 || kind == 5;
}

bool Listed(std::uint32_t typ) {
    return typ != 0 && typ != 7 && typ != 9 && typ != 10 && typ != 17 && typ != 18;
}

} // namespace

bool Selectable(const TCfgDocument& doc, int portNr, int kind, const int (&ownPort)[3]) {
    if (portNr < 1 || portNr > kPorts) return false;
    const TCfgPort& p = doc.CfgData.Port[portNr - 1];
    if (p.Fkt != 0 && p.Fkt != 1) return false; // it serves a function of the port page
    if (SharesPorts(kind) && (p.LiRolle == 4 || p.LiRolle == 5))
        return std::find(std::begin(ownPort), std::end(ownPort), portNr - 1) == std::end(ownPort);
    return p.Belegt == 0;
}

TChoice Build(const TCfgDocument& doc, const TProgramContext& ctx, const TRequest& request) {
    TChoice c;
    const TCfgData& d = doc.CfgData;
    if (SharesPorts(request.Kind) && request.Line >= 0 && request.Line < 256)
        for (int j = 0; j < 3; ++j) {
            const TCfgLinieSecPort& e = d.Linie[request.Line].SecPort[j];
            if (e.Belegt == 0 || e.ModulSlot >= kSlots) continue;
            const std::uint32_t first = doc.ModulRange[e.ModulSlot].FirstPort;
            if (first != 0) c.OwnPort[j] = static_cast<int>(first + e.ModulAusgang) - 1;
        }

    c.Nodes.emplace_back(); // the root: no port
    c.Nodes.back().Text = request.FreeText;
    std::string text = request.FreeText;
    const bool group2 = d.Geraet.GrpTyp == 2;
    const bool altFunctions = doc.CfgKunde.OptLiFkt != 0;
    auto keyOf = [&ctx](std::uint32_t typ) {
        return typ < std::size(ctx.ModulTreeNode) ? ctx.ModulTreeNode[typ] + 24 : 0u;
    };
    for (int s = 0; s < kSlots; ++s) {
        const std::uint32_t typ = d.Modul[s].Typ;
        if (group2 ? s != 0 : !Listed(typ)) continue;
        const std::uint32_t key = keyOf(typ);
        const std::string name = key < std::size(ctx.TreeNodeText) ? ctx.TreeNodeText[key] : std::string();
        if (static_cast<int>(c.Nodes.size()) >= kMaxNodes) break;
        TNode module;
        module.Key = key;
        module.Slot = static_cast<std::uint32_t>(s);
        std::strncpy(module.Name, name.c_str(), sizeof module.Name - 1);
        module.Text = "(" + std::to_string(s) + ")" + name;
        c.Nodes.push_back(module);
        text += "\r\n\t" + module.Text;
        const TModulRange& r = doc.ModulRange[s];
        const int last = group2 ? 2 : static_cast<int>(r.LastPort);
        // A range without ports offers none (it would show one port that does not exist).
        int ports = r.FirstPort != 0 && last >= static_cast<int>(r.FirstPort)
                        ? last - static_cast<int>(r.FirstPort) + 1
                        : 0;
        if (key == 26 && altFunctions) ports = std::max(0, ports - 2);
        // Each port is the module's own record: the first port of its range on. Where ranges
        // follow each other from the base module's first port (1 + the ports a panel keeps)
        // this is the running count over the modules; with fixed blocks per slot it is still
        // the module's port, never another's.
        for (int k = 0; k < ports; ++k) {
            const int n = static_cast<int>(r.FirstPort) + k;
            if (n > kPorts || static_cast<int>(c.Nodes.size()) >= kMaxNodes) break;
            TNode port = module;
            port.PortNr = static_cast<std::uint32_t>(n);
            port.PortIdx = static_cast<std::uint32_t>(k);
            port.IsPort = true;
            port.Selectable = Selectable(doc, n, request.Kind, c.OwnPort);
            port.Text = request.PortWord + std::to_string(k + 1);
            c.Nodes.push_back(port);
            text += "\r\n\t\t" + port.Text;
        }
    }
    c.TreeText = text;

    const bool none = request.CurText.empty() || request.CurText == "---";
    // An output without an assignment has no current node, so that no occupied port of
    // slot 0 counts as its own.
    if (!none && request.CurModul < kSlots) {
        const std::uint32_t curKey = keyOf(d.Modul[request.CurModul].Typ);
        for (std::size_t i = 1; i < c.Nodes.size(); ++i) {
            const TNode& x = c.Nodes[i];
            if (x.IsPort && x.Key == curKey && x.Slot == request.CurModul && x.PortIdx == request.CurPort &&
                x.Name[0] != 0) {
                c.CurNode = static_cast<int>(i);
                break;
            }
        }
    }
    c.PreNode = none ? 0 : c.CurNode;
    return c;
}

} // namespace portchoice
