#pragma once
// The windows of every business folder, registered for the main window's
// dispatch: what the program does at start, and what a bench or test that
// opens them as the program does must do too.
void registerBusinessWindows();
