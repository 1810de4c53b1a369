#pragma once
// The single detectors of a hazard panel: to which receiving centres their messages go (eight
// slots, or three primary and secondary pairs), for each centre how they are sent, and whether
// they must be acknowledged.
#include "ui/kit/CfgPage.h"

#include <vector>

class TCheckBox;
class TComboBox;
class TLabel;

/// Edits `CfgData.EinzelMelder` and the single-detector kind of the destinations it names
/// (`CfgData.ZielNsl.EinzelMelderTyp`, one per destination: slots naming one destination show
/// one kind).
class TFrameEinzelMelder : public TCfgPage {
public:
    static constexpr int kSlots = 8;

    explicit TFrameEinzelMelder(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrameEinzelMelder"; }

    void LoadStore(int dir) override;
    /// The slots for the pair option; the acknowledgement box only with the acknowledge option
    /// (without it every store writes "acknowledged").
    void UpdateLayout() override;

    TLabel* LabelEinzelMelder = nullptr;
    TLabel* LabelZiele = nullptr;
    TLabel* LabelNSLAlle = nullptr;
    TLabel* LabelNak = nullptr;
    TLabel* LabelTrfErr = nullptr;
    TCheckBox* ChBoxNak = nullptr;
    TCheckBox* ChBoxTrfErr = nullptr;
    TCheckBox* ChBoxNslOne = nullptr;
    TLabel* LabelPrim1 = nullptr;
    TLabel* LabelSek1 = nullptr;
    TLabel* LabelTip[3] = {};
    /// Slot n's number label, destination list and kind list (slots 1 to 8 from 0).
    TLabel* LabelNr[kSlots] = {};
    TComboBox* CBoxNSLL1Z[kSlots] = {};
    TComboBox* CBoxTyp[kSlots] = {};

private:
    /// The destinations a slot may name, by list position from 1: defined, no TELIM centre,
    /// and on the device type with substitutes none that stands in for another.
    void FillDestinations();
    /// The slots naming the same destination as slot `slot` take its kind.
    void CopyTypToSameZiel(int slot);
    void ArrangeSlots();
    int ZielAt(int slot) const;
    std::vector<int> zielOfPos_;
};
