#pragma once
// The smart-card library: seven C entry points that the program loads at run time and looks up
// by name at every call. Each returns 0 on success.
//
// Our stand-in (liborvell_smartcard.so, built from src/io/SmartCardLib/) plays a reader with a
// key card in it, backed by a card file. The card file is text, one "name=value" per line;
// blank lines and lines starting with '#' are ignored, a trailing CR is dropped:
//
//   header=<global header text, at most 255 bytes>        required, once
//   pin=<the card's PIN, 1 to 10 characters>               required, once
//   keyheader=<key header text, at most 255 bytes>        one per key, before its key
//   key=<96 hexadecimal digits>                            the 48-byte key record, as stored
//
// The key record is what the key-management tool writes to the card: AES-128-ECB under the
// MD5 digest of the PIN. The card hands out its first key. Any other line, a second header or
// PIN, a key without its header or a key of another length makes the card unreadable. The
// PIN stands in the card file in clear: the file is the card, not something the program keeps.
// Texts are code page 1252, as the library hands them to the program.
//
// The card file is the one $ORVELL_SMARTCARD_CARD names, else smartcard.card in the
// program's folder under $XDG_DATA_HOME (or ~/.local/share). No card file: no card in the
// reader. It is read again by every bsisc_init, so a test can change cards between sessions.
//
// Fault injection: $ORVELL_SMARTCARD_FAIL holds "name=value" entries separated by ',' and read
// at every call. A name of an entry point makes that call return the value (a non-zero code)
// without doing anything else, except that bsisc_getkey still writes its status bytes;
// "status41" and "status42" set those status bytes of bsisc_getkey (normally 2).

#define ORVELL_SMARTCARD_API __attribute__((visibility("default")))

extern "C" {
ORVELL_SMARTCARD_API int bsisc_init(void);
ORVELL_SMARTCARD_API int bsisc_getmode(void);
ORVELL_SMARTCARD_API int bsisc_getglobalheader(char* header256);
ORVELL_SMARTCARD_API int bsisc_verifypin(const char* pin20);
ORVELL_SMARTCARD_API int bsisc_getkeyheader(char* header256);
ORVELL_SMARTCARD_API int bsisc_getkey(unsigned char* keyBuf256, unsigned char* area8);
ORVELL_SMARTCARD_API int bsisc_release(void);
}

namespace io::smartcard {

using InitFn = int (*)();
using GetModeFn = int (*)();
using GetGlobalHeaderFn = int (*)(char*);
using VerifyPinFn = int (*)(const char*);
using GetKeyHeaderFn = int (*)(char*);
using GetKeyFn = int (*)(unsigned char*, unsigned char*);
using ReleaseFn = int (*)();

/// The stand-in's result codes.
enum Result : int {
    kOk = 0,
    /// No card file: no reader or no card.
    kNoCard = 1,
    /// The card file cannot be read as a card.
    kDamagedCard = 2,
    /// A call other than bsisc_init before bsisc_init or after bsisc_release.
    kNotOpen = 3,
    kPinRefused = 4,
    /// bsisc_getkey before the PIN was verified in this session.
    kPinNotVerified = 5,
    kNoKey = 6,
    /// A null buffer.
    kBadArgument = 7,
};

/// The status bytes bsisc_getkey sets in the key buffer, and their "good" value.
inline constexpr int kStatusEncrypt = 41;
inline constexpr int kStatusCrc = 42;
inline constexpr unsigned char kStatusGood = 2;
/// Where bsisc_getkey puts the 48-byte key record in the key buffer.
inline constexpr int kKeyRecordOffset = 47;
inline constexpr int kKeyRecordSize = 48;

inline constexpr const char* kCardFileEnv = "ORVELL_SMARTCARD_CARD";
inline constexpr const char* kFaultEnv = "ORVELL_SMARTCARD_FAIL";
/// The library's file name; the program looks for it beside itself.
inline constexpr const char* kLibraryFileName = "liborvell_smartcard.so";

} // namespace io::smartcard
