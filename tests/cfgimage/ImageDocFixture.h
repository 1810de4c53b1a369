#pragma once
// A configuration document and a program context as a started program has them, without a
// window: a user folder in a temporary folder with the shipped language and settings files,
// the context loaded from them as the first activation loads it, and the long-lived service
// object bound to both. Scripted dialogs on the manual loop answer the messages the tests
// show.
#include "cfgimage/ImageResult.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/UserFolder.h"
#include "rtl/Files.h"
#include "rtl/TempFolder.h"
#include "support/TestLoop.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

namespace imagetest {

inline std::string ShippedFile(const char* name) {
    std::string bytes;
    rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/" + name, bytes);
    return bytes;
}

/// The folders and the loaded context; the service object comes after them.
class DocEnv : public testing_support::LoopTest {
protected:
    DocEnv() {
        tmp.Write("user/OrvellExtHlpDsk.txt", ShippedFile("OrvellExtHlpDsk.txt"));
        tmp.Write("user/OrvellExtHlpDsk.ini", ShippedFile("OrvellExtHlpDsk.ini"));
        ctx.SetUserFolder(ToProgramPath(tmp / "user") + "\\");
        ctx.ReadSettings();
        ctx.SeedSettingsFile();
        ctx.ReadTexts();
        ctx.LoadTxtFormate();
        std::copy(std::begin(ctx.ModulLineCountStd), std::end(ctx.ModulLineCountStd), doc.ModulLineCount);
        std::copy(std::begin(ctx.ModulPortCountStd), std::end(ctx.ModulPortCountStd), doc.ModulPortCount);
    }
    ~DocEnv() override { ctx.Log.CloseLogFiles(); }

    std::string UserFile(const std::string& name) const { return rtl::ToFsPath(ctx.UserPath + name); }
    /// Shows a result's message as the caller that acts for the user does, and gives its value.
    int Shown(const TImageResult& result) { return ShowImageResult(ctx, result); }

    rtltest::TempFolder tmp;

private:
    std::unique_ptr<TCfgDocument> doc_ = std::make_unique<TCfgDocument>();
    std::unique_ptr<TProgramContext> ctx_ = std::make_unique<TProgramContext>();

protected:
    TCfgDocument& doc = *doc_;
    TProgramContext& ctx = *ctx_;
};

class DocTest : public DocEnv {
private:
    std::unique_ptr<Global_Fkt> gf_ = std::make_unique<Global_Fkt>(doc, ctx);

protected:
    Global_Fkt& gf = *gf_;
};

} // namespace imagetest
