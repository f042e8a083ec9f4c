// Registers the windows of this folder that the main window and other
// folders open (see forms/MenuWindows.h); the program calls it once before the
// main window is made.
#pragma once

void registerPurchasesWindows();
