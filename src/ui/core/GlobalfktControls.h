#pragma once
// The service object's routines that work on a control: filling a destination or serial-port
// combo and the edit checks of the editor pages. The service object computes what they show
// (Global_Fkt::ZielNames, Global_Fkt::ComPortChoice, its message texts); these put it on the
// control, so that the core never sees one.
#include <string>
#include <vector>

class Global_Fkt;
class TComboBox;
class TEdit;
class TMaskEdit;

namespace GlobalFktControls {

/// Item 0 noneText, then the defined destinations of the kind; selects recNr's position.
/// Enabled when it lists a destination. NSL with filter 1 leaves out protocol-1 centres. A
/// kind outside the four channels leaves the combo without a choice, disabled.
void FillZielCombo(const Global_Fkt& g, TComboBox* combo, int recNr, int kind, const std::string& noneText,
                   int filter = 0);

/// Replaces the combo's items by the serial ports the system reports joined with the ports
/// enabled in settings section "COM", sorted COM0 to COM49, and selects the port named by
/// "ComPort" (else the first).
void FillComPortCombo(const Global_Fkt& g, TComboBox* combo);
/// The same with the system's port list given (the names it reports, such as "COM3").
void FillComPortCombo(const Global_Fkt& g, TComboBox* combo, const std::vector<std::string>& reportedPorts);

/// A text with a character that is not a digit: shows "MsgOnlyNumeric" and empties the edit.
void CheckNumericEdit(const Global_Fkt& g, TEdit* edit);
void CheckNumericMaskEdit(const Global_Fkt& g, TMaskEdit* edit);
/// True when the text is empty or all digits; shows nothing.
bool IsNumericEdit(TEdit* edit);
/// A text with a character that is not a digit becomes fallback; no message.
void CheckNumericEditDefault(TEdit* edit, const std::string& fallback);
/// Each character must be a digit or one of extraChars; else "MsgOnlyNumeric" and the used
/// control (the masked edit when useMaskEdit) is emptied.
void CheckDigitsPlusEdit(const Global_Fkt& g, bool useMaskEdit, TEdit* edit, TMaskEdit* maskEdit,
                         const std::string& extraChars);
/// A non-empty text that does not begin with an ASCII letter: shows "MsgDHCPFirstChar" and
/// focuses the edit; quiet while the mouse pointer rests on the window's Back button (the page
/// host's PointerOnBack()), so that no message stands between the user and the Back click.
void CheckDhcpNameFirstChar(const Global_Fkt& g, TEdit* edit, bool pointerOnBack);

} // namespace GlobalFktControls
