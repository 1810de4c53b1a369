#pragma once
// The card file of the smart-card stand-in (format in io/SmartCard.h).
#include <array>
#include <string>
#include <vector>

namespace io::smartcard {

struct CardKey {
    std::string header;
    std::array<unsigned char, 48> record{};
};

struct Card {
    std::string header;
    std::string pin;
    std::vector<CardKey> keys;
    /// Clears the PIN and the key records.
    void Wipe();
};

enum class CardLoad { Ok, Missing, Damaged };

CardLoad LoadCard(const std::string& path, Card& card);

/// $ORVELL_SMARTCARD_CARD, else smartcard.card in the program's data folder.
std::string CardFilePath();

} // namespace io::smartcard
