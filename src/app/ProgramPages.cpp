// The editor pages of the program. Each page also registers itself from its own file, but a
// static library only brings in the files something names; this list names them, so a page
// that exists is never left out of the program.
#include "app/FrameKunde.h"
#include "app/ProgramPages.h"
#include "crypto/forms/FramePasswort.h"

void RegisterProgramPages() {
    RegisterKundePage();
    RegisterPasswortPage();
}
