// The bounded byte cursor: exact bytes at both ends of a block in either byte order, the
// sticky error with the place of the first failure, blocks past the end and writes that do
// not fit.
#include "rtl/ByteCursor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace byte_cursor_test {
namespace {

using bytes::TByteCursor;
using bytes::TByteWriter;

// The values count up from 1, so each result shows which offsets were read and in which order: at
// offset 4 the little-endian reading is 0x0605 and the big-endian one 0x0506.
const std::array<std::uint8_t, 6> kSix = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};

TEST(ByteCursor, ReadsEveryWidthInBothOrdersUpToTheLastByte) {
    const TByteCursor c(kSix);
    EXPECT_EQ(c.U8At(0), 0x01);
    EXPECT_EQ(c.U8At(5), 0x06);
    EXPECT_EQ(c.U16At(4), 0x0605);
    EXPECT_EQ(c.U16BEAt(4), 0x0506);
    EXPECT_EQ(c.U32At(2), 0x06050403u);
    EXPECT_EQ(c.U32BEAt(2), 0x03040506u);
    EXPECT_EQ(c.U32At(0), 0x04030201u);
    // BitAt takes a byte offset and then a bit number counted from the lowest bit: byte 5 is 0x06,
    // binary 110, so bit 1 is set and bit 0 is clear.
    EXPECT_EQ(c.BitAt(5, 1), 1u);
    EXPECT_EQ(c.BitAt(5, 0), 0u);
    EXPECT_TRUE(c.Ok());
}

TEST(ByteCursor, AReadOneBytePastTheEndGivesZeroAndFailsThere) {
    struct Case {
        const char* name;
        std::uint32_t (*read)(const TByteCursor&);
        std::size_t failedAt;
    };
    // The multi-byte rows start inside the block and end one byte outside it: a 16-bit read at 5
    // needs bytes 5 and 6. The place reported is where the read starts, not the first missing
    // byte. In the last row offset plus width wraps round to 2, so a bounds check that simply adds
    // them would let the read through.
    const Case cases[] = {
        {"u8 at 6", [](const TByteCursor& c) -> std::uint32_t { return c.U8At(6); }, 6},
        {"u16 at 5", [](const TByteCursor& c) -> std::uint32_t { return c.U16At(5); }, 5},
        {"u16be at 5", [](const TByteCursor& c) -> std::uint32_t { return c.U16BEAt(5); }, 5},
        {"u32 at 3", [](const TByteCursor& c) -> std::uint32_t { return c.U32At(3); }, 3},
        {"u32be at 3", [](const TByteCursor& c) -> std::uint32_t { return c.U32BEAt(3); }, 3},
        {"huge offset", [](const TByteCursor& c) -> std::uint32_t { return c.U32At(~std::size_t{0} - 1); },
         ~std::size_t{0} - 1},
    };
    for (const Case& k : cases) {
        // A fresh cursor for each row, because the error is sticky and a shared one would keep the
        // place of the first row's failure.
        const TByteCursor c(kSix);
        EXPECT_EQ(k.read(c), 0u) << k.name;
        EXPECT_FALSE(c.Ok()) << k.name;
        EXPECT_EQ(c.FailedAt(), k.failedAt) << k.name;
    }
}

TEST(ByteCursor, SequentialReadsMoveAndStopAtTheEnd) {
    TByteCursor c(kSix);
    EXPECT_EQ(c.U16(), 0x0201);
    EXPECT_EQ(c.U8(), 0x03);
    EXPECT_EQ(c.U16BE(), 0x0405);
    EXPECT_EQ(c.Pos(), 5u);
    EXPECT_EQ(c.Left(), 1u);
    EXPECT_TRUE(c.Ok());
    EXPECT_EQ(c.U16(), 0u); // one byte left
    EXPECT_FALSE(c.Ok());
    EXPECT_EQ(c.FailedAt(), 5u);
    // The failed read also uses up the odd byte: the position goes from 5 to the end, so nothing
    // is left to read.
    EXPECT_EQ(c.Pos(), 6u);
}

TEST(ByteCursor, TheFirstFailureStaysWhileLaterReadsSucceedOrFail) {
    TByteCursor c(kSix);
    c.U8At(9);
    EXPECT_EQ(c.U8At(1), 0x02); // bytes inside the block still read
    // This read needs bytes 4 to 7, and 40 lies past the end as well, yet 9 stays on record: the
    // first failure in time counts, not the lowest offset.
    c.U32At(4);
    c.Seek(40);
    EXPECT_FALSE(c.Ok());
    EXPECT_EQ(c.FailedAt(), 9u);
}

