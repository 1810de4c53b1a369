/*
 * Finds a command by direction, type and code in kCommands and gives it a name for display. The
 * static assertions check the tables at compile time, so a duplicate entry or a wrong number of
 * board texts stops the build. FindCommand returns the first match and relies on that check for it
 * to be the only one in a given direction; CommandName falls back to a readable text when there is
 * none.
 */
#include "link/CommandCatalogue.h"

#include <cstdio>

namespace devlink {

namespace {
constexpr bool UniqueCommands() {
    for (std::size_t i = 0; i < std::size(kCommands); ++i)
        for (std::size_t j = i + 1; j < std::size(kCommands); ++j) {
            const bool sameCode = kCommands[i].code == kCommands[j].code;
            // Directions are bit sets: 1 and 2 share no bit, so the same code may be listed once
            // for each, while an entry for both (3) clashes with either.
            const bool sharedDir =
                (static_cast<int>(kCommands[i].dir) & static_cast<int>(kCommands[j].dir)) != 0;
            if (sameCode && sharedDir) return false;
        }
    return true;
}
static_assert(UniqueCommands(), "a command code is listed twice for one direction");
static_assert(UniqueValues(std::span<const DataFunction>(kDataFunctions)));
static_assert(UniqueValues(std::span<const HdRequest>(kHdRequests)));
static_assert(UniqueValues(std::span<const NamedValue>(kPwdSubFunctions)));
static_assert(UniqueValues(std::span<const NamedValue>(kKeyFunctions)));
static_assert(UniqueValues(std::span<const NamedValue>(kKeyResponses)));
static_assert(UniqueValues(std::span<const NamedValue>(kDataAccessReports)));
static_assert(UniqueValues(std::span<const NamedValue>(kKernelResults)));
static_assert(UniqueValues(std::span<const BoardCode>(kBoards)));
static_assert(std::size(kBoardTextKeys) == std::size(kBoards) + 1);
static_assert(BoardTextIndex(0xB9) == 9 && BoardTextIndex(0x00) == 0);
} // namespace

const CommandInfo* FindCommand(Dir dir, std::uint8_t type, std::uint8_t cmd) {
    for (const CommandInfo& info : kCommands)
        if (info.code == CommandCode{type, cmd} && (static_cast<int>(info.dir) & static_cast<int>(dir)) != 0)
            return &info;
    return nullptr;
}

std::string CommandName(Dir dir, std::uint8_t type, std::uint8_t cmd) {
    if (const CommandInfo* info = FindCommand(dir, type, cmd)) return std::string(info->name);
    char text[40];
    // A type that is not printable ASCII shows as a question mark: type 0x05 with command 0x1A
    // gives "unknown ('?' 0x1a)".
    std::snprintf(text, sizeof text, "unknown ('%c' 0x%02x)", type >= 0x20 && type < 0x7F ? type : '?', cmd);
    return text;
}

std::string UnknownName(std::uint32_t value) {
    return "unknown (" + std::to_string(value) + ")";
}

} // namespace devlink
