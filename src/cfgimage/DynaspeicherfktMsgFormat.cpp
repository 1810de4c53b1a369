// The message-format record: the SMS and e-mail formats compiled into the device's byte programs,
// and their translation back into element codes.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"

#include <cstring>
#include <string>
#include <vector>

using namespace image_bytes;

namespace {

// Each event type owns one bit of a program record's first word, bit 31 for type 0 down to bit 17
// for type 14, so the types stay clear of the channel bits 0x100 and 0x200.
constexpr int kEventTypes = 15;
constexpr int kPositions = 256;
constexpr int kCompiled = 42; // positions of an event type that reach the image
constexpr std::size_t kHead = 36;
// Slots 0 to 4 are referenced from the head, slots 5 to 10 only from the programs, as the pairs
// StatusPair chooses.
constexpr std::size_t kStatusSlots = 11;

// The const covers the image object, not the document behind it: StoreFormatItem is const and
// still changes the configuration through this pointer.
std::uint8_t* Raw(const Dyna_Speicher_Fkt& img) {
    return img.Doc.CfgData.MsgFormat.Raw;
}

// Elements are four bytes wide in rows of 256 per event type. Type 2, position 3 lies (2 * 256 +
// 3) * 4 = 2060 bytes behind the channel's base. The indices are not checked here, so callers keep
// them in range.
std::size_t ElementOfs(int channel, int t, int pos) {
    const std::size_t base = channel == 0 ? TCfgMsgFormat::EvtTypSMSOfs : TCfgMsgFormat::EvtTypEMailOfs;
    return base + (static_cast<std::size_t>(t) * kPositions + static_cast<std::size_t>(pos)) * 4;
}

char* FreeText(const Dyna_Speicher_Fkt& img, int channel, int t, int which) {
    std::size_t base = 0;
    if (channel == 0)
        base = which == 0 ? TCfgMsgFormat::FTxt1SmsOfs : TCfgMsgFormat::FTxt2SmsOfs;
    else
        base = which == 0 ? TCfgMsgFormat::FTxt1EMailOfs : TCfgMsgFormat::FTxt2EMailOfs;
    return reinterpret_cast<char*>(Raw(img) + base + static_cast<std::size_t>(t) * TCfgMsgFormat::TextLen);
}

char* StatusText(const Dyna_Speicher_Fkt& img, std::size_t slot) {
    return reinterpret_cast<char*>(Raw(img) + TCfgMsgFormat::StatusTxtOfs + slot * TCfgMsgFormat::TextLen);
}

/// The status-word pair (slots) that element 19 inserts for event type t.
int StatusPair(int t) {
    // The result is the first slot of a pair and the caller also uses the next one, so the largest
    // value, 9, reaches slot 10, the last of the eleven.
    switch (t) {
    case 2:
    case 3:
    case 4:
    case 5:
        return 7;
    case 7:
    case 8:
    case 14:
        return 9;
    default:
        return 5;
    }
}

/// Element of a one-byte program code, 0 for a code that stands for no element.
int CodeElement(std::uint8_t c) {
    // The codes 0x00 to 0x03 and 0x10 are missing because ParseMsgFormat handles them before it
    // asks here. ElementCode searches this same table backwards, so a new code added here serves
    // both directions.
    switch (c) {
    case 0x04:
        return 10;
    case 0x40:
        return 26;
    case 0x41:
        return 27;
    case 0x42:
        return 29;
    case 0x43:
        return 28;
    case 0x44:
        return 33;
    case 0x45:
        return 34;
    case 0x46:
        return 35;
    case 0x60:
        return 36;
    case 0x61:
        return 11;
    case 0x62:
        return 18;
    case 0x63:
        return 19;
    case 0x64:
        return 12;
    case 0x65:
        return 14;
    case 0x66:
        return 13;
    case 0x67:
        return 16;
    case 0x68:
        return 15;
    case 0x69:
        return 20;
    case 0x6a:
        return 21;
    case 0x6b:
        return 22;
    case 0x80:
    case 0x81:
    case 0x82:
    case 0x83:
        return 37 + (c - 0x80);
    default:
        return 0;
    }
}

/// Single-byte codes of the elements 11 to 40 that the writer emits as one byte.
std::uint8_t ElementCode(std::uint32_t e) {
    // The three skipped codes need more than one byte: 0x62 and 0x67 follow literal characters and
    // 0x63 carries two offsets, so BuildMsgFormat writes them itself. The other elements that
    // reach this search all have a code, which matters because a returned 0 would end the program
    // early.
    for (int c = 0x04; c <= 0x83; ++c)
        if (c != 0x63 && c != 0x67 && c != 0x62 &&
            CodeElement(static_cast<std::uint8_t>(c)) == static_cast<int>(e))
            return static_cast<std::uint8_t>(c);
    return 0;
}

} // namespace

