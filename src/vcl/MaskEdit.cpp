/*
 * Edits text through a mask that is parsed into slots, each either a fixed literal or a place for
 * one character. A Content runs parallel to the slots: cells holds what is shown and filled tells
 * whether a place was given a character. Edits build a new Content and hand it to Store, which
 * shows it and raises at most one change, judged by Text. Text leaves blanks and, if the mask says
 * so, literals out of the value, whereas EditText gives what is shown. Without a mask, calls go
 * straight to TCustomEdit.
 */
#include "vcl/MaskEdit.h"

#include "rtl/Cp1252.h"
#include "vcl/Application.h"

#include <string_view>

namespace {

// Splits UTF-8 into characters, so that an index into the result matches a slot. Bytes of the form
// 10xxxxxx continue the character before them: the two bytes of "ä" become one element.
std::vector<std::string> Chars(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
            ++len;
        out.emplace_back(text.substr(i, len));
        i += len;
    }
    return out;
}

bool IsPlaceKind(const std::string& c) {
    return c.size() == 1 && std::string_view("09#LlAaCc").find(c[0]) != std::string_view::npos;
}

// The kinds that take a space, which leaves the place unfilled.
bool IsOptional(char kind) {
    return kind == '9' || kind == '#' || kind == 'l' || kind == 'a' || kind == 'c';
}

bool IsDigit(const std::string& c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

// A letter of either case, as the code page has them (ß has no capital but is a letter).
bool IsLetter(const std::string& c) {
    return rtl::UpperCase(c) != rtl::LowerCase(c) || c == "\xC3\x9F";
}

bool Accepts(char kind, const std::string& c) {
    if (c == " " && IsOptional(kind)) return true;
    switch (kind) {
    case '0':
    case '9':
        return IsDigit(c);
    case '#':
        return IsDigit(c) || c == "+" || c == "-";
    case 'L':
    case 'l':
        return IsLetter(c);
    case 'A':
    case 'a':
        return IsLetter(c) || IsDigit(c);
    case 'C':
    case 'c':
        return !c.empty() && static_cast<unsigned char>(c[0]) >= 0x20;
    default:
        return false;
    }
}

} // namespace

TMaskEdit::TMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

// Reads up to three fields parted by semicolons: the mask, "0" to leave literals out of Text, and
// the blank character. "00/00;0;*" gives five slots, keepLiterals_ false and the blank '*'. Fields
// left out keep the defaults set first, which also clear what a former mask had set.
void TMaskEdit::Parse(const std::string& mask) {
    slots_.clear();
    keepLiterals_ = true;
    leadingBlanks_ = false;
    blank_ = '_';
    if (mask.empty()) return;

    std::size_t end = 0;
    while (end < mask.size() && mask[end] != ';') {
        // A backslash takes the next character along, so an escaped semicolon does not end the
        // mask.
        if (mask[end] == '\\') ++end;
        ++end;
    }
    // A backslash at the very end moves end one past the size; substr would then be asked for a
    // start beyond the string.
    end = std::min(end, mask.size());
    if (end < mask.size()) {
        const std::string rest = mask.substr(end + 1);
        const std::size_t semi = rest.find(';');
        if (rest.substr(0, semi) == "0") keepLiterals_ = false;
        if (semi != std::string::npos && semi + 1 < rest.size()) {
            const std::string blank = rtl::Utf8ToCp1252(Chars(rest.substr(semi + 1)).front());
            blank_ = blank.empty() ? '_' : blank[0];
        }
    }

    const std::vector<std::string> chars = Chars(std::string_view(mask).substr(0, end));
    CaseRule rule = CaseRule::None;
    // Backslash, case marks and "!" add no slot of their own, so slot numbers match character
    // positions in the shown text. The case rule in force is copied into each slot: in ">LL<ll"
    // the first two places turn to capitals and the last two to small letters.
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const std::string& c = chars[k];
        const bool pairNext = k + 1 < chars.size();
        if (c == "\\") {
            // The escaped character becomes a literal even if it would otherwise be a place or a
            // mark; a backslash with nothing after it is dropped.
            if (pairNext) slots_.push_back({0, chars[++k], rule});
            continue;
        }
        if (c == ">" || c == "<") {
            // "<>" switches case conversion off, as does "><".
            if (pairNext && (chars[k + 1] == ">" || chars[k + 1] == "<") && chars[k + 1] != c) {
                rule = CaseRule::None;
                ++k;
            } else {
                rule = c == ">" ? CaseRule::Upper : CaseRule::Lower;
            }
            continue;
        }
        if (c == "!") {
            leadingBlanks_ = true;
            continue;
        }
        if (c == "_") {
            slots_.push_back({0, " ", rule});
            continue;
        }
        if (IsPlaceKind(c)) {
            slots_.push_back({c[0], {}, rule});
            continue;
        }
        slots_.push_back({0, c, rule});
    }
}

