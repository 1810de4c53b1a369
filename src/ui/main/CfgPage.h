#pragma once
// The page base lives in the page kit; this name of it stays for code written before.
#include "ui/kit/CfgPage.h"