// Everything is appended before whatever refers to it: texts first, then the date and time
// programs, then one program per channel and event type, and the head last, since each holds
// offsets of earlier blocks. The result is the head's offset.
std::uint16_t Dyna_Speicher_Fkt::BuildMsgFormat() {
    // Texts travel in the record's own code page (1252) on this platform, so the code-page
    // warning of two-form texts never applies.
    const bool twoForms = Doc.CfgData.Geraet.TextMode == 1;
    // The length is bounded by the field size, so a field filled to its last byte without a
    // terminator is still read correctly.
    auto text = [&](const char* field, std::size_t cap) -> std::uint16_t {
        const std::string s(field, strnlen(field, cap));
        return static_cast<std::uint16_t>(twoForms ? AppendGsmText(s) : AppendString(s));
    };
    auto& sys = Doc.CfgData.SysAllg;
    std::uint8_t headBytes[kHead] = {};
    bytes::TByteWriter head(headBytes);
    // A channel that is switched off leaves offset 0 in the head, and on reading that keeps the
    // device text already in the document.
    if (Doc.CfgKunde.UseSms != 0) head.Put16At(4, text(sys.SmsDeviceText, sizeof sys.SmsDeviceText));
    if (Doc.CfgKunde.UseEMail != 0) head.Put16At(6, text(sys.EMailDeviceText, sizeof sys.EMailDeviceText));
    std::uint16_t status[kStatusSlots] = {};
    for (std::size_t i = 0; i < kStatusSlots; ++i)
        status[i] = text(StatusText(*this, i), TCfgMsgFormat::TextLen);
    head.Put16At(8, status[0]);
    head.Put16At(10, status[1]);
    head.Put16At(12, status[2]);
    head.Put16At(16, status[3]);
    head.Put16At(18, status[4]);

    // Small programs in the same code as the main ones, with 0x02 before a literal character and
    // 0x00 at the end. Rows 0 to 2 serve the elements 23 to 25, rows 3 to 5 the elements 30 to 32.
    // ClassifyDateTimeProgram recognises them by their codes, so a change here must be matched
    // there.
    static const std::uint8_t kSub[6][8] = {{0x40, 0x02, '.', 0x41, 0x02, '.', 0x43, 0x00},
                                            {0x40, 0x02, '.', 0x41, 0x02, '.', 0x42, 0x00},
                                            {0x42, 0x02, '.', 0x41, 0x02, '.', 0x40, 0x00},
                                            {0x44, 0x02, ':', 0x45, 0x02, ':', 0x46, 0x00},
                                            {0x44, 0x02, ':', 0x45, 0x00},
                                            {0x44, 0x02, 'h', 0x45, 0x00}};
    std::uint16_t sub[6] = {};
    // The last two programs end after five bytes; the fixed lengths keep the array's zero padding
    // out of the image.
    for (int i = 0; i < 6; ++i)
        sub[i] = static_cast<std::uint16_t>(AppendBlock(kSub[i], i < 4 ? 8 : 5));

    // ParseMsgFormat compares literals with its own fixed list, so the elements 3 to 9 come back
    // unchanged only while these symbols agree with that list.
    const auto& sep = Ctx.FmtSymbol;
    std::uint16_t previous = 0;
    for (int channel = 0; channel < 2; ++channel) {
        for (int t = 0; t < kEventTypes; ++t) {
            // An empty free text keeps offset 0. Its program code is still written, and the reader
            // turns such an item into element 1.
            std::uint16_t ftxt[2] = {};
            for (int w = 0; w < 2; ++w) {
                const char* f = FreeText(*this, channel, t, w);
                if (f[0] != '\0') ftxt[w] = text(f, TCfgMsgFormat::TextLen);
            }
            std::vector<std::uint8_t> prog(6, 0);
            // This view points into the vector's buffer, so the six head bytes must be finished
            // before the first push_back, which may move the buffer.
            bytes::TByteWriter head6(prog.data(), prog.size());
            // Type 2 on channel 0 gives 0x20000000 | 0x100 = 0x20000100.
            head6.Put32At(0, (0x80000000U >> t) | (channel == 0 ? 0x100U : 0x200U));
            // The records form a chain that runs backwards: each names the one built before it,
            // and the 0 in the first one ends it.
            head6.Put16At(4, previous);
            auto word = [&](std::uint16_t w) {
                std::uint8_t le[2];
                bytes::TByteWriter(le).Put16At(0, w);
                prog.insert(prog.end(), le, le + 2);
            };
            auto lit = [&](char c) {
                prog.push_back(0x02);
                prog.push_back(static_cast<std::uint8_t>(c));
            };
            // Element 0 and values above 42 emit nothing, so gaps close up: items at positions 0
            // and 2 are read back at positions 0 and 1. With at most five bytes per element the
            // record never exceeds 6 + 42 * 5 + 1 = 217 bytes.
            for (int pos = 0; pos < kCompiled; ++pos) {
                std::uint32_t e = 0;
                std::memcpy(&e, Raw(*this) + ElementOfs(channel, t, pos), 4);
                if (e == 1)
                    prog.push_back(0x01);
                else if (e == 2)
                    lit(','), prog.push_back(0x01);
                else if (e == 3)
                    lit(sep[0][0]), lit(sep[0][1]);
                else if (e >= 4 && e <= 9)
                    lit(sep[e - 3][0]);
                else if (e == 16 || e == 17)
                    lit('L'), prog.push_back(0x67);
                else if (e == 18)
                    lit('S'), lit('-'), prog.push_back(0x62);
                else if (e == 19) {
                    // This is the one code with operands that CodeElement also knows. Its five
                    // bytes, the code and two u16 offsets, are what the reader skips for 0x63.
                    prog.push_back(0x63);
                    word(status[StatusPair(t)]);
                    word(status[StatusPair(t) + 1]);
                } else if (e >= 23 && e <= 25)
                    prog.push_back(0x10), word(sub[e - 23]);
                else if (e >= 30 && e <= 32)
                    prog.push_back(0x10), word(sub[e - 27]);
                else if (e == 41 || e == 42)
                    prog.push_back(0x03), word(ftxt[e - 41]);
                else if (e >= 10 && e <= 40)
                    prog.push_back(ElementCode(e));
            }
            prog.push_back(0x00);
            // The offset of this record becomes the link stored in the next one.
            previous =
                static_cast<std::uint16_t>(AppendBlock(prog.data(), static_cast<std::uint16_t>(prog.size())));
        }
    }
    // The chain starts at the record built last, channel 1 with type 14, and ends at channel 0
    // with type 0.
    head.Put16At(0, previous);
    return static_cast<std::uint16_t>(AppendBlock(head));
}

