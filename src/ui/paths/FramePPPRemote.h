#pragma once
// The PPP destination picker: one of the named destinations of a direction, or none.
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TComboBox;
class TLabel;

/// Lists, at its making, "----" and the named PPP destinations of one direction in record
/// order. In row mode it stores its choice into ISDN remote-access row `Row` (the PPP word, the
/// destination number and the row's word at 157, which every store sets to 0); in direct mode
/// into one word of the record, 255 for none (the LAN side's PPP router).
class TFramePPPFernZuga : public TCfgPage {
public:
    struct TSpec {
        /// The ISDN remote-access row (row mode); 0 in direct mode.
        int Row = 0;
        /// Direct mode: the word that takes the destination's number.
        bool Direct = false;
        kit::TFieldAt Target;
        /// The label's text; none (and the combo at the left) without a key, or in row mode.
        std::string Section;
        std::string Key;
        /// The destinations listed: 1 incoming (row mode), 0 outgoing (direct mode).
        std::uint32_t Direction = 1;
        /// The user's choice: true for "----" (none), false for a destination.
        std::function<void(bool none)> OnChoice;
    };

    TFramePPPFernZuga(TComponent* owner, TSpec spec, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFramePPPFernZuga"; }

    /// Disabling selects "----" first, so that the next store writes none.
    void EnableControls(bool enable) override;
    /// A destination is chosen (not "----").
    bool Chosen() const;

    TLabel* LabelPPPZiel = nullptr;
    TComboBox* CoBoxZiel = nullptr;
    /// The record number of each entry; entry 0 ("----") holds 0.
    std::vector<std::uint32_t> ItemRecord;

private:
    void Load();
    bool Store(std::string& refusal);
    int EntryOf(std::uint32_t record) const;

    TSpec spec_;
};
