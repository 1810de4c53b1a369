#pragma once
// The key load from the key smart card, from creating the reader to the confirmed key number;
// the main window runs it and then opens the transfer for the key action.
#include "crypto/KeyRecord.h"

#include <string>

namespace crypto {

class KeyPrompts;
class TextSource;

struct SmartCardSetup {
    /// The card texts (section [SmartCard]); every text reads "**" without them. The source
    /// outlives the load.
    const TextSource* texts = nullptr;
    /// The smart-card library to load (see SmartCardLibraryPath).
    std::string libraryPath;
};

/// The setting [SmartCard] Library of `settingsFile`; by default the stand-in library's file
/// name. A relative path is taken in `programFolder`.
std::string SmartCardLibraryPath(const std::string& settingsFile, const std::string& programFolder);

/// What the PIN prompt's OK button runs: a reader of its own checks the PIN on the card (and
/// shows MsgPinError when the card refuses it).
bool VerifyPinOnCard(const SmartCardSetup& setup, const std::string& pin);

/// Init, mode, global header, PIN prompt, key header, key, decryption, release, key-number
/// confirmation. Every failed step shows its message and releases a card that was opened;
/// `record` changes only when the key record decrypts and its CRC-32 holds. True when the key
/// is loaded and the transfer may start.
bool LoadKeyFromSmartCard(const SmartCardSetup& setup, KeyPrompts& prompts, KeyRecord40& record);

} // namespace crypto
