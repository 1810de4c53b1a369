/*
 * Opens an image in two passes over the same bytes: the first yields the format version, which
 * selects the reader for the second. ReadImageFile supplies the bytes, and empty input gives the
 * same result as an unreadable file.
 */
#include "legacy/ImageOpen.h"

#include "legacy/LegacyRouting.h"
#include "rtl/Files.h"

namespace legacy {

namespace {

TImageResult NoFile() {
    TImageResult r;
    r.Code = TImageCode::NoFile;
    r.MsgKey = "MsgNoFile";
    return r;
}

} // namespace

TImageOpen OpenImage(Global_Fkt& g, std::span<const std::uint8_t> image, const TImageOpenSteps& steps) {
    TImageOpen open;
    open.Result = image.empty() ? NoFile() : ReadBytesWith(Generation::Current, g, image, 1);
    if (steps.Read) steps.Read(open.Result, true);
    open.Version = open.Result.Value;
    // Without a version no generation can be chosen, so BeforeLoad is not called and the record
    // stays untouched.
    if (open.Version == 0) return open;
    if (steps.BeforeLoad) steps.BeforeLoad(open.Version);
    open.Result = ReadBytesWith(GenerationOf(open.Version), g, image, 0);
    if (steps.Read) steps.Read(open.Result, false);
    return open;
}

TImageResult ReadImageFile(const std::string& file, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (!rtl::ReadFileBytes(file, bytes)) return NoFile();
    TImageResult ok;
    ok.Value = 1;
    return ok;
}

} // namespace legacy
