#pragma once
// The four manually entered transmission keys of one receiving-centre destination, each with
// its key number. The frame edits its destination record only when it is deleted: the
// destructor stores the fields back.
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"

#include <memory>

class TEdit;
class TMaskEdit;

namespace kit {
class TPageKit;
}

class TFrame_ManuKey : public TFrame {
public:
    static constexpr int kKeys = 4;

    /// `keyKind` 1: AES keys of 32 hexadecimal digits; any other: 160-bit keys of 40, whose
    /// fields stay hidden. `recordIndex` 0..7 of CfgData.ZielNsl of the document `args` names
    /// (the default args' when it names none); another index edits nothing.
    TFrame_ManuKey(TComponent* owner, int keyKind, int recordIndex, const TPageArgs& args = {});
    /// Stores the four keys and numbers into the record.
    ~TFrame_ManuKey() override;
    const char* ClassName() const override { return "TFrame_ManuKey"; }

    /// Empties all eight fields, so that deleting the frame erases the keys.
    void ClearKeys();

    /// An empty key field starts typing at its first place.
    void EditKey1Click(TObject* Sender);

    TMaskEdit* EditKey[kKeys] = {};
    TEdit* EditKeyNr[kKeys] = {};
    int KeyKind = 1;
    int RecordIndex = 0;

private:
    const char* Mask() const;
    int KeyDigits() const;
    void BindFields();

    std::unique_ptr<kit::TPageKit> kit_;
};
