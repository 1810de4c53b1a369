/*
 * Copies chosen areas of a document's two records byte for byte, so that they can later be
 * compared or put back. The copies remember addresses inside the document, which must stay in
 * place as long as the snapshot is used.
 */
#include "core/AreaSnapshot.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"

#include <cstring>

namespace fields {

TAreaSnapshot::TAreaSnapshot(TCfgDocument& doc, std::initializer_list<TAreaId> areas) {
    for (TAreaId id : areas) {
        const TArea& area = Area(id);
        auto* block = area.Block == TBlock::Kunde ? reinterpret_cast<std::uint8_t*>(&doc.CfgKunde)
                                                  : reinterpret_cast<std::uint8_t*>(&doc.CfgData);
        std::uint8_t* at = block + area.Offset;
        // An area can repeat, so all Count elements are copied as one run.
        const std::size_t size = static_cast<std::size_t>(area.Size) * area.Count;
        copies_.push_back({at, std::vector<std::uint8_t>(at, at + size)});
    }
}

void TAreaSnapshot::Restore() const {
    for (const TCopy& c : copies_)
        std::memcpy(c.At, c.Bytes.data(), c.Bytes.size());
}

bool TAreaSnapshot::Changed() const {
    for (const TCopy& c : copies_)
        if (std::memcmp(c.At, c.Bytes.data(), c.Bytes.size()) != 0) return true;
    return false;
}

} // namespace fields