// A position outside 0 to 255 is dropped without an error, yet the result still moves on by one,
// so a program that is too long cannot write past its row.
int Dyna_Speicher_Fkt::StoreFormatItem(int channel, int eventType, int position,
                                       std::uint32_t element) const {
    if (position >= 0 && position < kPositions)
        std::memcpy(Raw(*this) + ElementOfs(channel, eventType, position), &element, 4);
    return position + 1;
}

namespace {

/// A text item of the record: in the two-form case the text as typed stands behind the GSM form.
bool FetchFormatText(const Dyna_Speicher_Fkt& img, std::uint16_t offset, char* dst, std::size_t cap) {
    // Offset 0 means no text; it counts as success and leaves the destination as it was.
    if (offset == 0) return true;
    if (img.Doc.CfgData.Geraet.TextMode != 1) return img.FetchField(1, offset, dst, cap);
    char gsm[256] = {};
    if (!img.FetchField(1, offset, gsm, sizeof gsm)) return false;
    // With a ten-character GSM form at offset 100 the typed text starts at 100 + 10 + 1 = 111.
    // FetchField cuts an overlong form to 255 characters, which makes skip 256 and fails the test
    // below.
    const std::size_t skip = std::strlen(gsm) + 1;
    // A GSM form that does not fit its one-byte length, or that pushes the text past the
    // offsets a u16 holds, can only come from a damaged file.
    if (skip > 255 || offset + skip > 0xFFFF) return false;
    return img.FetchField(1, static_cast<std::uint16_t>(offset + skip), dst, cap);
}

} // namespace

