#pragma once
// Steps of the line page's scenarios: the line page of a tree node, and its sub-pages.
#include "Steps.h"

#include "ui/kit/PageTable.h"
#include "ui/lines/FrameLinie.h"
#include "ui/lines/LinieSecFktRows.h"
#include "ui/main/Main.h"
#include "vcl/StyledControls.h"

#include <string>

namespace xreal {

class LineSteps : public Steps {
protected:
    /// The line page of the tree node with this text, opened with a click; null when it does
    /// not show.
    TFrame_Linie* OpenLines(User& u, const std::string& node = "(0) JQW") {
        ChooseNode(u, node);
        TFrame_Linie* page = nullptr;
        const bool shown = u.WaitFor(
            [this, &page] {
                page = dynamic_cast<TFrame_Linie*>(form->PageFrame[static_cast<int>(TPageSlot::Linie)]);
                return page != nullptr && page->AdvGroupBox1->Visible();
            },
            "the line page");
        return shown ? page : nullptr;
    }
    static TLinieSecFktRows& Rows(TFrame_Linie* page) {
        return *static_cast<TLinieSecFktRows*>(page->SubPages());
    }
};

} // namespace xreal
