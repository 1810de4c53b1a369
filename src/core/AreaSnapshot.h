#pragma once
// A copy of record areas taken before a page stores them, put back when the store is refused:
// a refused store leaves the record byte for byte as it was.
#include "core/FieldId.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class TCfgDocument;

namespace fields {

class TAreaSnapshot {
public:
    /// Copies every record of the areas from the document's working blocks.
    TAreaSnapshot(TCfgDocument& doc, std::initializer_list<TAreaId> areas);
    /// Puts every area back as it was when copied.
    void Restore() const;
    /// Whether some area differs from its copy.
    bool Changed() const;

private:
    struct TCopy {
        std::uint8_t* At;
        std::vector<std::uint8_t> Bytes;
    };
    std::vector<TCopy> copies_;
};

} // namespace fields
