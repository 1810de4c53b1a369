#pragma once
// The page registry lives in the page kit; this name of it stays for code written before.
#include "ui/kit/PageRegistry.h"
