#pragma once
// Conversion between the user's WAV announcements and the device's companded .pcm files in
// the announcement folder, with the sample settings of the settings file.
#include <cstdint>
#include <string>

class TCfgDocument;
class TProgramContext;

namespace voice {

class ConvertedAnnouncements;

/// One form of announcement: [ISDN] or [PSTN] of the settings file.
struct VoiceSettings {
    std::uint32_t rate = 8000;
    bool ulaw = false;
    int quality = 2; ///< 0..4
};

/// Reads Freq, µLaw and Qual of [ISDN] (pstn 0) or [PSTN] (any other value), with their
/// defaults for missing keys. False, with `error` naming the key, when a value is no whole
/// decimal number (a negative rate included); a quality outside 0..4 acts as 4.
bool ReadVoiceSettings(const TProgramContext& ctx, int pstn, VoiceSettings& settings, std::string& error);

/// Callers (the `caller` argument).
enum : int {
    kForImage = 0,   ///< the announcement directory of an image: writes the .pcm, shows errors
    kForSending = 1, ///< before announcements are sent: writes the .pcm, shows only a time-out
    kForPage = 2,    ///< a page offers an announcement: tests only, shows errors
    kForMenu = 3,    ///< the menu test of a chosen file (`name` is its path): tells the outcome
};

/// toWav 0: the announcement's WAV file to its .pcm file (callers 0 and 1; 2 and 3 only test).
/// toWav 1: the .pcm file back to a WAV file of the configured rate and companding.
/// True when the conversion succeeded; a read-only configuration converts nothing and
/// succeeds. A failed conversion leaves an existing target file as it was.
bool ConvertVoiceFile(TCfgDocument& doc, TProgramContext& ctx, const std::string& name, int toWav, int pstn,
                      int caller);
/// The same, and a recording whose content and settings are those of its last conversion that
/// `converted` recorded is not converted again (callers 0 and 1): its .pcm file is left as it
/// is when unchanged, else written from the kept bytes.
bool ConvertVoiceFile(TCfgDocument& doc, TProgramContext& ctx, const std::string& name, int toWav, int pstn,
                      int caller, ConvertedAnnouncements* converted);

/// The menu test: lets the user choose a sound file in the announcement folder and converts
/// it without writing anything; the outcome is told in a message.
void CheckWavFile(TCfgDocument& doc, TProgramContext& ctx, int pstn);

/// Makes ConvertVoiceFile the context's announcement converter for this document, with a record
/// of what it converted that lives as long as the converter.
void InstallVoiceConverter(TCfgDocument& doc, TProgramContext& ctx);

} // namespace voice
