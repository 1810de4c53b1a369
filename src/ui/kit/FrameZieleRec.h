#pragma once
// The destination selector: up to twelve slots of one channel's destinations (receiving
// centres, SMS, voice or e-mail) with an acknowledgement box per slot where the channel has
// them, the all-destinations box, and the primary and secondary pairs of receiving centres. The
// line rows, the system messages and the routine calls show one per record; it binds its slots
// in the kit of its owner, so that they load and store with the owner's fields.
#include "core/FieldId.h"
#include "vcl/Form.h"

#include <functional>
#include <string>

class TAdvGroupBox;
class TCheckBox;
class TComboBox;
class TLabel;

namespace kit {
class TBinding;
class TPageKit;
} // namespace kit

class TFrameZieleRec : public TFrame {
public:
    static constexpr int kSlots = 12;

    /// A selector of `channel` (0 receiving centres, 1 SMS, 2 voice, 3 e-mail), `width` pixels
    /// wide, that binds into `kit`. Voice always shows twelve slots with acknowledgement boxes;
    /// the other channels `slots` slots, with boxes only `withAck`. The all-destinations box and
    /// its label start hidden; `header` shows the heading.
    TFrameZieleRec(TComponent* owner, kit::TPageKit& kit, int channel, bool withAck, int width, int slots,
                   bool header);
    ~TFrameZieleRec() override;
    const char* ClassName() const override { return "TFrameZieleRec"; }

    /// Binds the shown slots to the elements of `ziel` (twelve destination numbers) and the
    /// acknowledgement boxes to the bits of `mask` in record `record` of their area, moved by
    /// `*window` records where the owner passes a window (the set or record it shows). The
    /// bindings join the owner's kit in its storing order: each load first fills the slot lists
    /// with the channel's destinations as they are defined now. A slot whose number names no
    /// defined destination shows none and stores 0; a box of an empty slot is unticked. With
    /// boxes the store leaves only the shown slots' bits in the mask; without, the mask is kept.
    void Bind(fields::TFieldId ziel, fields::TFieldId mask, int record = 0, const int* window = nullptr);

    /// The slots stand in `columns` columns of `slotWidth` pixels, filled column by column (the
    /// panel-transparent page's pairs above each other, the event groups' columns of three);
    /// without it they stand in rows. The frame takes the size the slots need.
    void ArrangeInColumns(int columns, int slotWidth);
    /// Before Bind: the channel's destinations are offered only while `offered` holds (a
    /// channel switched off). Otherwise each list holds one line of dashes, and the slots
    /// neither show nor store their numbers.
    void OfferWhile(std::function<bool()> offered) { offered_ = std::move(offered); }

    /// Receiving centres: primary and secondary pairs while the configuration alternates them
    /// (three pairs; slots 7 and 8 are hidden and stored empty), one row of slots otherwise.
    void UpdateLayout();
    /// Rows of one line each, the acknowledgement box right of its slot (the line page's voice
    /// rows, where four selectors stand above each other); the frame becomes that much lower.
    void UseCompactRows();
    /// Every slot to "no destination", the acknowledgement boxes unticked and disabled.
    void ClearSlots();
    /// The channel's defined destinations as the lists offer them (without "none").
    int DestinationCount() const;
    /// Whether some shown slot has a destination chosen.
    bool AnyChosen() const;
    int Channel() const { return channel_; }
    /// The number of slots shown.
    int ShownSlots() const { return shown_; }

    TAdvGroupBox* AdvGroupBox1 = nullptr;
    TLabel* LabelZiele = nullptr;
    TLabel* LabelAlle = nullptr;
    TCheckBox* CBoxAlleZiele = nullptr;
    TLabel* LabelQuitt = nullptr;
    TLabel* LabelPrim = nullptr;
    TLabel* LabelSek = nullptr;
    TLabel* LabelNr[kSlots] = {};
    /// The slot lists (null beyond the slots shown); `CBoxNSLL1Z[0]` is the first, whose
    /// entries count the destinations.
    TComboBox* CBoxNSLL1Z[kSlots] = {};
    TCheckBox* ChBoxQuitt[kSlots] = {};

private:
    /// Refills every slot list and its binding's choices from the destination index.
    void Refill();
    /// An acknowledgement box is offered where its slot has a destination.
    void EnableAck(int slot);
    void Arrange(bool pairs);
    bool Offered() const { return !offered_ || offered_(); }

    kit::TPageKit& kit_;
    int channel_;
    bool ack_;
    int shown_;
    int top_;
    int slotWidth_;
    /// The lists' "no destination" line.
    std::string noneText_;
    /// Slots in a row of the row arrangement.
    int perRow_;
    /// 0: the slots stand in rows.
    int columns_ = 0;
    bool pairs_ = false;
    std::function<bool()> offered_;
    bool compact_ = false;
    kit::TBinding* slotBinding_[kSlots] = {};
};