// Gives the content with no place filled. Literals count as unfilled too, so filled has a meaning
// only where the slot has a kind.
TMaskEdit::Content TMaskEdit::Blank() const {
    Content content;
    const std::string blank = rtl::Cp1252ToUtf8(std::string(1, blank_));
    for (const Slot& slot : slots_) {
        content.cells.push_back(slot.kind ? blank : slot.literal);
        content.filled.push_back(false);
    }
    return content;
}

std::string TMaskEdit::Cased(const std::string& c, CaseRule rule) {
    if (rule == CaseRule::Upper) return rtl::UpperCase(c);
    if (rule == CaseRule::Lower) return rtl::LowerCase(c);
    return c;
}

// Lays a value out over the slots. Text set from code gets the slot's letter case but is not
// checked with Accepts, and characters beyond the last slot or place are dropped.
TMaskEdit::Content TMaskEdit::FromText(const std::string& text) const {
    Content content = Blank();
    const std::vector<std::string> chars = Chars(text);
    auto put = [&](std::size_t slot, const std::string& c) {
        // A space stands for an unfilled place, as Text writes it, so a value that was read can be
        // set again.
        if (c == " ") return;
        content.cells[slot] = Cased(c, slots_[slot].charCase);
        content.filled[slot] = true;
    };
    if (keepLiterals_) {
        // One character per slot; the text's character in a literal's place is dropped.
        for (std::size_t i = 0; i < slots_.size() && i < chars.size(); ++i)
            if (slots_[i].kind) put(i, chars[i]);
        return content;
    }
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].kind) places.push_back(i);
    // With "!" a short text fills the last places, as it reads back.
    const std::size_t offset =
        leadingBlanks_ && chars.size() < places.size() ? places.size() - chars.size() : 0;
    // With four places, leadingBlanks_ and the text "34", offset is 2 and the characters land in
    // the last two places.
    for (std::size_t k = 0; k + offset < places.size() && k < chars.size(); ++k)
        put(places[k + offset], chars[k]);
    return content;
}

// Here the text has the shown form, one character per slot whether or not Text keeps the literals.
// The blank character and the space both mean unfilled.
TMaskEdit::Content TMaskEdit::FromEditText(const std::string& editText) const {
    Content content = Blank();
    const std::vector<std::string> chars = Chars(editText);
    const std::string blank = rtl::Cp1252ToUtf8(std::string(1, blank_));
    for (std::size_t i = 0; i < slots_.size() && i < chars.size(); ++i) {
        if (!slots_[i].kind || chars[i] == blank || chars[i] == " ") continue;
        content.cells[i] = Cased(chars[i], slots_[i].charCase);
        content.filled[i] = true;
    }
    return content;
}

std::string TMaskEdit::JoinShown(const Content& content) const {
    std::string out;
    for (const std::string& cell : content.cells)
        out += cell;
    return out;
}

// Gives from itself if it is a place, and the slot count when no place follows; callers compare
// with that count or let Clear ignore it.
int TMaskEdit::NextPlace(int from) const {
    const int n = static_cast<int>(slots_.size());
    int i = std::max(from, 0);
    while (i < n && !slots_[static_cast<std::size_t>(i)].kind)
        ++i;
    return i;
}

int TMaskEdit::NextLiteral(int from) const {
    const int n = static_cast<int>(slots_.size());
    int i = std::max(from, 0);
    while (i < n && slots_[static_cast<std::size_t>(i)].kind)
        ++i;
    return i;
}

int TMaskEdit::PreviousPlace(int before) const {
    int i = std::min(before, static_cast<int>(slots_.size())) - 1;
    while (i >= 0 && !slots_[static_cast<std::size_t>(i)].kind)
        --i;
    return i;
}

