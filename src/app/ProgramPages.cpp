// The editor pages of the program. Each page also registers itself from its own file, but a
// static library only brings in the files something names; this list names them, so a page
// that exists is never left out of the program.
#include "app/ProgramPages.h"
#include "ui/crypto/FramePasswort.h"
#include "ui/main/FrameKunde.h"

void RegisterProgramPages() {
    RegisterKundePage();
    RegisterPasswortPage();
}
