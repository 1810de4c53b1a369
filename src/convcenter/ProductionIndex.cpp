#include "convcenter/ProductionIndex.h"

#include "convcenter/MdxLayout.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <numeric>

namespace convcenter {

namespace {

using namespace mdx;

/// A page below a branch: where it lies and the greatest key beneath it.
struct TChild {
    std::uint32_t Block;
    std::string LastKey;
};

class TIndexBuilder {
public:
    explicit TIndexBuilder(const std::vector<TDeviceRow>& rows) : rows_(rows) {
        // The header and the tag table; the pages follow.
        file_.assign(kFirstDataBlock * kBlock, '\0');
    }

    std::string Build() {
        std::array<std::uint32_t, kFieldCount> headers{};
        for (int f = 0; f < kFieldCount; ++f)
            headers[static_cast<std::size_t>(f)] = WriteTag(f);
        WriteTagTable(headers);
        WriteHeader();
        return ok_ ? std::move(file_) : std::string();
    }

private:
    std::uint32_t NewPage() {
        const auto block = static_cast<std::uint32_t>(file_.size() / kBlock);
        file_.append(kPage, '\0');
        return block;
    }
    std::size_t At(std::uint32_t block) const { return static_cast<std::size_t>(block) * kBlock; }
    /// Hands `write` a bounded writer over `n` bytes from `at` of the file as it is; pages added
    /// later are not in it.
    template <class Write> void WriteBytes(std::size_t at, std::size_t n, Write write) {
        bytes::TByteWriter file = bytes::WriteOver(file_);
        bytes::TByteWriter block = file.SubAt(at, n);
        write(block);
        ok_ = ok_ && file.Ok();
    }
    template <class Write> void WritePage(std::uint32_t page, Write write) {
        WriteBytes(At(page), kPage, write);
    }

    /// The tag's header page, its leaves, then its branches level by level; the header's block.
    std::uint32_t WriteTag(int field) {
        const auto width = static_cast<std::size_t>(FieldWidth(field));
        const std::size_t item = KeyItemSize(width);
        const std::size_t perPage = KeysPerPage(width);
        const std::uint32_t header = NewPage();

        std::vector<int> order(rows_.size());
        std::iota(order.begin(), order.end(), 0);
        const auto key = [&](int record) -> const std::string& {
            return rows_[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)];
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return CompareKeys(key(a), key(b)) < 0; });

        std::vector<TChild> level;
        for (std::size_t from = 0; from < order.size() || level.empty(); from += perPage) {
            const std::size_t count = std::min(perPage, order.size() - from);
            const std::uint32_t page = NewPage();
            std::string padded;
            WritePage(page, [&](bytes::TByteWriter& out) {
                out.Put32At(kEntryCountAt, static_cast<std::uint32_t>(count));
                for (std::size_t i = 0; i < count; ++i) {
                    const int record = order[from + i];
                    padded = Padded(key(record), width);
                    const std::size_t entry = kEntriesAt + i * item;
                    out.Put32At(entry, static_cast<std::uint32_t>(record) + 1);
                    PutText(out, entry + 4, padded, width);
                }
            });
            level.push_back({page, padded});
        }
        while (level.size() > 1)
            level = Branches(level, width, item, perPage);

        const auto blocks = static_cast<std::uint32_t>(file_.size() / kBlock) - header;
        WritePage(header, [&](bytes::TByteWriter& out) {
            out.Put32At(kRootBlockAt, level.front().Block);
            out.Put32At(kTagBlocksAt, blocks);
            out.Put8At(kKeyFormatAt, 0);
            out.Put8At(kKeyTypeAt, 'C');
            out.Put16At(kKeyLengthAt, static_cast<std::uint32_t>(width));
            out.Put16At(kKeysPerPageAt, static_cast<std::uint32_t>(perPage));
            out.Put16At(kSecondKeyTypeAt, 0);
            out.Put16At(kKeyItemAt, static_cast<std::uint32_t>(item));
            out.Put8At(kUniqueAt, 0);
            PutText(out, kExpressionAt, FieldName(field), kExpressionSize - 1);
        });
        return header;
    }

    /// One level of branches over `below`: each branch takes as many pages as it has room for,
    /// spread evenly so that none is left with a single one.
    std::vector<TChild> Branches(const std::vector<TChild>& below, std::size_t width, std::size_t item,
                                 std::size_t perPage) {
        const std::size_t fanout = perPage + 1;
        const std::size_t groups = (below.size() + fanout - 1) / fanout;
        std::vector<TChild> level;
        std::size_t from = 0;
        for (std::size_t g = 0; g < groups; ++g) {
            const std::size_t size = below.size() / groups + (g < below.size() % groups ? 1 : 0);
            const std::uint32_t page = NewPage();
            const std::size_t entries = size - 1;
            const TChild& last = below[from + entries];
            WritePage(page, [&](bytes::TByteWriter& out) {
                out.Put32At(kEntryCountAt, static_cast<std::uint32_t>(entries));
                for (std::size_t i = 0; i < entries; ++i) {
                    const TChild& child = below[from + i];
                    const std::size_t entry = kEntriesAt + i * item;
                    out.Put32At(entry, child.Block);
                    PutText(out, entry + 4, child.LastKey, width);
                }
                out.Put32At(kEntriesAt + entries * item, last.Block);
            });
            level.push_back({page, last.LastKey});
            from += size;
        }
        return level;
    }

