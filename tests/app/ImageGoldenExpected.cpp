/*
 * Compares the bytes of a written configuration image with a model held as constants and offsets,
 * and returns the differences as text lines. CheckImage picks the layout row for the expected
 * device type, then settles the length L, because the dynamic area is measured as L minus D and
 * later checks need that fill level. After that a Checker, which shares one file and one result
 * list with all its checks, works through container, header, dynamic area, common block and
 * finally the path blocks. A difference found there adds a line and the run goes on, whereas a
 * size or type that would make the offsets meaningless ends it early. The small read, sum and
 * patch helpers also serve tests that damage an image and seal it again.
 */
#include "ImageGoldenExpected.h"

#include <cstdio>
#include <sstream>

namespace imagegold {

// File offsets of the blocks: the common block ends at 2060; the path blocks follow in the
// fixed order ISDN, PSTN, X.31, IP, UMTS, GSM, GPRS; D lies 4 bytes behind the last block.
const TypeLayout kLayouts[13] = {
    {0, "ISDN", 2, {{Block::Isdn, 2060}, {Block::X31, 2352}}, 2400},
    {1, "ISDN/GSM", 2, {{Block::Isdn, 2060}, {Block::Gsm, 2352}}, 2612},
    {2, "ISDN/IP", 2, {{Block::Isdn, 2060}, {Block::Ip, 2352}}, 2708},
    {3, "IP/GSM", 2, {{Block::Ip, 2060}, {Block::Gsm, 2412}}, 2672},
    {4, "PSTN/GSM", 2, {{Block::Pstn, 2060}, {Block::Gsm, 2436}}, 2696},
    {5, "PSTN/IP", 2, {{Block::Pstn, 2060}, {Block::Ip, 2436}}, 2792},
    {6, "PSTN", 1, {{Block::Pstn, 2060}, {Block::Pstn, 0}}, 2440},
    {7, "IP/GPRS", 2, {{Block::Ip, 2060}, {Block::Gprs, 2412}}, 2508},
    {8, "ISDN/GPRS", 2, {{Block::Isdn, 2060}, {Block::Gprs, 2352}}, 2448},
    {9, "IP", 1, {{Block::Ip, 2060}, {Block::Ip, 0}}, 2416},
    {10, "GSM", 1, {{Block::Gsm, 2060}, {Block::Gsm, 0}}, 2320},
    {11, "UMTS/GSM", 2, {{Block::Umts, 2060}, {Block::Gsm, 2152}}, 2412},
    {12, "UMTS/GPRS", 2, {{Block::Umts, 2060}, {Block::Gprs, 2152}}, 2248},
};

// The returned text becomes the start of the field names CheckPathBlock reports, and
// ImageGoldenTest searches reports for strings such as "(PSTN block row 0 slot number)", so a
// changed wording must be changed there too.
const char* BlockName(Block b) {
    switch (b) {
    case Block::Isdn:
        return "ISDN block";
    case Block::Pstn:
        return "PSTN block";
    case Block::X31:
        return "X.31 block";
    case Block::Ip:
        return "IP block";
    case Block::Umts:
        return "UMTS block";
    case Block::Gsm:
        return "GSM block";
    case Block::Gprs:
        return "GPRS block";
    }
    return "?";
}

// These sizes let the layout test recompute the offsets in kLayouts. For type 1 the ISDN block
// starts at 2060, GSM follows at 2060 + 292 = 2352 and ends at 2608, and D is 2608 + 4 = 2612.
std::size_t BlockSize(Block b) {
    switch (b) {
    case Block::Isdn:
        return kIsdnSize;
    case Block::Pstn:
        return kPstnSize;
    case Block::X31:
        return kX31Size;
    case Block::Ip:
        return kIpSize;
    case Block::Umts:
        return kUmtsSize;
    case Block::Gsm:
        return kGsmSize;
    case Block::Gprs:
        return kGprsSize;
    }
    return 0;
}

// The kind is the index into the table. For a kind of 8 or more the result is -1, which makes
// CheckImage leave header byte 10 unchecked.
int DeviceKindCode(std::uint32_t kind) {
    static const int codes[8] = {172, 167, 176, 179, 182, 186, 185, 187};
    return kind < 8 ? codes[kind] : -1;
}

// The sum starts at byte 2, so the stored checksum never counts itself and the result is the same
// before and after it is written. The cast to an unsigned byte matters where char is signed: 0xFF
// must add 255, not a huge sign-extended value. For length bytes 6 and 0 followed by 0 and 0xFF, a
// len of 6 gives 261.
std::uint16_t ContainerChecksum(const std::string& file, std::size_t len) {
    std::uint32_t sum = 0;
    for (std::size_t i = 2; i < len && i < file.size(); ++i)
        sum += static_cast<std::uint8_t>(file[i]);
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

std::size_t Align4(std::size_t n) {
    // Adding 3 and clearing the two low bits rounds up and leaves multiples of 4 alone: 1161
    // becomes 1164, and 1164 stays 1164.
    return (n + 3) & ~std::size_t{3};
}

std::uint32_t U8(const std::string& file, std::size_t at) {
    // A byte past the end reads the same as a stored zero, which is why CheckImage compares the
    // file size with D and L before it relies on these reads.
    return at < file.size() ? static_cast<std::uint8_t>(file[at]) : 0;
}
std::uint32_t U16(const std::string& file, std::size_t at) {
    return U8(file, at) | (U8(file, at + 1) << 8);
}
std::uint32_t U32(const std::string& file, std::size_t at) {
    return U16(file, at) | (U16(file, at + 2) << 16);
}
// Unlike the reads, this has no bounds check and does not grow the string: at + 1 must already lie
// inside the file.
void PutU16(std::string& file, std::size_t at, std::uint16_t v) {
    file[at] = static_cast<char>(v & 0xFF);
    file[at + 1] = static_cast<char>(v >> 8);
}
// Call this after the last change to the bytes, since the sum covers everything from byte 2 up to
// the length stored there. That length is taken from the file itself, so it must be the intended
// one by then.
void Reseal(std::string& file) {
    const std::size_t len = U16(file, 2);
    PutU16(file, 0, ContainerChecksum(file, len));
}

namespace {

std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

// Keeps references only, so the file and the result list must outlive it. Its checks append to the
// list and return normally, which lets one run show several faults together.
class Checker {
public:
    Checker(const std::string& file, std::vector<std::string>& out) : f_(file), out_(out) {}

    // The field name stands in parentheses directly behind the offset, and the tests look for
    // exactly that form, for example "(checksum)".
    void Fail(std::size_t at, const std::string& field, const std::string& what) {
        std::ostringstream s;
        s << "file offset " << at << " (" << field << "): " << what;
        out_.push_back(s.str());
    }
    // The value has already been read by the caller; the offset serves only the message.
    void Eq(std::size_t at, const std::string& field, std::uint32_t got, std::uint32_t want) {
        if (got != want) Fail(at, field, "expected " + Hex(want) + ", got " + Hex(got));
    }
    void Byte(std::size_t at, const std::string& field, std::uint32_t want) {
        Eq(at, field, U8(f_, at), want);
    }
    void Word(std::size_t at, const std::string& field, std::uint32_t want) {
        Eq(at, field, U16(f_, at), want);
    }
    void Zero(std::size_t from, std::size_t to, const std::string& field) { // [from, to)
        for (std::size_t i = from; i < to; ++i)
            if (U8(f_, i) != 0) {
                // The offset reported is that of the bad byte, and the number behind the field
                // counts from the start of the gap. A 1 at byte 230 of a GSM block at 2436 reads
                // as file offset 2666, "gap 224-255 +6".
                Fail(i, field + " +" + std::to_string(i - from), "expected 0, got " + Hex(U8(f_, i)));
                return; // one line per gap is enough to find it
            }
    }
    // Bits outside the mask may have any value. The wanted value must lie within the mask,
    // otherwise the comparison could never succeed.
    void Bits(std::size_t at, const std::string& field, std::uint32_t mask, std::uint32_t want) {
        Eq(at, field + " (bits " + Hex(mask) + ")", U8(f_, at) & mask, want);
    }

    /// The text item named by the u16 at `at`; checks the placing rules and returns the text.
    std::string Text(std::size_t at, const std::string& field, bool required, std::size_t d,
                     std::size_t fill) {
        // The stored offset counts from D, not from the start of the file: 1164 with D = 2400
        // means file offset 3564.
        const std::size_t off = U16(f_, at);
        // Zero can stand for "no text" because offsets 0 to 3 of the dynamic area hold no item.
        if (off == 0) {
            if (required) Fail(at, field, "expected a text offset, got 0");
            return {};
        }
        // A misaligned offset is reported but still followed, so the text behind it is checked as
        // well.
        if (off % 4 != 0) Fail(at, field, "offset " + std::to_string(off) + " is not a multiple of 4");
        if (off >= fill) {
            Fail(at, field,
                 "offset " + std::to_string(off) + " lies beyond the fill level " + std::to_string(fill));
            return {};
        }
        const std::size_t start = d + off, end = d + fill;
        const std::size_t nul = f_.find('\0', start);
        // The search runs on to the end of the file, where the closing zero bytes or a name table
        // would supply a zero. One found at or behind the fill level therefore counts as missing.
        if (nul == std::string::npos || nul >= end) {
            Fail(at, field,
                 "text at offset " + std::to_string(off) + " has no terminating zero inside the area");
            return {};
        }
        return f_.substr(start, nul - start);
    }
    void TextEq(std::size_t at, const std::string& field, bool required, std::size_t d, std::size_t fill,
                std::size_t wantOff, const std::string& want) {
        const std::size_t off = U16(f_, at);
        // A wanted offset of 0 means that any valid place will do; the password texts are checked
        // this way.
        if (wantOff && off != wantOff)
            Fail(at, field, "expected offset " + std::to_string(wantOff) + ", got " + std::to_string(off));
        const std::string got = Text(at, field, required, d, fill);
        // With an offset of 0 the text comparison is left out, because Text has already reported
        // the missing offset when one is required.
        if (off && got != want) Fail(at, field, "expected text \"" + want + "\", got \"" + got + "\"");
    }
    /// A list or record offset: 0, or aligned inside the area.
    void Offset(std::size_t at, const std::string& field, std::size_t fill, bool required = false) {
        const std::size_t off = U16(f_, at);
        if (off == 0) {
            if (required) Fail(at, field, "expected an offset, got 0");
            return;
        }
        // Alignment and range are tested independently, so one bad offset can give two lines. The
        // data it points to is not looked at.
        if (off % 4 != 0) Fail(at, field, "offset " + std::to_string(off) + " is not a multiple of 4");
        if (off >= fill)
            Fail(at, field,
                 "offset " + std::to_string(off) + " lies beyond the fill level " + std::to_string(fill));
    }

private:
    const std::string& f_;
    std::vector<std::string>& out_;
};

std::uint32_t KundeWord(const Expect& e, std::size_t at) {
    // A customer block too short to hold the word counts as 0, which the callers read as an option
    // switched off.
    if (e.kunde.size() < at + 4) return 0;
    // Builds the word from single bytes, low byte first, so the result does not depend on the
    // host. The top byte is widened to unsigned before the shift by 24, as a value of 0x80 or more
    // would otherwise be shifted into the sign bit of an int.
    return e.kunde[at] | (e.kunde[at + 1] << 8) | (e.kunde[at + 2] << 16) |
           (std::uint32_t(e.kunde[at + 3]) << 24);
}

// Offsets in the cases count from the start of the block, as do the gap names; the two lambdas
// turn them into file offsets and full field names. Bytes that depend on the configuration are
// mostly left out, so a change there is not reported.
void CheckPathBlock(Checker& c, const Expect& e, const BlockPlace& p, std::size_t d, std::size_t fill) {
    const std::size_t b = p.offset;
    const std::string n = BlockName(p.block);
    // When this word is 0, ISDN and PSTN rows must hold 255 as slot number. When it is set, the
    // slot number is not checked at all.
    const bool slotsOff = KundeWord(e, 44) == 0; // option word 1
    auto at = [&](std::size_t o) { return b + o; };
    auto fld = [&](const std::string& what) { return n + " " + what; };
    switch (p.block) {
    case Block::Isdn:
        for (std::size_t o : {0u, 2u, 20u, 22u, 24u, 26u})
            c.Text(at(o), fld("text +" + std::to_string(o)), true, d, fill);
        c.Zero(at(4), at(20), fld("gap 4-19"));
        c.Zero(at(28), at(32), fld("gap 28-31"));
        // The low three bits are free; only the five above them must be 0.
        c.Bits(at(32), fld("+32 above protocol"), 0xF8, 0);
        c.Byte(at(33), fld("+33"), 0);
        c.Zero(at(36), at(52), fld("gap 36-51"));
        for (std::size_t r = 0; r < 8; ++r) {
            // Eight rows of 28 bytes run from 52 to 275, so the closing gap starts at 276 and ends
            // with the block at 292. A new row size has to move that gap too.
            const std::size_t row = 52 + 28 * r;
            const std::string rn = "row " + std::to_string(r);
            c.Text(at(row), fld(rn + " Msn"), true, d, fill);
            c.Text(at(row + 2), fld(rn + " Nr"), true, d, fill);
            if (slotsOff) c.Byte(at(row + 5), fld(rn + " slot number"), 255);
            c.Byte(at(row + 7), fld(rn + " +7"), 0);
            c.Bits(at(row + 8), fld(rn + " fixed bit 0"), 0x01, 0x01);
            c.Bits(at(row + 9), fld(rn + " +9 above Port"), 0xFC, 0);
            c.Zero(at(row + 10), at(row + 12), fld(rn + " gap 10-11"));
            c.Zero(at(row + 14), at(row + 28), fld(rn + " gap 14-27"));
        }
        c.Zero(at(276), at(292), fld("gap 276-291"));
        break;
    case Block::Pstn:
        c.Text(at(0), fld("text 0"), true, d, fill);
        c.Text(at(2), fld("text 1"), true, d, fill);
        c.Zero(at(4), at(20), fld("gap 4-19"));
        c.Bits(at(20), fld("+20 above Aktiv"), 0xFE, 0);
        c.Zero(at(21), at(40), fld("gap 21-39"));
        for (std::size_t r = 0; r < 8; ++r) {
            // Eight rows of 20 bytes fill 40 to 199. The slot number of row 0 in a block at 2060
            // is therefore file offset 2104.
            const std::size_t row = 40 + 20 * r;
            const std::string rn = "row " + std::to_string(r);
            c.Text(at(row), fld(rn + " Nr"), true, d, fill);
            c.Byte(at(row + 3), fld(rn + " +3"), 0);
            if (slotsOff) c.Byte(at(row + 4), fld(rn + " slot number"), 255);
            c.Zero(at(row + 7), at(row + 20), fld(rn + " gap 7-19"));
        }
        // The ranges from here on skip 216-219, 228-239, 258-261, 280-284 and 304-308, whose
        // contents are not compared.
        c.Zero(at(200), at(216), fld("gap 200-215"));
        c.Zero(at(220), at(228), fld("gap 220-227"));
        c.Zero(at(240), at(256), fld("gap 240-255"));
        c.Bits(at(256), fld("+256 above t3"), 0xFE, 0);
        c.Byte(at(257), fld("+257"), 0);
        c.Zero(at(262), at(280), fld("gap 262-279"));
        c.Zero(at(285), at(304), fld("gap 285-303"));
        c.Zero(at(309), at(376), fld("gap 309-375"));
        break;
    case Block::X31:
        // Only the high nibble of byte 1 may vary, and byte 2 is not checked.
        c.Bits(at(1), fld("+1 low nibble"), 0x0F, 0);
        c.Bits(at(3), fld("+3 above x5"), 0xC0, 0);
        c.Bits(at(0), fld("+0 bit 7"), 0x80, 0);
        c.Zero(at(4), at(44), fld("gap 4-43"));
        break;
    case Block::Gsm:
        c.Byte(at(0), fld("+0 fixed 2"), 2);
        c.Bits(at(2), fld("+2 bit 7"), 0x80, 0);
        c.Byte(at(3), fld("+3"), 0);
        c.Text(at(8), fld("text 0"), true, d, fill);
        c.Text(at(10), fld("text 2"), true, d, fill);
        c.Zero(at(12), at(16), fld("gap 12-15"));
        c.Text(at(16), fld("text 1"), true, d, fill);
        c.Zero(at(18), at(32), fld("gap 18-31"));
        for (std::size_t r = 0; r < 8; ++r) {
            // Eight rows of 24 bytes fill 32 to 223, directly before the closing gap.
            const std::size_t row = 32 + 24 * r;
            const std::string rn = "row " + std::to_string(r);
            c.Text(at(row), fld(rn + " Nr"), true, d, fill);
            c.Byte(at(row + 3), fld(rn + " +3"), 0);
            // Here 255 is required whatever option word 1 says, unlike in the ISDN and PSTN rows.
            c.Byte(at(row + 4), fld(rn + " no slot"), 255);
            c.Zero(at(row + 7), at(row + 24), fld(rn + " gap 7-23"));
        }
        c.Zero(at(224), at(256), fld("gap 224-255"));
        break;
    case Block::Umts:
    case Block::Gprs:
        // The two blocks share size and layout; the fixed first byte is demanded of GPRS alone.
        if (p.block == Block::Gprs) c.Byte(at(0), fld("+0 fixed 2"), 2);
        c.Bits(at(2), fld("+2 bit 7"), 0x80, 0);
        c.Byte(at(3), fld("+3"), 0);
        c.Text(at(8), fld("last text"), true, d, fill);
        c.Text(at(10), fld("text 0"), true, d, fill);
        c.Text(at(12), fld("text 2"), true, d, fill);
        c.Text(at(14), fld("text 1"), true, d, fill);
        c.Zero(at(16), at(92), fld("gap 16-91"));
        break;
    case Block::Ip:
        break; // its fields are not part of this model; only its place and size are
    }
}

} // namespace

std::vector<std::string> CheckImage(const std::string& file, const Expect& e) {
    std::vector<std::string> out;
    Checker c(file, out);
    // Must come before the table is indexed; row i of kLayouts describes device type i.
    if (e.devTyp < 0 || e.devTyp > 12) {
        out.push_back("device type outside 0 to 12 in the expectation");
        return out;
    }
    const TypeLayout& lay = kLayouts[e.devTyp];
    const std::size_t d = lay.d;
    // The smallest possible image holds the four empty bytes at D, the customer copy and the two
    // zero bytes behind L. For type 0 that is 2400 + 4 + 1157 + 2 = 3563 bytes.
    if (file.size() < d + 4 + kKundeSize + 2) {
        out.push_back("file of " + std::to_string(file.size()) + " bytes is too short to hold the image");
        return out;
    }

    // Container.
    const std::size_t len = U16(file, 2);
    // The lower limit also keeps the unsigned subtraction of D below from wrapping around to a
    // huge fill level.
    if (len < d + 4 + kKundeSize || len + 2 > file.size()) {
        c.Fail(2, "L",
               "length " + std::to_string(len) + " does not fit a file of " + std::to_string(file.size()) +
                   " bytes with D = " + std::to_string(d));
        return out;
    }
    // Offsets in the dynamic area are compared with this value: the first one no longer inside the
    // area.
    const std::size_t fill = len - d;
    c.Word(0, "checksum", ContainerChecksum(file, len));
    c.Byte(len, "first zero byte behind L", 0);
    c.Byte(len + 1, "second zero byte behind L", 0);
    std::size_t wantSize = len + 2;
    // One empty entry closes the table, so a single name takes 2 × 50 = 100 bytes behind the two
    // zero bytes.
    if (e.nameTableWanted && !e.ansageNames.empty()) wantSize += kNameEntrySize * (e.ansageNames.size() + 1);
    if (file.size() != wantSize)
        c.Fail(file.size(), "end of file",
               "expected " + std::to_string(wantSize) + " bytes (L + 2" +
                   (wantSize > len + 2 ? std::string(" + name table") : std::string(", no name table")) +
                   "), got " + std::to_string(file.size()));
    // Entries are read only when the size fits, so substr cannot start behind the end and throw.
    // With a table wanted but no names, the loop runs once exactly at the end of the file, reads
    // an empty string and reports nothing.
    if (e.nameTableWanted && file.size() == wantSize) {
        for (std::size_t k = 0; k <= e.ansageNames.size(); ++k) {
            const std::size_t at = len + 2 + kNameEntrySize * k;
            const std::string want = k < e.ansageNames.size() ? e.ansageNames[k] : std::string();
            std::string entry = file.substr(at, kNameEntrySize);
            const std::size_t nul = entry.find('\0');
            // A name that fills all 50 bytes has no zero, and the whole entry is compared.
            const std::string got = nul == std::string::npos ? entry : entry.substr(0, nul);
            if (got != want)
                c.Fail(at, "name table entry " + std::to_string(k),
                       "expected \"" + want + "\", got \"" + got + "\"");
            if (nul != std::string::npos)
                c.Zero(at + nul, at + kNameEntrySize, "name table entry " + std::to_string(k) + " fill");
        }
    }

    // Image header.
    c.Eq(4, "magic", U32(file, 4), kMagic);
    c.Byte(8, "header byte 7", 7);
    c.Byte(9, "header byte 4", 4);
    const int code = DeviceKindCode(e.devKind);
    if (code >= 0)
        c.Byte(10, "device-kind code of DevKind " + std::to_string(e.devKind),
               static_cast<std::uint32_t>(code));
    c.Byte(11, "device type", static_cast<std::uint32_t>(e.devTyp));
    c.Word(14, "format version", kFormatVersion);
    // The header has one byte for the variant, so only the low byte of the expected value counts.
    c.Byte(16, "device variant", e.subTyp & 0xFF);
    c.Byte(17, "header byte behind the variant", 0);
    c.Zero(26, 28, "header gap 26-27");
    c.Zero(30, 52, "header gap 30-51");

    // Dynamic area: two opening words, nothing at offset 0, the customer copy first at 4, then
    // the head texts, the date text and the path text, each on the next multiple of 4.
    c.Word(d - 4, "first opening word", 0);
    c.Word(d - 2, "second opening word", 0);
    c.Zero(d, d + 4, "dynamic area offsets 0-3");
    c.Word(24, "offset of the customer copy (first item)", 4);
    // With the copy at another place a comparison at offset 4 would only list shifted bytes, so
    // the wrong offset is left as the one finding.
    if (U16(file, 24) == 4) {
        std::size_t runs = 0;
        for (std::size_t i = 0; i < kKundeSize && i < e.kunde.size(); ++i) {
            if (U8(file, d + 4 + i) == e.kunde[i]) continue;
            // All differing bytes are counted but only the first 12 get a line: 20 differences
            // give 12 lines and "... 8 more".
            if (++runs <= 12)
                c.Fail(d + 4 + i, "CfgKunde copy +" + std::to_string(i),
                       "expected " + Hex(e.kunde[i]) + ", got " + Hex(U8(file, d + 4 + i)));
        }
        if (runs > 12)
            out.push_back("... " + std::to_string(runs - 12) + " more differing bytes in the CfgKunde copy");
    }
    // 4 + 1157 = 1161, rounded up to 1164. Each later place follows from the length of the text
    // before it plus its zero byte: a first text of 5 characters ends at 1170 and puts the second
    // at 1172.
    const std::size_t t1 = Align4(4 + kKundeSize);
    c.TextEq(18, "first head text (CfgName)", true, d, fill, t1, e.cfgName);
    const std::size_t t2 = Align4(t1 + e.cfgName.size() + 1);
    c.TextEq(20, "second head text (UserName)", true, d, fill, t2, e.userName);
    const std::size_t t3 = Align4(t2 + e.userName.size() + 1);
    if (U16(file, 22) != t3)
        c.Fail(22, "creation date text",
               "expected offset " + std::to_string(t3) + ", got " + std::to_string(U16(file, 22)));
    const std::string date = c.Text(22, "creation date text", true, d, fill);
    // The moment of writing is not part of the expectation, so only the place of the date text and
    // a blank in it are tested.
    if (date.find(' ') == std::string::npos)
        c.Fail(22, "creation date text", "expected date, blank and time, got \"" + date + "\"");
    // Counts from the offset found in the file rather than from t3, so a misplaced date text is
    // not reported a second time through the path text.
    const std::size_t t4 = Align4(U16(file, 22) + date.size() + 1);
    c.TextEq(12, "path-combination text", true, d, fill, t4, lay.pathText);

    // Passwords: record 0 without text, records 1 to 9 with their stored text.
    for (int n = 0; n < 10; ++n) {
        // Ten records of 12 bytes fill 796 to 915, right up to the offset word at 916. The text
        // offset of record 0 is at 800.
        const std::size_t r = 796 + 12 * static_cast<std::size_t>(n);
        const std::string pn = "password record " + std::to_string(n);
        c.Eq(r, pn + " right bits 16-31", U32(file, r) >> 16, 0);
        if (n == 0)
            c.Word(r + 4, pn + " text offset", 0);
        else
            c.TextEq(r + 4, pn + " text", true, d, fill, 0, e.pwd[n]);
        c.Byte(r + 6, pn + " validity", e.pwdValid[n] & 0xFF);
        c.Zero(r + 7, r + 12, pn + " tail");
    }

    // List offsets of the common block (file offset = common offset + 4).
    c.Bits(772, "common 768 bit 0", 0x01, 0);
    c.Offset(28, "OffsSchnittstPort", fill);
    c.Offset(916, "OffsSysPara", fill, true);
    // Both words must be 0 before the offset is forced to 0. With either one set, 0 is still
    // accepted, since the offset is not marked as required.
    if (KundeWord(e, 12) == 0 && KundeWord(e, 20) == 0)
        c.Word(924, "OffsMsgFormat with SMS and e-mail off", 0);
    else
        c.Offset(924, "OffsMsgFormat", fill);
    c.Word(986, "OffsWartung (left 0 by the writer)", 0);
    c.Offset(1040, "OffsCentralServerZeit", fill);
    c.Offset(1044, "OffsVirtLinie", fill);
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t at = 1528 + 2 * i;
        if (KundeWord(e, 44) == 0)
            c.Word(at, "remote-access text slot " + std::to_string(i) + " without option word 1", 0);
        else
            c.Offset(at, "remote-access text slot " + std::to_string(i), fill);
    }
    for (std::size_t i = 0; i < 16; ++i) {
        c.Offset(1784 + 2 * i, "system-message list word " + std::to_string(i), fill);
        c.Offset(1864 + 2 * i, "routine-call list word " + std::to_string(i), fill);
    }
    if (KundeWord(e, 52) == 0)
        c.Word(1944, "OffsStoerruf2Weg without OptStoerruf2Weg", 0);
    else
        c.Offset(1944, "OffsStoerruf2Weg", fill);
    c.Offset(1946, "OffsEinzelMelder", fill);
    for (std::size_t i = 0; i < 4; ++i) {
        // Bit 5 governs all four words at 1948 to 1955 together.
        if ((KundeWord(e, 120) & 0x20) == 0)
            c.Word(1948 + 2 * i, "OffsStoerruf " + std::to_string(i) + " without option bit 5", 0);
        else
            c.Offset(1948 + 2 * i, "OffsStoerruf " + std::to_string(i), fill);
    }

    // The count matters: types with one block carry a filler second entry with offset 0, which
    // would otherwise be checked against the start of the file.
    for (int i = 0; i < lay.blockCount; ++i)
        CheckPathBlock(c, e, lay.blocks[i], d, fill);
    return out;
}

} // namespace imagegold