TEST(ByteCursor, ABlockReportsToItsRootWithOffsetsOfTheRoot) {
    const std::vector<std::uint8_t> file = {0, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD, 0};
    TByteCursor root(file.data(), file.size());
    root.Skip(4);
    TByteCursor block = root.Sub(4);
    EXPECT_EQ(root.Pos(), 8u);
    EXPECT_EQ(block.Origin(), 4u);
    EXPECT_EQ(block.U32At(0), 0xDDCCBBAAu);
    // Offsets add up through the nesting: the inner block starts at 4 + 2 = 6 in the root, so its
    // own offset 2 is the root's 8, the place recorded below.
    const TByteCursor inner = block.SubAt(2, 2);
    EXPECT_EQ(inner.U16At(0), 0xDDCC);
    EXPECT_TRUE(root.Ok());
    // The inner block ends at the block's end, not at the file's: byte 8 exists only there.
    EXPECT_EQ(inner.U8At(2), 0);
    EXPECT_FALSE(root.Ok());
    EXPECT_FALSE(block.Ok());
    EXPECT_EQ(root.FailedAt(), 8u);
}

TEST(ByteCursor, ABlockPastTheEndHoldsNothingAndFails) {
    const TByteCursor root(kSix);
    const TByteCursor exact = root.SubAt(2, 4);
    EXPECT_TRUE(exact);
    EXPECT_TRUE(root.Ok());
    // From 3 only three bytes remain. The block comes out empty instead of being shortened to
    // those three, and the failure is placed at its intended start.
    const TByteCursor over = root.SubAt(3, 4);
    EXPECT_FALSE(over);
    EXPECT_EQ(over.Size(), 0u);
    EXPECT_FALSE(root.Ok());
    EXPECT_EQ(root.FailedAt(), 3u);
    EXPECT_EQ(over.U8At(0), 0);

    TByteCursor seq(kSix);
    seq.Skip(5);
    EXPECT_FALSE(seq.Sub(2));
    // A refused sequential block moves the position to the end, just as a refused sequential read
    // does.
    EXPECT_EQ(seq.Pos(), 6u);
    EXPECT_EQ(seq.FailedAt(), 5u);
    const TByteCursor fresh(kSix);
    // Even a block of no bytes must start within 0 to 6; offset 7 is refused.
    EXPECT_FALSE(fresh.SubAt(7, 0));
}

// A block of a root made in the same expression would report to a root that is gone.
template <class C> constexpr bool kTakesBlocks = requires(C c) { static_cast<C&&>(c).SubAt(0, 1); };
// The cast restores the value category of C: with TByteCursor& it asks about a named cursor, with
// plain TByteCursor about a temporary. A call that does not compile makes the constant false
// instead of breaking the build.
template <class C> constexpr bool kTakesNextBlock = requires(C c) { static_cast<C&&>(c).Sub(1); };
static_assert(kTakesBlocks<TByteCursor&> && kTakesBlocks<const TByteWriter&>);
static_assert(!kTakesBlocks<TByteCursor> && !kTakesBlocks<TByteWriter>);
static_assert(kTakesNextBlock<TByteCursor&> && !kTakesNextBlock<TByteCursor> && !kTakesNextBlock<TByteWriter>);

TEST(ByteCursor, ProbesNeverFail) {
    const std::array<std::uint8_t, 5> text = {'a', 'b', 0, 'c', 'd'};
    const TByteCursor c(text);
    EXPECT_TRUE(c.Fits(0, 5));
    EXPECT_TRUE(c.Fits(5, 0));
    EXPECT_FALSE(c.Fits(4, 2));
    // Offset plus length wraps to 0 here, so the check has to hold without relying on that sum.
    EXPECT_FALSE(c.Fits(1, ~std::size_t{0}));
    EXPECT_EQ(c.ZeroAt(0), 2u);
    EXPECT_EQ(c.ZeroAt(3), TByteCursor::npos);
    EXPECT_EQ(c.ZeroAt(9), TByteCursor::npos);
    EXPECT_TRUE(c.Ok());
    EXPECT_FALSE(TByteCursor());
}