// Empties the places in the half-open range from..to. Literals stay, and nothing moves up, because
// each character belongs to its place; bounds outside the slots are cut off.
void TMaskEdit::Clear(Content& content, int from, int to) const {
    const std::string blank = rtl::Cp1252ToUtf8(std::string(1, blank_));
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(slots_.size()); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!slots_[k].kind) continue;
        content.cells[k] = blank;
        content.filled[k] = false;
    }
}

// Puts one character at or after the slot at and returns the next caret, or -1 when it is refused;
// content is then unchanged. In "00/00" a digit at slot 1 fills it and returns 3, past the
// literal.
int TMaskEdit::Put(Content& content, int at, const std::string& c, bool limited) const {
    const int n = static_cast<int>(slots_.size());
    // Typing the literal under the caret steps over it, as the platform does.
    if (at < n && !slots_[static_cast<std::size_t>(at)].kind &&
        slots_[static_cast<std::size_t>(at)].literal == c)
        return NextPlace(at + 1);
    const int place = NextPlace(at);
    if (place >= n) return -1;
    const Slot& slot = slots_[static_cast<std::size_t>(place)];
    const std::string cased = Cased(c, slot.charCase);
    if (!Accepts(slot.kind, cased)) {
        // The literal that ends this group of places: the places before it stay unfilled.
        const int literal = NextLiteral(place);
        // In "00/00" with only the first digit typed, "/" at slot 1 is no digit but equals the
        // literal at slot 2, so the caret goes to 3 and slot 1 stays blank.
        if (literal < n && slots_[static_cast<std::size_t>(literal)].literal == c)
            return NextPlace(literal + 1);
        return -1;
    }
    // MaxLength counts shown positions, literals included: 3 allows places at slots 0 to 2.
    // Stepping over a literal above is not limited.
    if (limited && MaxLength > 0 && place >= MaxLength) return -1;
    // In an optional place a space empties it; kind 'C' accepts a space as a real character and
    // marks the place filled.
    if (cased == " " && IsOptional(slot.kind)) {
        Clear(content, place, place + 1);
    } else {
        content.cells[static_cast<std::size_t>(place)] = cased;
        content.filled[static_cast<std::size_t>(place)] = true;
    }
    return NextPlace(place + 1);
}

void TMaskEdit::Store(Content content, int caret) {
    // Text is read here, before content_ is replaced, to have the old value for comparison.
    Store(std::move(content), caret, Text());
}

// Shows the content and raises one change if the value differs from before. A negative caret
// leaves the caret alone.
void TMaskEdit::Store(Content content, int caret, const std::string& before) {
    content_ = std::move(content);
    // Holds back a Change that setting the shown text may raise; the comparison below decides
    // instead.
    quiet_ = true;
    TCustomEdit::SetText(JoinShown(content_));
    quiet_ = false;
    // The caret is set before the change is raised, so a handler sees it in its new place.
    if (caret >= 0) SetSelStart(caret);
    if (Text() != before) TCustomEdit::Change();
}

void TMaskEdit::Change() {
    if (quiet_) return;
    TCustomEdit::Change();
}

// Builds the value from the filled places. With literals kept it has the full length: "12/__"
// reads as "12/" and two spaces.
std::string TMaskEdit::Text() const {
    if (!IsMasked()) return TCustomEdit::Text();
    std::string out;
    if (keepLiterals_) {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            out += !slots_[i].kind ? slots_[i].literal : content_.filled[i] ? content_.cells[i] : " ";
        return out;
    }
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].kind) places.push_back(i);
    // Without literals, only the blanks at one end are cut: the trailing ones, or the leading ones
    // with "!". Blanks between filled places read as spaces, so with four places of which the
    // second and fourth hold 1 and 4, the value is " 1 4", or "1 4" with "!".
    std::size_t first = 0, last = places.size();
    if (leadingBlanks_)
        while (first < last && !content_.filled[places[first]])
            ++first;
    else
        while (last > first && !content_.filled[places[last - 1]])
            --last;
    for (std::size_t k = first; k < last; ++k)
        out += content_.filled[places[k]] ? content_.cells[places[k]] : " ";
    return out;
}

std::string TMaskEdit::EditText() const {
    return TCustomEdit::Text();
}

void TMaskEdit::SetText(const std::string& text) {
    if (!IsMasked()) {
        TCustomEdit::SetText(text);
        return;
    }
    Store(FromText(text), -1);
}