// Returns the element the text stands for, 0 when there is no text and -1 when it can't be read.
// The first text of a program goes to the first field as element 41, later ones to the second as
// element 42.
int Dyna_Speicher_Fkt::ReadFormatText(int channel, int eventType, int which, std::uint16_t textOffset) {
    if (textOffset == 0) return 0;
    if (!FetchFormatText(*this, textOffset, FreeText(*this, channel, eventType, which > 0 ? 1 : 0),
                         TCfgMsgFormat::TextLen))
        return -1;
    return which == 0 ? 41 : 42;
}

// Gives the element whose small program stands at the offset, 1 if no known code occurs and -1 if
// the data ends before the end code. Some codes decide at once; the others set a provisional
// result that a later code may replace, as 0x46 turns 31 into 30.
int Dyna_Speicher_Fkt::ClassifyDateTimeProgram(std::uint16_t offset) const {
    if (offset == 0) return 1;
    int result = 0;
    // The 32-bit position can pass 0xFFFF without wrapping round to the start, so a program
    // without an end code runs out of data and fails.
    for (std::uint32_t pos = offset;; ++pos) {
        const bytes::TByteCursor at = DynAt(pos, 1);
        if (!at) return -1;
        const std::uint8_t b = at.U8At(0);
        if (b == 0x00) break;
        if (b == 0x43) return 23;
        if (b == 0x02) {
            // The literal's character is looked at again as a code in the next round. The
            // separators '.' (0x2E) and ':' (0x3A) match no branch there.
            const bytes::TByteCursor next = DynAt(pos + 1, 1);
            if (next && next.U8At(0) == 'h') return 32;
        } else if (b == 0x40 || b == 0x41) {
            result = 24;
        } else if (b == 0x42) {
            // 0x42 stands first only in the third date program; behind another code it belongs to
            // the second one.
            if (pos == offset) return 25;
            result = 24;
        } else if (b == 0x44 || b == 0x45) {
            result = 31;
        } else if (b == 0x46) {
            result = 30;
        }
    }
    return result != 0 ? result : 1;
}

