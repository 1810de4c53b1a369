/*
 * Pins down the lookup tables of the link protocol: commands found by direction, type and command
 * character, value tables that turn a number into a name or a length, and board codes whose index
 * selects a text key.
 */
#include "link/CommandCatalogue.h"

#include <gtest/gtest.h>

using namespace devlink;

TEST(CommandCatalogue, CommandsAreFoundByDirection) {
    // This check is fatal because the next line dereferences the result.
    ASSERT_NE(FindCommand(Dir::ToDevice, '2', 'N'), nullptr);
    EXPECT_EQ(FindCommand(Dir::ToDevice, '2', 'N')->name, "BKMD_REM_BLKPROT");
    EXPECT_EQ(FindCommand(Dir::FromDevice, '2', 'n')->name, "BMLD_REM_BLKPROT");
    EXPECT_EQ(FindCommand(Dir::FromDevice, '2', 'N'), nullptr);
    // The protocol request goes both ways under one code.
    EXPECT_EQ(FindCommand(Dir::ToDevice, '0', '%'), FindCommand(Dir::FromDevice, '0', '%'));
    EXPECT_EQ(FindCommand(Dir::ToDevice, '1', 'A')->expectedAnswer, 65);
    // The command byte is written as hex although 0x41 is a printable 'A', while the type is shown
    // as a character; below, type 0x01 is not printable and becomes '?'.
    EXPECT_EQ(CommandName(Dir::FromDevice, '3', 0x41), "unknown ('3' 0x41)");
    EXPECT_EQ(CommandName(Dir::ToDevice, 0x01, 0xFF), "unknown ('?' 0xff)");
}

TEST(CommandCatalogue, ValueTablesFallBackToUnknown) {
    EXPECT_EQ(NameOf<HdRequest>(kHdRequests, 3), "HDREQ_SYSTEM_INFO");
    EXPECT_EQ(NameOf<HdRequest>(kHdRequests, 4), "unknown (4)"); // listed, but has no name
    EXPECT_EQ(NameOf<HdRequest>(kHdRequests, 99), "unknown (99)");
    EXPECT_EQ(FindValue<HdRequest>(kHdRequests, 2)->length, 54);
    EXPECT_EQ(NameOf<NamedValue>(kKernelResults, 14), "KE_LW_BLOCK_NAK");
    EXPECT_EQ(NameOf<NamedValue>(kKernelResults, 15), "unknown (15)");
    EXPECT_EQ(NameOf<DataFunction>(kDataFunctions, 6), "unknown (6)");
    EXPECT_EQ(FindValue<DataFunction>(kDataFunctions, DKMD_DAFCT_WRITE)->length, kDataFctAreaSize);
}

TEST(CommandCatalogue, BoardCodesAndTheirTexts) {
    EXPECT_EQ(kBoardTextKeys[BoardTextIndex(0xB6)], "JQW");
    EXPECT_EQ(kBoardTextKeys[BoardTextIndex(kBoardZoq)], "ZOQ");
    EXPECT_EQ(kBoardTextKeys[BoardTextIndex(0x12)], "NoBg");
    EXPECT_FALSE(IsKnownBoard(0x00));
    // Ties two tables together: each board's textIndex must select a key equal to its own name.
    for (const BoardCode& board : kBoards)
        EXPECT_EQ(kBoardTextKeys[board.textIndex], board.name);
}