    /// Entry 0 stands for the table; tag f is entry f + 1. The entries are also a tree sorted by
    /// tag name, built as the tags were added.
    void WriteTagTable(const std::array<std::uint32_t, kFieldCount>& headers) {
        std::array<std::uint8_t, kFieldCount + 1> lower{}, higher{}, parent{};
        for (int f = 1; f < kFieldCount; ++f) {
            std::size_t at = 1;
            while (true) {
                const bool before = std::string_view(FieldName(f)) < FieldName(static_cast<int>(at) - 1);
                std::uint8_t& next = before ? lower[at] : higher[at];
                if (next == 0) {
                    next = static_cast<std::uint8_t>(f + 1);
                    parent[static_cast<std::size_t>(f + 1)] = static_cast<std::uint8_t>(at);
                    break;
                }
                at = next;
            }
        }
        WriteBytes(kTagTableAt, kTagSlots * kTagEntrySize, [&](bytes::TByteWriter& table) {
            for (int f = 0; f < kFieldCount; ++f) {
                const auto slot = static_cast<std::size_t>(f + 1);
                bytes::TByteWriter e = table.SubAt(slot * kTagEntrySize, kTagEntrySize);
                e.Put32At(kTagHeaderBlockAt, headers[static_cast<std::size_t>(f)]);
                PutText(e, kTagNameAt, FieldName(f), kTagNameSize - 1);
                e.Put8At(kTagKeyFormatAt, 0);
                e.Put8At(kTagLowerAt, lower[slot]);
                e.Put8At(kTagHigherAt, higher[slot]);
                e.Put8At(kTagParentAt, parent[slot]);
                e.Put8At(kTagReservedAt, 2);
                e.Put8At(kTagKeyTypeAt, 'C');
            }
        });
    }

    void WriteHeader() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const auto blocks = static_cast<std::uint32_t>(file_.size() / kBlock);
        WriteBytes(0, kBlock, [&](bytes::TByteWriter& out) {
            for (const std::size_t at : {kCreatedAt, kUpdatedAt}) {
                out.Put8At(at, static_cast<std::uint32_t>(local.tm_year));
                out.Put8At(at + 1, static_cast<std::uint32_t>(local.tm_mon + 1));
                out.Put8At(at + 2, static_cast<std::uint32_t>(local.tm_mday));
            }
            out.Put8At(kVersionAt, 2);
            PutText(out, kTableNameAt, "ConvCfg", kTableNameSize);
            out.Put16At(kBlocksPerPageAt, kBlocksPerPage);
            out.Put16At(kPageBytesAt, kPage);
            out.Put8At(kProductionAt, 1);
            out.Put8At(kTagSlotsAt, kTagSlots);
            out.Put8At(kTagEntrySizeAt, kTagEntrySize);
            out.Put16At(kTagsUsedAt, kFieldCount);
            out.Put32At(kFileBlocksAt, blocks);
            out.Put32At(kFirstFreeAt, blocks);
            out.Put32At(kFreeBlocksAt, 0);
        });
    }

    static std::string Padded(const std::string& text, std::size_t width) {
        std::string key = text.substr(0, width);
        key.resize(width, ' ');
        return key;
    }

    const std::vector<TDeviceRow>& rows_;
    std::string file_;
    bool ok_ = true;
};

} // namespace

std::string WriteProductionIndex(const std::vector<TDeviceRow>& rows) {
    return TIndexBuilder(rows).Build();
}

bool IndexInStep(const std::string& file, const std::vector<TDeviceRow>& rows) {
    const std::string expected = WriteProductionIndex(rows);
    if (file.size() != expected.size()) return false;
    // The dates say when, not what.
    const auto same = [&](std::size_t from, std::size_t to) {
        return std::equal(expected.begin() + static_cast<std::ptrdiff_t>(from),
                          expected.begin() + static_cast<std::ptrdiff_t>(to),
                          file.begin() + static_cast<std::ptrdiff_t>(from));
    };
    return same(0, mdx::kCreatedAt) && same(mdx::kCreatedAt + 3, mdx::kUpdatedAt) &&
           same(mdx::kUpdatedAt + 3, expected.size());
}

} // namespace convcenter
