// Registers the windows of this folder that the main window opens (see
// forms/MenuWindows.h); the program calls it once before the main window is made.
#pragma once

void registerSalesWindows();
