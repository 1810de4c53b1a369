#pragma once
// The dialogs of the interface editors on the page harness: a fresh record, the shipped
// language file, scripted message boxes, and record comparisons for OK and Cancel.
#include "system/SystemAllFixture.h"

#include "record/CfgData.h"
#include "ui/kit/ControlTree.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"

#include <cstring>
#include <memory>

namespace ifacetest {

class IfaceDialogTest : public systest::SystemAllTest {
protected:
    IfaceDialogTest() {
        h.Gf().SetWegPSTNDefaults();
        before = std::make_unique<TCfgData>(h.Doc().CfgData);
    }
    ~IfaceDialogTest() override { Application->OnModalBegin = nullptr; }

    /// The record as the test left it before the dialog opened.
    void Mark() { *before = h.Doc().CfgData; }
    bool Unchanged() const { return std::memcmp(before.get(), &h.Doc().CfgData, sizeof(TCfgData)) == 0; }
    /// The bytes that differ from the mark, as offsets in the record.
    std::vector<std::size_t> ChangedOffsets() const {
        std::vector<std::size_t> out;
        const auto* a = reinterpret_cast<const unsigned char*>(before.get());
        const auto* b = reinterpret_cast<const unsigned char*>(&h.Doc().CfgData);
        for (std::size_t i = 0; i < sizeof(TCfgData); ++i)
            if (a[i] != b[i]) out.push_back(i);
        return out;
    }
    /// The user types into a field as a whole (select all, then the keys).
    static void Type(TEdit* e, const std::string& text) {
        e->UserFocus();
        e->SelectAll();
        if (text.empty())
            e->UserKeyDown(46); // Delete
        else
            e->UserType(text);
    }

    std::unique_ptr<TCfgData> before;
};

} // namespace ifacetest
