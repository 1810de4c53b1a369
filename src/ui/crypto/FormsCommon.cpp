/*
 * Gives the dialogs the main window's result word, texts, style and help context without making
 * each of them handle a missing window. The host and context are looked up anew on each call;
 * where one is null, an empty substitute or no action takes its place.
 */
#include "ui/crypto/FormsCommon.h"

#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"
#include "vcl/StyledControls.h"

namespace cryptoforms {

const TPageArgs& ProgramWindow() {
    return pages::DefaultArgs();
}

std::uint32_t& ResultWord() {
    if (TPageHost* host = ProgramWindow().Host) return host->DialogResultWord();
    // Static, so that the returned reference stays valid; a value written here remains until the
    // next write.
    static std::uint32_t none = 0;
    return none;
}

const TTextService& ProgramTexts() {
    if (const TProgramContext* ctx = ProgramWindow().Ctx) return ctx->Texts();
    static const TTextService none;
    return none;
}

const std::string* ServiceTexts::Find(std::string_view section, std::string_view key) const {
    return texts_.Find(section, key);
}

namespace {

void PlacePanel(TControl* panel) {
    if (panel == nullptr) return;
    panel->SetVisible(true);
    // Only the position changes, to one pixel above the client area's top; the panel keeps its
    // size.
    panel->SetBounds(0, -1, panel->Width(), panel->Height());
}

} // namespace

void ApplyDialogLayout(TCustomForm& form, TControl* panel) {
    if (const TProgramContext* ctx = ProgramWindow().Ctx)
        ApplyDialogLayout(form, panel, *ctx);
    else
        PlacePanel(panel);
}

void ApplyDialogLayout(TCustomForm& form, TControl* panel, const TProgramContext& ctx) {
    PlacePanel(panel);
    form.SetStyleIndex(static_cast<int>(ctx.StyleIndex));
}

void SetMainHelpContext(int context) {
    if (TPageHost* host = ProgramWindow().Host) host->SetHelpContext(context);
}

} // namespace cryptoforms
