#pragma once
// Edits with an input mask: a fixed layout of places the user fills and literals the mask
// puts in, as the platform's masked edit has.
#include "vcl/Edit.h"

#include <string>
#include <vector>

/// The mask is "<places>[;<keep literals>[;<blank>]]". Places: 0 digit, 9 optional digit,
/// # optional digit or sign, L letter, l optional letter, A letter or digit, a optional
/// letter or digit, C any character, c optional any character; > upper case and < lower case
/// for the places after it (<> neither), \ takes the next character as a literal, ! puts
/// the unfilled places of a stripped Text at its start, _ is a literal blank; every other
/// character is a literal. Field 2 "0" strips the literals from Text (default: kept);
/// field 3 is the character unfilled places show (default '_'). An empty mask makes a plain
/// edit.
class TMaskEdit : public TCustomEdit {
public:
    explicit TMaskEdit(TComponent* owner);
    const char* ClassName() const override { return "TMaskEdit"; }

    const std::string& EditMask() const { return editMask_; }
    /// The characters filled so far move, in order, into the places of the new mask; fires
    /// OnChange when Text differs.
    void SetEditMask(const std::string& mask);
    bool IsMasked() const { return !slots_.empty(); }

    /// The literals as the mask says, filled places as typed and unfilled places as blanks
    /// (" "); with the literals stripped, the unfilled places at the end (at the start with
    /// "!") are left out.
    std::string Text() const override;
    /// Takes the characters one per place: with literals kept, a character stands for each
    /// literal too (and is dropped); with literals stripped, the characters fill the places
    /// in turn. A blank leaves a place unfilled. Fires OnChange only when Text differs.
    void SetText(const std::string& text) override;
    /// What the edit shows: literals, filled places and the blank character.
    std::string EditText() const;
    /// One character per place of the mask; the blank character or " " leaves a place unfilled.
    void SetEditText(const std::string& editText);
    char MaskBlank() const { return blank_; }

    /// As typing from the caret, without OnKeyPress; places that refuse a character skip it.
    void SetSelText(const std::string& text) override;
    /// Paste: as SetSelText, while the control takes input.
    void UserPaste(const std::string& utf8) override;

protected:
    void KeyAction(WORD key, TShiftState shift) override;
    void CharAction(char cp1252Char) override;
    void Change() override;

private:
    enum class CaseRule { None, Upper, Lower };
    struct Slot {
        char kind = 0;       // the place's mask character; 0 for a literal
        std::string literal; // UTF-8
        CaseRule charCase = CaseRule::None;
    };
    struct Content {
        std::vector<std::string> cells; // one UTF-8 character per slot
        std::vector<bool> filled;
    };

    void Parse(const std::string& mask);
    Content Blank() const;
    Content FromText(const std::string& text) const;
    Content FromEditText(const std::string& editText) const;
    /// Puts `c` into the first place at or after `at` that takes it; the place, or -1.
    /// MaxLength applies when `limited`.
    int Put(Content& content, int at, const std::string& utf8Char, bool limited) const;
    void Clear(Content& content, int from, int to) const;
    std::string JoinShown(const Content& content) const;
    /// Stores the content and the caret (-1 keeps it); OnChange when Text differs.
    void Store(Content content, int caret);
    /// The same, when Text() cannot be read (the mask changed): `before` is the old Text.
    void Store(Content content, int caret, const std::string& before);
    int NextPlace(int from) const;
    int PreviousPlace(int before) const;
    int NextLiteral(int from) const;
    void Insert(const std::string& utf8, bool limited);
    static std::string Cased(const std::string& utf8Char, CaseRule rule);

    std::string editMask_;
    std::vector<Slot> slots_;
    bool keepLiterals_ = true;
    bool leadingBlanks_ = false;
    char blank_ = '_';
    Content content_;
    bool quiet_ = false;
};
