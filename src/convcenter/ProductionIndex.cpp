/*
 * Builds the whole index file as one string in memory, with one tag for each field. Each tag
 * appends its header page, sorted leaves and branch levels to the end of the string, so a block
 * number is simply the string's size at that moment divided by the block size. The tag table and
 * file header, reserved at the front, are filled in last, when the tags' blocks and the final size
 * are known. Checking an existing file means building the expected one and comparing bytes apart
 * from the two dates.
 */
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
    // Already padded to the key width, so a branch can copy it as it stands.
    std::string LastKey;
};

// Serves for one Build, which moves the finished string out. It holds the rows by reference, so
// they must outlive it.
class TIndexBuilder {
public:
    // The 512 bytes of header and 48 entries of 32 bytes make 2048 bytes, so the first page is
    // block 4.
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
        return std::move(file_);
    }

private:
    // Hands out a block number, not a pointer, because a later append may move the string's
    // memory. The zero fill also supplies the terminators and unused bytes that the writers leave
    // alone.
    std::uint32_t NewPage() {
        const auto block = static_cast<std::uint32_t>(file_.size() / kBlock);
        file_.append(kPage, '\0');
        return block;
    }
    std::size_t At(std::uint32_t block) const { return static_cast<std::size_t>(block) * kBlock; }

    /// The tag's header page, its leaves, then its branches level by level; the header's block.
    std::uint32_t WriteTag(int field) {
        const auto width = static_cast<std::size_t>(FieldWidth(field));
        // For a width of 10 an entry takes 16 bytes, 14 rounded up to a multiple of four, and a
        // page holds 1012 / 16 = 63 of them.
        const std::size_t item = KeyItemSize(width);
        const std::size_t perPage = KeysPerPage(width);
        const std::uint32_t header = NewPage();

        std::vector<int> order(rows_.size());
        std::iota(order.begin(), order.end(), 0);
        const auto key = [&](int record) -> const std::string& {
            return rows_[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)];
        };
        // The stable sort starts from ascending record numbers, so equal keys stay in record
        // order, as in the table's own order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return CompareKeys(key(a), key(b)) < 0; });

        std::vector<TChild> level;
        // The test for an empty level gives a table without rows one leaf with no entries, so the
        // tag still has a root. With 63 entries to a page, 130 rows fill leaves of 63, 63 and 4.
        for (std::size_t from = 0; from < order.size() || level.empty(); from += perPage) {
            const std::size_t count = std::min(perPage, order.size() - from);
            const std::uint32_t page = NewPage();
            PutU32(file_, At(page) + kEntryCountAt, static_cast<std::uint32_t>(count));
            std::string padded;
            for (std::size_t i = 0; i < count; ++i) {
                const int record = order[from + i];
                padded = Padded(key(record), width);
                const std::size_t entry = At(page) + kEntriesAt + i * item;
                PutU32(file_, entry, static_cast<std::uint32_t>(record) + 1);
                PutText(file_, entry + 4, padded, width);
            }
            // The keys ascend, so the last one padded is the greatest on this page.
            level.push_back({page, padded});
        }
        // Each pass leaves fewer pages until one remains as the root; a single leaf is the root
        // itself and needs no branch.
        while (level.size() > 1)
            level = Branches(level, width, item, perPage);

        const std::size_t h = At(header);
        PutU32(file_, h + kRootBlockAt, level.front().Block);
        // Must be taken before the next tag adds pages. A header at block 4 with one leaf at block
        // 6 ends at block 8, which gives 4 blocks.
        PutU32(file_, h + kTagBlocksAt, static_cast<std::uint32_t>(file_.size() / kBlock) - header);
        PutU8(file_, h + kKeyFormatAt, 0);
        PutU8(file_, h + kKeyTypeAt, 'C');
        PutU16(file_, h + kKeyLengthAt, static_cast<std::uint32_t>(width));
        PutU16(file_, h + kKeysPerPageAt, static_cast<std::uint32_t>(perPage));
        PutU16(file_, h + kSecondKeyTypeAt, 0);
        PutU16(file_, h + kKeyItemAt, static_cast<std::uint32_t>(item));
        PutU8(file_, h + kUniqueAt, 0);
        // One byte less than the field keeps the closing zero.
        PutText(file_, h + kExpressionAt, FieldName(field), kExpressionSize - 1);
        return header;
    }

    /// One level of branches over `below`: each branch takes as many pages as it has room for,
    /// spread evenly so that none is left with a single one.
    std::vector<TChild> Branches(const std::vector<TChild>& below, std::size_t width, std::size_t item,
                                 std::size_t perPage) {
        // A branch has one more page below it than it has keys, since the last one is stored
        // without a key.
        const std::size_t fanout = perPage + 1;
        const std::size_t groups = (below.size() + fanout - 1) / fanout;
        std::vector<TChild> level;
        std::size_t from = 0;
        for (std::size_t g = 0; g < groups; ++g) {
            // The remainder goes one each to the first groups: 65 pages with a fanout of 64 make
            // two branches of 33 and 32, not 64 and 1.
            const std::size_t size = below.size() / groups + (g < below.size() % groups ? 1 : 0);
            const std::uint32_t page = NewPage();
            const std::size_t entries = size - 1;
            PutU32(file_, At(page) + kEntryCountAt, static_cast<std::uint32_t>(entries));
            for (std::size_t i = 0; i < entries; ++i) {
                const TChild& child = below[from + i];
                const std::size_t entry = At(page) + kEntriesAt + i * item;
                PutU32(file_, entry, child.Block);
                PutText(file_, entry + 4, child.LastKey, width);
            }
            const TChild& last = below[from + entries];
            // This pointer uses the four bytes KeysPerPage sets aside. The key left out here goes
            // up instead, as the greatest key of the whole branch.
            PutU32(file_, At(page) + kEntriesAt + entries * item, last.Block);
            level.push_back({page, last.LastKey});
            from += size;
        }
        return level;
    }

    /// Entry 0 stands for the table; tag f is entry f + 1. The entries are also a tree sorted by
    /// tag name, built as the tags were added.
    void WriteTagTable(const std::array<std::uint32_t, kFieldCount>& headers) {
        // Indexed by entry number, where 0 can mean "none" because entry 0 is never part of the
        // tree.
        std::array<std::uint8_t, kFieldCount + 1> lower{}, higher{}, parent{};
        // Field 0 is entry 1, the root, so the insertions begin with field 1. With the names B, A,
        // C, entry 2 becomes the lower and entry 3 the higher child of entry 1.
        for (int f = 1; f < kFieldCount; ++f) {
            std::size_t at = 1;
            while (true) {
                const bool before = std::string_view(FieldName(f)) < FieldName(static_cast<int>(at) - 1);
                // A reference into the array, so that writing to it below links the new entry to
                // its parent.
                std::uint8_t& next = before ? lower[at] : higher[at];
                if (next == 0) {
                    next = static_cast<std::uint8_t>(f + 1);
                    parent[static_cast<std::size_t>(f + 1)] = static_cast<std::uint8_t>(at);
                    break;
                }
                at = next;
            }
        }
        for (int f = 0; f < kFieldCount; ++f) {
            const auto slot = static_cast<std::size_t>(f + 1);
            const std::size_t e = kTagTableAt + slot * kTagEntrySize;
            PutU32(file_, e + kTagHeaderBlockAt, headers[static_cast<std::size_t>(f)]);
            PutText(file_, e + kTagNameAt, FieldName(f), kTagNameSize - 1);
            PutU8(file_, e + kTagKeyFormatAt, 0);
            PutU8(file_, e + kTagLowerAt, lower[slot]);
            PutU8(file_, e + kTagHigherAt, higher[slot]);
            PutU8(file_, e + kTagParentAt, parent[slot]);
            PutU8(file_, e + kTagReservedAt, 2);
            PutU8(file_, e + kTagKeyTypeAt, 'C');
        }
    }

    void WriteHeader() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        for (const std::size_t at : {kCreatedAt, kUpdatedAt}) {
            // tm_year counts from 1900, so the year 2000 goes in as 100; tm_mon counts from 0,
            // hence the added one.
            PutU8(file_, at, static_cast<std::uint32_t>(local.tm_year));
            PutU8(file_, at + 1, static_cast<std::uint32_t>(local.tm_mon + 1));
            PutU8(file_, at + 2, static_cast<std::uint32_t>(local.tm_mday));
        }
        // The file ends right after its last page, so the block count is also the first free block
        // and the free list is empty.
        const auto blocks = static_cast<std::uint32_t>(file_.size() / kBlock);
        PutU8(file_, kVersionAt, 2);
        PutText(file_, kTableNameAt, "ConvCfg", kTableNameSize);
        PutU16(file_, kBlocksPerPageAt, kBlocksPerPage);
        PutU16(file_, kPageBytesAt, kPage);
        PutU8(file_, kProductionAt, 1);
        PutU8(file_, kTagSlotsAt, kTagSlots);
        PutU8(file_, kTagEntrySizeAt, kTagEntrySize);
        PutU16(file_, kTagsUsedAt, kFieldCount);
        PutU32(file_, kFileBlocksAt, blocks);
        PutU32(file_, kFirstFreeAt, blocks);
        PutU32(file_, kFreeBlocksAt, 0);
    }

    static std::string Padded(const std::string& text, std::size_t width) {
        std::string key = text.substr(0, width);
        key.resize(width, ' ');
        return key;
    }

    const std::vector<TDeviceRow>& rows_;
    std::string file_;
};

} // namespace

std::string WriteProductionIndex(const std::vector<TDeviceRow>& rows) {
    return TIndexBuilder(rows).Build();
}

bool IndexInStep(const std::string& file, const std::vector<TDeviceRow>& rows) {
    const std::string expected = WriteProductionIndex(rows);
    // The comparison below takes its bounds from the expected bytes alone, so the sizes must agree
    // first.
    if (file.size() != expected.size()) return false;
    // The dates say when, not what.
    const auto same = [&](std::size_t from, std::size_t to) {
        return std::equal(expected.begin() + static_cast<std::ptrdiff_t>(from),
                          expected.begin() + static_cast<std::ptrdiff_t>(to),
                          file.begin() + static_cast<std::ptrdiff_t>(from));
    };
    // Compares bytes 0, 4 to 43 and 47 to the end, skipping the three bytes of each date.
    return same(0, mdx::kCreatedAt) && same(mdx::kCreatedAt + 3, mdx::kUpdatedAt) &&
           same(mdx::kUpdatedAt + 3, expected.size());
}

} // namespace convcenter
