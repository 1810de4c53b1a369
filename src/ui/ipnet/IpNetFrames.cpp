/*
 * Gives the frames a page makes the page's own document and context, turns field ids into places
 * in the document's records, builds address entries from definition rows, and moves octet texts
 * between entries and checks. A TStoreGuard copies an area when it is made, and its destructor
 * decides whether the copy goes back. It has to be made before the first write of a store and live
 * until StoreError holds the result.
 */
#include "ui/ipnet/IpNetFrames.h"

#include "core/CfgDocument.h"
#include "core/FieldValues.h"
#include "core/ProgramContext.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FrameIpAdr.h"
#include "vcl/Edit.h"

#include <cstring>

namespace ipnetui {

TPageArgs SubArgs(const TCfgPage& page) {
    TPageArgs args;
    args.Doc = &page.Doc();
    args.Ctx = &page.Ctx();
    args.GlobalFkt = &page.Gf();
    args.Host = page.Host();
    return args;
}

kit::TFieldAt FieldAt(const TCfgPage& page, fields::TFieldId id, int record, int element, const int* window) {
    TCfgDocument& doc = page.Doc();
    kit::TFieldAt at;
    at.At = fields::Locate(doc.CfgData, doc.CfgKunde, id, record, element);
    // The window is kept as a pointer and read at each access, so the int has to outlive every
    // user of the place.
    if (window != nullptr) {
        const fields::TArea& area = fields::Area(id.Area);
        at.Window = window;
        at.Stride = static_cast<std::ptrdiff_t>(area.Size);
        at.Record = record;
        at.Records = area.Count;
    }
    return at;
}

TFrameIP_Adr* MakeIpEntry(const TCfgPage& page, TComponent* owner, TWinControl* parent,
                          const TIpEntryDef& def, const kit::TFieldAt& addr, int left, int top,
                          const std::string& errorText) {
    TFrameIP_Adr::TSpec spec;
    spec.LangSection = def.Section;
    spec.LangKey = def.LabelKey;
    spec.Addr = addr;
    spec.AltAddr = def.Alt;
    // A text from the caller wins; the message table is asked when that text is empty.
    spec.ErrorText = errorText.empty() ? page.Ctx().MsgAllgText(def.ErrorKey) : errorText;
    spec.EmptyIs255 = def.EmptyIs255;
    spec.EditLeft = def.EditLeft;
    auto* entry = new TFrameIP_Adr(owner, std::move(spec), SubArgs(page));
    entry->SetName(def.Name);
    entry->SetParent(parent);
    entry->SetLeft(left);
    entry->SetTop(top);
    return entry;
}

ipnet::TOctetTexts OctetTexts(const TFrameIP_Adr& entry) {
    return {entry.EditAdr[0]->Text(), entry.EditAdr[1]->Text(), entry.EditAdr[2]->Text(),
            entry.EditAdr[3]->Text()};
}

void SetOctetTexts(TFrameIP_Adr& entry, const ipnet::TOctetTexts& texts) {
    for (int i = 0; i < 4; ++i)
        entry.EditAdr[i]->SetText(texts[static_cast<std::size_t>(i)]);
}

void ShowAll(std::initializer_list<TControl*> controls, bool visible) {
    for (TControl* c : controls)
        if (c != nullptr) c->SetVisible(visible);
}

void EnableAll(std::initializer_list<TControl*> controls, bool enabled) {
    for (TControl* c : controls)
        if (c != nullptr) c->SetEnabled(enabled);
}

TStoreGuard::TStoreGuard(TCfgDocument& doc, void* area, std::size_t size, bool always)
    : doc_(doc), area_(area), size_(size), always_(always), saved_(std::make_unique<unsigned char[]>(size)) {
    std::memcpy(saved_.get(), area, size);
}

TStoreGuard::~TStoreGuard() {
    // The bytes go back as a plain copy, so the area must hold no pointers it owns and must still
    // exist when the guard ends.
    if (always_ || doc_.StoreError != 0) std::memcpy(area_, saved_.get(), size_);
}

} // namespace ipnetui
