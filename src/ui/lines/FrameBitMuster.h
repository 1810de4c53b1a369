#pragma once
// The bit patterns of a bit-pattern module on the line page's bit-pattern tab: one pattern per
// line input, per output port, per pair of ports (set mode) and per state, and the import of a
// whole set with the line and port names from the bit-pattern file.
#include "ui/kit/KitFrame.h"

#include <functional>
#include <string>

class TAdvSmoothPanel;
class TButton;
class TEdit;
class TLabel;

/// Edits `CfgData.BitMuster[Slot]`; the import also names and sets up the slot's lines and
/// ports.
class TFrameBitMuster : public kit::TKitFrame {
public:
    static constexpr int kLines = 16;
    static constexpr int kPorts = 8;
    static constexpr int kPairs = 4;
    static constexpr int kStates = 3;

    /// `imported` runs after an import wrote line records (the page shows their names anew).
    TFrameBitMuster(TCfgPage& page, int slot, std::function<void()> imported);
    ~TFrameBitMuster() override;
    const char* ClassName() const override { return "TFrameBitMuster"; }

    /// 0 shows the slot's patterns; 1 stores them (not in a read-only view). False when a
    /// pattern the device needs is empty: the message shows and the store error is set.
    bool LoadStore(int dir);
    /// Reads the bit-pattern file of the user folder into the edits and the slot's line and
    /// port records. A file that cannot be imported changes nothing and says why.
    void ImportBitmFile();
    /// The slot edited from the next load on.
    int Slot = 0;

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelLinie = nullptr;
    TLabel* LabelPort = nullptr;
    TLabel* LabelSetzart = nullptr;
    TLabel* LabelZuStand = nullptr;
    TLabel* LabelLiNr[kLines] = {};
    TEdit* EditLiNr[kLines] = {};
    TLabel* LabelPoNr[kPorts] = {};
    TEdit* EditPoNr[kPorts] = {};
    TLabel* LabelSetzANr[kPairs] = {};
    TEdit* EditSetzANr[kPairs] = {};
    TLabel* LabelZustand[kStates] = {};
    TEdit* EditZustand[kStates] = {};
    TButton* ButtonBitm = nullptr;
    TButton* Button2 = nullptr;

private:
    /// Some pattern the device needs (lines 1 to 15, ports, set modes, states) is empty.
    bool Incomplete() const;
    std::function<void()> imported_;
};
