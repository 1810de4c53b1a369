#pragma once
// Where the key routines get the texts they show: by section and key of the language file.
// The window code hands in the program's text service, read once and kept parsed; tests hand
// in a table of their own. The routines never open the language file themselves.
#include <string>
#include <string_view>

namespace crypto {

class TextSource {
public:
    virtual ~TextSource() = default;
    /// The text, or nullptr when there is none.
    virtual const std::string* Find(std::string_view section, std::string_view key) const = 0;

    /// The text, "**" when there is none.
    std::string Text(std::string_view section, std::string_view key) const {
        const std::string* text = Find(section, key);
        return text != nullptr ? *text : std::string(kMissing);
    }
    static constexpr std::string_view kMissing = "**";
};

/// A source without any text: every text reads "**".
class NoTexts final : public TextSource {
public:
    const std::string* Find(std::string_view, std::string_view) const override { return nullptr; }
};

} // namespace crypto
