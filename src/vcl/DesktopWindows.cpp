/*
 * Hands out the installed desktop service, or a built-in one that lists and closes nothing, so
 * callers need no null check; an installed service is neither copied nor deleted here.
 */
#include "vcl/DesktopWindows.h"

namespace {

class NoDesktop : public DesktopWindowsService {
public:
    std::string Unavailable() const override { return "no desktop"; }
    std::vector<TDesktopWindow> List() override { return {}; }
    bool RequestClose(std::uint64_t, unsigned) override { return false; }
};

DesktopWindowsService* installedDesktop = nullptr;

} // namespace

DesktopWindowsService& DesktopWindows() {
    static NoDesktop none;
    return installedDesktop != nullptr ? *installedDesktop : none;
}

void SetDesktopWindowsService(DesktopWindowsService* service) {
    installedDesktop = service;
}