void TMaskEdit::SetEditText(const std::string& editText) {
    if (!IsMasked()) {
        TCustomEdit::SetText(editText);
        return;
    }
    Store(FromEditText(editText), -1);
}

void TMaskEdit::SetEditMask(const std::string& mask) {
    if (mask == editMask_) return;
    // The old value and characters must be read before Parse, since it replaces the slots that
    // content_ still runs parallel to.
    const std::string before = Text();
    std::vector<std::string> typed;
    if (IsMasked()) {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].kind) typed.push_back(content_.filled[i] ? content_.cells[i] : " ");
    }
    const bool wasMasked = IsMasked();
    editMask_ = mask;
    Parse(mask);
    if (!IsMasked()) {
        // The plain text is the old Text, so it reads the same: no OnChange.
        content_ = {};
        quiet_ = true;
        TCustomEdit::SetText(before);
        quiet_ = false;
        return;
    }
    if (!wasMasked) {
        Store(FromText(before), -1, before);
        return;
    }
    Content content = Blank();
    std::size_t next = 0;
    // From mask to mask the characters move place by place, whatever the literals: "12/34" under
    // "000-0" becomes "123-4". An unfilled place travels as a space and uses up its place; surplus
    // characters are dropped.
    for (std::size_t i = 0; i < slots_.size() && next < typed.size(); ++i) {
        if (!slots_[i].kind) continue;
        const std::string& c = typed[next++];
        if (c == " ") continue;
        content.cells[i] = Cased(c, slots_[i].charCase);
        content.filled[i] = true;
    }
    Store(std::move(content), -1, before);
}

// Replaces the selection by the text, one character at a time through Put. Refused characters are
// skipped and the rest goes on: "1a2" into "00" gives "12". Only limited input obeys MaxLength, so
// text set from code may go past it.
void TMaskEdit::Insert(const std::string& utf8, bool limited) {
    Content content = content_;
    int caret = SelStart();
    Clear(content, caret, caret + SelLength());
    for (const std::string& c : Chars(utf8)) {
        const int next = Put(content, caret, c, limited);
        if (next >= 0) caret = next;
    }
    Store(std::move(content), caret);
}

void TMaskEdit::SetSelText(const std::string& text) {
    if (!IsMasked()) {
        TCustomEdit::SetSelText(text);
        return;
    }
    Insert(text, false);
}

void TMaskEdit::UserPaste(const std::string& utf8) {
    if (!IsMasked()) {
        TCustomEdit::UserPaste(utf8);
        return;
    }
    if (!AcceptsInput() || ReadOnly() || !Application->KeepsText(utf8)) return;
    Insert(utf8, true);
}

void TMaskEdit::CharAction(char c) {
    if (!IsMasked()) {
        TCustomEdit::CharAction(c);
        return;
    }
    if (ReadOnly()) return;
    Content content = content_;
    const int start = SelStart();
    if (c == '\b') {
        if (SelLength() > 0) {
            Clear(content, start, start + SelLength());
            Store(std::move(content), start);
            return;
        }
        // Backspace skips literals: in "12/34" with the caret at 3 it empties slot 1 and puts the
        // caret there.
        const int place = PreviousPlace(start);
        if (place < 0) return;
        Clear(content, place, place + 1);
        Store(std::move(content), place);
        return;
    }
    if (static_cast<unsigned char>(c) < 0x20) return;
    // A refused character leaves everything as it was, the selection included.
    Content trial = content;
    Clear(trial, start, start + SelLength());
    const int next = Put(trial, start, rtl::Cp1252ToUtf8(std::string(1, c)), true);
    // Only the trial was changed so far, so returning here keeps the selected characters.
    if (next < 0) return;
    Store(std::move(trial), next);
}

void TMaskEdit::KeyAction(WORD key, TShiftState shift) {
    if (!IsMasked() || key != VK_DELETE) {
        TCustomEdit::KeyAction(key, shift);
        return;
    }
    if (ReadOnly()) return;
    Content content = content_;
    const int start = SelStart();
    if (SelLength() > 0) {
        Clear(content, start, start + SelLength());
    } else {
        // Delete empties the next place but leaves the caret: in "12/34" at 2 the 3 goes. Past the
        // last place the index equals the slot count, and Clear does nothing.
        const int place = NextPlace(start);
        Clear(content, place, place + 1);
    }
    Store(std::move(content), start);
}