TEST(ByteCursor, TextsAndCopiesStayInsideTheBlock) {
    const std::array<std::uint8_t, 5> text = {'a', 'b', 0, 'c', 'd'};
    const TByteCursor c(text);
    // The second argument is an upper limit. Text ends at a zero byte or at the limit, whichever
    // comes first, and neither is a failure.
    EXPECT_EQ(c.TextAt(0, 9), "ab");
    EXPECT_EQ(c.TextAt(3, 1), "c");
    EXPECT_TRUE(c.Ok());
    EXPECT_EQ(c.TextAt(3, 9), "cd"); // no zero before the end
    EXPECT_FALSE(c.Ok());
    // The failure is placed at the end, where the text ran out, and not at its start 3.
    EXPECT_EQ(c.FailedAt(), 5u);

    const TByteCursor d(text);
    std::uint8_t out[3] = {9, 9, 9};
    EXPECT_TRUE(d.CopyAt(2, out, 3));
    EXPECT_EQ(out[2], 'd');
    // Bytes 3 to 5 are wanted and 5 does not exist. The target is cleared as a whole: a partial
    // copy would have put 'c' in out[0], and out[2] still held 'd' from the copy before.
    EXPECT_FALSE(d.CopyAt(3, out, 3));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(d.FailedAt(), 3u);
}

TEST(ByteCursor, ACopyOfARootKeepsItsOwnStateAndACopyOfABlockSharesIt) {
    TByteCursor root(kSix);
    const TByteCursor copy = root;
    root.U8At(6);
    EXPECT_FALSE(root.Ok());
    EXPECT_TRUE(copy.Ok());

    TByteCursor fresh(kSix);
    const TByteCursor block = fresh.SubAt(0, 2);
    // Copying a block does not cut its tie to the root, so the failed read through the copy shows
    // up in `fresh`.
    const TByteCursor blockCopy = block;
    blockCopy.U8At(2);
    EXPECT_FALSE(fresh.Ok());
    EXPECT_EQ(fresh.FailedAt(), 2u);
}

TEST(ByteWriter, WritesEveryWidthInBothOrdersAndNothingPastTheEnd) {
    std::uint8_t buf[8] = {};
    TByteWriter w(buf);
    w.Put16At(0, 0x10203);       // cut to 16 bits
    w.Put16BEAt(2, 0x0A0B);
    w.Put32At(4, 0x11223344);
    EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 8),
              (std::vector<std::uint8_t>{0x03, 0x02, 0x0A, 0x0B, 0x44, 0x33, 0x22, 0x11}));
    w.Or8At(0, 0x80);
    EXPECT_EQ(buf[0], 0x83);
    w.Put32BEAt(4, 0x01020304);
    EXPECT_EQ(buf[4], 0x01);
    EXPECT_EQ(buf[7], 0x04);
    EXPECT_TRUE(w.Ok());

    // This needs bytes 5 to 8 and the buffer ends at 7. The three bytes that would fit are left
    // alone too, so a refused write never leaves half a value.
    w.Put32At(5, 0xFFFFFFFF);
    w.Put8At(8, 0xFF);
    EXPECT_FALSE(w.Ok());
    EXPECT_EQ(w.FailedAt(), 5u);
    EXPECT_EQ(buf[5], 0x02); // untouched
    EXPECT_EQ(buf[7], 0x04);
}

TEST(ByteWriter, SequentialWritesAndBlocks) {
    std::uint8_t buf[6] = {};
    TByteWriter w(buf);
    w.Put8(1);
    w.Put16(0x0302);
    // The block covers bytes 3 to 5 of the same buffer, and its writes land directly in `buf`.
    TByteWriter tail = w.Sub(3);
    tail.Put16BE(0x0405);
    tail.Put8(6);
    EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + 6), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(w.Ok());
    tail.Put8(7); // the block is full although nothing follows it in its root either
    EXPECT_FALSE(w.Ok());
    // The block starts at 3 and is full at its own offset 3, which is 6 in the root.
    EXPECT_EQ(w.FailedAt(), 6u);
    EXPECT_EQ(w.Reader().U16At(4), 0x0605);
}

TEST(ByteCursor, ATextBufferIsReadAndWrittenInPlaceWithinItsSize) {
    std::string text("\x01\x02\xFF", 3);
    EXPECT_EQ(bytes::ReadOver(text).U16At(1), 0xFF02);
    TByteWriter w = bytes::WriteOver(text);
    w.Put16At(0, 0x4241);
    EXPECT_EQ(text, std::string("AB\xFF"));
    // It would need bytes 2 and 3, and index 3 is the string's terminating zero, which an
    // unchecked write would hit unnoticed by a look at the size.
    w.Put16At(2, 0); // one byte past the text: nothing written, the text keeps its size
    EXPECT_FALSE(w.Ok());
    EXPECT_EQ(text, std::string("AB\xFF"));
    const bytes::TByteCursor empty = bytes::ReadOver(std::string_view());
    EXPECT_EQ(empty.U8At(0), 0);
    EXPECT_FALSE(empty.Ok());
}

} // namespace
} // namespace byte_cursor_test
