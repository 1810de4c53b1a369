#pragma once
// What a page or a frame of a page needs of the kit: its document, context and service object,
// the filling guard, its bindings and its texts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Global_Fkt;
class TCfgDocument;
class TProgramContext;

namespace kit {

class TBindings;
class TPageTexts;

class TPageKit {
public:
    TPageKit(TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf, std::string section);
    ~TPageKit();
    TPageKit(const TPageKit&) = delete;
    TPageKit& operator=(const TPageKit&) = delete;

    TCfgDocument& Doc() const { return doc_; }
    TProgramContext& Ctx() const { return ctx_; }
    Global_Fkt& Gf() const { return gf_; }

    /// While one exists the page is filling its controls: change events of bound controls
    /// mark nothing modified and run no entry checks, and change tracking (the document's
    /// FramesReady) is off. Guards nest; each puts back what it found.
    class TFillGuard {
    public:
        explicit TFillGuard(TPageKit& kit);
        ~TFillGuard();
        TFillGuard(const TFillGuard&) = delete;
        TFillGuard& operator=(const TFillGuard&) = delete;

    private:
        TPageKit& kit_;
        std::uint8_t ready_;
    };
    bool Filling() const { return filling_ > 0; }
    /// The page's controls show the record now (the end of a fill): what the user changes from
    /// here on makes the page `Touched`.
    void MarkFilled();
    /// Whether the user changed anything (the document's Edits moved) since the last fill: an
    /// untouched page leaves the record byte for byte as it found it.
    bool Touched() const;

    TBindings& Bindings() const { return *bindings_; }
    TPageTexts& Texts() const { return *texts_; }
    /// A text of the page's language section; "**" when missing.
    std::string Text(std::string_view key) const;

    /// Shows a refused value's message and sets the document's store-error flag.
    void Refuse(const std::string& message);
    /// How a refusal is shown; a plain message box unless the page says otherwise.
    std::function<void(const std::string& message)> ShowRefusal;
    /// Whether a user's change of a bound control marks the configuration modified. A dialog
    /// that marks it itself when its OK stores (the extended options) turns it off, so that
    /// Cancel leaves the configuration as unmodified as it found it.
    bool MarksModified = true;
    /// Runs after each user change of a bound control and its rules (none: nothing).
    std::function<void()> AfterChange;

private:
    TCfgDocument& doc_;
    TProgramContext& ctx_;
    Global_Fkt& gf_;
    int filling_ = 0;
    std::uint32_t editsAtFill_ = 0;
    std::unique_ptr<TPageTexts> texts_;
    std::unique_ptr<TBindings> bindings_;
};

} // namespace kit
