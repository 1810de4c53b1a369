#pragma once
// What the SMS and e-mail rows of the destination page ask of their page.
#include <string>
#include <vector>

class TZieleRowHost {
public:
    /// The text of the page's blocking-line choice k (0 to 3); empty when it shows none.
    virtual std::string BlockLineText(int k) const = 0;
    /// The names of the device's paths as the page's path lists show them, empty ones left out.
    virtual std::vector<std::string> PathNames() const = 0;
    /// The e-mail rows' account choices go into their records (before the account dialog).
    virtual void StoreEMailServers() = 0;
    /// Every e-mail row fills its account list again (after the account dialog).
    virtual void RefreshEMailServerCombos() = 0;
    /// Whether an e-mail row of the page has chosen account `account` (its record number).
    virtual bool IsEMailServerInUse(int account) const = 0;

protected:
    ~TZieleRowHost() = default;
};
