/*
 * Turns a result's code, language key and arguments into the text for the user, then shows or logs
 * it. The display function first tells the unknown module slots, then asks the text function for
 * the result's own message, and hands back the result's Value on each path.
 */
#include "cfgimage/ImageResult.h"

#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// A missing argument reads as an empty text.
std::string Arg(const TImageResult& r, std::size_t i) {
    return i < r.Args.size() ? r.Args[i] : std::string();
}

} // namespace

std::string ImageMessageText(const TProgramContext& ctx, const TImageResult& r) {
    // Comes before the key check because this text is fixed and needs no MsgKey.
    if (r.Code == TImageCode::InvalidExtType) return ctx.Text("Allg", "MsgInvalidExtType");
    if (r.MsgKey.empty()) return {};
    const std::string text = ctx.Text("Allg", r.MsgKey);
    switch (r.Code) {
    case TImageCode::TooNew:
        return text + Arg(r, 0);
    case TImageCode::Hardware:
        if (r.Args.size() >= 2) return ReplaceAll(ReplaceAll(text, "%1", Arg(r, 0)), "%2", Arg(r, 1));
        return text + ": " + Arg(r, 0);
    case TImageCode::Kind:
        // The older generations refuse a configuration type without naming it.
        return r.Args.empty() ? text : text + " --> " + Arg(r, 0);
    case TImageCode::AlarmBoxKind:
        if (text.find("%1") != std::string::npos) return ReplaceAll(text, "%1", Arg(r, 0));
        return text + " " + Arg(r, 0);
    case TImageCode::Announcement:
        return text + " :" + Arg(r, 0);
    default:
        return text;
    }
}

int ShowImageResult(TProgramContext& ctx, const TImageResult& r) {
    // Each slot of an unknown module type is told first, as the read met it.
    const int slots = r.InvalidSlots > 0 ? r.InvalidSlots : r.Code == TImageCode::InvalidExtType ? 1 : 0;
    // InvalidSlots = 3 shows the text three times; with no count, the InvalidExtType code alone
    // shows it once.
    for (int i = 0; i < slots; ++i)
        rtl::ShowMessage(ctx.Text("Allg", "MsgInvalidExtType"));
    // The loop has already told this message, so going on would show it again.
    if (r.Code == TImageCode::InvalidExtType) return r.Value;
    const std::string text = ImageMessageText(ctx, r);
    if (text.empty()) return r.Value;
    // The conversion center reads without anyone watching: a newer file is only logged.
    if (r.Code == TImageCode::TooNew && ctx.ReadModus)
        ctx.WriteLog(text);
    else
        rtl::ShowMessage(text);
    return r.Value;
}
