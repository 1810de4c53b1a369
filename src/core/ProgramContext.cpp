/*
 * Fills the fixed module and line tables, derives the file paths from the user folder and hands
 * out the language texts. SetUserFolder only changes paths; the next call of Texts notices that
 * BasePath differs from the path the texts were read for and loads them again. The text members
 * are mutable so that this can happen behind const access.
 */
#include "core/ProgramContext.h"

#include "core/MainTextKeys.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <iterator>

namespace {

// Indexed by module type, like the port table below; the two must stay in step.
constexpr std::uint32_t kModulLineCountStd[19] = {0,  8, 15, 2, 8, 2, 15, 16, 8, 0,
                                                  16, 3, 9,  0, 2, 8, 8,  0,  0};
constexpr std::uint32_t kModulPortCountStd[19] = {0, 2, 8, 3, 2, 4, 8, 0, 2, 0, 8, 1, 3, 8, 4, 2, 2, 0, 0};
constexpr std::uint32_t kModulTreeNode[17] = {0, 1, 2, 3, 4, 15, 13, 9, 5, 11, 14, 6, 7, 19, 21, 22, 23};

} // namespace

TProgramContext::TProgramContext() {
    // The first 16 entries are ranges of 16 lines, "1-16" to "241-256"; the next 16 are ranges of
    // 8, "1-8" to "121-128".
    for (int i = 0; i < 16; ++i)
        LineRangeText[i] = std::to_string(i * 16 + 1) + "-" + std::to_string(i * 16 + 16);
    for (int i = 0; i < 16; ++i)
        LineRangeText[16 + i] = std::to_string(i * 8 + 1) + "-" + std::to_string(i * 8 + 8);
    std::copy(std::begin(kModulTreeNode), std::end(kModulTreeNode), ModulTreeNode);
    std::copy(std::begin(kModulLineCountStd), std::end(kModulLineCountStd), ModulLineCountStd);
    std::copy(std::begin(kModulPortCountStd), std::end(kModulPortCountStd), ModulPortCountStd);
    // The second function starts as a full copy, so the type-2 changes must come after it.
    std::copy(std::begin(kModulLineCountStd), std::end(kModulLineCountStd), ModulLineCountAlt);
    std::copy(std::begin(kModulPortCountStd), std::end(kModulPortCountStd), ModulPortCountAlt);
    // The second line function: the type-2 module has 16 lines and 10 ports.
    ModulLineCountAlt[2] = 16;
    ModulPortCountAlt[2] = 10;
}

// The names are appended directly, so the path must already end with a backslash.
void TProgramContext::SetUserFolder(const std::string& userPath) {
    UserPath = userPath;
    DataPath = UserPath + "Daten\\";
    AnsagePath = UserPath + "Ansagen\\";
    BasePath = UserPath + "OrvellExtHlpDsk";
}

std::string TProgramContext::LanguageFileName() const {
    if (BasePath.empty()) return {};
    return rtl::ChangeFileExt(BasePath, ".txt");
}

std::string TProgramContext::SettingsFileName() const {
    if (BasePath.empty()) return {};
    return rtl::ChangeFileExt(BasePath, ".ini");
}

std::string TProgramContext::MsgAllgText(std::string_view key) const {
    // Empty table keys are skipped, otherwise an empty key would match an unused index. A match
    // returns the entry as it stands, even if it has not been filled yet.
    for (int i = 0; i < 155; ++i)
        if (*mainform_keys::kMsgAllg[i] != '\0' && mainform_keys::kMsgAllg[i] == key) return MsgAllg[i];
    // Texts the table has no index for are read where the table's are.
    return Text("Allg", key);
}

const TTextService& TProgramContext::Texts() const {
    // Without a base path there is no file: texts set from code before any file was read are
    // kept, those of an earlier file go.
    if (texts_.Loaded() ? textsBase_ != BasePath : !BasePath.empty()) {
        // The path is noted before loading. If Loaded() is still false afterwards, the next call
        // tries again as long as a base path is set.
        textsBase_ = BasePath;
        if (BasePath.empty())
            texts_.Clear();
        else
            texts_.Load(LanguageFileName());
    }
    return texts_;
}

void TProgramContext::ReloadTexts() {
    textsBase_ = BasePath;
    if (BasePath.empty())
        texts_.Clear();
    else
        texts_.Load(LanguageFileName());
}

TTextService& TProgramContext::Texts() {
    // The cast selects the const overload, which does the loading; without it this method would
    // call itself endlessly.
    static_cast<const TProgramContext&>(*this).Texts();
    return texts_;
}