// Offset 0 leaves the document untouched. Otherwise the old formats are cleared once the head has
// proved readable, so a failure further on leaves them partly filled.
bool Dyna_Speicher_Fkt::ParseMsgFormat(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor head = DynRecord(offset, kHead);
    if (!head) return false;
    std::memset(Raw(*this), 0, sizeof Doc.CfgData.MsgFormat.Raw);
    auto& sys = Doc.CfgData.SysAllg;
    if (!FetchFormatText(*this, head.U16At(4), sys.SmsDeviceText, sizeof sys.SmsDeviceText) ||
        !FetchFormatText(*this, head.U16At(6), sys.EMailDeviceText, sizeof sys.EMailDeviceText))
        return false;
    {
        // The status-text offsets in the head and behind code 0x63 are not followed on reading.
        // The call stands after the clearing above so that its results are kept.
        std::string first, second;
        Gf.GetWegTypNames(&first, &second);
        Gf.SetStatusTxtDefaults(first, second);
    }

    // Every record lies inside the dynamic area and is visited once: a link back to a record
    // already read can only be a damaged file.
    std::vector<bool> seen(0x10000, false);
    // Declared outside the loop because a record with neither channel bit belongs to the channel
    // of the record before it.
    int channel = 0;
    for (std::uint16_t rec = head.U16At(0); rec != 0;) {
        if (seen[rec]) return false;
        seen[rec] = true;
        // Seven bytes are the least a record can have: the six of its head and an end code.
        const bytes::TByteCursor p = DynRecord(rec, 7);
        if (!p) return false;
        const std::uint32_t mask = p.U32At(0);
        const std::uint16_t next = p.U16At(4);
        // The highest set bit decides: 0x20000100 stops at t = 2. A record with none of the
        // fifteen bits is passed over, but its link is still followed.
        int t = 0;
        while (t < kEventTypes && (mask & (0x80000000U >> t)) == 0)
            ++t;
        if (t == kEventTypes) {
            rec = next;
            continue;
        }
        if ((mask & 0x100U) != 0)
            channel = 0;
        else if ((mask & 0x200U) != 0)
            channel = 1;
        // Literals gather here until they form a separator. The comma of element 3 matches nothing
        // alone; with the following space it becomes ", " and gives 3, while a space alone gives
        // 6.
        std::string pending;
        int pos = 0;
        int counter = 0;
        // The program runs from byte 6 of the record to its end code, inside the bytes held.
        const bytes::TByteCursor code = ReadDyn.From(rec);
        const std::size_t avail = code.Size();
        std::size_t i = 6;
        auto need = [&](std::size_t n) { return i + n <= avail; };
        for (;;) {
            if (!need(1)) return false;
            const std::uint8_t c = code.U8At(i);
            if (c == 0x00) break;
            if (c == 0x01) {
                // The writer puts a comma before 0x01 for element 2, so a waiting comma is what
                // tells 2 from 1.
                pos = StoreFormatItem(channel, t, pos, pending == "," ? 2 : 1);
                pending.clear();
                i += 1;
            } else if (c == 0x02) {
                if (!need(2)) return false;
                pending += static_cast<char>(code.U8At(i + 1));
                static const char* const kSep[7] = {", ", "-", "/", " ", ".", ":", "h"};
                for (int s = 0; s < 7; ++s) {
                    if (pending == kSep[s]) {
                        pos = StoreFormatItem(channel, t, pos, static_cast<std::uint32_t>(3 + s));
                        pending.clear();
                        break;
                    }
                }
                i += 2;
            } else if (c == 0x03) {
                if (!need(3)) return false;
                // The counter numbers the free texts by their order in the program, and it also
                // advances when an offset is 0.
                const int e = ReadFormatText(channel, t, counter, code.U16At(i + 1));
                if (e < 0) return false;
                pos = StoreFormatItem(channel, t, pos, e != 0 ? static_cast<std::uint32_t>(e) : 1);
                ++counter;
                i += 3;
            } else if (c == 0x10) {
                if (!need(3)) return false;
                const int e = ClassifyDateTimeProgram(code.U16At(i + 1));
                if (e < 0) return false;
                pos = StoreFormatItem(channel, t, pos, static_cast<std::uint32_t>(e));
                i += 3;
            } else if (const int e = CodeElement(c); e != 0) {
                const std::size_t len = c == 0x63 ? 5 : 1;
                if (!need(len)) return false;
                pos = StoreFormatItem(channel, t, pos, static_cast<std::uint32_t>(e));
                // Drops the letters written in front of a code, the L of 0x67 and the S- of 0x62,
                // so they don't join the next separator.
                pending.clear();
                i += len;
            } else {
                // An unknown code is taken as one byte long and stores nothing.
                i += 1;
            }
        }
        rec = next;
    }
    return true;
}
