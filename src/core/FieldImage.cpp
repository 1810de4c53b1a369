#include "core/FieldImage.h"

#include <cstring>
#include <vector>

namespace fields {

namespace {

/// Per area and block the rows it holds, made once: the readers go through them per record.
class TBlockRows {
public:
    TBlockRows() {
        const auto areas = Areas();
        rows_.resize(areas.size());
        for (std::size_t a = 0; a < areas.size(); ++a) {
            const TArea& area = *areas[a];
            rows_[a].resize(area.ImageBlocks.size());
            for (std::size_t i = 0; i < area.Fields.size(); ++i)
                if (const std::uint8_t b = area.Fields[i].Image().Block; b != 0)
                    rows_[a][b].push_back(static_cast<std::uint16_t>(i));
        }
    }
    std::span<const std::uint16_t> Of(TAreaId area, std::uint8_t block) const {
        const auto& blocks = rows_.at(static_cast<std::size_t>(area));
        return block < blocks.size() ? std::span<const std::uint16_t>(blocks[block])
                                     : std::span<const std::uint16_t>();
    }

private:
    std::vector<std::vector<std::vector<std::uint16_t>>> rows_;
};

const TBlockRows& BlockRows() {
    static const TBlockRows rows;
    return rows;
}

/// Whether the block and the record are the area's: the size of each is checked.
bool Fits(const TArea& area, std::uint8_t block, std::size_t blockSize, std::size_t recordSize) {
    return block != 0 && block < area.ImageBlocks.size() && area.ImageBlocks[block].Size == blockSize &&
           area.Size == recordSize;
}

constexpr std::size_t kNoElement = static_cast<std::size_t>(-1);

/// Where the element lies in the record: a field of one element has it at its offset whatever
/// `element` says; kNoElement for an entry the field does not have.
std::size_t ElementAt(const TField& f, int element) {
    if (f.Count <= 1) return f.Offset;
    if (element < 0 || element >= f.Count) return kNoElement;
    return f.Offset + static_cast<std::size_t>(element) * f.Stride;
}

/// The member's value as the writer gives a word: a signed member carries its sign into the
/// wider bytes.
std::uint32_t MemberWord(const std::uint8_t* at, const TField& f) {
    switch (f.Size) {
    case 1: {
        std::uint8_t v;
        std::memcpy(&v, at, 1);
        return f.Signed ? static_cast<std::uint32_t>(static_cast<std::int8_t>(v)) : v;
    }
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, at, 2);
        return f.Signed ? static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) : v;
    }
    default: {
        std::uint32_t v;
        std::memcpy(&v, at, 4);
        return v;
    }
    }
}

/// A word read from the image into the member: its low bytes, the rest zero.
void SetMember(std::uint8_t* at, const TField& f, std::uint32_t word) {
    switch (f.Size) {
    case 1: {
        const auto v = static_cast<std::uint8_t>(word);
        std::memcpy(at, &v, 1);
        break;
    }
    case 2: {
        const auto v = static_cast<std::uint16_t>(word);
        std::memcpy(at, &v, 2);
        break;
    }
    default: {
        std::uint32_t v = word;
        std::memcpy(at, &v, 4);
        if (f.Size > 4) std::memset(at + 4, 0, f.Size - 4u);
        break;
    }
    }
}

} // namespace

std::span<const std::uint16_t> ImageBlockRows(TAreaId area, std::uint8_t block) {
    return BlockRows().Of(area, block);
}

namespace detail {

void WriteImageBlock(TAreaId area, std::uint8_t block, const void* record, std::size_t recordSize,
                     bytes::TByteWriter& out, int element) {
    const TArea& a = Area(area);
    if (!Fits(a, block, out.Size(), recordSize)) {
        out.Fail();
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(record);
    for (const std::uint16_t i : BlockRows().Of(area, block)) {
        const TField& f = a.Fields[i];
        const TImagePlace& p = f.Image();
        const std::size_t place = ElementAt(f, element);
        if (place == kNoElement) {
            out.Fail();
            continue;
        }
        const std::uint8_t* at = bytes + place;
        if (f.Kind() == TFieldKind::IpAddress) {
            out.CopyAt(p.Offset, at, 4);
            continue;
        }
        const std::uint32_t word = MemberWord(at, f);
        if (p.Width == 1)
            out.Put8At(p.Offset, word);
        else if (p.Width == 2)
            out.Put16At(p.Offset, word);
        else
            out.Put32At(p.Offset, word);
    }
}

void ReadImageBlock(TAreaId area, std::uint8_t block, const bytes::TByteCursor& in, void* record,
                    std::size_t recordSize, int element) {
    const TArea& a = Area(area);
    if (!Fits(a, block, in.Size(), recordSize)) {
        in.Fail();
        return;
    }
    auto* bytes = static_cast<std::uint8_t*>(record);
    for (const std::uint16_t i : BlockRows().Of(area, block)) {
        const TField& f = a.Fields[i];
        const TImagePlace& p = f.Image();
        const std::size_t place = ElementAt(f, element);
        if (place == kNoElement) {
            in.Fail();
            continue;
        }
        std::uint8_t* at = bytes + place;
        if (f.Kind() == TFieldKind::IpAddress) {
            in.CopyAt(p.Offset, at, 4);
            continue;
        }
        SetMember(at, f,
                  p.Width == 1   ? in.U8At(p.Offset)
                  : p.Width == 2 ? in.U16At(p.Offset)
                                 : in.U32At(p.Offset));
    }
}

} // namespace detail

} // namespace fields
